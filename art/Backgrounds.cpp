/*
 * Makes stage-wide backgrounds that still have something to draw when their picture is missing: a
 * flat colour or a gradient takes its place and the rest of the setup runs unchanged.
 * ensureTitlePhoto puts one of them on the stage and looks for it by name first, so repeated calls
 * do not stack up copies.
 */
#include "art/Backgrounds.h"

#include <QLinearGradient>

#include "engine/AssetLibrary.h"
#include "engine/Bitmap.h"
#include "engine/Game.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "facts/StageFacts.h"

namespace valdorn {
namespace {

constexpr QRectF kStage{0, 0, kStageWidth, kStageHeight};
constexpr QColor kBoardsFallback{0x5a, 0x3e, 0x25};
constexpr BlurFilter kBackgroundBlur{5, 5, 3};  // px, px, passes
constexpr int kTitlePhotoDepth = 1;
constexpr QRectF kTitlePhotoRect{0.3, 0.3, kStageWidth, kStageHeight};  // px

}  // namespace

std::shared_ptr<DisplayObject> makePlankBackground(const QImage& texture) {
    QBrush brush(kBoardsFallback);
    if (!texture.isNull()) {
        brush = QBrush(texture);
        // A texture brush repeats in both directions from its origin, so the stage left of and
        // above the moved origin is tiled too.
        brush.setTransform(QTransform::fromTranslate(kPlankTileOrigin.x(), kPlankTileOrigin.y()));
    }
    auto shape = makeShape({fillRect(kStage, brush)});
    shape->setSmoothTextures(false);
    return shape;
}

std::shared_ptr<DisplayObject> makeBlurredPhoto(const AssetLibrary& assets, const QString& name,
                                                const QRectF& destination) {
    std::shared_ptr<DisplayObject> picture = unsmoothedPicture(assets, name, destination);
    if (!picture) {
        QLinearGradient dusk(destination.topLeft(), destination.bottomLeft());
        dusk.setColorAt(0, QColor(0x3c, 0x4a, 0x5c));
        dusk.setColorAt(1, QColor(0x1b, 0x20, 0x28));
        picture = makeShape({fillRect(destination, dusk)});
    }
    // Set on whichever picture was chosen, so the gradient is blurred as well.
    picture->setFilters({kBackgroundBlur});
    return picture;
}

void ensureTitlePhoto(Game& game) {
    if (game.root().child(obj::kTitlePhoto)) return;
    auto photo = makeBlurredPhoto(game.assets(), QStringLiteral("photo/level1.jpg"), kTitlePhotoRect);
    // The lookup at the top goes by this name; without it the next call would add another
    // photograph.
    photo->setName(obj::kTitlePhoto);
    game.addToStage(photo, kTitlePhotoDepth);
    photo->setScreenRange(screens::kTitle, screens::kShop);
}

}  // namespace valdorn
