/*
 * Computes window positions and the game window's size from the rectangles passed in, keeping no
 * state. The size is led by the work area's height, and by its width only when the resulting
 * window would be too wide.
 */
#include "host/windows/WindowPlacement.h"

#include <cmath>
#include <cstdint>

#include "facts/StageFacts.h"

namespace valdorn::placement {

// Halves each width separately, so it can differ by a pixel from centredOver: 1000 and an outer
// 501 give 500 - 250 = 250 here, but 499 / 2 = 249 there.
QPoint centredOnDesktop(const QRect& desktop, QSize outer) {
    const int left = desktop.left() + desktop.width() / 2 - outer.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outer.height() / 2;
    return {qMax(left, desktop.left()), qMax(top, desktop.top())};
}

QPoint centredOver(const QRect& area, QSize outer, const QRect& desktop) {
    const int left = area.left() + (area.width() - outer.width()) / 2;
    const int top = area.top() + (area.height() - outer.height()) / 2;
    return {qMax(left, desktop.left()), qMax(top, desktop.top())};
}

quint16 gameClientWidth(quint16 workAreaHeight) {
    const std::uint32_t product = std::uint32_t{workAreaHeight} * 680u;
    return static_cast<quint16>(std::lround(static_cast<double>(product) / kStageHeight));
}

QSize gameOuterSize(QSize workArea, const QMargins& frame) {
    const auto workAreaHeight = static_cast<quint16>(workArea.height());
    const int frameWidth = frame.left() + frame.right();
    const int byHeight = int{gameClientWidth(workAreaHeight)} + frameWidth;
    // An exact fit still counts as fitting.
    if (byHeight <= workArea.width()) return {byHeight, workArea.height()};

    // At least one pixel, even when the frame and margins use up the whole width. An 800-pixel
    // work area with a 4-pixel frame leaves 800 - 4 - 6 = 790.
    const int surfaceWidth = qMax(1, workArea.width() - frameWidth - 2 * kSurfaceMargin);
    const auto surfaceHeight =
        static_cast<int>(std::lround(static_cast<double>(surfaceWidth) * kStageHeight / kStageWidth));
    const int outerHeight = surfaceHeight + 2 * kSurfaceMargin + frame.top() + frame.bottom();
    return {workArea.width(), qMin(outerHeight, workArea.height())};
}

}  // namespace valdorn::placement
