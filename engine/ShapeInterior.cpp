#include "engine/ShapeInterior.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace valdorn {
namespace {

double cross(QPointF a, QPointF b, QPointF c) {
    return (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
}

// The outline's corners without the repeated closing point and without repeats.
QPolygonF corners(const QPolygonF& outline) {
    QPolygonF points;
    points.reserve(outline.size());
    for (const QPointF& p : outline)
        if (points.isEmpty() || p != points.back()) points.append(p);
    while (points.size() > 1 && points.front() == points.back()) points.removeLast();
    return points;
}

// Turning one way only, and going down and back up once: a star that winds twice turns one way too.
bool isConvex(const QPolygonF& points) {
    const qsizetype n = points.size();
    if (n < 3) return false;
    int turn = 0;
    int verticalReversals = 0;
    int lastDirection = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % n];
        const QPointF& c = points[(i + 2) % n];
        const double z = cross(a, b, c);
        if (z != 0) {
            const int sign = z > 0 ? 1 : -1;
            if (turn != 0 && sign != turn) return false;
            turn = sign;
        }
        const double dy = b.y() - a.y();
        if (dy != 0) {
            const int direction = dy > 0 ? 1 : -1;
            if (lastDirection != 0 && direction != lastDirection) ++verticalReversals;
            lastDirection = direction;
        }
    }
    // Closing the loop: the last direction against the first.
    for (qsizetype i = 0; i < n; ++i) {
        const double dy = points[(i + 1) % n].y() - points[i].y();
        if (dy == 0) continue;
        if ((dy > 0 ? 1 : -1) != lastDirection) ++verticalReversals;
        break;
    }
    return turn != 0 && verticalReversals <= 2;
}

struct Span {
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
};

// Where the horizontal lines at `rows` (ascending, no repeats) cross the outline, one span per row,
// empty (left past right) where a line misses it. Each edge visits only the rows it spans: a large disc
// has over a hundred corners and as many rows, and testing every edge on every row cost their product.
std::vector<Span> spansAt(const QPolygonF& points, const std::vector<double>& rows) {
    std::vector<Span> spans(rows.size());
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % n];
        const double low = std::min(a.y(), b.y());
        const double high = std::max(a.y(), b.y());
        for (auto row = std::lower_bound(rows.begin(), rows.end(), low); row != rows.end() && *row <= high;
             ++row) {
            Span& span = spans[static_cast<size_t>(row - rows.begin())];
            const double y = *row;
            if (a.y() == b.y()) {
                span.left = std::min({span.left, a.x(), b.x()});
                span.right = std::max({span.right, a.x(), b.x()});
                continue;
            }
            const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            span.left = std::min(span.left, x);
            span.right = std::max(span.right, x);
        }
    }
    return spans;
}

struct Band {
    int top, bottom;
};

// The bands of rows from `first` up to `end`.
std::vector<Band> bandsBetween(int first, int end) {
    std::vector<Band> bands;
    for (int top = first; top < end; top += kInteriorBandRows)
        bands.push_back({top, std::min(end, top + kInteriorBandRows)});
    return bands;
}
// The rows a band is judged by: a pixel in from the edge above and below as well as beside.
double rowAbove(const Band& band) {
    return band.top - 1.0;
}
double rowBelow(const Band& band) {
    return band.bottom + 1.0;
}

// Every band's judging rows, ascending, each once.
std::vector<double> rowsJudging(const std::vector<Band>& bands) {
    std::vector<double> rows;
    rows.reserve(bands.size() * 2);
    for (const Band& band : bands) {
        rows.push_back(rowAbove(band));
        rows.push_back(rowBelow(band));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

QRegion interiorOf(const QPolygonF& outline) {
    const QPolygonF points = corners(outline);
    if (!isConvex(points)) return {};
    const QRectF box = points.boundingRect();
    const std::vector<Band> bands = bandsBetween(static_cast<int>(std::ceil(box.top())) + 1,
                                                 static_cast<int>(std::floor(box.bottom())) - 1);
    const std::vector<double> rows = rowsJudging(bands);
    const std::vector<Span> spans = spansAt(points, rows);
    auto spanAt = [&](double y) -> const Span& {
        return spans[static_cast<size_t>(std::lower_bound(rows.begin(), rows.end(), y) - rows.begin())];
    };
    QRegion inside;
    for (const Band& band : bands) {
        const Span& upper = spanAt(rowAbove(band));
        const Span& lower = spanAt(rowBelow(band));
        if (upper.left > upper.right || lower.left > lower.right) continue;
        const int left = static_cast<int>(std::ceil(std::max(upper.left, lower.left))) + 1;
        const int right = static_cast<int>(std::floor(std::min(upper.right, lower.right))) - 1;
        if (right > left) inside += QRect(left, band.top, right - left, band.bottom - band.top);
    }
    return inside;
}

QRegion interiorOf(const QPainterPath& path) {
    const QList<QPolygonF> outlines = path.toFillPolygons();
    if (outlines.size() != 1) return {};
    return interiorOf(outlines.front());
}

}  // namespace valdorn
