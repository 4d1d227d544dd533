#pragma once
// Where a picture with transparency actually has ink: what a kept picture or a sprite blends beyond
// that changes nothing, so it need neither be kept nor redrawn.

#include <QImage>
#include <QRect>

namespace valdorn {

// The smallest rectangle holding every pixel of rows [top, bottom] of `picture` (premultiplied
// ARGB32) that is not fully transparent; empty when there is none.
QRect inkedArea(const QImage& picture, int top, int bottom);

}  // namespace valdorn
