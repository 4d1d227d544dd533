#include "host/GameSurface.h"

#include <malloc.h>

#include <QAccessible>
#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QThreadPool>

#include "data/EmbeddedContainer.h"
#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/PictureCache.h"
#include "engine/SerialPaint.h"
#include "facts/StageFacts.h"
#include "game/Screens.h"
#include "host/Accessibility.h"
#include "host/DesktopServices.h"

namespace {

constexpr qint64 kMsPerSecond = 1000;
// How often screen readers are told of changes on a screen that keeps changing.
constexpr qint64 kAnnounceEveryMs = 250;

// The key code the game sees for a key: the ASCII code of a printable key, a named code for the others.
int gameKeyCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
            return valdorn::kKeyTab;
        case Qt::Key_Space:
            return valdorn::kKeySpace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return valdorn::kKeyEnter;
        case Qt::Key_Escape:
            return valdorn::kKeyEscape;
        default:
            return event.key() > 0 && event.key() < 0x100 ? event.key() : -1;
    }
}

}  // namespace

GameSurface::GameSurface(const valdorn::AssetLibrary& assets, QWidget* parent)
    : QWidget(parent), assets_(assets) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The frame's thread keeps its font and glyph caches: let it live.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    services_ = std::make_unique<valdorn::DesktopServices>(assets, *this);
    game_ = valdorn::makeGame(*services_, assets);
    pulse_.setTimerType(Qt::PreciseTimer);
    pulse_.setSingleShot(true);
    connect(&pulse_, &QTimer::timeout, this, &GameSurface::advanceClock);
    clock_.start();
    pulse_.start(0);
}

GameSurface::~GameSurface() {
    pulse_.stop();
    game_.reset();
}

int GameSurface::screen() const {
    return game_->screen();
}

int GameSurface::ticksDue(qint64 elapsedMs, qint64& ticksRun) {
    const qint64 target = elapsedMs * valdorn::kTicksPerSecond / kMsPerSecond;
    qint64 due = target - ticksRun;
    if (due > kMaxCatchUpTicks) {
        ticksRun = target - kMaxCatchUpTicks;
        due = kMaxCatchUpTicks;
    }
    return static_cast<int>(std::max<qint64>(0, due));
}

void GameSurface::advanceClock() {
    const int due = ticksDue(clock_.elapsed(), ticksRun_);
    for (int i = 0; i < due; ++i) {
        game_->tick();
        ++ticksRun_;
    }
    if (due > 0) {
        tryPendingClick();
        afterGameEvent();
        // A hunt's scope reads its photograph's bytes tile by tile as it sweeps, so within a level most
        // of the photograph's file would become resident: the pages read are let go every second, not
        // only at a new screen.
        if (ticksRun_ / valdorn::kTicksPerSecond != (ticksRun_ - due) / valdorn::kTicksPerSecond)
            valdorn::releaseEmbeddedPages();
    }
    // Wake up when the next tick is due.
    const qint64 nextTickMs =
        ((ticksRun_ + 1) * kMsPerSecond + valdorn::kTicksPerSecond - 1) / valdorn::kTicksPerSecond;
    pulse_.start(static_cast<int>(std::max<qint64>(1, nextTickMs - clock_.elapsed())));
}

QPointF GameSurface::toStage(QPointF surfacePoint) const {
    return valdorn::Renderer::showAll(QSizeF(size())).inverted().map(surfacePoint);
}

bool GameSurface::frameOutdated() const {
    return !frameDrawn_ || drawnChanges_ != valdorn::DisplayObject::changeCount() ||
           drawnVariables_ != game_->vars().revision();
}

QSize GameSurface::devicePixels(QSize logical, qreal devicePixelRatio) {
    return (QSizeF(logical) * devicePixelRatio).toSize();
}

QRegion GameSurface::scaled(const QRegion& region, qreal times, qreal over) {
    if (times == over) return region;
    QRegion result;
    for (const QRect& r : region) {
        result += QRectF(r.x() * times / over, r.y() * times / over, r.width() * times / over,
                         r.height() * times / over)
                      .toAlignedRect();
    }
    return result;
}

QRegion GameSurface::toLogical(const QRegion& devicePixels, qreal devicePixelRatio) {
    return scaled(devicePixels, 1, devicePixelRatio);
}

QRegion GameSurface::toDevice(const QRegion& logical, qreal devicePixelRatio) {
    return scaled(logical, devicePixelRatio, 1);
}

void GameSurface::afterGameEvent() {
    if (QAccessible::isActive()) announceToReaders();
    if (!frameOutdated()) return;
    // Hidden with a frame prepared: the frame keeps up, so the window shows the game as it is now the
    // moment it opens, however long it stayed hidden and whatever screen the game reached meanwhile.
    if (prepared_ && !isVisible()) {
        (void)frame(prepared_->logical, prepared_->devicePixelRatio);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = devicePixels(size(), ratio);
    if (drawnTarget_.size != pixels) return update();
    // Only what changed goes to the window system.
    update(toLogical(renderer_.damage(game_->root(), pixels), ratio));
}

const QImage& GameSurface::frame(QSize logical, qreal devicePixelRatio) {
    // Every cache below is made at device pixels, so a screen of twice the density is as sharp as a
    // window of twice the size.
    const QSize pixels = devicePixels(logical, devicePixelRatio);
    if (frame_.size() == pixels && drawnTarget_ == targetOf(frame_) && !frameOutdated()) return frame_;
    if (frame_.size() != pixels) frame_ = QImage(pixels, QImage::Format_RGB32);
    frame_.setDevicePixelRatio(1);
    drawInto(frame_);
    frame_.setDevicePixelRatio(devicePixelRatio);
    return frame_;
}

void GameSurface::prepareFrame(QSize logical, qreal devicePixelRatio) {
    prepared_ = Prepared{logical, devicePixelRatio};
    (void)frame(logical, devicePixelRatio);
}

GameSurface::Target GameSurface::targetOf(const QImage& picture) {
    return Target{picture.constBits(), picture.size(), picture.bytesPerLine()};
}

void GameSurface::drawInto(QImage& picture, const QRegion& lost) {
    const Target target = targetOf(picture);
    const QSize pixels = picture.size();
    // A picture the renderer did not draw last is drawn whole, unless it takes the one it did draw:
    // the window's first paint takes the frame drawn before it showed.
    bool whole = target != drawnTarget_;
    // What the picture lost counts only on the picture the renderer drew last; a picture given the
    // whole frame lost nothing.
    QRegion redraw = whole ? QRegion() : lost;
    if (whole && &picture != &frame_ && drawnTarget_ == targetOf(frame_) && frame_.size() == pixels) {
        QPainter copy(&picture);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, frame_);
        drawnArea_ += QRect(QPoint(0, 0), pixels);
        whole = false;
    }
    drawnTarget_ = target;
    drawnChanges_ = valdorn::DisplayObject::changeCount();
    drawnVariables_ = game_->vars().revision();
    frameDrawn_ = true;
    // A new screen lets go of the old one's pictures before it makes its own, so the two are never
    // held at once; what both use is made again, once.
    const bool newScreen = drawnScreen_ != game_->screen();
    if (newScreen) {
        drawnScreen_ = game_->screen();
        valdorn::picture_cache::clear();
        assets_.forgetPictureParts();
        releaseUnusedMemory();
    }
    valdorn::paintSerially([&] {
        QPainter painter(&picture);
        if (whole) {
            renderer_.render(painter, game_->root(), pixels);
            drawnArea_ += QRect(QPoint(0, 0), pixels);
        } else {
            drawnArea_ += renderer_.renderChanges(painter, game_->root(), pixels, redraw);
        }
    });
    // What the first frame did not use goes too (the library's pictures of the screen left behind).
    if (newScreen) releaseUnusedMemory();
}

std::optional<QImage> GameSurface::windowPixels(QPainter& painter, qreal devicePixelRatio) {
    // Only while the window's own backing store is painted (not a grab() into another picture), and
    // only a plain picture in a format the renderer's direct blends know.
    QBackingStore* store = window()->backingStore();
    const QPaintEngine* engine = painter.paintEngine();
    if (!store || !engine || engine->paintDevice() != store->paintDevice()) return std::nullopt;
    QPaintDevice* device = store->paintDevice();
    if (device->devType() != QInternal::Image) return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    if (!image.isDetached() ||
        (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied))
        return std::nullopt;
    const QPointF offset = QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatio;
    const QRect area(offset.toPoint(), devicePixels(size(), devicePixelRatio));
    if (QPointF(area.topLeft()) != offset || !image.rect().contains(area)) return std::nullopt;
    // A picture over the surface's part of the backing store's pixels, shared, not copied.
    uchar* bits = image.bits() + area.y() * image.bytesPerLine() + area.x() * 4;
    return QImage(bits, area.width(), area.height(), image.bytesPerLine(), image.format());
}

void GameSurface::releaseUnusedMemory() {
    // Only what the frame just drawn used stays: the pictures of screens and levels left behind go.
    valdorn::picture_cache::dropUnused();
    assets_.releaseUnusedPictures();
    malloc_trim(0);
    valdorn::releaseEmbeddedPages();
}

const std::vector<valdorn::StageItem>& GameSurface::stageItems() {
    const quint64 changes = valdorn::DisplayObject::changeCount() + game_->vars().revision();
    if (stageItemsScreen_ != game_->screen() || changes != stageItemsChanges_) {
        stageItems_ = valdorn::findStageItems(*game_);
        stageItemsScreen_ = game_->screen();
        stageItemsChanges_ = changes;
    }
    return stageItems_;
}

void GameSurface::announceToReaders() {
    // A hunt screen changes every tick: readers hear of a new screen at once, of the rest a few times
    // a second.
    if (stageItemsScreen_ == game_->screen() && announced_.isValid() &&
        announced_.elapsed() < kAnnounceEveryMs)
        return;
    announced_.start();
    if (auto* readers =
            dynamic_cast<valdorn::GameSurfaceAccessible*>(QAccessible::queryAccessibleInterface(this)))
        readers->announceChanges();
}

void GameSurface::clickStage(std::weak_ptr<valdorn::DisplayObject> target, QPointF stagePoint) {
    pendingClick_ = PendingClick{std::move(target), stagePoint, kClickPatienceTicks};
    game_->pointerMoved(stagePoint);
    tryPendingClick();
}

void GameSurface::tryPendingClick() {
    if (!pendingClick_) return;
    const std::shared_ptr<valdorn::DisplayObject> target = pendingClick_->target.lock();
    if (!target || !target->onStage() || pendingClick_->ticksLeft-- <= 0) {
        pendingClick_.reset();
        return;
    }
    const QPointF at = pendingClick_->at;
    game_->pointerMoved(at);
    if (valdorn::interactiveObjectAt(game_->root(), at) == target.get()) {
        pendingClick_.reset();
        game_->pointerPressed();
        game_->pointerReleased();
    }
    afterGameEvent();
}

QRect GameSurface::stageRectOnScreen(const QRectF& stageRect) const {
    const QRect local = valdorn::Renderer::showAll(QSizeF(size())).mapRect(stageRect).toAlignedRect();
    return QRect(mapToGlobal(local.topLeft()), local.size());
}

void GameSurface::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    if (std::optional<QImage> pixels = windowPixels(painter, ratio)) {
        // Drawn straight into the window's backing store, which keeps what it was given: only the
        // changes, and what the window system asks for again, are drawn, and no second copy of the
        // frame is held once the window shows.
        painter.end();
        const QSize device = pixels->size();
        drawInto(*pixels, toDevice(event->region(), ratio));
        frame_ = QImage();
        prepared_.reset();
        // Drawn outside what this paint sends: sent by the next one.
        const QRegion unsent = toLogical(drawnArea_ & QRect(QPoint(0, 0), device), ratio) - event->region();
        drawnArea_ = QRegion();
        if (!unsent.isEmpty()) update(unsent);
        return;
    }
    const QImage& picture = frame(size(), ratio);
    // Changes made without a game event, or after the last one, still reach the screen.
    const QRegion unsent = toLogical(drawnArea_, picture.devicePixelRatio()) - event->region();
    drawnArea_ = QRegion();
    if (!unsent.isEmpty()) update(unsent);
    // Only the region asked for reaches the window system, one rectangle at a time: under a clip of
    // one rectangle the copy is a plain blit on this thread, where a region clip would hand it to the
    // thread pool in pieces and wait for them.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.drawImage(
            QRectF(area), picture,
            QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
    }
}

void GameSurface::mouseMoveEvent(QMouseEvent* event) {
    game_->pointerMoved(toStage(event->position()));
    afterGameEvent();
}

void GameSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    game_->pointerMoved(toStage(event->position()));
    game_->pointerPressed();
    afterGameEvent();
}

void GameSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    game_->pointerMoved(toStage(event->position()));
    game_->pointerReleased();
    afterGameEvent();
}

void GameSurface::keyPressEvent(QKeyEvent* event) {
    const int code = gameKeyCode(*event);
    if (code < 0) return QWidget::keyPressEvent(event);
    game_->keyDown(code);
    afterGameEvent();
}

void GameSurface::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat sends release/press pairs while the key stays down.
    if (event->isAutoRepeat()) return;
    const int code = gameKeyCode(*event);
    if (code >= 0) game_->keyUp(code);
}

void GameSurface::focusOutEvent(QFocusEvent* event) {
    // Keys released elsewhere never reach us; do not leave them held.
    game_->releaseAllKeys();
    QWidget::focusOutEvent(event);
}

bool GameSurface::focusNextPrevChild(bool) {
    return false;
}  // Tab belongs to the game
