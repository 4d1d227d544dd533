#include "effects/ParticleBurst.h"

#include <QPainter>
#include <array>

#include "engine/Game.h"
#include "engine/PictureCache.h"
#include "engine/SpriteBlend.h"
#include "facts/Names.h"

namespace valdorn {
namespace {

constexpr QRectF kDotArea{-1.5, -1.5, 3, 3};  // px: the dot centred on the particle
constexpr double kDotReach = 3;               // px: how far a turned dot reaches past its centre, with room

// Premultiplied ARGB, row by row: an opaque centre, sides at about 80 %, corners at about 11 %.
constexpr std::array<QRgb, 9> kFirePixels = {
    0x1B190000, 0xCDCB0000, 0x1B190000,  //
    0xCDCB0000, 0xFFFF0000, 0xCDCB0000,  //
    0x1B190000, 0xCDCB0000, 0x1B190000,
};

}  // namespace

QImage builtInFireDot() {
    QImage dot(3, 3, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 9; ++i) dot.setPixel(i % 3, i / 3, kFirePixels[i]);
    return dot;
}

ParticleBurst::ParticleBurst(QImage dot, ParticleBox box, std::vector<Particle> particles)
    : dot_(std::move(dot)), box_(box), particles_(std::move(particles)) {
    setName(obj::kParticles);
}

void ParticleBurst::update(double maxSpeed, double gravity) {
    for (Particle& p : particles_) {
        p.alpha -= p.fadeSpeed;
        p.x += p.speedX;
        p.y += p.speedY;
        // The position has already used the old speed. The cap is a test, not a clamp: with cap 7
        // and gravity 0.5, a speed of 6.8 grows to 7.3 and then stays.
        if (p.speedY < maxSpeed) p.speedY += gravity;
    }
    // Stable, so the drawing order of the survivors stays their creation order.
    std::erase_if(particles_, [this](const Particle& p) { return p.alpha <= 0 || box_.outside(p.x, p.y); });
    markChanged();
}

// Covers the whole box, not the particles' present places, so the bounds hold steady as they move
// and die. A turned dot's corner reaches 1.5 x sqrt 2, about 2.1 px, which the margin covers.
QRectF ParticleBurst::contentBounds() const {
    return QRectF(QPointF(box_.boundyLeft, box_.boundyTop), QPointF(box_.boundyRight, box_.boundyBottom))
        .adjusted(-kDotReach, -kDotReach, kDotReach, kDotReach);
}

void ParticleBurst::paint(QPainter& painter, const PaintContext& context) const {
    if (particles_.empty() || dot_.isNull()) return;
    const QImage* dot = &tinted_.under(dot_, context.color);
    const QTransform toDevice = painter.transform();
    const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    if (!turned_ || turned_->dotKey != dot->cacheKey() || turned_->linear != linear)
        turned_ = turnedDots(dot->cacheKey(), linear);
    TurnedDots& turned = *turned_;
    painter.setTransform(QTransform());
    std::vector<SpriteDraw> draws;
    draws.reserve(particles_.size());
    for (const Particle& p : particles_) {
        TurnedDots::Sprite& sprite = turned.sprites[static_cast<size_t>(p.rotation) % 360];
        if (!sprite.pixels.bits) {
            QTransform local;
            local.rotate(p.rotation);
            sprite.pixels =
                SpritePixels(picture_cache::sprite(*dot, kDotArea, local * toDevice, false, sprite.offset));
        }
        const QPointF topLeft = toDevice.map(QPointF(p.x, p.y)) + sprite.offset;
        draws.push_back({&sprite.pixels, QPoint(qRound(topLeft.x()), qRound(topLeft.y())), p.alpha / 100.0});
    }
    drawSprites(painter, draws);
    painter.setTransform(toDevice);
}

std::shared_ptr<ParticleBurst::TurnedDots> ParticleBurst::turnedDots(qint64 dotKey,
                                                                     const QTransform& linear) {
    // Not held here: the table goes with the last burst that draws with it. Frames may be painted on
    // more than one thread, each with its own.
    thread_local std::weak_ptr<TurnedDots> shared;
    if (auto dots = shared.lock(); dots && dots->dotKey == dotKey && dots->linear == linear) return dots;
    auto dots = std::make_shared<TurnedDots>();
    dots->dotKey = dotKey;
    dots->linear = linear;
    shared = dots;
    return dots;
}

// Looks only at the root's direct children, which is where createExplosion puts its bursts.
int liveParticleCount(const Game& game) {
    int alive = 0;
    for (DisplayObject* object : game.root().children())
        if (auto* burst = dynamic_cast<ParticleBurst*>(object))
            alive += static_cast<int>(burst->particles().size());
    return alive;
}

}  // namespace valdorn
