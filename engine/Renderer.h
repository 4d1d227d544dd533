#pragma once
// Draws the display tree at the surface's real resolution. The stage is scaled uniformly
// to the largest size that fits the surface and centred ("ShowAll"); the bands beside it are white.
// Vector art and text are drawn through the scaled transform, so they stay crisp at any size.
// Filtered static artwork is drawn once into a picture per scale and reused while it is unchanged.
//
// A frame is first planned (every object's placement, clip and device bounds, in drawing order)
// and then drawn from the plan. The plan's stamps tell the next frame what changed, so a picture kept
// between frames is redrawn only where it differs, with the same pixels a whole redraw would give.

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QTransform>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ColorTransform.h"
#include "engine/FrameDamage.h"
#include "facts/StageFacts.h"

class QPainter;

namespace valdorn {

class DisplayObject;

class Renderer {
  public:
    Renderer();
    ~Renderer();

    // Stage coordinates to surface pixels.
    static QTransform showAll(QSizeF surface);

    // The whole frame.
    void render(QPainter& painter, const DisplayObject& root, QSize surface);
    // The device pixels that would change were the frame drawn now: all of them for a new size or
    // before the first frame.
    QRegion damage(const DisplayObject& root, QSize surface);
    // Redraws only the damage, and `alsoRedraw` (device pixels the picture lost), on a picture that
    // otherwise holds the frame this renderer drew last; returns what was drawn.
    QRegion renderChanges(QPainter& painter, const DisplayObject& root, QSize surface,
                          const QRegion& alsoRedraw = QRegion());

    // Bytes held by the pictures kept between frames.
    [[nodiscard]] qint64 keptBytes() const;

  private:
    struct Step;
    struct Plan;
    struct CachedPicture {
        std::weak_ptr<const DisplayObject> owner;
        quint64 revision = 0;
        QTransform linear;     // the object's placement without its translation
        QTransform placement;  // the whole placement, which matters when the picture was cut to the surface
        bool clamped = false;
        QRectF visible;  // what could be seen when it was made, which matters when it was cut
        ColorTransform color;
        // Only the parts of the picture that have ink, each placed in the picture's own pixels: a long
        // slanted or tapering picture (the rifle) is mostly transparent room that draws nothing.
        struct Piece {
            QPoint at;
            QImage pixels;
        };
        std::vector<Piece> pieces;
        QPointF offset;   // picture's top-left relative to the object's origin, device pixels
        QRegion painted;  // where the picture is not transparent, in its own pixels, in bands
    };
    // The pieces of `picture` that hold its ink (`bands`: its painted rectangle in each band of rows).
    static std::vector<CachedPicture::Piece> inkedPieces(const QImage& picture,
                                                         const std::vector<QRect>& bands);
    // The kept picture that would be drawn for `step` now, if there is one.
    [[nodiscard]] const CachedPicture* keptPicture(const DisplayObject& object,
                                                   const DrawnStamp& stamp) const;
    // Marks the steps that opaque steps after them paint over, wholly or in part.
    static void hideCovered(Plan& plan);
    // Tells the plan's picture steps where their kept pictures touch the device.
    void notePaintedAreas(Plan& plan) const;

    Plan& planFor(const DisplayObject& root, QSize surface);
    void draw(QPainter& painter, const DisplayObject& root, QSize surface, const QRegion& area, bool whole);

    static void plan(Plan& plan, const DisplayObject& object, const QTransform& parentToDevice,
                     double opacity, const ColorTransform& color);
    static void planContent(Plan& plan, const DisplayObject& object, const QTransform& toDevice,
                            double opacity, const ColorTransform& color);
    static void planFiltered(Plan& plan, const DisplayObject& object, const QTransform& toDevice,
                             double opacity, const ColorTransform& color);
    void execute(QPainter& painter, const Plan& plan, const QRegion* area);
    void drawFiltered(QPainter& painter, const Plan& plan, const Step& step, const QRegion* area);
    QImage filteredPicture(const Plan& outer, const Step& step, QPointF& topLeft, bool& clamped);

    std::unordered_map<const DisplayObject*, CachedPicture> cache_;
    std::unique_ptr<Plan> planned_;
    FrameDamage drawn_;
};

}  // namespace valdorn
