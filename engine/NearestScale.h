#pragma once
// Pictures shown without smoothing, larger or smaller than their pixels: every device pixel shows the
// picture pixel under its centre. The rule depends only on the two sizes, so any part of the scaled
// picture can be made on its own and matches the same part of the whole, pixel for pixel: a frame
// redrawn in part, or drawn from a picture decoded in bands, is the same as one drawn whole.

#include <QImage>
#include <functional>

#include "engine/PartialPicture.h"

namespace valdorn::nearest {

// The picture pixel (column or row) that pixel `i` of `to` shows when `from` pixels are shown as `to`.
constexpr int sourceIndex(int i, int from, int to) {
    return int((2 * qint64(i) + 1) * from / (2 * qint64(to)));
}

// The pixels `part` (in the scaled picture's own coordinates, inside QRect({0, 0}, size)) of `picture`
// shown at `size`. Reads the picture a strip at a time; when `part` is the whole, asks it to keep none
// of what it reads.
// With `buffer`, the pixels are written into its memory (made larger when too small) and the result
// is a view of it, valid until the buffer is next used: a part made every frame costs no fresh memory.
QImage scaledPart(const PartialPicture& picture, QSize size, const QRect& part, QImage* buffer = nullptr);

// The whole of `picture` shown at `size`, handed to `take` a band of rows at a time (`top`: the band's
// first row), each band a view valid during the call: the same pixels as scaledPart of the whole,
// without a picture of the whole size ever existing. Keeps none of what it reads.
void forEachScaledBand(const PartialPicture& picture, QSize size,
                       const std::function<void(const QImage& band, int top)>& take);

}  // namespace valdorn::nearest
