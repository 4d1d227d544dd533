#pragma once
// Where the windows go and how big the game window gets: pure arithmetic on screen rectangles, so the
// placement can be checked without a screen. Sizes are outer sizes (frame included); div is integer
// division, truncating toward zero.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace valdorn::placement {

// Centred on the desktop: left = desktop left + desktop width div 2 - width div 2, top likewise,
// neither less than the desktop's left and top edge.
[[nodiscard]] QPoint centredOnDesktop(const QRect& desktop, QSize outer);

// Centred over an area (a window's frame, the work area): left = area left + (area width - width)
// div 2, top likewise, neither less than the desktop's left and top edge.
[[nodiscard]] QPoint centredOver(const QRect& area, QSize outer, const QRect& desktop);

// The game window's client width for a work area `height` pixels high: height x 680 / kStageHeight,
// rounded. The window keeps a 3-pixel margin around the stage, hence 680 rather than the stage's width
// against the full height. Heights and widths are 16-bit unsigned quantities; the product is formed in
// 32 bits, so no real screen height overflows.
[[nodiscard]] quint16 gameClientWidth(quint16 workAreaHeight);

// The game window's outer size: client width plus the frame's width, and the work area's full height.
[[nodiscard]] QSize gameOuterSize(quint16 workAreaHeight, quint16 frameWidth);

}  // namespace valdorn::placement
