#include "art/ArtworkLinks.h"

#include "art/ArtworkText.h"
#include "engine/AssetLibrary.h"
#include "engine/Bitmap.h"
#include "engine/GameFonts.h"
#include "engine/NearestScale.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"

namespace valdorn {
namespace {

constexpr int kThumbnails = 6;
constexpr double kThumbWidth = 88, kThumbHeight = 66;  // px, frame included
constexpr double kFrame = 2;                           // px
constexpr double kHeadingHeight = 17;                  // px of ink
constexpr int kOversample = 2;  // thumbnails are made at twice their stage size, to stay sharp when enlarged

constexpr int kPrepass = 4;  // a photograph read in bands is first sampled to this many times the size

// The middle of a picture of `whole` size cut to the shape of `size`.
QRect middleCrop(QSize whole, QSize size) {
    const double aspect = double(size.width()) / size.height();
    QRect crop(QPoint(0, 0), whole);
    if (double(whole.width()) / whole.height() > aspect)
        crop.setWidth(qRound(whole.height() * aspect));
    else
        crop.setHeight(qRound(whole.width() / aspect));
    crop.moveCenter(QRect(QPoint(0, 0), whole).center());
    return crop;
}

// The middle of the photograph cut to the thumbnail's shape and made small once, smoothly. One read
// in bands is never decoded whole: the crop is sampled to a few times the size, then made small.
QImage thumbnail(const AssetLibrary& assets, const QString& name, QSize size) {
    if (const auto partial = assets.partialPicture(name)) {
        const QRect crop = middleCrop(partial->size(), size);
        const double factor = double(kPrepass * size.width()) / crop.width();
        const QSize scaledWhole = (QSizeF(partial->size()) * factor).toSize();
        const QRect part = QRectF(QPointF(crop.topLeft()) * factor, QSizeF(crop.size()) * factor).toRect() &
                           QRect(QPoint(0, 0), scaledWhole);
        return nearest::scaledPart(*partial, scaledWhole, part)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Needed here only long enough to make its thumbnail.
    const QImage photo = assets.imageForOnce(name);
    if (photo.isNull()) return {};
    return photo.copy(middleCrop(photo.size(), size))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::shared_ptr<DisplayObject> makeThumbnail(const AssetLibrary& assets, const QString& name,
                                             const QRectF& rect) {
    auto thumb = std::make_shared<DisplayObject>();
    thumb->add(makeShape({fillRect(rect, Qt::white)}));
    const QRectF inner = rect.adjusted(kFrame, kFrame, -kFrame, -kFrame);
    const QImage photo = thumbnail(assets, name, (inner.size() * kOversample).toSize());
    if (photo.isNull()) {
        thumb->add(
            makeShape({fillRect(inner, QColor(0x2a, 0x2f, 0x36)),
                       fillRect(QRectF(inner.center().x() - 0.5, inner.top() + 8, 1, inner.height() - 16),
                                QColor(0xcc, 0xcc, 0xcc)),
                       fillRect(QRectF(inner.left() + 8, inner.center().y() - 0.5, inner.width() - 16, 1),
                                QColor(0xcc, 0xcc, 0xcc))}));
    } else {
        thumb->add(std::make_shared<Bitmap>(photo, inner, true));
    }
    return thumb;
}

}  // namespace

std::shared_ptr<DisplayObject> makeLinksBlock(const AssetLibrary& assets) {
    auto block = std::make_shared<DisplayObject>();
    block->setName(obj::kLinksBlock);
    // Lifts the heading and the frames off the busy planks.
    block->setFilters({DropShadowFilter{QColor(0, 0, 0, 180), 3, 3, 45, 2, 1, 2}});
    const QRectF heading(kLinksBand.left(), kLinksBand.top(), kLinksBand.width(), kHeadingHeight);
    block->add(makeShape({{fittedTextPath("MORE GAMES AT THE QUEST SITE", fonts::verdana(20, true), heading,
                                          Qt::KeepAspectRatio),
                           Qt::white}}));
    const double gap = (kLinksBand.width() - kThumbnails * kThumbWidth) / (kThumbnails - 1);
    for (int i = 0; i < kThumbnails; ++i) {
        const QRectF rect(kLinksBand.left() + i * (kThumbWidth + gap), kLinksBand.bottom() - kThumbHeight,
                          kThumbWidth, kThumbHeight);
        block->add(makeThumbnail(assets, QString("photo/level%1.jpg").arg(i + 1), rect));
    }
    return block;
}

}  // namespace valdorn
