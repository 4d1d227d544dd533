#include "engine/SpriteBlend.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <vector>

namespace valdorn {
namespace {

// x * a / 255 for the four bytes of x at once, rounded as Qt's raster engine rounds.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

void blend(uchar* targetBits, qsizetype targetStride, const QImage& sprite, QPoint topLeft, const QRect& area,
           quint32 alpha) {
    const uchar* spriteBits = sprite.constBits();
    const qsizetype spriteStride = sprite.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* d = reinterpret_cast<quint32*>(targetBits + y * targetStride) + area.left();
        const auto* s = reinterpret_cast<const quint32*>(spriteBits + (y - topLeft.y()) * spriteStride) +
                        (area.left() - topLeft.x());
        for (int x = 0; x < area.width(); ++x) {
            const quint32 source = alpha == 255 ? s[x] : byteMul(s[x], alpha);
            if (source == 0) continue;
            d[x] = source + byteMul(d[x], 255 - (source >> 24));
        }
    }
}

// An opacity as the raster engine blends it: first in 256ths, then scaled to 255ths.
quint32 constAlpha(double opacity) {
    const auto in256ths = static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
    return (in256ths * 255) >> 8;
}

bool drawsDirectly(const QPainter& painter, std::span<const SpriteDraw> sprites) {
    for (const SpriteDraw& draw : sprites)
        if (draw.sprite->format() != QImage::Format_ARGB32_Premultiplied) return false;
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return false;
    const auto* image = static_cast<const QImage*>(device);
    return painter.transform().isIdentity() &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           (image->format() == QImage::Format_RGB32 ||
            image->format() == QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void drawSprites(QPainter& painter, std::span<const SpriteDraw> sprites) {
    const double opacity = painter.opacity();
    if (!drawsDirectly(painter, sprites)) {
        for (const SpriteDraw& draw : sprites) {
            painter.setOpacity(opacity * draw.opacity);
            painter.drawImage(draw.topLeft, *draw.sprite);
        }
        painter.setOpacity(opacity);
        return;
    }
    auto& target = *static_cast<QImage*>(painter.device());
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const QRegion clip =
        painter.hasClipping() ? painter.clipRegion() & target.rect() : QRegion(target.rect());
    const QRect clipBounds = clip.boundingRect();
    // A region's rectangles come in bands from the top; each pixel lies in one of them, so a sprite
    // blended into each rectangle it meets, one sprite after the other, keeps the sprites' order.
    const std::vector<QRect> rects(clip.begin(), clip.end());
    for (const SpriteDraw& draw : sprites) {
        const QRect spriteArea(draw.topLeft, draw.sprite->size());
        if (!spriteArea.intersects(clipBounds)) continue;
        const quint32 alpha = constAlpha(opacity * draw.opacity);
        if (alpha == 0) continue;
        auto rect = std::lower_bound(rects.begin(), rects.end(), spriteArea.top(),
                                     [](const QRect& r, int top) { return r.bottom() < top; });
        for (; rect != rects.end() && rect->top() <= spriteArea.bottom(); ++rect) {
            const QRect area = spriteArea & *rect;
            if (!area.isEmpty()) blend(bits, stride, *draw.sprite, draw.topLeft, area, alpha);
        }
    }
}

}  // namespace valdorn
