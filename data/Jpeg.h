#pragma once
// JPEG pictures (banner, photographs, textures) decoded through libjpeg-turbo rather than Qt's
// image plug-ins, which a minimal Qt install may lack. A damaged or truncated picture is an error,
// not a grey-filled picture: libjpeg's warnings stop the decode.

#include <QByteArrayView>
#include <QImage>

#include "container/Expected.h"

namespace valdorn::jpeg {

// True when the bytes start with the JPEG start-of-image marker.
[[nodiscard]] bool looksLikeJpeg(QByteArrayView bytes);

// The game's largest picture has 5 megapixels; a header of a few bytes may claim 4 gigapixels, so
// anything beyond this is refused before memory is asked for.
inline constexpr qint64 kMaxPixels = 40'000'000;

// An opaque QImage::Format_RGB32 picture of the JPEG's own size, or libjpeg's message. Progressive
// pictures with an absurd number of scans (which would take minutes) are refused too.
Expected<QImage> decode(QByteArrayView bytes);

}  // namespace valdorn::jpeg
