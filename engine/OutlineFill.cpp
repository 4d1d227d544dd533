#include "engine/OutlineFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/SpriteBlend.h"

namespace valdorn {
namespace {

// Points are placed at 64ths of a device pixel, as Qt's raster engine places them: the rounding moves
// an edge by at most a 128th of a pixel, under 2/255 of a pixel's coverage. Where edges cross rows
// and columns is worked out in 1024ths, so those cuts add next to nothing to it.
constexpr int kPlaceShift = 6;
constexpr int kShift = 10;
constexpr qint32 kOne = 1 << kShift;
// What a fully covered pixel sums to: its height in 1024ths times twice its width in 1024ths.
constexpr qint32 kFull = 2 * kOne * kOne;
// Curves are cut into lines that stray from them by at most this (device pixels). A pixel an edge
// crosses is covered more or less by about as much as the line strays: no more than the rounding of
// the positions, under 2/255, at any magnification.
constexpr double kTolerance = 1.0 / 128;
// Farther off the device than this (device pixels), the fixed-point positions could overflow.
constexpr double kReach = 1 << 19;
// Rows summed and handed to the painter at a time: the buffer stays small whatever the figure's size.
constexpr int kBandRows = 64;

// A line of the flattened outline, in 1024ths of a device pixel, top end first. Most lines of a small
// figure lie inside one pixel and need no slope: the slopes are worked out where they are used.
struct Edge {
    qint32 x0, y0, x1, y1;
    qint32 dir;  // +1 where the outline runs down, -1 where it runs up
    [[nodiscard]] double dxdy() const { return double(x1 - x0) / double(y1 - y0); }
    [[nodiscard]] double dydx() const { return x1 == x0 ? 0 : double(y1 - y0) / double(x1 - x0); }
};

inline qint32 toFixed(double v) {
    const double placed = v * (1 << kPlaceShift) + 0.5;
    auto whole = static_cast<qint32>(placed);
    if (whole > placed) --whole;  // floor, without a library call
    return whole * (1 << (kShift - kPlaceShift));
}

// 0..255 from a pixel's summed signed area, by the non-zero rule: overlapping parts cover it once.
inline quint32 coverage(qint32 sum) {
    const qint32 v = sum < 0 ? -sum : sum;
    return v >= kFull ? 255 : static_cast<quint32>((v * 255 + kFull / 2) >> (2 * kShift + 1));
}

// Reused from fill to fill: nothing is allocated per figure once the largest band has been seen. The
// cells are all zero between fills.
struct Buffers {
    std::vector<QPointF> points;
    std::vector<QPainterPath::ElementType> types;
    std::vector<Edge> edges;
    std::vector<quint32> cells;
    std::vector<int> first, last;  // per row of a band: the cells touched
    std::vector<quint32> pixels;   // kept coverage in the colour, for the painter
    quint32 colour = 0;
    std::array<quint32, 256> shades{};  // the colour at each coverage
};

Buffers& buffers() {
    // Frames may be painted on a pool thread: each thread has its own.
    thread_local Buffers b;
    return b;
}

// The outline as lines. Curves that cannot reach the box are one line from end to end: above, below
// or right of the box a line draws nothing there either, and left of it only how far it runs up or
// down counts, which the line keeps.
class Flattener {
  public:
    Flattener(std::vector<Edge>& edges, const QRect& box) : edges_(edges), box_(box) {}

    void moveTo(QPointF p) {
        close();
        start_ = last_ = {toFixed(p.x()), toFixed(p.y())};
    }
    void lineTo(QPointF p) {
        const Point q{toFixed(p.x()), toFixed(p.y())};
        add(last_, q);
        last_ = q;
    }
    void cubicTo(QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
        const double top = std::min({p0.y(), p1.y(), p2.y(), p3.y()});
        const double bottom = std::max({p0.y(), p1.y(), p2.y(), p3.y()});
        const double left = std::min({p0.x(), p1.x(), p2.x(), p3.x()});
        const double right = std::max({p0.x(), p1.x(), p2.x(), p3.x()});
        if (bottom <= box_.top() || top >= box_.bottom() + 1 || left >= box_.right() + 1 ||
            right <= box_.left()) {
            lineTo(p3);
            return;
        }
        // A cubic's chords stray from it by at most 3/4 of its largest second difference over n².
        const QPointF d1 = p0 - 2 * p1 + p2, d2 = p1 - 2 * p2 + p3;
        const double dd = std::sqrt(std::max(QPointF::dotProduct(d1, d1), QPointF::dotProduct(d2, d2)));
        const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / kTolerance))), 1, 4096);
        for (int i = 1; i < n; ++i) {
            const double t = double(i) / n, s = 1 - t;
            lineTo(s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3);
        }
        lineTo(p3);
    }
    void close() {
        add(last_, start_);
        last_ = start_;
    }

  private:
    struct Point {
        qint32 x, y;
    };
    void add(Point a, Point b) {
        if (a.y == b.y) return;  // runs neither up nor down: covers nothing
        if (a.y < b.y)
            edges_.push_back({a.x, a.y, b.x, b.y, 1});
        else
            edges_.push_back({b.x, b.y, a.x, a.y, -1});
    }

    std::vector<Edge>& edges_;
    QRect box_;
    Point start_{0, 0}, last_{0, 0};
};

// A band of rows of the box, summing signed areas: a line through a cell adds what it covers to that
// cell's right of it, and the rest to the next cell, so a running sum along the row gives each pixel's.
struct Band {
    quint32* cells;  // rows of width + 1 (the last takes what spills past the box)
    int stride;
    int left, top;  // device pixels
    int width, rows;
    int* first;
    int* last;

    // Sums wrap modulo 2^32; the sum at any pixel is small (the overlap times kFull), so it comes out
    // exact whatever the order.
    void add(quint32* row, int r, int cell, qint32 fxSum, qint32 dy) {
        const int c = cell - left;
        if (c < 0) {  // left of the box: only the cover counts
            row[0] += static_cast<quint32>(dy * 2 * kOne);
            first[r] = 0;
            last[r] = std::max(last[r], 0);
            return;
        }
        if (c >= width) return;  // right of the box: nothing there is seen
        row[c] += static_cast<quint32>(dy * (2 * kOne - fxSum));
        row[c + 1] += static_cast<quint32>(dy * fxSum);
        first[r] = std::min(first[r], c);
        last[r] = std::max(last[r], c + 1);
    }

    // The part of edge `e` inside row `r` (device), from (xa, ya) to (xb, yb), ya < yb.
    void piece(const Edge& e, double dydx, int r, qint32 xa, qint32 ya, qint32 xb, qint32 yb) {
        const qint32 dir = e.dir;
        const int rr = r - top;
        quint32* row = cells + static_cast<qsizetype>(rr) * stride;
        if (xa == xb) {
            const int cell = xa >> kShift;
            add(row, rr, cell, 2 * (xa - (cell << kShift)), dir * (yb - ya));
            return;
        }
        const qint32 lo = std::min(xa, xb), hi = std::max(xa, xb);
        const qint32 leftEdge = left << kShift, rightEdge = (left + width) << kShift;
        if (lo >= rightEdge) return;  // right of the box: covers nothing in it
        if (lo >= leftEdge && lo >> kShift == (hi - 1) >> kShift) {
            // Inside one cell of the box: the whole piece's height is that cell's, as the loop below
            // would find it from the two ends.
            const int cell = lo >> kShift;
            add(row, rr, cell, lo + hi - 2 * (cell << kShift), dir * (yb - ya));
            return;
        }
        // y along the piece at x, from its ends alone: every cell's share is cut at the same places
        // however the box is placed, and the shares add up to the piece's height exactly.
        auto yAt = [&](qint32 x) -> qint32 {
            if (x == xb) return yb;
            if (x == xa) return ya;
            // Never below zero (x moves from xa the way the edge runs): truncating is flooring.
            const auto y = ya + static_cast<qint32>((x - xa) * dydx);
            return std::clamp(y, ya, yb);
        };
        qint32 from = lo;
        if (from < leftEdge) {
            const qint32 cut = std::min(hi, leftEdge);
            add(row, rr, left - 1, 0, dir * std::abs(yAt(cut) - yAt(from)));
            from = cut;
        }
        const qint32 to = std::min(hi, rightEdge);
        if (from >= to) return;
        const int firstCell = from >> kShift, lastCell = (to - 1) >> kShift;
        qint32 yFrom = yAt(from);
        for (int cell = firstCell; cell <= lastCell; ++cell) {
            const qint32 base = cell << kShift;
            const qint32 xl = std::max(from, base), xr = std::min(to, base + kOne);
            const qint32 yr = yAt(xr);
            add(row, rr, cell, xl + xr - 2 * base, dir * std::abs(yr - yFrom));
            yFrom = yr;
        }
    }

    void edge(const Edge& e) {
        const qint32 bandTop = top << kShift, bandBottom = (top + rows) << kShift;
        if (e.y1 <= bandTop || e.y0 >= bandBottom) return;
        // Most lines of a curve lie inside one pixel: its share goes straight to that cell.
        const qint32 lo = std::min(e.x0, e.x1), hi = std::max(e.x0, e.x1);
        if (e.y0 >> kShift == (e.y1 - 1) >> kShift && lo >> kShift == std::max(lo, hi - 1) >> kShift) {
            const int r = e.y0 >> kShift, cell = lo >> kShift;
            add(cells + static_cast<qsizetype>(r - top) * stride, r - top, cell,
                e.x0 + e.x1 - 2 * (cell << kShift), e.dir * (e.y1 - e.y0));
            return;
        }
        // From the edge's ends alone, as yAt() above.
        const double dxdy = e.dxdy(), dydx = e.dydx();
        auto xAt = [&](qint32 y) {
            return std::clamp(e.x0 + static_cast<qint32>((y - e.y0) * dxdy), lo, hi);
        };
        const qint32 y0 = std::max(e.y0, bandTop), y1 = std::min(e.y1, bandBottom);
        qint32 ya = y0, xa = y0 == e.y0 ? e.x0 : xAt(y0);
        for (int r = ya >> kShift; ya < y1; ++r) {
            const qint32 yb = std::min(y1, (r + 1) << kShift);
            const qint32 xb = yb == e.y1 ? e.x1 : xAt(yb);
            piece(e, dydx, r, xa, ya, xb, yb);
            ya = yb;
            xa = xb;
        }
    }
};

bool supported(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.testRenderHint(QPainter::Antialiasing) && painter.device() &&
           painter.deviceTransform() == painter.worldTransform() &&
           painter.worldTransform().type() != QTransform::TxProject;
}

// The two forms an outline comes in, read alike.
struct PathElements {
    const QPainterPath& path;
    [[nodiscard]] int count() const { return path.elementCount(); }
    [[nodiscard]] bool winding() const { return path.fillRule() == Qt::WindingFill; }
    [[nodiscard]] bool isEmpty() const { return path.isEmpty(); }
    [[nodiscard]] QPainterPath::ElementType type(int i) const { return path.elementAt(i).type; }
    [[nodiscard]] double x(int i) const { return path.elementAt(i).x; }
    [[nodiscard]] double y(int i) const { return path.elementAt(i).y; }
};

struct StoredElements {
    const OutlineElements& outline;
    [[nodiscard]] int count() const { return outline.count; }
    [[nodiscard]] static bool winding() { return true; }
    [[nodiscard]] bool isEmpty() const {
        return outline.count == 0 || (outline.count == 1 && type(0) == QPainterPath::MoveToElement);
    }
    [[nodiscard]] QPainterPath::ElementType type(int i) const {
        return static_cast<QPainterPath::ElementType>(outline.types[i]);
    }
    [[nodiscard]] double x(int i) const { return outline.xy[2 * i]; }
    [[nodiscard]] double y(int i) const { return outline.xy[2 * i + 1]; }
};

template <class Outline>
bool supported(const QPainter& painter, const Outline& outline) {
    return outline.winding() && supported(painter);
}

QSize deviceSize(const QPainter& painter) {
    return {painter.device()->width(), painter.device()->height()};
}

// The outline placed on the device by `toDevice` and cut into lines in `b.edges`; `box` is its box on
// the device within `limit`. False for positions so far off the device that they could overflow, and
// for a box over `maxPixels`, before any line is cut.
template <class Outline>
bool flatten(const Outline& outline, const QTransform& toDevice, const QRect& limit, qint64 maxPixels,
             Buffers& b, QRect& box) {
    const int count = outline.count();
    b.points.resize(static_cast<size_t>(count));
    b.types.resize(static_cast<size_t>(count));
    // The affine map as QTransform::map() works it out (the terms a simpler transform leaves out are
    // zeros, which change no sum), without a call per point.
    const double m11 = toDevice.m11(), m12 = toDevice.m12(), m21 = toDevice.m21(), m22 = toDevice.m22();
    const double dx = toDevice.dx(), dy = toDevice.dy();
    double minX = kReach, minY = kReach, maxX = -kReach, maxY = -kReach;
    for (int i = 0; i < count; ++i) {
        const double ex = outline.x(i), ey = outline.y(i);
        const double x = m11 * ex + m21 * ey + dx, y = m12 * ex + m22 * ey + dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        b.points[size_t(i)] = QPointF(x, y);
        b.types[size_t(i)] = outline.type(i);
    }
    if (!(minX > -kReach && minY > -kReach && maxX < kReach && maxY < kReach)) return false;
    box = QRect(QPoint(static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY))),
                QPoint(static_cast<int>(std::ceil(maxX)) - 1, static_cast<int>(std::ceil(maxY)) - 1)) &
          limit;
    if (qint64(box.width()) * box.height() > maxPixels) return false;
    if (box.isEmpty()) return true;

    b.edges.clear();
    Flattener flat(b.edges, box);
    for (int i = 0; i < count; ++i) {
        switch (b.types[size_t(i)]) {
            case QPainterPath::MoveToElement:
                flat.moveTo(b.points[i]);
                break;
            case QPainterPath::LineToElement:
                flat.lineTo(b.points[i]);
                break;
            case QPainterPath::CurveToElement:
                flat.cubicTo(b.points[i - 1], b.points[i], b.points[i + 1], b.points[i + 2]);
                i += 2;
                break;
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
    flat.close();
    return true;
}

void setShades(Buffers& b, const QColor& colour) {
    const quint32 premultiplied = qPremultiply(colour.rgba());
    if (premultiplied != b.colour || b.shades[255] != premultiplied) {
        for (quint32 a = 0; a < 256; ++a) b.shades[a] = byteMul(premultiplied, a);
        b.colour = premultiplied;
    }
}

// Sums the edges over `box`, a band of rows at a time, and hands each band's cells, turned in place
// into pixels of the colour (`shaded`) or into coverage (0..255), with the rectangle of them that
// holds ink, to `take(band, ink)`; the cells are zero again after.
template <bool shaded, class Take>
void sumBands(Buffers& b, const QRect& box, Take take) {
    const int width = box.width();
    const int stride = width + 1;
    const size_t cellsNeeded = static_cast<size_t>(stride) * std::min(kBandRows, box.height());
    if (b.cells.size() < cellsNeeded) b.cells.resize(cellsNeeded, 0);
    b.first.resize(kBandRows);
    b.last.resize(kBandRows);

    for (int top = box.top(); top <= box.bottom(); top += kBandRows) {
        Band band{
            b.cells.data(), stride,       box.left(), top, width, std::min(kBandRows, box.bottom() + 1 - top),
            b.first.data(), b.last.data()};
        std::fill_n(band.first, band.rows, stride);
        std::fill_n(band.last, band.rows, -1);
        for (const Edge& e : b.edges) band.edge(e);

        // Sums to pixels, in place: each cell is read before its pixel is written over it.
        auto out = [&](qint32 sum) { return shaded ? b.shades[coverage(sum)] : coverage(sum); };
        int inkLeft = width, inkRight = -1, inkTop = band.rows, inkBottom = -1;
        for (int r = 0; r < band.rows; ++r) {
            if (band.last[r] < band.first[r]) continue;
            quint32* row = band.cells + static_cast<qsizetype>(r) * stride;
            const int end = std::min(band.last[r], width - 1);
            qint32 sum = 0;
            for (int x = band.first[r]; x <= end; ++x) {
                sum += static_cast<qint32>(row[x]);
                row[x] = out(sum);
            }
            // Past the last touched cell the sum holds to the box's right edge.
            int right = end;
            if (coverage(sum)) {
                std::fill(row + end + 1, row + width, out(sum));
                right = width - 1;
            }
            if (band.first[r] <= right) {
                inkLeft = std::min(inkLeft, band.first[r]);
                inkRight = std::max(inkRight, right);
                inkTop = std::min(inkTop, r);
                inkBottom = r;
            }
        }
        if (inkRight >= inkLeft) take(band, QRect(QPoint(inkLeft, inkTop), QPoint(inkRight, inkBottom)));
        // Back to zero for the next band and the next fill.
        for (int r = 0; r < band.rows; ++r)
            if (band.last[r] >= band.first[r])
                std::fill(band.cells + static_cast<qsizetype>(r) * stride + band.first[r],
                          band.cells + static_cast<qsizetype>(r + 1) * stride, 0u);
    }
}

QRect deviceRect(const QPainter& painter) {
    return QRect(QPoint(0, 0), deviceSize(painter));
}

template <class Outline>
bool fillAny(QPainter& painter, const Outline& outline, const QColor& colour) {
    if (!supported(painter, outline)) return false;
    if (outline.isEmpty()) return true;
    const QTransform toDevice = painter.worldTransform();
    // What can be seen: the path's box, on the device, in the painter's clip.
    painter.setWorldTransform(QTransform());
    QRect limit = deviceRect(painter);
    if (painter.hasClipping()) limit &= painter.clipBoundingRect().toAlignedRect();
    Buffers& b = buffers();
    QRect box;
    if (!flatten(outline, toDevice, limit, std::numeric_limits<qint64>::max(), b, box)) {
        painter.setWorldTransform(toDevice);
        return false;
    }
    if (!box.isEmpty()) {
        setShades(b, colour);
        sumBands<true>(b, box, [&](const Band& band, const QRect& ink) {
            const QImage pixels(
                reinterpret_cast<const uchar*>(band.cells + ink.top() * band.stride + ink.left()),
                ink.width(), ink.height(), band.stride * 4, QImage::Format_ARGB32_Premultiplied);
            painter.drawImage(QPoint(box.left(), band.top) + ink.topLeft(), pixels);
        });
    }
    painter.setWorldTransform(toDevice);
    return true;
}

}  // namespace

bool fillOutline(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    return fillAny(painter, PathElements{path}, colour);
}

bool fillOutline(QPainter& painter, const OutlineElements& outline, const QColor& colour) {
    return fillAny(painter, StoredElements{outline}, colour);
}

KeptOutlines::KeptOutlines(qint64 maxBytes, size_t outlines) : maxBytes_(maxBytes), outlines_(outlines) {}

bool KeptOutlines::fill(QPainter& painter, size_t index, const QPainterPath& path, const QColor& colour) {
    return fillAny(painter, index, PathElements{path}, colour);
}

bool KeptOutlines::fill(QPainter& painter, size_t index, const OutlineElements& outline,
                        const QColor& colour) {
    return fillAny(painter, index, StoredElements{outline}, colour);
}

template <class Outline>
bool KeptOutlines::fillAny(QPainter& painter, size_t index, const Outline& outline, const QColor& colour) {
    if (!supported(painter, outline)) return false;
    const QTransform toDevice = painter.worldTransform();
    const QSize device = deviceSize(painter);
    if (!placed_ || toDevice != under_ || device != device_) {
        // A new place: nothing kept there yet, and nothing is kept until it is drawn there again.
        *this = KeptOutlines(maxBytes_, outlines_);
        placed_ = true;
        under_ = toDevice;
        device_ = device;
        return valdorn::fillAny(painter, outline, colour);
    }
    if (index >= outlines_ || refusing_) return valdorn::fillAny(painter, outline, colour);
    if (entries_.empty()) entries_.resize(outlines_);
    Entry& entry = entries_[index];
    if (entry.state == Entry::State::unmade) entry = make(painter, outline);
    if (entry.state != Entry::State::made) return valdorn::fillAny(painter, outline, colour);
    if (entry.width == 0) return true;  // nothing of it on the device

    Buffers& b = buffers();
    setShades(b, colour);
    const size_t count = size_t(entry.width) * size_t(entry.height);
    b.pixels.resize(count);
    const quint8* coverage = cells_.data() + entry.offset;
    for (size_t i = 0; i < count; ++i) b.pixels[i] = b.shades[coverage[i]];
    painter.setWorldTransform(QTransform());
    painter.drawImage(QPoint(entry.x, entry.y),
                      QImage(reinterpret_cast<const uchar*>(b.pixels.data()), entry.width, entry.height,
                             entry.width * 4, QImage::Format_ARGB32_Premultiplied));
    painter.setWorldTransform(toDevice);
    return true;
}

template <class Outline>
KeptOutlines::Entry KeptOutlines::make(const QPainter& painter, const Outline& outline) {
    Entry entry;
    entry.state = Entry::State::refused;
    Buffers& b = buffers();
    QRect box;
    // The whole box on the device, whatever the clip: drawn again under another clip, it still holds
    // every pixel that clip lets through.
    if (qint64(cells_.size()) + kMaxPixels > maxBytes_) return entry;
    if (!flatten(outline, under_, deviceRect(painter), kMaxPixels, b, box)) {
        refusing_ = true;
        return entry;
    }
    entry.state = Entry::State::made;
    if (box.isEmpty()) return entry;
    std::vector<quint8> whole(size_t(box.width()) * size_t(box.height()), 0);
    QRect inked;
    sumBands<false>(b, box, [&](const Band& band, const QRect& ink) {
        for (int r = ink.top(); r <= ink.bottom(); ++r) {
            const quint32* row = band.cells + r * band.stride;
            quint8* to = whole.data() + size_t(band.top - box.top() + r) * size_t(box.width());
            for (int x = ink.left(); x <= ink.right(); ++x) to[x] = static_cast<quint8>(row[x]);
        }
        inked |= ink.translated(0, band.top - box.top());
    });
    if (inked.isEmpty()) return entry;
    entry.x = box.left() + inked.left();
    entry.y = box.top() + inked.top();
    entry.width = static_cast<quint16>(inked.width());
    entry.height = static_cast<quint16>(inked.height());
    entry.offset = static_cast<quint32>(cells_.size());
    // Grown by doubling, but never past what it may keep.
    const size_t needed = cells_.size() + size_t(inked.width()) * size_t(inked.height());
    if (needed > cells_.capacity())
        cells_.reserve(std::min(std::max(needed, 2 * cells_.capacity()), static_cast<size_t>(maxBytes_)));
    for (int r = inked.top(); r <= inked.bottom(); ++r) {
        const quint8* from = whole.data() + size_t(r) * size_t(box.width()) + inked.left();
        cells_.insert(cells_.end(), from, from + inked.width());
    }
    return entry;
}

}  // namespace valdorn
