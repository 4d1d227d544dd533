#pragma once
// A baseline JPEG with a restart marker after every row of blocks (the photographs are saved so) read
// as a picture in parts: any band of block rows decodes on its own, from a small JPEG made of the
// header and those rows' entropy-coded segments. One block row more above and below is decoded and
// dropped, because the colour upsampling of a row looks at its neighbours: the pixels are then exactly
// those of the whole picture decoded at once. A few bands stay decoded for the next frame.

#include <QByteArray>
#include <QImage>
#include <list>
#include <memory>
#include <vector>

#include "container/Expected.h"
#include "engine/PartialPicture.h"

namespace valdorn::jpeg {

class BandedJpeg : public PartialPicture {
  public:
    // Fails, saying why, for anything but a baseline single-scan JPEG with a restart interval of one
    // block row, of at most kMaxPixels; the bytes must stay valid as long as the picture lives.
    static Expected<std::shared_ptr<BandedJpeg>> open(QByteArray bytes);

    [[nodiscard]] QSize size() const override { return {width_, height_}; }
    // Throws std::runtime_error with libjpeg's message when the rows' data does not decode.
    [[nodiscard]] QImage region(const QRect& area, bool keep = true) const override;
    // Half the rows kept: a strip read for a frame is kept, and the one before it too.
    [[nodiscard]] int stripHeight() const override { return kKeptRows / 2; }
    [[nodiscard]] bool opaque() const override { return true; }  // a JPEG has no alpha
    void forgetParts() const override { kept_.clear(); }

    [[nodiscard]] int bandHeight() const { return kBlockRowsPerBand * blockRowHeight_; }
    // What the decoded bands kept for the next frame take.
    [[nodiscard]] qint64 keptBytes() const;
    // Rows kept decoded: what the largest scope window shows at the lowest zoom of the largest
    // photograph (under 300 rows), with room for a sweep's next bands.
    static constexpr int kKeptRows = 384;
    [[nodiscard]] qint64 keptBytesAtMost() const { return qint64(kKeptRows) * width_ * 4; }

  private:
    static constexpr int kBlockRowsPerBand = 2;
    struct Segment {
        qsizetype begin, end;  // entropy-coded bytes of one block row, its restart marker left out
    };
    struct Band {
        int index;
        QImage pixels;
    };

    BandedJpeg() = default;
    // Pixel rows [firstRow, firstRow + rows) at full width, decoded now.
    [[nodiscard]] QImage decodeRows(int firstRow, int rows) const;
    [[nodiscard]] const QImage& band(int index) const;

    QByteArray bytes_;
    qsizetype headerEnd_ = 0;     // SOI up to the end of the scan header
    qsizetype heightOffset_ = 0;  // the frame header's height field
    int width_ = 0, height_ = 0, blockRowHeight_ = 0;
    std::vector<Segment> rows_;     // one per block row
    mutable std::list<Band> kept_;  // most recently used first
};

}  // namespace valdorn::jpeg
