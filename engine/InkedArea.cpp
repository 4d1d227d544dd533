/*
 * Scans the given rows pixel by pixel and grows a bounding box around those with non-zero alpha.
 */
#include "engine/InkedArea.h"

#include <algorithm>

namespace valdorn {

QRect inkedArea(const QImage& picture, int top, int bottom) {
    // The box starts inside out, so the first inked pixel sets all four sides; right still at -1
    // means none was found.
    int left = picture.width(), right = -1, first = bottom + 1, last = top - 1;
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            first = std::min(first, y);
            last = std::max(last, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, first), QPoint(right, last));
}

}  // namespace valdorn
