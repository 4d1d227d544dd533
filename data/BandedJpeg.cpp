/*
 * Cuts a JPEG's compressed data into one byte range per row of blocks, then rebuilds small JPEGs
 * from runs of those ranges. open() makes one pass over header and data, refuses what cannot be
 * cut this way, and records offsets into the bytes it keeps. region() clips a request and either
 * decodes its rows directly through decodeRows() or assembles them from band(), which holds recent
 * decodes in kept_. These calls are const, yet they reorder and trim that list.
 */
#include "data/BandedJpeg.h"

#include <cstring>
#include <stdexcept>

#include "data/Jpeg.h"

namespace valdorn::jpeg {
namespace {

int twoBytes(const uchar* at) {
    return (at[0] << 8) | at[1];
}

// Copies the rows of `from` that `area` covers (in the picture's coordinates, `from` starting at picture
// row `fromTop` and at full width) into `to`, whose top-left is area's.
void copyRows(const QImage& from, int fromTop, const QRect& area, QImage& to) {
    // Rows outside the overlap stay untouched. With `from` covering rows 32..63 and an area of
    // rows 40..99, rows 40..63 are copied, from row 8 of `from` to row 0 of `to`. Both images must
    // have four bytes per pixel.
    const int top = std::max(area.top(), fromTop);
    const int bottom = std::min(area.bottom(), fromTop + from.height() - 1);
    for (int y = top; y <= bottom; ++y)
        std::memcpy(to.scanLine(y - area.top()), from.constScanLine(y - fromTop) + area.left() * 4,
                    size_t(area.width()) * 4);
}

}  // namespace

Expected<std::shared_ptr<BandedJpeg>> BandedJpeg::open(QByteArray bytes) {
    using Result = Expected<std::shared_ptr<BandedJpeg>>;
    if (!looksLikeJpeg(bytes)) return Result::failure(QStringLiteral("not a JPEG"));
    std::shared_ptr<BandedJpeg> picture(new BandedJpeg);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();

    // The header: frame, restart interval, scan.
    int restartInterval = 0, components = 0, widestBlock = 0, tallestBlock = 0;
    // Starts just past the two-byte SOI marker.
    qsizetype at = 2;
    for (;;) {
        if (at + 4 > size) return Result::failure(QStringLiteral("the header ends early"));
        if (data[at] != 0xff) return Result::failure(QStringLiteral("a header marker is missing"));
        const uchar marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const int length = twoBytes(data + at + 2);
        if (length < 2) return Result::failure(QStringLiteral("a header segment is damaged"));
        // The length counts its own two bytes but not the marker's, hence the extra 2 here and in
        // the step to the next segment.
        if (at + 2 + length > size) return Result::failure(QStringLiteral("the header ends early"));
        const uchar* body = data + at + 4;
        if (marker == 0xc0 || marker == 0xc1) {
            // A segment too short for the fixed fields gives 0 components, so the next test
            // refuses it before body[0] is read.
            components = length >= 8 ? body[5] : 0;
            if (length < 8 + 3 * components || components < 1 || body[0] != 8)
                return Result::failure(QStringLiteral("the frame header is damaged"));
            picture->height_ = twoBytes(body + 1);
            picture->width_ = twoBytes(body + 3);
            picture->heightOffset_ = at + 5;
            for (int c = 0; c < components; ++c) {
                // The sampling byte holds the horizontal factor in its high half and the vertical
                // in its low half: 0x21 means 16 pixels wide and 8 tall. The largest factors set
                // the block size for the whole picture.
                widestBlock = std::max(widestBlock, 8 * (body[7 + 3 * c] >> 4));
                tallestBlock = std::max(tallestBlock, 8 * (body[7 + 3 * c] & 15));
            }
        } else if (marker >= 0xc2 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            // c4, c8 and cc lie within this range but start no frame, so they fall through and are
            // skipped by their length.
            return Result::failure(QStringLiteral("not a baseline JPEG"));
        } else if (marker == 0xdd && length == 4) {
            restartInterval = twoBytes(body);
        } else if (marker == 0xda) {
            if (components == 0 || body[0] != components)
                return Result::failure(QStringLiteral("not a single scan of every component"));
            at += 2 + length;
            break;
        } else if ((marker >= 0xd0 && marker <= 0xd9) || marker == 0x01 || marker == 0xdd) {
            // dd gets here only with a length other than 4. The others carry no length field, so
            // stepping over them by one would land at an arbitrary place.
            return Result::failure(QStringLiteral("a misplaced marker in the header"));
        }
        at += 2 + length;
    }
    picture->headerEnd_ = at;
    if (picture->width_ <= 0 || picture->height_ <= 0 || widestBlock <= 0 || tallestBlock <= 0)
        return Result::failure(QStringLiteral("the picture has no pixels"));
    // Widened before multiplying, since two 16-bit sides can overflow an int.
    if (qint64(picture->width_) * picture->height_ > kMaxPixels)
        return Result::failure(QStringLiteral("a %1 x %2 picture is larger than %3 pixels")
                                   .arg(picture->width_)
                                   .arg(picture->height_)
                                   .arg(kMaxPixels));
    picture->blockRowHeight_ = tallestBlock;
    // Rounded up, as a partly filled block is still coded: 1000 pixels in 16-pixel blocks make 63,
    // and the restart interval must then be 63.
    const int blocksPerRow = (picture->width_ + widestBlock - 1) / widestBlock;
    const int blockRows = (picture->height_ + tallestBlock - 1) / tallestBlock;
    if (restartInterval != blocksPerRow)
        return Result::failure(QStringLiteral("no restart marker after every row of blocks"));

    // The entropy-coded data, cut at its restart markers.
    qsizetype begin = at, markerStart = -1;
    for (;;) {
        if (at + 1 >= size) return Result::failure(QStringLiteral("the picture's data ends early"));
        if (data[at] != 0xff) {  // entropy-coded bytes, up to the next 0xff (memchr: the bulk of the file)
            const void* next = std::memchr(data + at, 0xff, size_t(size - at));
            markerStart = -1;
            at = next ? static_cast<const uchar*>(next) - data : size;
            continue;
        }
        const uchar marker = data[at + 1];
        if (marker == 0x00) {  // a stuffed 0xff data byte
            markerStart = -1;
            at += 2;
            continue;
        }
        // Remembers the first 0xff of a run, so that fill bytes before a marker stay out of the
        // segment. A stuffed 0xff00 or ordinary data clears it.
        if (markerStart < 0) markerStart = at;
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const bool restart = marker >= 0xd0 && marker <= 0xd7;
        // Restart markers count d0 to d7 and wrap, so the number of segments found so far tells
        // which one must come next. A lost or repeated row shows up here.
        if (restart && marker != 0xd0 + picture->rows_.size() % 8)
            return Result::failure(QStringLiteral("the restart markers are out of order"));
        if (!restart && marker != 0xd9)
            return Result::failure(QStringLiteral("a marker inside the picture's data"));
        // The end-of-image marker closes the last row as a restart marker closes the others.
        picture->rows_.push_back({begin, markerStart});
        markerStart = -1;
        at += 2;
        begin = at;
        if (!restart) break;
    }
    if (qsizetype(picture->rows_.size()) != blockRows)
        return Result::failure(
            QStringLiteral("%1 rows of blocks where %2 belong").arg(picture->rows_.size()).arg(blockRows));
    picture->bytes_ = std::move(bytes);
    return picture;
}

QImage BandedJpeg::decodeRows(int firstRow, int rows) const {
    const int lastBlockRow = int(rows_.size()) - 1;
    // With 16-pixel block rows, a request for rows 32..63 takes block rows 1..4: decoding starts
    // at pixel row 16 and yields 64 rows, of which the first 16 and last 16 are cut off. At the
    // picture's edges the extra row is clamped away.
    const int first = std::max(0, firstRow / blockRowHeight_ - 1);
    const int last = std::min(lastBlockRow, (firstRow + rows - 1) / blockRowHeight_ + 1);
    const int decodedTop = first * blockRowHeight_;
    const int decodedHeight = std::min(height_, (last + 1) * blockRowHeight_) - decodedTop;

    QByteArray jpeg;
    qsizetype length = headerEnd_ + 2;
    for (int row = first; row <= last; ++row) length += rows_[size_t(row)].end - rows_[size_t(row)].begin + 2;
    jpeg.reserve(length);
    jpeg.append(bytes_.constData(), headerEnd_);
    // The header is reused whole except for the height, stored high byte first. The width is
    // unchanged, so the restart interval still fits.
    jpeg[heightOffset_] = char(decodedHeight >> 8);
    jpeg[heightOffset_ + 1] = char(decodedHeight & 0xff);
    for (int row = first; row <= last; ++row) {
        const Segment& segment = rows_[size_t(row)];
        jpeg.append(bytes_.constData() + segment.begin, segment.end - segment.begin);
        // Markers are renumbered from d0 because a decoder expects the count to start there: if
        // block row 5 comes first, its d5 becomes d0. The last row gets the end-of-image marker
        // instead.
        const char marker[2] = {char(0xff), char(row == last ? 0xd9 : 0xd0 + (row - first) % 8)};
        jpeg.append(marker, 2);
    }
    auto decoded = decode(jpeg);
    if (!decoded)
        throw std::runtime_error(QStringLiteral("picture rows %1..%2: %3")
                                     .arg(firstRow)
                                     .arg(firstRow + rows - 1)
                                     .arg(decoded.error())
                                     .toStdString());
    if (decodedTop == firstRow && decodedHeight == rows) return std::move(*decoded);
    return decoded->copy(0, firstRow - decodedTop, width_, rows);
}

const QImage& BandedJpeg::band(int index) const {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->index != index) continue;
        // Relinks the node at the front without copying its pixels.
        kept_.splice(kept_.begin(), kept_, it);
        return kept_.front().pixels;
    }
    const int top = index * bandHeight();
    // If decoding throws, nothing has been added yet and the list is as before. The last band may
    // be shorter.
    kept_.push_front({index, decodeRows(top, std::min(bandHeight(), height_ - top))});
    qint64 bytes = 0;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        bytes += it->pixels.sizeInBytes();
        // Sums from the newest and drops the first band over the limit with all older ones. The
        // front is spared even if it alone is too big, since the returned reference points into
        // it; that reference lasts until a later call evicts the band.
        if (bytes > keptBytesAtMost() && it != kept_.begin()) {
            kept_.erase(it, kept_.end());
            break;
        }
    }
    return kept_.front().pixels;
}

qint64 BandedJpeg::keptBytes() const {
    qint64 bytes = 0;
    for (const Band& band : kept_) bytes += band.pixels.sizeInBytes();
    return bytes;
}

QImage BandedJpeg::region(const QRect& area, bool keep) const {
    // The result has the clipped size, which can be smaller than the area asked for.
    const QRect inside = area & QRect(0, 0, width_, height_);
    if (inside.isEmpty()) return {};
    const int firstBand = inside.top() / bandHeight();
    const int lastBand = inside.bottom() / bandHeight();
    const qint64 bandBytes = qint64(width_) * bandHeight() * 4;
    // A walk over the whole picture decodes each strip once and keeps none of it; so does a region
    // too tall to keep.
    if (!keep || (lastBand - firstBand + 1) * bandBytes > keptBytesAtMost() / 2) {
        const QImage rows = decodeRows(inside.top(), inside.height());
        return inside.width() == width_ ? rows : rows.copy(inside.left(), 0, inside.width(), inside.height());
    }
    QImage out(inside.size(), QImage::Format_RGB32);
    if (out.isNull()) throw std::runtime_error("no memory for a part of a picture");
    for (int index = firstBand; index <= lastBand; ++index)
        copyRows(band(index), index * bandHeight(), inside, out);
    return out;
}

}  // namespace valdorn::jpeg
