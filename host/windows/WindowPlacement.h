#pragma once
// Where the windows go and how big the game window gets: pure arithmetic on screen rectangles, so the
// placement can be checked without a screen. Sizes are outer sizes (frame included); div is integer
// division, truncating toward zero.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace valdorn {
// The game surface's margin inside the game window's client area, on every side.
inline constexpr int kSurfaceMargin = 3;
}  // namespace valdorn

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

// The game window's outer size on a work area, with a frame like `frame` around its client area. While
// it fits the work area's width: the client width for the work area's height plus the frame's width,
// and the work area's full height. On a narrower work area (a portrait monitor, a small screen at a
// large scale) the window takes the work area's width instead, and the height that shows the whole
// stage at that width without bands, never more than the work area's height.
[[nodiscard]] QSize gameOuterSize(QSize workArea, const QMargins& frame);

}  // namespace valdorn::placement
