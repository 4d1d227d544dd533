#pragma once
// A picture too large to keep decoded whole (a hunt photograph): it hands out the pixels of any
// rectangle, exactly as decoding the whole picture would have them, and keeps only the parts it was
// asked for lately. WholePicture gives a decoded picture the same face, so both draw through one path.

#include <QImage>

namespace valdorn {

class PartialPicture {
  public:
    PartialPicture();
    virtual ~PartialPicture() = default;
    PartialPicture(const PartialPicture&) = delete;
    PartialPicture& operator=(const PartialPicture&) = delete;

    [[nodiscard]] virtual QSize size() const = 0;
    // The pixels of `area` (inside the picture), opaque RGB32 or premultiplied ARGB32. The result may
    // share memory with the picture: read it before asking for another region. `keep`: the parts read
    // are likely asked for again soon (a walk over the whole picture says no, so it does not push out
    // what the frames use).
    [[nodiscard]] virtual QImage region(const QRect& area, bool keep = true) const = 0;
    // How many rows a caller walking the whole picture should ask for at a time.
    [[nodiscard]] virtual int stripHeight() const = 0;
    // Lets go of every part kept for later.
    virtual void forgetParts() const {}
    // Whether every pixel is fully opaque, so nothing drawn beneath the picture can show.
    [[nodiscard]] virtual bool opaque() const { return false; }

    // Identifies the pixels in caches; unlike the address, never reused by a later picture. Negative,
    // so it never meets a QImage's key.
    [[nodiscard]] virtual qint64 cacheKey() const { return -serial_; }

  private:
    qint64 serial_;
};

// A picture decoded whole, read in place.
class WholePicture : public PartialPicture {
  public:
    explicit WholePicture(QImage image) : image_(std::move(image)) {}
    [[nodiscard]] QSize size() const override { return image_.size(); }
    [[nodiscard]] QImage region(const QRect& area, bool keep = true) const override;
    [[nodiscard]] int stripHeight() const override { return image_.height(); }
    [[nodiscard]] bool opaque() const override { return !image_.hasAlphaChannel(); }
    // The picture's own: a copy scaled from it is shared with the QImage it wraps.
    [[nodiscard]] qint64 cacheKey() const override { return image_.cacheKey(); }

  private:
    QImage image_;
};

}  // namespace valdorn
