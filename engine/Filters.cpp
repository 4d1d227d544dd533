#include "engine/Filters.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace valdorn {
namespace {

// Channel sums divided by the box width, looked up: a division per channel and pixel costs more
// than the rest of the blur.
std::vector<quint8> divisionTable(int width) {
    std::vector<quint8> table(static_cast<size_t>(255 * width + 1));
    for (size_t sum = 0; sum < table.size(); ++sum) table[sum] = static_cast<quint8>(sum / width);
    return table;
}

quint32 averaged(const quint32* sum, const quint8* divide) {
    return quint32(divide[sum[0]]) | quint32(divide[sum[1]]) << 8 | quint32(divide[sum[2]]) << 16 |
           quint32(divide[sum[3]]) << 24;
}

quint32 channel(quint32 pixel, int c) {
    return (pixel >> (8 * c)) & 0xff;
}

// Sliding-window box blur of each row of premultiplied pixels with a box of `width` pixels; pixels
// beyond the edges count as transparent. The row is read from a copy with those transparent pixels
// on both sides, so the loop has no edge to test, and the four sums stay in registers.
void blurRows(QImage& picture, int width, const quint8* divide) {
    const int before = (width - 1) / 2;
    const int count = picture.width();
    std::vector<quint32> padded(static_cast<size_t>(count + width), 0);
    quint32* in = padded.data();
    for (int y = 0; y < picture.height(); ++y) {
        auto* out = reinterpret_cast<quint32*>(picture.scanLine(y));
        std::copy(out, out + count, in + before);
        // The box for out[i] is in[i .. i + width - 1].
        quint32 s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int i = 0; i < width - 1; ++i) {
            s0 += channel(in[i], 0);
            s1 += channel(in[i], 1);
            s2 += channel(in[i], 2);
            s3 += channel(in[i], 3);
        }
        for (int i = 0; i < count; ++i) {
            const quint32 entering = in[i + width - 1];
            s0 += entering & 0xff;
            s1 += (entering >> 8) & 0xff;
            s2 += (entering >> 16) & 0xff;
            s3 += entering >> 24;
            out[i] = quint32(divide[s0]) | quint32(divide[s1]) << 8 | quint32(divide[s2]) << 16 |
                     quint32(divide[s3]) << 24;
            const quint32 leaving = in[i];
            s0 -= leaving & 0xff;
            s1 -= (leaving >> 8) & 0xff;
            s2 -= (leaving >> 16) & 0xff;
            s3 -= leaving >> 24;
        }
    }
}

// The same down the columns, a whole row at a time so memory is read in order: one sweep along each
// row takes in the row entering the box, writes the row's result and takes out the row leaving it.
// Rows are overwritten as the box passes them; the `before + 1` rows it has yet to take out again are
// kept as they were, not a copy of the whole picture (a full-screen glow would hold one more
// full-screen picture meanwhile). Rows beyond the edges are transparent.
void blurColumns(QImage& picture, int width, const quint8* divide) {
    const int before = (width - 1) / 2;
    const int after = width - 1 - before;
    const int w = picture.width(), h = picture.height();
    const int kept = before + 1;
    std::vector<quint32> keptRows(static_cast<size_t>(w) * static_cast<size_t>(kept));
    const std::vector<quint32> transparent(static_cast<size_t>(w), 0);
    auto keptRow = [&](int row) {
        return keptRows.data() + static_cast<size_t>(row % kept) * static_cast<size_t>(w);
    };
    std::vector<quint32> sums(static_cast<size_t>(w) * 4, 0);
    auto row = [&](int y) { return reinterpret_cast<quint32*>(picture.scanLine(y)); };
    for (int y = 0; y <= after - 1 && y < h; ++y) {
        const quint32* line = row(y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) sums[static_cast<size_t>(x) * 4 + c] += channel(line[x], c);
    }
    for (int y = 0; y < h; ++y) {
        const quint32* entering = y + after < h ? row(y + after) : transparent.data();
        quint32* out = row(y);
        quint32* keep = keptRow(y);
        // Read after this row is kept: with a box two rows high the leaving row is this one.
        const quint32* leaving = y - before >= 0 ? keptRow(y - before) : transparent.data();
        quint32* sum = sums.data();
        for (int x = 0; x < w; ++x, sum += 4) {
            const quint32 in = entering[x];
            sum[0] += in & 0xff;
            sum[1] += (in >> 8) & 0xff;
            sum[2] += (in >> 16) & 0xff;
            sum[3] += in >> 24;
            keep[x] = out[x];
            out[x] = averaged(sum, divide);
            const quint32 gone = leaving[x];
            sum[0] -= gone & 0xff;
            sum[1] -= (gone >> 8) & 0xff;
            sum[2] -= (gone >> 16) & 0xff;
            sum[3] -= gone >> 24;
        }
    }
}

void blurAxis(QImage& picture, int width, bool horizontal) {
    if (width <= 1) return;
    const std::vector<quint8> divide = divisionTable(width);
    if (horizontal)
        blurRows(picture, width, divide.data());
    else
        blurColumns(picture, width, divide.data());
}

// A picture of `color` whose alpha is the source's alpha (optionally inverted), times strength.
QImage alphaShape(const QImage& source, const QColor& color, bool inverted) {
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    const double alpha = color.alphaF();
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int a = inverted ? 255 - qAlpha(in[x]) : qAlpha(in[x]);
            o[x] =
                qPremultiply(qRgba(color.red(), color.green(), color.blue(), qBound(0, int(a * alpha), 255)));
        }
    }
    return out;
}

// Scales the alpha of a blurred shape by `strength` (a glow of strength 2 is twice as dense).
void strengthen(QImage& picture, double strength) {
    if (strength == 1) return;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            auto s = [&](int v) { return qBound(0, int(v * strength), 255); };
            const int a = s(qAlpha(p));
            line[x] = qRgba(std::min(s(qRed(p)), a), std::min(s(qGreen(p)), a), std::min(s(qBlue(p)), a), a);
        }
    }
}

QImage blurredShape(const QImage& source, const QColor& color, double blurX, double blurY, int passes,
                    double strength, bool inverted, double scale) {
    QImage shape = alphaShape(source, color, inverted);
    boxBlur(shape, blurX * scale, blurY * scale, passes);
    strengthen(shape, strength);
    return shape;
}

void glow(QImage& picture, const GlowFilter& f, double scale) {
    QImage shape = blurredShape(picture, f.color, f.blurX, f.blurY, f.passes, f.strength, f.inner, scale);
    QPainter p(&picture);
    if (f.inner) {
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.drawImage(0, 0, shape);
    } else if (f.knockout) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOut);
        p.drawImage(0, 0, shape);
    } else {
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.drawImage(0, 0, shape);
    }
}

QPointF offsetOf(double angleDegrees, double distance, double scale) {
    const double a = angleDegrees * std::numbers::pi / 180;
    return {std::cos(a) * distance * scale, std::sin(a) * distance * scale};
}

void dropShadow(QImage& picture, const DropShadowFilter& f, double scale) {
    QImage shape = blurredShape(picture, f.color, f.blurX, f.blurY, f.passes, f.strength, false, scale);
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    p.drawImage(offsetOf(f.angleDegrees, f.distance, scale), shape);
}

void bevel(QImage& picture, const BevelFilter& f, double scale) {
    // Light falls from `angle`: the edge facing it gets the highlight, the far edge the shadow.
    const QPointF d = offsetOf(f.angleDegrees, f.distance, scale) / 2;
    QImage light = blurredShape(picture, f.highlight, f.blurX, f.blurY, f.passes, f.strength, true, scale);
    QImage dark = blurredShape(picture, f.shadow, f.blurX, f.blurY, f.passes, f.strength, true, scale);
    QImage layer(picture.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.drawImage(d, light);
        p.drawImage(-d, dark);
    }
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.drawImage(0, 0, layer);
}

void colorMatrix(QImage& picture, const ColorMatrixFilter& f) {
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = qUnpremultiply(line[x]);
            if (qAlpha(p) == 0) continue;
            auto c = [&](int v) { return qBound(0, int(v * f.gain + f.offset), 255); };
            line[x] = qPremultiply(qRgba(c(qRed(p)), c(qGreen(p)), c(qBlue(p)), qAlpha(p)));
        }
    }
}

}  // namespace

void boxBlur(QImage& picture, double widthX, double widthY, int passes) {
    const int wx = std::max(1, static_cast<int>(std::lround(widthX)));
    const int wy = std::max(1, static_cast<int>(std::lround(widthY)));
    for (int i = 0; i < passes; ++i) {
        blurAxis(picture, wx, true);
        blurAxis(picture, wy, false);
    }
}

double filterMargin(const std::vector<Filter>& filters) {
    double margin = 0;
    for (const Filter& filter : filters) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, ColorMatrixFilter>) {
                    return;
                } else {
                    double spread = std::max(f.blurX, f.blurY) * f.passes;
                    if constexpr (std::is_same_v<F, DropShadowFilter>) spread += f.distance;
                    margin += spread;
                }
            },
            filter);
    }
    return std::ceil(margin);
}

void applyFilters(QImage& picture, const std::vector<Filter>& filters, double scale) {
    for (const Filter& filter : filters) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, BlurFilter>)
                    boxBlur(picture, f.blurX * scale, f.blurY * scale, f.passes);
                else if constexpr (std::is_same_v<F, GlowFilter>)
                    glow(picture, f, scale);
                else if constexpr (std::is_same_v<F, DropShadowFilter>)
                    dropShadow(picture, f, scale);
                else if constexpr (std::is_same_v<F, BevelFilter>)
                    bevel(picture, f, scale);
                else
                    colorMatrix(picture, f);
            },
            filter);
    }
}

}  // namespace valdorn
