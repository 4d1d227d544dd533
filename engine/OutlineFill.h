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
#include <QSize>
#include <QTransform>
#include <vector>

class QPainter;
class QPainterPath;

namespace valdorn {

// Fills `path` by the non-zero winding rule in `colour`, as QPainter::drawPath would with that brush
// and no pen (to coverage rounding). Returns false, having drawn nothing, for what it does not handle:
// the odd-even rule, painters without antialiasing, not on a raster engine, or with a perspective,
// view or device-pixel-ratio transform, and paths far off the device.
bool fillOutline(QPainter& painter, const QPainterPath& path, const QColor& colour);

// An outline's elements as a compact table keeps them: QPainterPath's element types, and x and y at
// single precision. Filled by the winding rule, with the pixels of a path of those elements.
struct OutlineElements {
    const float* xy = nullptr;  // x, y of each element
    const quint8* types = nullptr;
    int count = 0;
};
bool fillOutline(QPainter& painter, const OutlineElements& outline, const QColor& colour);

// Outlines filled as fillOutline() fills them, their coverage kept where the painter stands: a
// figure looping in place fills the same outlines under the same transform loop after loop, and once
// kept, an outline is shaded and handed to the painter without being summed again, in any colour and
// under any clip, with the same pixels. Nothing is kept until a second fill under the same transform
// on a device of the same size; a fill anywhere else lets all of it go.
class KeptOutlines {
  public:
    // Larger outlines are not kept: the figures seen enlarged in the scope take too much room, kept
    // for as long as the scope stands, and are seldom drawn again there.
    static constexpr qint64 kMaxPixels = 256;

    // Keeps no more than `maxBytes` of coverage, of outlines known as 0 to `outlines` - 1.
    KeptOutlines(qint64 maxBytes, size_t outlines);
    // fillOutline() of `path`, known as `index` (the same index, the same path, while the painter
    // stands where it stood); an index past the outlines is filled afresh.
    bool fill(QPainter& painter, size_t index, const QPainterPath& path, const QColor& colour);
    // The same for stored elements: kept coverage is drawn without reading them.
    bool fill(QPainter& painter, size_t index, const OutlineElements& outline, const QColor& colour);
    // What the kept coverage takes (its index takes a dozen bytes an outline more).
    [[nodiscard]] qint64 bytes() const { return static_cast<qint64>(cells_.size()); }

  private:
    struct Entry {
        enum class State : quint8 { unmade, made, refused } state = State::unmade;
        quint16 width = 0, height = 0;  // the inked box; none: nothing on the device
        qint32 x = 0, y = 0;            // device pixels
        quint32 offset = 0;             // into cells_, a row of `width` after another
    };
    template <class Outline>
    bool fillAny(QPainter& painter, size_t index, const Outline& outline, const QColor& colour);
    template <class Outline>
    Entry make(const QPainter& painter, const Outline& outline);

    qint64 maxBytes_;
    size_t outlines_;
    bool placed_ = false;
    bool refusing_ = false;  // an outline here was too large: none is kept here
    QTransform under_;
    QSize device_;
    std::vector<Entry> entries_;
    std::vector<quint8> cells_;
};

}  // namespace valdorn
