/*
 * Keeps ready-made pictures between draws in two static caches: sprites, rendered under a
 * transform, and scaled copies of whole pictures. Each lookup builds a key from the source's cache
 * key and the geometry, and renders only when the key is new. Returned references point into the
 * caches, so read them before another request, clear() or dropUnused() can remove the entry. Both
 * caches are plain statics without a lock, so calls must not overlap between threads.
 */
#include "engine/PictureCache.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/InkedArea.h"
#include "engine/NearestScale.h"

namespace valdorn::picture_cache {
namespace {

constexpr size_t kMaxSprites = 4096;  // about 100 bytes each: a few hundred kilobytes at most
constexpr size_t kMaxScaled = 8;      // photographs on screen at once, at one or two sizes

// Transforms equal to a thousandth of a device pixel share a sprite.
qint64 quantize(double v) {
    // 0.5004 and 0.4996 both give 500 and share a sprite; 0.5006 gives 501 and gets its own.
    return std::llround(v * 1000);
}

struct SpriteKey {
    std::array<qint64, 9> values;
    bool smooth;
    bool operator==(const SpriteKey&) const = default;
};
struct SpriteKeyHash {
    size_t operator()(const SpriteKey& key) const {
        size_t h = key.smooth;
        for (qint64 v : key.values) h = h * 1099511628211ULL ^ static_cast<size_t>(v);
        return h;
    }
};
struct Sprite {
    QImage image;
    QPointF offset;
    // Set by each request and cleared by dropUnused(), so it means "asked for since the last
    // sweep".
    bool used = true;
};
std::unordered_map<SpriteKey, Sprite, SpriteKeyHash>& sprites() {
    static std::unordered_map<SpriteKey, Sprite, SpriteKeyHash> cache;
    return cache;
}

using ScaledKey = std::tuple<qint64, int, int, bool>;
struct Scaled {
    QImage image;
    bool used = true;
    bool onlyForKept = false;  // made under ForKeptPicture and not asked for outside one since
};
std::map<ScaledKey, Scaled>& scaledPictures() {
    static std::map<ScaledKey, Scaled> cache;
    return cache;
}

int keptPictureDepth = 0;  // how many ForKeptPicture live

}  // namespace

// The translation of `toDevice` is neither in the key nor drawn, so a sprite that only moves is
// found again. `offset` is therefore relative to the transform's origin, and the caller adds the
// translation.
const QImage& sprite(const QImage& image, const QRectF& destination, const QTransform& toDevice, bool smooth,
                     QPointF& offset) {
    const SpriteKey key{
        {image.cacheKey(), quantize(toDevice.m11()), quantize(toDevice.m12()), quantize(toDevice.m21()),
         quantize(toDevice.m22()), quantize(destination.x()), quantize(destination.y()),
         quantize(destination.width()), quantize(destination.height())},
        smooth};
    auto& cache = sprites();
    auto it = cache.find(key);
    if (it == cache.end()) {
        // A full cache is emptied outright, which ends every sprite reference handed out earlier.
        if (cache.size() >= kMaxSprites) cache.clear();
        const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
        // A 10 by 10 destination at (0.5, 0.5), unscaled, aligns to 11 by 11 at (0, 0), and the
        // margin makes it 13 by 13 at (-1, -1).
        const QRect area = linear.mapRect(destination).toAlignedRect().adjusted(-1, -1, 1, 1);
        QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            painter.setTransform(linear * QTransform::fromTranslate(-area.left(), -area.top()));
            painter.drawImage(destination, image);
        }
        // The room left around a turned sprite for its antialiased edges is often empty; a sprite with
        // nothing in it keeps one pixel, so it is never a null picture.
        QRect inked = inkedArea(picture, 0, picture.height() - 1);
        if (inked.isEmpty()) inked = QRect(0, 0, 1, 1);
        // Trimming moves the corner: with the area at (-1, -1) and ink starting at (1, 1) inside
        // it, the offset is (0, 0).
        it = cache.emplace(key, Sprite{picture.copy(inked), QPointF(area.topLeft() + inked.topLeft())}).first;
    }
    it->second.used = true;
    offset = it->second.offset;
    return it->second.image;
}

namespace {

template <typename Make>
const QImage& scaledCopy(const ScaledKey& key, Make make) {
    auto& cache = scaledPictures();
    const bool forKept = keptPictureDepth > 0;
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= kMaxScaled) cache.clear();
        // A copy made for a kept picture starts unused, so a sweep may take it even before the
        // last ForKeptPicture ends.
        it = cache.emplace(key, Scaled{make(), !forKept, forKept}).first;
    } else if (!forKept) {
        // One request from outside turns it into an ordinary copy; requests under ForKeptPicture
        // change neither flag, so they don't prolong an entry's stay.
        it->second.used = true;
        it->second.onlyForKept = false;
    }
    return it->second.image;
}

QImage drawable(const QImage& image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace

const QImage& scaled(const QImage& image, QSize size, bool smooth) {
    return scaledCopy({image.cacheKey(), size.width(), size.height(), smooth}, [&] {
        if (smooth) return drawable(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Converted first, because a PartialPicture must hand out 32-bit pixels: region() steps
        // four bytes a pixel.
        const WholePicture whole(drawable(image));
        return nearest::scaledPart(whole, size, QRect(QPoint(0, 0), size));
    });
}

const QImage& scaled(const PartialPicture& picture, QSize size) {
    return scaledCopy({picture.cacheKey(), size.width(), size.height(), false},
                      [&] { return nearest::scaledPart(picture, size, QRect(QPoint(0, 0), size)); });
}

void drawScaled(QPainter& painter, QPoint at, const PartialPicture& picture, QSize size) {
    // Looks without inserting. Under ForKeptPicture a copy already held is drawn, but a missing
    // one is scaled and painted band by band, so the full-size result is never stored.
    const bool held = scaledPictures().count({picture.cacheKey(), size.width(), size.height(), false}) > 0;
    if (keptPictureDepth == 0 || held) {
        painter.drawImage(at, scaled(picture, size));
        return;
    }
    nearest::forEachScaledBand(
        picture, size, [&](const QImage& band, int top) { painter.drawImage(at + QPoint(0, top), band); });
}

ForKeptPicture::ForKeptPicture() {
    ++keptPictureDepth;
}

ForKeptPicture::~ForKeptPicture() {
    // Nested scopes only count down; the outermost one's end drops the copies nobody outside asked
    // for.
    if (--keptPictureDepth == 0)
        std::erase_if(scaledPictures(), [](const auto& entry) { return entry.second.onlyForKept; });
}

// Counts pixel data only, not keys or map nodes.
qint64 heldBytes() {
    qint64 bytes = 0;
    for (const auto& entry : sprites()) bytes += entry.second.image.sizeInBytes();
    for (const auto& entry : scaledPictures()) bytes += entry.second.image.sizeInBytes();
    return bytes;
}

void clear() {
    sprites().clear();
    scaledPictures().clear();
}

// An entry goes at the second sweep after its last ordinary request: the first clears its mark,
// the second finds it still clear.
void dropUnused() {
    auto sweep = [](auto& cache) {
        std::erase_if(cache, [](const auto& entry) { return !entry.second.used; });
        for (auto& entry : cache) entry.second.used = false;
    };
    sweep(sprites());
    sweep(scaledPictures());
}

}  // namespace valdorn::picture_cache
