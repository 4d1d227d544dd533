// The program's own game data is read in place: no item is copied to the heap, and a picture is
// decoded only when asked for and let go again when nothing shows it.
#include <gtest/gtest.h>

#include "data/EmbeddedContainer.h"
#include "data/GameData.h"
#include "engine/AssetLibrary.h"

using namespace valdorn;

namespace {

bool insideEmbedded(const QByteArray& bytes) {
    const QByteArrayView all = embeddedContainer();
    return !bytes.isEmpty() && bytes.constData() >= all.data() &&
           bytes.constData() + bytes.size() <= all.data() + all.size();
}

TEST(GameDataInPlace, everyItemIsReadFromTheProgramsOwnBytes) {
    AssetLibrary library;
    ASSERT_FALSE(loadGameData(library));
    ASSERT_FALSE(library.dataNames().isEmpty());
    for (const QString& name : library.dataNames())
        EXPECT_TRUE(insideEmbedded(library.data(name))) << name.toStdString();
}

// Read in place, a picture is checked only for its kind at start-up; what it holds must decode.
TEST(GameDataInPlace, everyPictureDecodes) {
    AssetLibrary library;
    ASSERT_FALSE(loadGameData(library));
    ASSERT_FALSE(library.imageNames().isEmpty());
    for (const QString& name : library.imageNames())
        EXPECT_FALSE(library.imageForOnce(name).isNull()) << name.toStdString();
}

// Every photograph is read in tiles, opened when a screen first asks for it.
TEST(GameDataInPlace, everyPhotographComesInPartsTheSameEachTime) {
    AssetLibrary library;
    ASSERT_FALSE(loadGameData(library));
    int photographs = 0;
    for (const QString& name : library.imageNames()) {
        if (!name.startsWith(u"photo/")) continue;
        ++photographs;
        const auto picture = library.partialPicture(name);
        ASSERT_NE(picture, nullptr) << name.toStdString();
        EXPECT_EQ(picture->size(), library.imageForOnce(name).size()) << name.toStdString();
        EXPECT_EQ(library.partialPicture(name), picture) << name.toStdString();
    }
    EXPECT_EQ(photographs, 6);
}

struct PictureCase {
    const char* name;
    QImage::Format format;
};

class PictureInPlace : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureInPlace, decodesWhenAskedForAndGoesWhenNothingHoldsIt) {
    const QString name = QString::fromLatin1(GetParam().name);
    AssetLibrary library;
    ASSERT_FALSE(loadGameData(library));
    QImage held = library.image(name);
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(held.format(), GetParam().format);
    EXPECT_FALSE(held.isDetached()) << "the library keeps it while it is in use";
    library.releaseUnusedPictures();
    EXPECT_EQ(library.image(name).cacheKey(), held.cacheKey()) << "in use: kept";
    const QImage copy = held.copy();
    const qint64 key = held.cacheKey();
    held = QImage();
    library.releaseUnusedPictures();
    const QImage& again = library.image(name);
    EXPECT_NE(again.cacheKey(), key) << "decoded anew";
    EXPECT_EQ(again, copy) << "the same pixels";
}

// A photograph, the scope's art (a picture with transparency) and a texture.
INSTANTIATE_TEST_SUITE_P(GameDataInPlace, PictureInPlace,
                         ::testing::Values(PictureCase{"photo/level6.jpg", QImage::Format_RGB32},
                                           PictureCase{"rifle.png", QImage::Format_ARGB32_Premultiplied},
                                           PictureCase{"texture/metal.jpg", QImage::Format_RGB32}));

}  // namespace
