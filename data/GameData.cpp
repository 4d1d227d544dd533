#include "data/GameData.h"

#include <QFontDatabase>
#include <QSet>
#include <stdexcept>

#include "container/Container.h"
#include "container/SwfMovie.h"
#include "data/EmbeddedContainer.h"
#include "data/Jpeg.h"
#include "data/TiledJpeg.h"
#include "engine/AssetLibrary.h"

namespace valdorn {
namespace {

bool isPictureName(const QString& name) {
    return name.endsWith(u".jpg") || name.endsWith(u".jpeg") || name.endsWith(u".png");
}

bool looksLikePng(const QByteArray& bytes) {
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

// A photograph is drawn from bands of its rows where it can be; each screen shows at most one.
bool isPhotograph(const QString& name) {
    return name.startsWith(u"photo/");
}

QString pictureError(const QString& name, const QString& error) {
    return QStringLiteral("game data picture %1: %2").arg(name, error);
}

bool isFontName(const QString& name) {
    return name.startsWith(u"font/");
}

std::optional<QString> registerFont(const QString& name, const QByteArray& bytes) {
    if (QFontDatabase::addApplicationFontFromData(bytes) < 0)
        return QStringLiteral("game data font %1: Qt cannot load it").arg(name);
    return std::nullopt;
}

// `resident`: `bytes` live as long as the program, so items are read in place rather than copied,
// and pictures are decoded when a screen first shows them rather than now: the gate opens without
// waiting for the game's pictures, and a screen left behind lets go of those only it showed.
std::optional<QString> load(QByteArrayView bytes, AssetLibrary& into, bool resident) {
    const ReadBytes mode = resident ? ReadBytes::InPlace : ReadBytes::Copied;
    std::vector<SwfItem> items;
    {
        const auto container = Container::read(bytes, mode);
        if (!container) return QStringLiteral("game data container: %1").arg(container.error());
        auto movie = SwfMovie::parse(container->movie, Container::kMovieOffset, mode);
        if (!movie) return QStringLiteral("game data movie: %1").arg(movie.error());
        items = std::move(movie->items);
    }
    for (SwfItem& item : items) {
        if (resident) {
            if (isPictureName(item.name)) {
                if (!jpeg::looksLikeJpeg(item.bytes) && !looksLikePng(item.bytes))
                    return pictureError(item.name, QStringLiteral("neither a JPEG nor a PNG picture"));
                into.addEncodedImage(item.name, item.bytes, [name = item.name](const QByteArray& encoded) {
                    auto picture = decodeGamePicture(name, encoded);
                    if (!picture) throw std::runtime_error(picture.error().toStdString());
                    return std::move(*picture);
                });
                into.addData(item.name, item.bytes);
                // Saved with restart markers that end every block row, a photograph is also drawn
                // from tiles and never held decoded whole; without, it is drawn from the whole.
                if (isPhotograph(item.name)) {
                    into.addPartialPicture(item.name, [bytes = item.bytes] {
                        auto tiled = jpeg::TiledJpeg::open(bytes);
                        return tiled ? std::shared_ptr<const PartialPicture>(*tiled) : nullptr;
                    });
                }
                continue;
            }
            if (isFontName(item.name)) {
                into.addData(item.name, item.bytes);
                continue;
            }
        }
        if (auto error = addGameItem(item, into)) return error;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> loadGameData(AssetLibrary& into) {
    return load(embeddedContainer(), into, true);
}

std::optional<QString> loadGameData(QByteArrayView bytes, AssetLibrary& into) {
    return load(bytes, into, false);
}

Expected<QImage> decodeGamePicture(const QString& name, const QByteArray& bytes) {
    auto picture = decodePicture(bytes);
    if (!picture) return Expected<QImage>::failure(pictureError(name, picture.error()));
    return picture;
}

std::optional<QString> addGameItem(const SwfItem& item, AssetLibrary& into) {
    if (isPictureName(item.name)) {
        auto picture = decodeGamePicture(item.name, item.bytes);
        if (!picture) return picture.error();
        into.addImage(item.name, std::move(*picture));
    }
    if (isFontName(item.name))
        if (auto error = registerFont(item.name, item.bytes)) return error;
    into.addData(item.name, item.bytes);
    return std::nullopt;
}

std::optional<QString> registerGameFonts(const AssetLibrary& fonts, const QStringList& names) {
    // Qt's font database is the process's: so is the record of what was given to it.
    static QSet<QString> registered;
    for (const QString& name : names.isEmpty() ? fonts.dataNames() : names) {
        if (!isFontName(name) || registered.contains(name)) continue;
        if (auto error = registerFont(name, fonts.data(name))) return error;
        registered.insert(name);
    }
    return std::nullopt;
}

}  // namespace valdorn
