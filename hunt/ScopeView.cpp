#include "hunt/ScopeView.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "facts/Names.h"
#include "hunt/ScopeArt.h"
#include "hunt/Upgrades.h"

namespace valdorn {
namespace {

constexpr QPointF kRiflePlace{-14.3, 158.1};  // units
constexpr double kRifleScale = 108.32;        // percent
constexpr QPointF kBodyPlace{0.5, 0};         // units
constexpr double kBodyScale = 108.32;         // percent
constexpr QPointF kArtPlace{0.15, 0.5};       // units
// The centre marker's box, units around the centre.
constexpr QRectF kMarkerBox{-1.7, -1.65, 3.35, 3.3};
// The spring and the zoom only near their targets in floating point, and for seconds after the scope
// has stopped moving by anything a screen can show they would still redraw it every tick. This close
// they rest: a ten-thousandth of a stage pixel is a few thousandths of a device pixel even on a large
// screen at the deepest zoom.
constexpr double kRestDistance = 1e-4;  // stage px, and stage px per tick
constexpr double kRestScaleGap = 1e-4;  // percent

int styleFor(const Game& game) {
    const Value scope = game.vars().get(upgrades::kScopeStyle.variable);
    for (int style = 2; style <= upgrades::kScopeStyle.topLevel; ++style)
        if (isNumber(scope, style)) return style;
    return 1;
}

// Units added to the window and the art: none unless `zoomsize` is exactly 2..6.
double windowGrowth(const Game& game) {
    const Value zoomsize = game.vars().get(upgrades::kScopeSize.variable);
    for (int level = 2; level <= upgrades::kScopeSize.topLevel; ++level)
        if (isNumber(zoomsize, level)) return upgrades::kScopeSize.stepTo(level).scopeGrowth;
    return 0;
}

}  // namespace

ScopeView::ScopeView(Game& game, const LevelRow& level, std::shared_ptr<Clip> copy)
    : game_(game), origin_(level.origin), copy_(std::move(copy)) {
    setName(QString::fromLatin1(level.scopeName));
    setScale(kScopeViewScale);
    setPosition(level.scopeStart);
    game_.setCursorVisible(false);

    // Not held: once drawn into its kept picture, the library may let the rifle's picture go.
    auto rifle = add(makeRifle(game.assets(), QStringLiteral("rifle.png")));
    rifle->setPosition(kRiflePlace);
    rifle->setScale(kRifleScale);
    // The scope only moves: its art is drawn once per size and blitted after.
    rifle->setCachedAsPicture(true);
    auto body = add(makeScopeBody(game.assets().image("texture/metal.jpg")));
    body->setPosition(kBodyPlace);
    body->setScale(kBodyScale);
    add(makeDisc(kWindowDiameter))->setCachedAsPicture(true);

    const double growth = windowGrowth(game);
    auto mask = add(makeDisc(kWindowDiameter));
    mask->setScale(100 * (kWindowDiameter + growth) / kWindowDiameter);
    add(copy_);
    copy_->setMask(mask);
    copy_->setScale(kRestScale);

    marker_ = add(makeShape({fillRect(kMarkerBox, Qt::transparent)}));
    marker_->setName(QString::fromLatin1(level.centreMarkerName));
    marker_->setAlpha(0);  // only its box matters

    art_ = add(makeScopeArt());
    art_->setPosition(kArtPlace);
    art_->gotoAndStop(styleFor(game));
    art_->setScale(100 * (kScopeArtSize + growth) / kScopeArtSize);
    art_->setCachedAsPicture(true);

    registerCopy();
    onMouseDown = [this] { press(game_.isKeyDown(kKeySpace)); };
}

void ScopeView::step(QPointF pointer) {
    vx_ = (vx_ + (pointer.x() - x()) / speed_) * bounce_;
    vy_ = (vy_ + (pointer.y() - y()) / speed_) * bounce_;
    QPointF next(x() + vx_, y() + vy_);
    const QPointF gap = pointer - next;
    if (std::max({std::abs(gap.x()), std::abs(gap.y()), std::abs(vx_), std::abs(vy_)}) < kRestDistance) {
        next = pointer;
        vx_ = vy_ = 0;
    }
    setPosition(next);
    s_ = (scale_ - copyScale()) / speed_;
    const double nextScale = copyScale() + s_;
    copy_->setScale(std::abs(scale_ - nextScale) < kRestScaleGap ? scale_ : nextScale);
    registerCopy();
}

void ScopeView::press(bool spaceHeld) {
    if (scale_ == kRestScale) {
        // Before screen 0 has run `zoomlevel` may be unset; aim at the game's starting zoom then.
        scale_ =
            spaceHeld ? kWideScale : game_.vars().get(var::kZoomLevel).value_or(upgrades::kDefaultZoomLevel);
        game_.vars().set(var::kLevelScale, 1);
    } else {
        scale_ = kRestScale;
        game_.vars().set(var::kLevelScale, 0);
    }
}

void ScopeView::registerCopy() {
    const double k = copyScale() / 100;
    copy_->setPosition((origin_.x() - x()) * k, (origin_.y() - y()) * k);
}

}  // namespace valdorn
