// The program's own game data is read in place: no item is copied to the heap, and a photograph
// is decoded only when asked for and let go again when nothing shows it.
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

TEST(GameDataInPlace, photographsDecodeWhenAskedForAndGoWhenNothingHoldsThem) {
    AssetLibrary library;
    ASSERT_FALSE(loadGameData(library));
    QImage held = library.image("photo/level6.jpg");
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(held.format(), QImage::Format_RGB32);
    EXPECT_FALSE(held.isDetached()) << "the library keeps it while it is in use";
    library.releaseUnusedPictures();
    EXPECT_EQ(library.image("photo/level6.jpg").cacheKey(), held.cacheKey()) << "in use: kept";
    const qint64 key = held.cacheKey();
    held = QImage();
    library.releaseUnusedPictures();
    const QImage& again = library.image("photo/level6.jpg");
    EXPECT_NE(again.cacheKey(), key) << "decoded anew";
    EXPECT_FALSE(again.isNull());
    EXPECT_FALSE(library.image("texture/metal.jpg").isNull());
}

}  // namespace
