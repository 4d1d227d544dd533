// The items the program takes from its container, decoded the way the game does: pictures (JPEG
// through libjpeg, PNG through Qt), fonts (registered with Qt) and recordings (Ogg Vorbis, the effects
// decoded whole, the music as it plays). The input's first byte picks the kind, the rest is the item.
// Promises: no crash, no leak, no hang; a picture that decodes is not empty; a failure names the
// item; a recording gives the same sound decoded whole as decoded block by block; a JPEG read in bands
// of rows gives the pixels of the whole decoded picture, or an error.

#include <QFontDatabase>
#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "container/SwfMovie.h"
#include "data/GameData.h"
#include "data/Jpeg.h"
#include "data/TiledJpeg.h"
#include "engine/AssetLibrary.h"
#include "fuzz/FuzzChecks.h"
#include "host/sound/VorbisDecoder.h"

using namespace valdorn;

namespace {

// The first byte modulo 3; pictures are told apart by their content, not their name.
enum class Kind { Picture, Font, Recording };
constexpr std::array<const char*, 3> kNames{"photo/fuzz.jpg", "font/fuzz.ttf", "sound/fuzz.ogg"};
constexpr int kBlockFrames = 4096;  // what the whole decoding reads at a time

void decodeRecording(const QByteArray& bytes) {
    const auto whole = VorbisDecoder::decodeAll(bytes);
    auto stream = VorbisDecoder::open(bytes);
    fuzz::require(whole.has_value() == (stream != nullptr), "a recording opens both ways or neither");
    if (!stream) return;
    fuzz::require(whole->samples.size() % size_t(whole->channels) == 0, "whole frames only");
    std::vector<qint16> played;
    std::vector<qint16> block(size_t(kBlockFrames) * size_t(stream->channels()));
    while (const int got = stream->read(block.data(), kBlockFrames))
        played.insert(played.end(), block.begin(), block.begin() + qsizetype(got) * stream->channels());
    fuzz::require(played == whole->samples, "the same sound decoded whole and as it plays",
                  QStringLiteral("%1 samples against %2").arg(played.size()).arg(whole->samples.size()));
}

void readInTiles(const QByteArray& bytes) {
    const auto tiled = jpeg::TiledJpeg::open(bytes);
    if (!tiled) return;
    const jpeg::TiledJpeg& picture = **tiled;
    const QRect all(QPoint(0, 0), picture.size());
    const QRect middle(all.width() / 3, all.height() / 3, std::max(1, all.width() / 3),
                       std::max(1, all.height() / 3));
    QImage whole;
    try {
        whole = picture.region(all, /*keep=*/false);
    } catch (const std::runtime_error&) {
        return;  // damaged data: an error, as promised
    }
    fuzz::require(whole.size() == all.size(), "the whole read in strips has the picture's size");
    if (const auto decoded = jpeg::decode(bytes))
        fuzz::require(whole == *decoded, "strips give the pixels of the picture decoded whole");
    fuzz::require(picture.region(middle) == whole.copy(middle), "a kept region is that part of the whole");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Fonts need a GUI application, without a display. Arguments of its own: Qt takes away those it
    // knows, and the fuzzer's are for the fuzzer.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char name[] = "fuzz-items";
    static char* qtArgv[] = {name, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<Kind>(data[0] % kNames.size());
    const SwfItem item{QString::fromLatin1(kNames[size_t(kind)]),
                       fuzz::view(data + 1, size - 1).toByteArray()};
    if (kind == Kind::Recording) {
        decodeRecording(item.bytes);
        return 0;
    }
    if (kind == Kind::Picture) readInTiles(item.bytes);
    AssetLibrary assets;
    if (const auto error = addGameItem(item, assets)) {
        fuzz::require(error->contains(item.name), "a failure names the item", *error);
    } else if (kind == Kind::Picture) {
        fuzz::require(!assets.image(item.name).isNull(), "a picture that decodes is not empty");
    }
    QFontDatabase::removeAllApplicationFonts();
    return 0;
}
