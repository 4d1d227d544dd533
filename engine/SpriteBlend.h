#pragma once
// Many small pictures, each at its own opacity (a burst's particles): blended straight into the
// picture the painter draws on, one tight loop per sprite, rather than one drawImage() per sprite,
// whose set-up costs many times the few dozen pixels it blends. Painters on anything else, or turned
// or scaled, get the drawImage() calls.

#include <QImage>
#include <QPoint>
#include <span>

class QPainter;

namespace valdorn {

// A sprite's picture with its pixels' place and shape read out once: blending a few thousand sprites a
// frame then makes no call into QImage per sprite.
struct SpritePixels {
    SpritePixels() = default;
    explicit SpritePixels(QImage image);
    QImage picture;  // premultiplied ARGB32 for the direct blend; anything else gets drawImage()
    const uchar* bits = nullptr;
    qsizetype stride = 0;
    QSize size;
    bool premultiplied = false;
};

struct SpriteDraw {
    const SpritePixels* sprite;
    QPoint topLeft;  // device pixels
    double opacity;  // 0..1, times the painter's
};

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

// Source-over, in order (later sprites above earlier ones), inside the painter's clip.
void drawSprites(QPainter& painter, std::span<const SpriteDraw> sprites);

// One row of it: `width` premultiplied pixels of `source` at `alpha` (0..255 of 255) over `target`,
// each product rounded as Qt's raster engine rounds it. blendRow() takes eight pixels at a time where
// the processor has the instructions (AVX2), else four (SSE2, always there on x86-64), and gives exactly
// the pixels of the portable loop, which is what it runs elsewhere.
void blendRow(quint32* target, const quint32* source, int width, quint32 alpha);
void blendRowPortable(quint32* target, const quint32* source, int width, quint32 alpha);

}  // namespace valdorn
