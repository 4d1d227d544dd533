// A partial picture given as an opener is opened when first asked for, once, whatever it gives.
#include <gtest/gtest.h>

#include "engine/AssetLibrary.h"

using namespace valdorn;

namespace {

// Stands in for a picture read in parts, so the test can count how often the library runs the
// opener it was given. Each pass of the loop builds a new library and counter, registers the
// opener under a path, then asks for that path twice; one pass gives a picture, the other null.
class SolidPicture : public PartialPicture {
  public:
    [[nodiscard]] QSize size() const override { return {4, 4}; }
    [[nodiscard]] QImage region(const QRect& area, bool /*keep*/) const override {
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
    [[nodiscard]] int stripHeight() const override { return 4; }
};

TEST(AssetLibrary, anOpenerRunsOnceWhenFirstAskedForEvenWhenItGivesNothing) {
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opens" : "cannot be read in parts");
        AssetLibrary library;
        int runs = 0;
        library.addPartialPicture(QStringLiteral("photo/a.jpg"),
                                  [&]() -> std::shared_ptr<const PartialPicture> {
                                      ++runs;
                                      return opens ? std::make_shared<SolidPicture>() : nullptr;
                                  });
        EXPECT_EQ(runs, 0) << "not opened when added";
        const auto first = library.partialPicture(QStringLiteral("photo/a.jpg"));
        const auto second = library.partialPicture(QStringLiteral("photo/a.jpg"));
        // A null result must be remembered too: a library that took null to mean not yet opened
        // would run the opener again and count 2.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(first != nullptr, opens);
        EXPECT_EQ(first, second) << "the same picture each time";
        EXPECT_EQ(library.partialPicture(QStringLiteral("photo/b.jpg")), nullptr);
    }
}

}  // namespace
