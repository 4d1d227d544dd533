#pragma once
// What one frame drew where, so the next frame can tell which device pixels changed. Every drawing
// step leaves a stamp: which object, at what revision, placed how, under which clip, after which other
// step. A step of the new frame with no equal stamp in the last one (new, changed, moved, faded,
// clipped differently or drawn in another order) damages where it draws now and where it drew then;
// a step that is gone damages where it drew.

#include <QRect>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <vector>

#include "engine/ColorTransform.h"

namespace valdorn {

struct DrawnStamp {
    quint64 object = 0;    // the object's serial
    quint64 revision = 0;  // of what the step draws
    quint64 before = 0;    // the serial drawn just before, so a change of order shows
    QTransform toDevice;
    double opacity = 1;
    ColorTransform color;
    quint64 clip = 0;  // the masks and clip rectangles above it
    QRectF visible;    // where it could show
    QRect bounds;      // device pixels it may touch
    // Where inside `bounds` it does touch, when known closer than the rectangle (a kept picture's
    // pixels that are not transparent): a picture moving across the stage damages only that.
    QRegion painted;

    [[nodiscard]] QRegion touched() const { return painted.isEmpty() ? QRegion(bounds) : painted; }
    bool operator==(const DrawnStamp&) const = default;
};

class FrameDamage {
  public:
    // Device pixels that differ between the last frame kept and one drawn from `now` on a surface of
    // `size`: all of it when no frame was kept or its size was another.
    [[nodiscard]] QRegion compare(const std::vector<DrawnStamp>& now, QSize size) const;
    // Shared, not copied: the stamps of a drawn frame do not change.
    void keep(std::shared_ptr<const std::vector<DrawnStamp>> now, QSize size);

  private:
    std::shared_ptr<const std::vector<DrawnStamp>> last_;
    QSize size_;
};

}  // namespace valdorn
