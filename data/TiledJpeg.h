#pragma once
// A baseline JPEG with a restart marker every few blocks, so that every row of blocks is cut into
// segments of entropy-coded data that each decode on their own (the photographs are saved so), read
// as a picture in tiles: a run of tiles decodes from a small JPEG made of the header and those tiles'
// segments. One segment more at each side and one block row more above and below are decoded and
// dropped, because the colour upsampling of a pixel looks at its neighbours: the pixels are then
// exactly those of the whole picture decoded at once. The tiles read lately stay decoded.

#include <QByteArray>
#include <QImage>
#include <list>
#include <memory>
#include <vector>

#include "container/Expected.h"
#include "engine/PartialPicture.h"

namespace valdorn::jpeg {

class TiledJpeg : public PartialPicture {
  public:
    // Fails, saying why, for anything but a baseline single-scan JPEG of at most kMaxPixels whose
    // restart interval divides its rows of blocks evenly; the bytes must stay valid as long as the
    // picture lives.
    static Expected<std::shared_ptr<TiledJpeg>> open(QByteArray bytes);

    [[nodiscard]] QSize size() const override { return {width_, height_}; }
    // Throws std::runtime_error with libjpeg's message when the data under `area` does not decode.
    [[nodiscard]] QImage region(const QRect& area, bool keep = true) const override;
    // A walk over the whole picture reads it in full-width strips of this many rows.
    [[nodiscard]] int stripHeight() const override { return kWalkRows; }
    [[nodiscard]] bool opaque() const override { return true; }  // a JPEG has no alpha
    void forgetParts() const override { kept_.clear(); }

    // The size of a tile away from the right and bottom edges.
    [[nodiscard]] QSize tileSize() const { return {tileWidth_, tileHeight_}; }
    // What the decoded tiles kept for the next frame take.
    [[nodiscard]] qint64 keptBytes() const;
    // Room for the tiles under the largest scope window at the lowest zoom of the largest photograph
    // (under 300 x 300 pixels, so at most 4 x 6 tiles), with room for a sweep's next tiles: 28 tiles
    // of 256 x 64. A sweep in a circle reaches far more, and decodes each anew whatever the room.
    static constexpr qint64 kKeptBytes = qint64(7) << 18;  // 1.75 MiB
    [[nodiscard]] static constexpr qint64 keptBytesAtMost() { return kKeptBytes; }

  private:
    static constexpr int kWalkRows = 128;
    static constexpr int kBlockRowsPerTile = 4;
    static constexpr int kTileColumnsWanted =
        256;  // pixels; a tile is as many whole segments as come nearest
    struct Tile {
        int row, column;
        QImage pixels;
    };
    // Block rows and segment columns, both inclusive.
    struct Blocks {
        int firstRow, lastRow, firstColumn, lastColumn;
    };

    TiledJpeg() = default;
    // The pixels of `blocks`, decoded now with their neighbours and cut out exactly.
    [[nodiscard]] QImage decodeBlocks(const Blocks& blocks) const;
    [[nodiscard]] QRect pixelsOf(const Blocks& blocks) const;
    [[nodiscard]] Blocks blocksUnder(const QRect& area) const;
    [[nodiscard]] QRect tileRect(int row, int column) const;
    // The kept tile, moved to the front; null when not kept.
    [[nodiscard]] const QImage* keptTile(int row, int column) const;
    // Tile rows and columns, both inclusive.
    struct TileSpan {
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    // Decodes `tiles` at once, keeping each.
    void decodeTiles(const TileSpan& tiles) const;
    // Decodes the tiles of `tiles` not kept, keeping each.
    void decodeMissing(const TileSpan& tiles) const;
    void forgetBeyondBudget() const;

    QByteArray bytes_;
    qsizetype headerEnd_ = 0;    // SOI up to the end of the scan header
    qsizetype frameSizeAt_ = 0;  // the frame header's height field; the width follows it
    int width_ = 0, height_ = 0;
    int blockWidth_ = 0, blockHeight_ = 0;  // pixels of one MCU
    int segmentWidth_ = 0;                  // pixels of one segment's MCUs
    int segmentsPerRow_ = 0, blockRows_ = 0;
    int tileSegments_ = 0, tileWidth_ = 0, tileHeight_ = 0;
    [[nodiscard]] size_t segmentIndex(int row, int column) const {
        return size_t(row) * size_t(segmentsPerRow_) + size_t(column);
    }
    // Where each restart interval's entropy-coded bytes begin, row by row, and one more: where the
    // data would go on after the last. An interval ends two bytes (its marker) before the next begins.
    std::vector<quint32> segmentStarts_;
    mutable std::list<Tile> kept_;  // most recently used first
};

}  // namespace valdorn::jpeg
