/*
 * Applies a list of visual filters to a picture in place, one after another, so that a later
 * filter works on the result of the earlier ones. Blur and colour change act on the pixels
 * directly. Glow, shadow and bevel first turn the picture's alpha into a flat coloured shape, blur
 * it, raise its density, and then combine it with the picture through a composition mode. The
 * pixel code works on 32-bit premultiplied values, and boxBlur() is the common base of the soft
 * edges. filterMargin() tells how much room around the picture the blurs can spread into.
 */
#include "engine/Filters.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace valdorn {
namespace {

// Sliding-window box blur of one line of premultiplied pixels with a box of `width` pixels: reads
// `count` contiguous pixels, writes them `stride` apart.
void blurLine(const quint32* in, quint32* out, int count, int stride, int width) {
    // An even width cannot be centred, so the extra pixel goes after the current one: width 4
    // covers one pixel before and two after.
    const int before = (width - 1) / 2;
    const int after = width - 1 - before;
    quint32 sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
        // Pixels beyond the ends add nothing, yet the division below still uses the full width, so
        // the line fades out towards its ends as if surrounded by transparency.
        if (i < 0 || i >= count) return;
        const quint32 p = in[i];
        // The sums are unsigned, so adding a negative product wraps round and comes out as a
        // subtraction. It stays exact because only pixels added earlier are taken away.
        for (int c = 0; c < 4; ++c) sum[c] += sign * ((p >> (8 * c)) & 0xff);
    };
    // Loads the window for pixel 0 except its last pixel, which the main loop adds. With width 3
    // and a lone 255 at index 0, pixels 0 and 1 both become 85 and pixel 2 becomes 0.
    for (int i = -before; i <= after - 1; ++i) add(i, 1);
    for (int i = 0; i < count; ++i) {
        add(i + after, 1);
        quint32 p = 0;
        for (int c = 0; c < 4; ++c) p |= (sum[c] / width) << (8 * c);
        out[i * stride] = p;
        add(i - before, -1);
    }
}

void blurAxis(QImage& picture, int width, bool horizontal) {
    if (width <= 1) return;
    const int w = picture.width(), h = picture.height();
    // Counted in pixels, which takes four bytes a pixel for granted. Rows may be padded, so the
    // width cannot stand in for it.
    const int stride = picture.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<quint32*>(picture.bits());
    const int lines = horizontal ? h : w;
    const int count = horizontal ? w : h;
    std::vector<quint32> copy(count);
    for (int line = 0; line < lines; ++line) {
        quint32* start = horizontal ? bits + line * stride : bits + line;
        const int step = horizontal ? 1 : stride;
        // The line is copied first because the blur writes over it while the window still needs
        // the old values behind the current pixel.
        for (int i = 0; i < count; ++i) copy[i] = start[i * step];
        blurLine(copy.data(), start, count, step, width);
    }
}

// A picture of `color` whose alpha is the source's alpha (optionally inverted), times strength.
QImage alphaShape(const QImage& source, const QColor& color, bool inverted) {
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    // Only the colour's own alpha is applied here; strength follows after the blur. With an opaque
    // colour, a source alpha of 200 gives 200, or 55 when inverted.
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
            // A premultiplied colour channel may not exceed its alpha, so the channels are capped
            // by the new alpha. At strength 2, an alpha of 150 becomes 255, not 300.
            line[x] = qRgba(std::min(s(qRed(p)), a), std::min(s(qGreen(p)), a), std::min(s(qBlue(p)), a), a);
        }
    }
}

// Strength must come after the blur. Solid parts are already at 255 and could not get denser,
// while a blurred edge of 85 can rise to 170 at strength 2.
QImage blurredShape(const QImage& source, const QColor& color, double blurX, double blurY, int passes,
                    double strength, bool inverted, double scale) {
    QImage shape = alphaShape(source, color, inverted);
    boxBlur(shape, blurX * scale, blurY * scale, passes);
    strengthen(shape, strength);
    return shape;
}

// An inner glow starts from the inverted alpha, so it is dense outside the picture and seeps in
// over the edges.
void glow(QImage& picture, const GlowFilter& f, double scale) {
    QImage shape = blurredShape(picture, f.color, f.blurX, f.blurY, f.passes, f.strength, f.inner, scale);
    QPainter p(&picture);
    if (f.inner) {
        // Paints only where the picture already is and keeps its alpha, so the glow stays inside
        // the outline.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.drawImage(0, 0, shape);
    } else if (f.knockout) {
        // Keeps the glow only where the picture is transparent and drops the picture itself.
        p.setCompositionMode(QPainter::CompositionMode_SourceOut);
        p.drawImage(0, 0, shape);
    } else {
        // Puts the glow behind the picture, which stays unchanged where it is opaque.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.drawImage(0, 0, shape);
    }
}

// Image y grows downwards, so 0 degrees points right and 90 points down. Distance 4 at angle 0 and
// scale 2 gives (8, 0).
QPointF offsetOf(double angleDegrees, double distance, double scale) {
    const double a = angleDegrees * std::numbers::pi / 180;
    return {std::cos(a) * distance * scale, std::sin(a) * distance * scale};
}

void dropShadow(QImage& picture, const DropShadowFilter& f, double scale) {
    // The shape is taken from the picture before the painter opens, so the shadow never feeds on
    // itself.
    QImage shape = blurredShape(picture, f.color, f.blurX, f.blurY, f.passes, f.strength, false, scale);
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    p.drawImage(offsetOf(f.angleDegrees, f.distance, scale), shape);
}

void bevel(QImage& picture, const BevelFilter& f, double scale) {
    // Light falls from `angle`: the edge facing it gets the highlight, the far edge the shadow.
    const QPointF d = offsetOf(f.angleDegrees, f.distance, scale) / 2;
    // Both shapes are dense outside the picture, so shifting one pulls its density over the edge
    // it moves in from. At angle 0 and distance 4 the highlight moves 2 px right and lights the
    // left edge, while the shadow moves 2 px left and darkens the right one.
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
    // Confines the bevel to the picture's own pixels and leaves its alpha alone.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.drawImage(0, 0, layer);
}

void colorMatrix(QImage& picture, const ColorMatrixFilter& f) {
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Gain and offset apply to straight colours, so the pixel is unpremultiplied first and
            // premultiplied again afterwards. With gain 1.5 and offset -20, 100 becomes 130 and
            // 200 is clamped to 255.
            const QRgb p = qUnpremultiply(line[x]);
            if (qAlpha(p) == 0) continue;
            auto c = [&](int v) { return qBound(0, int(v * f.gain + f.offset), 255); };
            line[x] = qPremultiply(qRgba(c(qRed(p)), c(qGreen(p)), c(qBlue(p)), qAlpha(p)));
        }
    }
}

}  // namespace

void boxBlur(QImage& picture, double widthX, double widthY, int passes) {
    // Widths are rounded to whole pixels and never fall below 1, which blurAxis() treats as no
    // blur: 0.4 leaves that axis untouched.
    const int wx = std::max(1, static_cast<int>(std::lround(widthX)));
    const int wy = std::max(1, static_cast<int>(std::lround(widthY)));
    // Repeating the box blur rounds off its boxy look and widens its reach.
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
                    // A colour change stays within its own pixel and needs no room.
                    return;
                } else {
                    double spread = std::max(f.blurX, f.blurY) * f.passes;
                    if constexpr (std::is_same_v<F, DropShadowFilter>) spread += f.distance;
                    // Margins add up because one filter spreads what the one before has already
                    // spread. Two glows with blur 5 and 2 passes need 10 + 10 = 20. No scale is
                    // applied here, unlike in applyFilters().
                    margin += spread;
                }
            },
            filter);
    }
    return std::ceil(margin);
}

// Blur widths and distances are multiplied by the scale, so an enlarged picture gets effects
// enlarged to match; strengths, passes and colour changes do not depend on it.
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
