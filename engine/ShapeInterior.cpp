#include "engine/ShapeInterior.h"

#include <cmath>
#include <limits>
#include <optional>

namespace valdorn {
namespace {

double cross(QPointF a, QPointF b, QPointF c) {
    return (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
}

// The outline's corners without the repeated closing point and without repeats.
QPolygonF corners(const QPolygonF& outline) {
    QPolygonF points;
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
    double left, right;
};

// Where the horizontal line at `y` crosses the outline.
std::optional<Span> spanAt(const QPolygonF& points, double y) {
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % n];
        if ((y < a.y() && y < b.y()) || (y > a.y() && y > b.y())) continue;
        if (a.y() == b.y()) {
            left = std::min({left, a.x(), b.x()});
            right = std::max({right, a.x(), b.x()});
            continue;
        }
        const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (left > right) return std::nullopt;
    return Span{left, right};
}

}  // namespace

QRegion interiorOf(const QPolygonF& outline) {
    const QPolygonF points = corners(outline);
    if (!isConvex(points)) return {};
    const QRectF box = points.boundingRect();
    QRegion inside;
    const int first = static_cast<int>(std::ceil(box.top())) + 1;
    const int end = static_cast<int>(std::floor(box.bottom())) - 1;
    for (int top = first; top < end; top += kInteriorBandRows) {
        const int bottom = std::min(end, top + kInteriorBandRows);
        // A pixel in from the edge above and below as well as beside.
        const auto upper = spanAt(points, top - 1.0);
        const auto lower = spanAt(points, bottom + 1.0);
        if (!upper || !lower) continue;
        const int left = static_cast<int>(std::ceil(std::max(upper->left, lower->left))) + 1;
        const int right = static_cast<int>(std::floor(std::min(upper->right, lower->right))) - 1;
        if (right > left) inside += QRect(left, top, right - left, bottom - top);
    }
    return inside;
}

QRegion interiorOf(const QPainterPath& path) {
    const QList<QPolygonF> outlines = path.toFillPolygons();
    if (outlines.size() != 1) return {};
    return interiorOf(outlines.front());
}

}  // namespace valdorn
