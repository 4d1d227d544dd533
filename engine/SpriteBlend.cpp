#include "engine/SpriteBlend.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace valdorn {
namespace {

#if defined(__SSE2__)
// byteMul() for four pixels, each byte times the 16-bit lane of `a` that holds it: the same sums per
// byte, in 16-bit lanes, where nothing carries either (255 * 255 + 254 + 128 < 65536).
inline __m128i byteMul4(__m128i x, __m128i a) {
    const __m128i evenBytes = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(x, evenBytes), a);
    __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(x, 8), a);
    rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
    ag = _mm_andnot_si128(evenBytes, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
    return _mm_or_si128(rb, ag);
}

// Four pixels of blendRowPortable(); `alpha` in every 16-bit lane. A source pixel of 0 needs no test:
// times 255, the target's bytes come back unchanged.
inline __m128i blend4(__m128i target, __m128i source, __m128i alpha, bool opaque) {
    if (!opaque) source = byteMul4(source, alpha);
    const __m128i sourceAlpha = _mm_srli_epi32(source, 24);
    const __m128i remaining =
        _mm_sub_epi16(_mm_set1_epi32(0x00ff00ff), _mm_or_si128(sourceAlpha, _mm_slli_epi32(sourceAlpha, 16)));
    // Added as 32-bit words, as the portable loop adds: a byte that overflows carries the same way.
    return _mm_add_epi32(source, byteMul4(target, remaining));
}

template <bool opaque>
void blendRowSse2(quint32* target, const quint32* source, int width, quint32 alpha) {
    const __m128i alphas = _mm_set1_epi16(static_cast<short>(alpha));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        auto* d = reinterpret_cast<__m128i*>(target + x);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        _mm_storeu_si128(d, blend4(_mm_loadu_si128(d), s, alphas, opaque));
    }
    if (width - x >= 2) {
        auto* d = reinterpret_cast<__m128i*>(target + x);
        const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + x));
        _mm_storel_epi64(d, blend4(_mm_loadl_epi64(d), s, alphas, opaque));
        x += 2;
    }
    if (x < width) {
        const __m128i s = _mm_cvtsi32_si128(static_cast<int>(source[x]));
        const __m128i d = _mm_cvtsi32_si128(static_cast<int>(target[x]));
        target[x] = static_cast<quint32>(_mm_cvtsi128_si32(blend4(d, s, alphas, opaque)));
    }
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define VALDORN_AVX2_BLEND 1
// The same sums as byteMul4() and blend4(), eight pixels at a time: a particle's rows are about eight
// pixels wide, so most take one step. Run only where the processor has the instructions.
__attribute__((target("avx2"))) inline __m256i byteMul8(__m256i x, __m256i a) {
    const __m256i evenBytes = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(x, evenBytes), a);
    __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(x, 8), a);
    rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
    ag = _mm256_andnot_si256(evenBytes,
                             _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half));
    return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"))) inline __m256i blend8(__m256i target, __m256i source, __m256i alpha,
                                                      bool opaque) {
    if (!opaque) source = byteMul8(source, alpha);
    const __m256i sourceAlpha = _mm256_srli_epi32(source, 24);
    const __m256i remaining = _mm256_sub_epi16(
        _mm256_set1_epi32(0x00ff00ff), _mm256_or_si256(sourceAlpha, _mm256_slli_epi32(sourceAlpha, 16)));
    return _mm256_add_epi32(source, byteMul8(target, remaining));
}

template <bool opaque>
__attribute__((target("avx2"))) inline void blendRowAvx2(quint32* target, const quint32* source, int width,
                                                         quint32 alpha) {
    const __m256i alphas = _mm256_set1_epi16(static_cast<short>(alpha));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        auto* d = reinterpret_cast<__m256i*>(target + x);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
        _mm256_storeu_si256(d, blend8(_mm256_loadu_si256(d), s, alphas, opaque));
    }
    // The last few pixels through a mask: the pixels past the row are neither read nor written.
    if (x < width) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - x), lanes);
        auto* d = reinterpret_cast<int*>(target + x);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + x), mask);
        _mm256_maskstore_epi32(d, mask, blend8(_mm256_maskload_epi32(d, mask), s, alphas, opaque));
    }
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Where one sprite's rows inside `area` (device pixels) lie in the target and in the sprite.
struct AreaRows {
    uchar* target;
    const uchar* source;
    qsizetype targetStride, sourceStride;
    int width, rows;
    [[nodiscard]] quint32* targetRow(int y) const {
        return reinterpret_cast<quint32*>(target + y * targetStride);
    }
    [[nodiscard]] const quint32* sourceRow(int y) const {
        return reinterpret_cast<const quint32*>(source + y * sourceStride);
    }
};

AreaRows rowsOf(uchar* targetBits, qsizetype targetStride, const SpritePixels& sprite, QPoint topLeft,
                const QRect& area) {
    return {targetBits + area.top() * targetStride + area.left() * 4,
            sprite.bits + (area.top() - topLeft.y()) * sprite.stride + (area.left() - topLeft.x()) * 4,
            targetStride,
            sprite.stride,
            area.width(),
            area.height()};
}

template <void (*row)(quint32*, const quint32*, int, quint32)>
void blendArea(uchar* targetBits, qsizetype targetStride, const SpritePixels& sprite, QPoint topLeft,
               const QRect& area, quint32 alpha) {
    const AreaRows rows = rowsOf(targetBits, targetStride, sprite, topLeft, area);
    for (int y = 0; y < rows.rows; ++y) row(rows.targetRow(y), rows.sourceRow(y), rows.width, alpha);
}

#if defined(VALDORN_AVX2_BLEND)
// The same with the rows' blend inlined, which only a function built for AVX2 can take.
template <bool opaque>
__attribute__((target("avx2"))) void blendAreaAvx2(uchar* targetBits, qsizetype targetStride,
                                                   const SpritePixels& sprite, QPoint topLeft,
                                                   const QRect& area, quint32 alpha) {
    const AreaRows rows = rowsOf(targetBits, targetStride, sprite, topLeft, area);
    for (int y = 0; y < rows.rows; ++y)
        blendRowAvx2<opaque>(rows.targetRow(y), rows.sourceRow(y), rows.width, alpha);
}
#endif

using AreaBlend = void (*)(uchar*, qsizetype, const SpritePixels&, QPoint, const QRect&, quint32);

// The blend for the processor and the opacity, chosen once for all of a frame's sprites.
AreaBlend areaBlendFor(bool opaque) {
#if defined(VALDORN_AVX2_BLEND)
    if (hasAvx2()) return opaque ? blendAreaAvx2<true> : blendAreaAvx2<false>;
#endif
#if defined(__SSE2__)
    return opaque ? blendArea<blendRowSse2<true>> : blendArea<blendRowSse2<false>>;
#else
    (void)opaque;
    return blendArea<blendRowPortable>;
#endif
}

// An opacity as the raster engine blends it: first in 256ths, then scaled to 255ths.
quint32 constAlpha(double opacity) {
    const auto in256ths = static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
    return (in256ths * 255) >> 8;
}

bool drawsDirectly(const QPainter& painter, std::span<const SpriteDraw> sprites) {
    for (const SpriteDraw& draw : sprites)
        if (!draw.sprite->premultiplied) return false;
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return false;
    const auto* image = static_cast<const QImage*>(device);
    return painter.transform().isIdentity() &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           (image->format() == QImage::Format_RGB32 ||
            image->format() == QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

SpritePixels::SpritePixels(QImage image)
    : picture(std::move(image)),
      bits(picture.constBits()),
      stride(picture.bytesPerLine()),
      size(picture.size()),
      premultiplied(picture.format() == QImage::Format_ARGB32_Premultiplied) {}

void blendRowPortable(quint32* target, const quint32* source, int width, quint32 alpha) {
    for (int x = 0; x < width; ++x) {
        const quint32 s = alpha == 255 ? source[x] : byteMul(source[x], alpha);
        if (s == 0) continue;
        target[x] = s + byteMul(target[x], 255 - (s >> 24));
    }
}

void blendRow(quint32* target, const quint32* source, int width, quint32 alpha) {
#if defined(VALDORN_AVX2_BLEND)
    if (hasAvx2()) {
        if (alpha == 255)
            blendRowAvx2<true>(target, source, width, alpha);
        else
            blendRowAvx2<false>(target, source, width, alpha);
        return;
    }
#endif
#if defined(__SSE2__)
    if (alpha == 255)
        blendRowSse2<true>(target, source, width, alpha);
    else
        blendRowSse2<false>(target, source, width, alpha);
#else
    blendRowPortable(target, source, width, alpha);
#endif
}

void drawSprites(QPainter& painter, std::span<const SpriteDraw> sprites) {
    const double opacity = painter.opacity();
    if (!drawsDirectly(painter, sprites)) {
        for (const SpriteDraw& draw : sprites) {
            painter.setOpacity(opacity * draw.opacity);
            painter.drawImage(draw.topLeft, draw.sprite->picture);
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
    const AreaBlend blendOpaque = areaBlendFor(true), blendFaded = areaBlendFor(false);
    for (const SpriteDraw& draw : sprites) {
        const QRect spriteArea(draw.topLeft, draw.sprite->size);
        if (!spriteArea.intersects(clipBounds)) continue;
        const quint32 alpha = constAlpha(opacity * draw.opacity);
        if (alpha == 0) continue;
        const AreaBlend blend = alpha == 255 ? blendOpaque : blendFaded;
        auto rect = std::lower_bound(rects.begin(), rects.end(), spriteArea.top(),
                                     [](const QRect& r, int top) { return r.bottom() < top; });
        for (; rect != rects.end() && rect->top() <= spriteArea.bottom(); ++rect) {
            const QRect area = spriteArea & *rect;
            if (!area.isEmpty()) blend(bits, stride, *draw.sprite, draw.topLeft, area, alpha);
        }
    }
}

}  // namespace valdorn
