#pragma once
// Antialiased fills of outlines built from many overlapping subpaths (a stick figure's head and
// stroked limbs). Qt's raster engine fills those slowly, and slower the larger they are drawn; here
// the outline is flattened in device space and its signed area summed per pixel in integers, in time
// linear in the outline's length plus the box it covers. The covered pixels reach the painter as
// pictures at whole device pixels, so its clip, opacity and composition mode still apply.
//
// The coverage of a pixel depends only on the path, the painter's transform and the pixel: a frame
// redrawn in part, under another clip, gets the same pixels as one drawn whole.

#include <QColor>

class QPainter;
class QPainterPath;

namespace valdorn {

// Fills `path` by the non-zero winding rule in `colour`, as QPainter::drawPath would with that brush
// and no pen (to coverage rounding). Returns false, having drawn nothing, for what it does not handle:
// the odd-even rule, painters without antialiasing, not on a raster engine, or with a perspective,
// view or device-pixel-ratio transform, and paths far off the device.
bool fillOutline(QPainter& painter, const QPainterPath& path, const QColor& colour);

}  // namespace valdorn
