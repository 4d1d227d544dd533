#pragma once
// A bitmap picture stretched into a rectangle. Pictures flagged "without smoothing" are drawn
// nearest-neighbour at every scale, so magnification shows their pixels as blocks. Only the part
// that can be seen (inside the current clip and the surface) is drawn, so a photograph enlarged many
// times behind a small window costs no more than the window.
//
// A picture too large to keep decoded whole comes as a PartialPicture: it is drawn without smoothing
// from the parts the frame shows, with the same pixels as the picture decoded whole.

#include <QImage>
#include <memory>

#include "engine/DisplayObject.h"
#include "engine/PartialPicture.h"

namespace valdorn {

class AssetLibrary;

class Bitmap : public DisplayObject {
  public:
    // `destination` defaults to the picture's own size at (0, 0).
    explicit Bitmap(QImage image, QRectF destination = {}, bool smooth = true);
    // Drawn without smoothing.
    Bitmap(std::shared_ptr<const PartialPicture> picture, QRectF destination);
    // The library's picture `name`, asked for each time it is drawn and not held: art kept by the
    // renderer as a picture at device size needs it only to make that picture, and the library lets
    // it go (AssetLibrary::releaseUnusedPictures) while nothing else holds it.
    Bitmap(const AssetLibrary& library, QString name, QRectF destination, bool smooth = true);

    // A partial picture is decoded whole for this, once: meant for checks, not for drawing. The
    // library's picture stays valid until the library releases its unused pictures.
    [[nodiscard]] const QImage& image() const;
    void setImage(QImage image);
    [[nodiscard]] QRectF destination() const { return destination_; }
    [[nodiscard]] bool smooth() const { return smooth_; }

    void paint(QPainter& painter, const PaintContext& context) const override;
    // Bitmaps take the pointer in their whole rectangle.
    [[nodiscard]] bool hitsContent(QPointF local) const override { return destination_.contains(local); }
    [[nodiscard]] QRectF contentBounds() const override { return destination_; }
    [[nodiscard]] QRectF opaqueArea() const override;
    [[nodiscard]] QPainterPath contentShape() const override;

  private:
    // Draws from a device-resolution copy when that is cheaper; false when the picture must be drawn
    // through the transform.
    bool paintFromCache(QPainter& painter, const QImage& image) const;
    // Without smoothing on an axis-aligned device: every device pixel is the picture pixel under its
    // centre (nearest::sourceIndex), from a kept copy of the whole when most of it shows, else made
    // for the part that shows.
    void paintNearest(QPainter& painter, const PaintContext& context, const PartialPicture& picture) const;

    mutable QImage image_;  // for a partial picture: its whole, decoded only when image() is asked
    std::shared_ptr<const PartialPicture> partial_;
    const AssetLibrary* library_ = nullptr;  // with `name_`: where the picture is asked for
    QString name_;
    bool opaque_ = false;  // the library's picture, known without holding it
    QRectF destination_;
    bool smooth_;
    TintedPicture tinted_;
    // Where the part drawn each frame is made, kept so that a part as large as the last costs no
    // fresh memory (the system's, for pictures this size: mapped, faulted in and unmapped each time).
    mutable QImage partBuffer_;
};

// The library's picture `name` in `destination` without smoothing, read in parts when it comes so;
// null while the picture is missing, so the caller chooses what stands in for it.
std::shared_ptr<Bitmap> unsmoothedPicture(const AssetLibrary& assets, const QString& name,
                                          const QRectF& destination);

}  // namespace valdorn
