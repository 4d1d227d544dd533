#include "engine/PartialPicture.h"

#include <atomic>

namespace valdorn {

PartialPicture::PartialPicture() {
    static std::atomic<qint64> next{1};
    serial_ = next++;
}

QImage WholePicture::region(const QRect& area, bool) const {
    if (area == image_.rect()) return image_;
    // A view of the rows in place: sampling a small part of a large picture copies nothing.
    return QImage(image_.constScanLine(area.top()) + area.left() * 4, area.width(), area.height(),
                  image_.bytesPerLine(), image_.format());
}

}  // namespace valdorn
