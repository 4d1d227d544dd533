/*
 * Serves rectangles of a large JPEG without decoding all of it. open() walks the header and the
 * scan once, checks the layout and records where each restart segment begins. region() then turns
 * pixels into tiles, has the missing ones decoded from a small spliced JPEG, and reads the result
 * out of the kept list. That list is changed by const methods without a lock, so one picture must
 * not be used from two threads at once. Trimming it comes last in region(), after the wanted tiles
 * have been read.
 */
#include "data/TiledJpeg.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "data/Jpeg.h"

namespace valdorn::jpeg {
namespace {

// JPEG numbers are big-endian: 0x01 0x90 gives 256 + 144 = 400. The caller must know that both
// bytes exist.
int twoBytes(const uchar* at) {
    return (at[0] << 8) | at[1];
}

// Overwrites in place, so later offsets stay right. The value must fit 16 bits; 300 is written as
// 0x01 0x2c.
void putTwoBytes(QByteArray& bytes, qsizetype at, int value) {
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xff);
}

// The pixels of `part` (in `picture`'s coordinates) without a copy: the view keeps the picture alive.
QImage viewOf(QImage picture, const QRect& part) {
    if (part == picture.rect()) return picture;
    // The moved image lives on the heap until the view's last copy goes and the cleanup function
    // deletes it. The view keeps the owner's stride, and the offset counts 4 bytes per pixel, so
    // only 32-bit formats work here.
    auto* owner = new QImage(std::move(picture));
    const uchar* bits = owner->constBits() + part.top() * owner->bytesPerLine() + part.left() * 4;
    return QImage(
        bits, part.width(), part.height(), owner->bytesPerLine(), owner->format(),
        [](void* image) { delete static_cast<QImage*>(image); }, owner);
}

// Copies the part of `from` (whose top-left is at `fromAt` in the picture) that `area` (in the
// picture) covers into `to`, whose top-left is area's.
void copyOverlap(const QImage& from, QPoint fromAt, const QRect& area, QImage& to) {
    // An area starting at y = 100 and a tile starting at y = 96 meet first at y = 100: row 4 of
    // the tile goes to row 0 of the output. Without an overlap, bottom() lies above top() and
    // nothing is copied.
    const QRect overlap = area & QRect(fromAt, from.size());
    for (int y = overlap.top(); y <= overlap.bottom(); ++y)
        std::memcpy(to.scanLine(y - area.top()) + (overlap.left() - area.left()) * 4,
                    from.constScanLine(y - fromAt.y()) + (overlap.left() - fromAt.x()) * 4,
                    size_t(overlap.width()) * 4);
}

}  // namespace

Expected<std::shared_ptr<TiledJpeg>> TiledJpeg::open(QByteArray bytes) {
    using Result = Expected<std::shared_ptr<TiledJpeg>>;
    if (!looksLikeJpeg(bytes)) return Result::failure(QStringLiteral("not a JPEG"));
    std::shared_ptr<TiledJpeg> picture(new TiledJpeg);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();

    // The header: frame, restart interval, scan.
    int restartInterval = 0, components = 0, widestBlock = 0, tallestBlock = 0;
    // Starts just after the start-of-image marker. At each turn the position should be on a
    // marker's 0xff.
    qsizetype at = 2;
    for (;;) {
        if (at + 4 > size) return Result::failure(QStringLiteral("the header ends early"));
        if (data[at] != 0xff) return Result::failure(QStringLiteral("a header marker is missing"));
        const uchar marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so a segment takes 2 + length
        // bytes and its body length - 2.
        const int length = twoBytes(data + at + 2);
        if (length < 2) return Result::failure(QStringLiteral("a header segment is damaged"));
        if (at + 2 + length > size) return Result::failure(QStringLiteral("the header ends early"));
        const uchar* body = data + at + 4;
        // The body holds the precision, two bytes of height, two of width, the component count,
        // then three bytes per component. Three components thus need a length of at least 8 + 9 =
        // 17, which is checked before the sampling bytes are read.
        if (marker == 0xc0 || marker == 0xc1) {
            components = length >= 8 ? body[5] : 0;
            if (length < 8 + 3 * components || components < 1 || body[0] != 8)
                return Result::failure(QStringLiteral("the frame header is damaged"));
            picture->height_ = twoBytes(body + 1);
            picture->width_ = twoBytes(body + 3);
            // Past the marker (2 bytes), the length (2) and the precision (1). decodeBlocks()
            // writes the size of its small JPEG here.
            picture->frameSizeAt_ = at + 5;
            for (int c = 0; c < components; ++c) {
                // The high half of the sampling byte is the horizontal factor, the low half the
                // vertical one: 0x22 gives 16 x 16 pixels.
                widestBlock = std::max(widestBlock, 8 * (body[7 + 3 * c] >> 4));
                tallestBlock = std::max(tallestBlock, 8 * (body[7 + 3 * c] & 15));
            }
        } else if (marker >= 0xc2 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            // These markers begin other kinds of frame. The three left out of the range do not
            // begin one, so they are stepped over by their length.
            return Result::failure(QStringLiteral("not a baseline JPEG"));
        } else if (marker == 0xdd && length == 4) {
            restartInterval = twoBytes(body);
        } else if (marker == 0xda) {
            if (components == 0 || body[0] != components)
                return Result::failure(QStringLiteral("not a single scan of every component"));
            at += 2 + length;
            break;
        } else if ((marker >= 0xd0 && marker <= 0xd9) || marker == 0x01 || marker == 0xdd) {
            // Markers such as restart and end-of-image have no length field, so the two bytes
            // after them could not be used to step on. A restart interval segment of the wrong
            // length ends up here too.
            return Result::failure(QStringLiteral("a misplaced marker in the header"));
        }
        at += 2 + length;
    }
    picture->headerEnd_ = at;
    if (picture->width_ <= 0 || picture->height_ <= 0 || widestBlock <= 0 || tallestBlock <= 0)
        return Result::failure(QStringLiteral("the picture has no pixels"));
    if (qint64(picture->width_) * picture->height_ > kMaxPixels)
        return Result::failure(QStringLiteral("a %1 x %2 picture is larger than %3 pixels")
                                   .arg(picture->width_)
                                   .arg(picture->height_)
                                   .arg(kMaxPixels));
    // A scan of one component has a block for its unit, whatever its sampling says.
    if (components == 1) widestBlock = tallestBlock = 8;
    picture->blockWidth_ = widestBlock;
    picture->blockHeight_ = tallestBlock;
    // Rounded up, since a partly filled block is still coded: 1000 pixels in blocks of 16 make 63.
    const int blocksPerRow = (picture->width_ + widestBlock - 1) / widestBlock;
    picture->blockRows_ = (picture->height_ + tallestBlock - 1) / tallestBlock;
    // A segment must lie within one row of blocks to be a rectangle that can be cut out. With 100
    // blocks per row an interval of 4 gives 25 segments, while 3 is refused. Testing for zero
    // first also keeps the remainder from dividing by it.
    if (restartInterval <= 0 || blocksPerRow % restartInterval != 0)
        return Result::failure(QStringLiteral("no restart marker after every row of blocks"));
    picture->segmentsPerRow_ = blocksPerRow / restartInterval;
    picture->segmentWidth_ = restartInterval * widestBlock;
    // Rounds to the nearest whole number of segments: 80-pixel segments give (256 + 40) / 80 = 3,
    // a tile of 240 pixels. An 800-pixel segment gives 0, which the clamp raises to 1.
    picture->tileSegments_ =
        std::clamp((kTileColumnsWanted + picture->segmentWidth_ / 2) / picture->segmentWidth_, 1,
                   picture->segmentsPerRow_);
    picture->tileWidth_ = picture->tileSegments_ * picture->segmentWidth_;
    picture->tileHeight_ = kBlockRowsPerTile * tallestBlock;

    // The entropy-coded data, cut at its restart markers.
    if (size > std::numeric_limits<quint32>::max())
        return Result::failure(QStringLiteral("the picture's data is larger than 4 GiB"));
    auto& starts = picture->segmentStarts_;
    starts.reserve(size_t(picture->segmentsPerRow_) * size_t(picture->blockRows_) + 1);
    starts.push_back(quint32(at));
    for (;;) {
        // Both the byte here and the one after it are read below. A search that finds no 0xff sets
        // the position to the end and fails here on the next turn.
        if (at + 1 >= size) return Result::failure(QStringLiteral("the picture's data ends early"));
        if (data[at] != 0xff) {  // entropy-coded bytes, up to the next 0xff (memchr: the bulk of the file)
            const void* next = std::memchr(data + at, 0xff, size_t(size - at));
            at = next ? static_cast<const uchar*>(next) - data : size;
            continue;
        }
        const uchar marker = data[at + 1];
        if (marker == 0x00 || marker == 0xff) {  // a stuffed 0xff data byte, or a fill byte
            at += marker == 0x00 ? 2 : 1;
            continue;
        }
        const bool restart = marker >= 0xd0 && marker <= 0xd7;
        // Restart markers count 0xd0 to 0xd7 and wrap: the first ends segment 0 and must be 0xd0,
        // and the ninth, with 8 segments ended, must be 0xd0 again.
        const size_t segments = starts.size() - 1;  // ended so far
        if (restart && marker != 0xd0 + segments % 8)
            return Result::failure(QStringLiteral("the restart markers are out of order"));
        if (!restart && marker != 0xd9)
            return Result::failure(QStringLiteral("a marker inside the picture's data"));
        at += 2;
        // The end-of-image marker adds an entry too, so the last segment's end is found like the
        // others', two bytes before the next entry.
        starts.push_back(quint32(at));
        if (!restart) break;
    }
    // This count is what lets segmentIndex() be used without a range check: every row and column
    // of the picture has its entry, plus the closing one.
    const qint64 expected = qint64(picture->segmentsPerRow_) * picture->blockRows_;
    if (qint64(starts.size()) - 1 != expected)
        return Result::failure(
            QStringLiteral("%1 restart intervals where %2 belong").arg(starts.size() - 1).arg(expected));
    picture->bytes_ = std::move(bytes);
    return picture;
}

// Blocks at the right and bottom edges overhang the picture, so the result is clipped: with a
// height of 1000 and blocks of 16, row 62 starts at 992 and is 8 pixels high.
QRect TiledJpeg::pixelsOf(const Blocks& blocks) const {
    const int left = blocks.firstColumn * segmentWidth_, top = blocks.firstRow * blockHeight_;
    const int right = std::min(width_, (blocks.lastColumn + 1) * segmentWidth_);
    const int bottom = std::min(height_, (blocks.lastRow + 1) * blockHeight_);
    return {left, top, right - left, bottom - top};
}

// The area must be non-empty and inside the picture. QRect's right() and bottom() are inclusive,
// so they name the last block touched: with 64-pixel segments, x from 60 to 69 covers columns 0
// and 1.
TiledJpeg::Blocks TiledJpeg::blocksUnder(const QRect& area) const {
    return {area.top() / blockHeight_, area.bottom() / blockHeight_, area.left() / segmentWidth_,
            area.right() / segmentWidth_};
}

QRect TiledJpeg::tileRect(int row, int column) const {
    return QRect(column * tileWidth_, row * tileHeight_, tileWidth_, tileHeight_) &
           QRect(0, 0, width_, height_);
}

QImage TiledJpeg::decodeBlocks(const Blocks& blocks) const {
    // At the picture's own edges there is no neighbour to add, and the small JPEG ends where the
    // whole picture does.
    const Blocks decoded{std::max(0, blocks.firstRow - 1), std::min(blockRows_ - 1, blocks.lastRow + 1),
                         std::max(0, blocks.firstColumn - 1),
                         std::min(segmentsPerRow_ - 1, blocks.lastColumn + 1)};
    const QRect decodedPixels = pixelsOf(decoded);

    QByteArray jpeg;
    const int columns = decoded.lastColumn - decoded.firstColumn + 1;
    qsizetype length = headerEnd_;
    // Segments of one row lie next to each other in the file, so one subtraction measures the run.
    // Markers are included, as each is replaced by one of the same size.
    for (int row = decoded.firstRow; row <= decoded.lastRow; ++row)
        length += segmentStarts_[segmentIndex(row, decoded.lastColumn) + 1] -
                  segmentStarts_[segmentIndex(row, decoded.firstColumn)];
    jpeg.reserve(length);
    jpeg.append(bytes_.constData(), headerEnd_);
    // The decoder works out the number of blocks from this size. The copied restart interval stays
    // valid, because each row is still made of whole segments.
    putTwoBytes(jpeg, frameSizeAt_, decodedPixels.height());
    putTwoBytes(jpeg, frameSizeAt_ + 2, decodedPixels.width());
    const int count = (decoded.lastRow - decoded.firstRow + 1) * columns;
    for (int i = 0; i < count; ++i) {
        const int row = decoded.firstRow + i / columns, column = decoded.firstColumn + i % columns;
        // Up to the segment's marker (fill bytes before it included: a decoder skips them).
        const size_t segment = segmentIndex(row, column);
        jpeg.append(bytes_.constData() + segmentStarts_[segment],
                    qsizetype(segmentStarts_[segment + 1] - segmentStarts_[segment]) - 2);
        // Markers are numbered afresh, since the decoder expects the count to begin at 0xd0
        // whatever place the segments had in the picture. Six segments are followed by 0xd0 to
        // 0xd4 and then 0xd9, the end of the image.
        const char marker[2] = {char(0xff), char(i == count - 1 ? 0xd9 : 0xd0 + i % 8)};
        jpeg.append(marker, 2);
    }
    auto pixels = decode(jpeg);
    if (!pixels) {
        // The message names the pixels asked for, though the damage may sit in the neighbours
        // decoded with them.
        const QRect wanted = pixelsOf(blocks);
        throw std::runtime_error(QStringLiteral("picture rows %1..%2, columns %3..%4: %5")
                                     .arg(wanted.top())
                                     .arg(wanted.bottom())
                                     .arg(wanted.left())
                                     .arg(wanted.right())
                                     .arg(pixels.error())
                                     .toStdString());
    }
    // Cuts the neighbours off in the small picture's coordinates: if the wanted blocks start at y
    // = 64 and decoding began at 48, the view starts at row 16.
    return viewOf(std::move(*pixels), pixelsOf(blocks).translated(-decodedPixels.topLeft()));
}

const QImage* TiledJpeg::keptTile(int row, int column) const {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->row != row || it->column != column) continue;
        // Splicing relinks the list node without moving the tile, so pointers returned earlier
        // stay valid until their tiles are erased.
        if (it != kept_.begin()) kept_.splice(kept_.begin(), kept_, it);
        return &kept_.front().pixels;
    }
    return nullptr;
}

void TiledJpeg::decodeTiles(const TileSpan& tiles) const {
    // The union of the two corner tiles is the whole span's rectangle, already clipped to the
    // picture.
    const QRect pixels =
        tileRect(tiles.firstRow, tiles.firstColumn) | tileRect(tiles.lastRow, tiles.lastColumn);
    const QImage decoded = decodeBlocks(blocksUnder(pixels));
    for (int row = tiles.firstRow; row <= tiles.lastRow; ++row)
        for (int column = tiles.firstColumn; column <= tiles.lastColumn; ++column) {
            const QRect tile = tileRect(row, column);
            // A deep copy, so that the larger decoded picture can be freed and the tile's size
            // counts only its own pixels.
            kept_.push_front({row, column, decoded.copy(tile.translated(-pixels.topLeft()))});
            if (kept_.front().pixels.isNull()) throw std::runtime_error("no memory for a part of a picture");
        }
}

void TiledJpeg::decodeMissing(const TileSpan& tiles) const {
    const int columns = tiles.lastColumn - tiles.firstColumn + 1;
    // Holds char rather than bool because isMissing() hands out references to single elements,
    // which vector<bool> cannot give.
    std::vector<char> missing(size_t(tiles.lastRow - tiles.firstRow + 1) * size_t(columns));
    auto isMissing = [&](int row, int column) -> char& {
        return missing[size_t(row - tiles.firstRow) * size_t(columns) + size_t(column - tiles.firstColumn)];
    };
    // The lookup also moves the wanted tiles already kept to the front, so the later trimming
    // reaches older tiles first.
    for (int row = tiles.firstRow; row <= tiles.lastRow; ++row)
        for (int column = tiles.firstColumn; column <= tiles.lastColumn; ++column)
            isMissing(row, column) = keptTile(row, column) == nullptr;
    // Missing tiles decode together in rectangles (a sweep's new column or row is one): the block
    // rows and segments decoded around them for the upsampling are then paid once.
    for (int row = tiles.firstRow; row <= tiles.lastRow; ++row)
        for (int column = tiles.firstColumn; column <= tiles.lastColumn; ++column) {
            if (!isMissing(row, column)) continue;
            // Grows to the right first, then down while the full width is missing. In 2 rows of 3
            // tiles with only the top left one kept, the first span takes columns 1 and 2 of both
            // rows and the second the bottom left tile: two decodes for five tiles.
            TileSpan span{row, row, column, column};
            while (span.lastColumn < tiles.lastColumn && isMissing(row, span.lastColumn + 1))
                ++span.lastColumn;
            auto rowBelowMissing = [&] {
                for (int c = span.firstColumn; c <= span.lastColumn; ++c)
                    if (!isMissing(span.lastRow + 1, c)) return false;
                return true;
            };
            while (span.lastRow < tiles.lastRow && rowBelowMissing()) ++span.lastRow;
            decodeTiles(span);
            // Clearing the marks keeps the outer loops from decoding these tiles again.
            for (int r = span.firstRow; r <= span.lastRow; ++r)
                for (int c = span.firstColumn; c <= span.lastColumn; ++c) isMissing(r, c) = 0;
        }
}

// Counts from the most recently used tile and drops the one that crosses the limit with all behind
// it. Tiles of 256 x 64 take 65,536 bytes, so 32 fill the 2 MiB exactly and the 33rd goes. The
// first tile stays even if it alone is over the limit.
void TiledJpeg::forgetBeyondBudget() const {
    qint64 bytes = 0;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        bytes += it->pixels.sizeInBytes();
        if (bytes > kKeptBytes && it != kept_.begin()) {
            kept_.erase(it, kept_.end());
            return;
        }
    }
}

qint64 TiledJpeg::keptBytes() const {
    qint64 bytes = 0;
    for (const Tile& tile : kept_) bytes += tile.pixels.sizeInBytes();
    return bytes;
}

QImage TiledJpeg::region(const QRect& area, bool keep) const {
    // The result covers just the part inside the picture, so it can be smaller than the area asked
    // for; an area wholly outside gives a null image.
    const QRect inside = area & QRect(0, 0, width_, height_);
    if (inside.isEmpty()) return {};
    const int firstRow = inside.top() / tileHeight_, lastRow = inside.bottom() / tileHeight_;
    const int firstColumn = inside.left() / tileWidth_, lastColumn = inside.right() / tileWidth_;
    // Counted in 64 bits, and below as full-size tiles even at the edges, so the estimate is not
    // too low.
    const qint64 tiles = qint64(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
    // A walk over the whole picture decodes each strip once and keeps none of it; so does a region
    // too large to keep.
    if (!keep || tiles * tileWidth_ * tileHeight_ * 4 > kKeptBytes) {
        const Blocks blocks = blocksUnder(inside);
        return viewOf(decodeBlocks(blocks), inside.translated(-pixelsOf(blocks).topLeft()));
    }
    // From here until the trimming, each wanted tile is in the list, so the keptTile() results
    // below can be dereferenced.
    decodeMissing({firstRow, lastRow, firstColumn, lastColumn});
    QImage out;
    if (tiles == 1) {
        // Inside one tile: its pixels are read in place.
        const QImage& tile = *keptTile(firstRow, firstColumn);
        const QPoint at = inside.topLeft() - tileRect(firstRow, firstColumn).topLeft();
        // This image does not own its pixels: it is valid only while the tile stays in the list,
        // which a later region() or forgetParts() may end.
        out = QImage(tile.constBits() + at.y() * tile.bytesPerLine() + at.x() * 4, inside.width(),
                     inside.height(), tile.bytesPerLine(), tile.format());
    } else {
        out = QImage(inside.size(), QImage::Format_RGB32);
        if (out.isNull()) throw std::runtime_error("no memory for a part of a picture");
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                copyOverlap(*keptTile(row, column), tileRect(row, column).topLeft(), inside, out);
    }
    // Must follow the copying above, which reads the tiles. In the one-tile case keptTile() has
    // just moved that tile to the front, where trimming spares it, so the returned view still has
    // its pixels.
    forgetBeyondBudget();
    return out;
}

}  // namespace valdorn::jpeg
