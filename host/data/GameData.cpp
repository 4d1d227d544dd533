/*
 * Both loaders end in addGameItem: the container's bytes give a movie, the movie gives items, and
 * these go into the library in the movie's order until one fails. Items added before a failure
 * stay there, so after an error the library may be partly filled.
 */
#include "data/GameData.h"

#include <QFontDatabase>

#include "container/Container.h"
#include "container/SwfMovie.h"
#include "data/EmbeddedContainer.h"
#include "data/Jpeg.h"
#include "engine/AssetLibrary.h"

namespace valdorn {
namespace {

// Case counts: `a.jpg` is a picture, `a.JPG` would be kept as data only.
bool isPictureName(const QString& name) {
    return name.endsWith(u".jpg") || name.endsWith(u".jpeg") || name.endsWith(u".png");
}

bool looksLikePng(const QByteArray& bytes) {
    // The whole eight-byte signature must be there, so shorter or empty data never matches.
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

Expected<QImage> decodePicture(const QByteArray& bytes) {
    if (jpeg::looksLikeJpeg(bytes)) return jpeg::decode(bytes);
    if (!looksLikePng(bytes))
        return Expected<QImage>::failure(QStringLiteral("neither a JPEG nor a PNG picture"));
    QImage image = QImage::fromData(bytes, "PNG");
    if (image.isNull()) return Expected<QImage>::failure(QStringLiteral("the PNG data does not decode"));
    // Premultiplied is what the renderer draws fastest, and how the particle bitmap is specified.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace

std::optional<QString> loadGameData(AssetLibrary& into) {
    return loadGameData(embeddedContainer(), into);
}

std::optional<QString> loadGameData(QByteArrayView bytes, AssetLibrary& into) {
    const auto container = Container::read(bytes);
    if (!container) return QStringLiteral("game data container: %1").arg(container.error());
    const auto movie = SwfMovie::parse(container->movie, Container::kMovieOffset);
    if (!movie) return QStringLiteral("game data movie: %1").arg(movie.error());

    for (const SwfItem& item : movie->items) {
        if (auto error = addGameItem(item, into)) return error;
    }
    return std::nullopt;
}

std::optional<QString> addGameItem(const SwfItem& item, AssetLibrary& into) {
    if (isPictureName(item.name)) {
        auto picture = decodePicture(item.bytes);
        if (!picture) return QStringLiteral("game data picture %1: %2").arg(item.name, picture.error());
        into.addImage(item.name, std::move(*picture));
    }
    // The registration runs inside the condition, for font/ names only, and gives a negative id on
    // failure. A refused font returns here and is not added as data.
    if (item.name.startsWith(u"font/") && QFontDatabase::addApplicationFontFromData(item.bytes) < 0)
        return QStringLiteral("game data font %1: Qt cannot load it").arg(item.name);
    // Pictures get here too, so their encoded bytes stay beside the decoded image; start-up
    // decodes the window icon from them.
    into.addData(item.name, item.bytes);
    return std::nullopt;
}

}  // namespace valdorn
