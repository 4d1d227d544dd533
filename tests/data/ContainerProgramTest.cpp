// The program's own container, as linked into it: the movie and block it must carry, every picture
// decoded to its size, the particle bitmap's exact pixels, the fonts registered, and start-up
// messages that name the bad item.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QtEndian>

#include "container/Container.h"
#include "container/SwfMovie.h"
#include "data/EmbeddedContainer.h"
#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "engine/GameFonts.h"

using namespace valdorn;
using ::testing::HasSubstr;

namespace {

// An item name as a test name: gtest allows letters, digits and underscores only.
std::string testName(std::string name) {
    // `isalnum` is undefined for negative values other than EOF, hence the cast to `uchar` for a
    // `char` that may be signed. "photo/level1.jpg" becomes "photo_level1_jpg". Names that differ
    // only in replaced characters would collide, and gtest refuses duplicate test names within a
    // suite.
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
    return name;
}

// Loaded once: registering the fonts again in every test would only add duplicates.
const AssetLibrary& programAssets() {
    // The lambda runs on the first call only, so a failed load or registration is reported in
    // whichever test happens to ask first; later tests get the same library back without a second
    // report.
    static const AssetLibrary assets = [] {
        AssetLibrary library;
        const auto error = loadGameData(library);
        EXPECT_FALSE(error) << error->toStdString();
        // Registration takes its fonts from the library, so it has to follow the load.
        const auto fontError = registerGameFonts(library);
        EXPECT_FALSE(fontError) << fontError->toStdString();
        return library;
    }();
    return assets;
}

}  // namespace

TEST(ContainerProgram, readsAsAVersion9MovieOf700By550At30FpsWith16FramesAndA470ByteBlock) {
    const QByteArrayView bytes = embeddedContainer();
    const auto container = Container::read(bytes);
    ASSERT_TRUE(container) << container.error().toStdString();
    const QByteArray& movie = container->movie;
    // The layout checked here is two little-endian 32-bit words, the magic and the movie's length,
    // then the movie itself, then the property block.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.data()), Container::kMagic);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.data() + 4), quint32(movie.size()));
    // "FWS" marks an uncompressed SWF. Such a movie states its own full length in bytes 4 to 7, so
    // that field, the container's second word and the array's size must all agree.
    EXPECT_TRUE(movie.startsWith("FWS"));
    EXPECT_EQ(qFromLittleEndian<quint32>(movie.data() + 4), quint32(movie.size()));
    // What remains after the 8 header bytes and the movie is the property block, so a stray byte
    // after it would show up here.
    EXPECT_EQ(bytes.size() - 8 - movie.size(), 470);
    EXPECT_EQ(container->properties, PropertyBlock::standard());
    // Writing back what was read must reproduce the input byte for byte, which shows that reading
    // drops nothing and that both directions agree on the layout.
    EXPECT_EQ(container->write(), bytes.toByteArray());

    const auto parsed = SwfMovie::parse(movie, Container::kMovieOffset);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();
    EXPECT_EQ(parsed->version, 9);
    EXPECT_EQ(parsed->stageWidth(), 700);
    EXPECT_EQ(parsed->stageHeight(), 550);
    EXPECT_EQ(parsed->framesPerSecond(), 30.0);
    EXPECT_EQ(parsed->frameCount, 16);
}

TEST(ContainerProgram, theFileBesideTheExecutableIsTheEmbeddedContainer) {
    QFile file(QFileInfo(VALDORN5_EXE_PATH).dir().filePath("valdorn5.container"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both arrays, which run to
    // megabytes.
    EXPECT_TRUE(file.readAll() == embeddedContainer());
}

#ifdef __linux__
namespace {
// Resident kilobytes of this process's mappings that hold `address`, from /proc/self/smaps.
qint64 residentKiBAround(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    // On failure -1 is returned, which is below the lower bound the test sets for its first
    // reading, so that test stops there instead of comparing meaningless numbers.
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    qint64 resident = 0;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A mapping's first line starts with its range, "begin-end", in hex; its fields follow.
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        bool beginOk = false, endOk = false;
        // Field lines such as "Rss:   12 kB" have no dash in their first word, so they split into
        // one part, both flags stay false and the line is not taken for a range.
        const quintptr begin = range.size() == 2 ? range[0].toULongLong(&beginOk, 16) : 0;
        const quintptr end = range.size() == 2 ? range[1].toULongLong(&endOk, 16) : 0;
        // The end address is exclusive. Each new range line sets `inside` afresh, so an "Rss:"
        // line counts only while the mapping above it holds the address; if none does, the result
        // is 0.
        if (beginOk && endOk)
            inside = begin <= at && at < end;
        else if (inside && line.startsWith("Rss:"))
            resident += line.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return resident;
}
}  // namespace

TEST(ContainerProgram, releasedPagesLeaveResidentMemoryAndReadBackTheSameBytes) {
    const QByteArrayView bytes = embeddedContainer();
    // Above 4 MiB, the 8 and 16 KiB tolerances used below are negligible beside the container's
    // size.
    ASSERT_GT(bytes.size(), 4 << 20);
    const QByteArray copy = bytes.toByteArray();  // reads every page
    // An address in the middle picks the mapping that holds the bulk of the container, away from
    // whatever lies next to its ends.
    const qint64 before = residentKiBAround(bytes.data() + bytes.size() / 2);
    ASSERT_GT(before, bytes.size() / 1024 - 8) << "the container is not resident after a full read";
    releaseEmbeddedPages();
    const qint64 after = residentKiBAround(bytes.data() + bytes.size() / 2);
    // For a container of 5120 KiB the drop must exceed 5104 KiB; the 16 KiB leave room for pages
    // at the ends that are not released. The reading has to be taken before the comparison below,
    // which touches every page and brings it back into memory.
    EXPECT_LT(after, before - (bytes.size() / 1024 - 16)) << "before " << before << " KiB, after " << after;
    EXPECT_TRUE(bytes == QByteArrayView(copy)) << "the bytes read again differ";
}
#endif

struct PictureCase {
    const char* name;
    int width;
    int height;
    bool alpha;
    // gtest finds this by argument-dependent lookup and prints the picture's name in place of a
    // dump of the struct's bytes.
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class ContainerProgramPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ContainerProgramPicture, decodesToItsExactSize) {
    const PictureCase& c = GetParam();
    const QImage& image = programAssets().image(c.name);
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.name;
    // Pictures with transparency must arrive premultiplied and the others as opaque RGB32, so the
    // format also shows which kind of data was decoded.
    EXPECT_EQ(image.format(), c.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32) << c.name;
    EXPECT_FALSE(programAssets().data(c.name).isEmpty()) << "the bytes stay available too";
}

// "fire.jpg" is expected with an alpha channel, which JPEG cannot carry, so a picture's format
// must not be inferred from its extension.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ContainerProgramPicture,
    ::testing::Values(
        PictureCase{"photo/level1.jpg", 1600, 1200, false}, PictureCase{"photo/level2.jpg", 1400, 933, false},
        PictureCase{"photo/level3.jpg", 1824, 1224, false},
        PictureCase{"photo/level4.jpg", 1920, 1080, false}, PictureCase{"photo/level5.jpg", 1400, 949, false},
        PictureCase{"photo/level6.jpg", 2959, 1661, false}, PictureCase{"banner.jpg", 347, 190, false},
        PictureCase{"texture/planks.jpg", 226, 225, false},
        PictureCase{"texture/stonewall.jpg", 300, 225, false},
        PictureCase{"texture/metal.jpg", 300, 225, false}, PictureCase{"rifle.png", 282, 897, true},
        PictureCase{"fire.jpg", 3, 3, true}, PictureCase{"icon/app-30.png", 30, 30, true},
        PictureCase{"icon/app-64.png", 64, 64, true}, PictureCase{"icon/app-256.png", 256, 256, true}),
    [](const auto& p) { return testName(p.param.name); });

TEST(ContainerProgram, particleBitmapHoldsExactlyTheNinePremultipliedPixels) {
    // In premultiplied form no colour channel may exceed alpha: 25 of 27 at the corners, 203 of
    // 205 at the sides.
    constexpr QRgb corner = qRgba(25, 0, 0, 27), side = qRgba(203, 0, 0, 205), centre = qRgba(255, 0, 0, 255);
    constexpr QRgb expected[3][3] = {{corner, side, corner}, {side, centre, side}, {corner, side, corner}};
    const QImage& fire = programAssets().image("fire.jpg");
    // For this format `pixel()` returns the stored value without undoing the premultiplication, so
    // the exact comparison below holds only once the format is certain.
    ASSERT_EQ(fire.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(fire.pixel(x, y), expected[y][x]) << "pixel " << x << ", " << y;
}

TEST(ContainerProgram, riflePictureIsOpaqueAtTheEyepieceAndClearInTheCorners) {
    const QImage& rifle = programAssets().image("rifle.png");
    EXPECT_EQ(qAlpha(rifle.pixel(166, 175)), 255);
    EXPECT_EQ(qAlpha(rifle.pixel(166, 600)), 255);
    EXPECT_EQ(qAlpha(rifle.pixel(0, 0)), 0);
    // The picture is 282 pixels wide, so x = 281 is its last column.
    EXPECT_EQ(qAlpha(rifle.pixel(281, 0)), 0);
}

struct FontCase {
    const char* role;
    QFont font;
    const char* family;
    const char* style;
    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.role; }
};

class ContainerProgramFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(ContainerProgramFont, roleResolvesToItsEmbeddedFace) {
    // Called for its side effect: the embedded fonts must be registered before QFontInfo resolves
    // the role, even when this test runs alone.
    programAssets();
    // QFontInfo describes the face Qt actually picked, not the one requested, so a silent fallback
    // to a system font fails here.
    const QFontInfo info(GetParam().font);
    EXPECT_EQ(info.family().toStdString(), GetParam().family);
    EXPECT_EQ(info.styleName().toStdString(), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, ContainerProgramFont,
    ::testing::Values(FontCase{"tahoma", fonts::tahoma(11), "DejaVu Sans Condensed", "Condensed"},
                      FontCase{"tahomaBold", fonts::tahoma(11, true), "DejaVu Sans Condensed",
                               "Condensed Bold"},
                      FontCase{"verdana", fonts::verdana(12), "DejaVu Sans", "Book"},
                      FontCase{"verdanaBold", fonts::verdana(12, true), "DejaVu Sans", "Bold"},
                      FontCase{"arial", fonts::arial(18), "Liberation Sans", "Regular"},
                      FontCase{"arialBold", fonts::arial(18, true), "Liberation Sans", "Bold"},
                      FontCase{"arialBlack", fonts::arialBlack(18), "Roboto", "Black"},
                      FontCase{"stencil", fonts::stencil(14), "Allerta", "Stencil"},
                      FontCase{"handwriting", fonts::handwriting(20), "Kaushan Script", "Regular"},
                      FontCase{"monospace", fonts::monospace(14), "Liberation Mono", "Regular"},
                      FontCase{"monospaceBold", fonts::monospace(14, true), "Liberation Mono", "Bold"}),
    [](const auto& p) { return std::string(p.param.role); });

// A container whose one item is broken, and what start-up must say about it.
struct BadItem {
    const char* name;
    QByteArray bytes;
    // Only a part of the message has to match, so a case can leave out the wording that follows.
    const char* message;
    friend void PrintTo(const BadItem& c, std::ostream* os) { *os << c.name; }
};

class ContainerProgramBadItem : public ::testing::TestWithParam<BadItem> {};

TEST_P(ContainerProgramBadItem, stopsStartUpWithAMessageNamingIt) {
    const BadItem& c = GetParam();
    // The container around the item is well formed, so the error can only come from the item's
    // content.
    const QByteArray container =
        Container{SwfMovie::build({{c.name, c.bytes}}), PropertyBlock::standard()}.write();
    AssetLibrary library;
    // This overload takes the container's bytes as an argument and, unlike the one for the
    // program's own data, reports a broken font during the load itself.
    const auto error = loadGameData(container, library);
    ASSERT_TRUE(error);
    EXPECT_THAT(error->toStdString(), HasSubstr(c.message));
}

namespace {
QByteArray programItem(const char* name) {
    const auto movie = SwfMovie::parse(Container::read(embeddedContainer())->movie);
    for (const SwfItem& item : movie->items)
        if (item.name == QLatin1String(name)) return item.bytes;
    // A name that no item carries yields empty bytes, not an error.
    return {};
}
}  // namespace

// Each case is built to get as far as a different check. The first 4000 bytes of a real JPEG pass
// as one and fail in libjpeg; plain text matches neither picture kind; a genuine 8-byte PNG
// signature followed by garbage is accepted as PNG and fails in decoding.
INSTANTIATE_TEST_SUITE_P(
    Items, ContainerProgramBadItem,
    ::testing::Values(BadItem{"photo/cut.jpg", programItem("banner.jpg").left(4000),
                              "game data picture photo/cut.jpg: libjpeg: "},
                      BadItem{"photo/notAPicture.jpg", "plain text",
                              "photo/notAPicture.jpg: neither a JPEG nor a PNG"},
                      BadItem{"rifle.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + "garbage",
                              "rifle.png: the PNG data does not decode"},
                      BadItem{"font/broken.ttf", "not a font", "game data font font/broken.ttf"}),
    [](const auto& p) { return testName(p.param.name); });

// The program's own data leaves its fonts to registerGameFonts(), which names one Qt cannot load.
TEST(ContainerProgram, aFontQtCannotLoadIsNamedWhenItsFontsAreRegistered) {
    AssetLibrary library;
    library.addData(QStringLiteral("font/good.ttf"), programItem("font/LiberationSans-Regular.ttf"));
    library.addData(QStringLiteral("font/broken.ttf"), "not a font");
    // The list limits registration to the fonts it names, so the broken one in the same library
    // goes unnoticed here and is met only by the call without a list.
    EXPECT_FALSE(registerGameFonts(library, {QStringLiteral("font/good.ttf")}));
    const auto error = registerGameFonts(library);
    ASSERT_TRUE(error);
    EXPECT_THAT(error->toStdString(), HasSubstr("game data font font/broken.ttf: Qt cannot load it"));
}

TEST(ContainerProgram, aDamagedContainerStopsStartUpWithTheReadersMessage) {
    // `toByteArray()` makes a deep copy, so the damage below stays out of the program's own data,
    // which other tests read.
    QByteArray bytes = embeddedContainer().toByteArray();
    // Byte 0 belongs to the magic, so the reader refuses the container there, at offset 0.
    bytes[0] = 0;
    AssetLibrary library;
    const auto error = loadGameData(bytes, library);
    ASSERT_TRUE(error);
    EXPECT_THAT(error->toStdString(), HasSubstr("game data container: magic at offset 0"));
}
