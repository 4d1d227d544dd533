#pragma once
// The game surface: the one joint between the host windows and the game. It owns the running game,
// draws its 700 x 550 stage scaled uniformly into itself ("ShowAll", white bands), feeds it mouse and
// keyboard input, and advances it 30 ticks per second from a fixed-step clock: ticks are counted
// from the clock, so there is no drift, and after a stall it catches up a few ticks at most.
//
// A frame costs what changed: the game is drawn at the screen's device pixel ratio, only when
// something on the stage changed since it was last drawn, and then only where it changed; only that
// region is sent to the window system. A shown window is drawn straight into its backing store; a
// picture the surface owns serves before the window shows and where the backing store cannot be drawn
// into, and paint events then copy out of it. Drawing runs serially (see paintSerially). After a
// screen change, the pictures the new screen no longer uses are let go and the freed memory is
// returned.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "engine/Renderer.h"
#include "host/StageItems.h"

namespace valdorn {
class AssetLibrary;
class Game;
class Services;
}  // namespace valdorn

class GameSurface : public QWidget {
    Q_OBJECT
  public:
    // Ticks run after a stall before the clock is let go of the missed ones.
    static constexpr int kMaxCatchUpTicks = 3;

    // The game starts on screen 0 at once. `assets` must outlive the surface.
    explicit GameSurface(const valdorn::AssetLibrary& assets, QWidget* parent = nullptr);
    ~GameSurface() override;

    // The 0-based screen the game's timeline is on, 0 to 15. Cheap; safe to call at any time.
    [[nodiscard]] int screen() const;

    valdorn::Game& game() { return *game_; }

    // The game as the surface shows it: `logical` pixels at `devicePixelRatio` device pixels each.
    // Drawn afresh only when the stage changed or the size is new.
    const QImage& frame(QSize logical, qreal devicePixelRatio);
    // Draws the frame the hidden surface will show at `logical` pixels, and keeps it up to date with
    // the game until the surface shows.
    void prepareFrame(QSize logical, qreal devicePixelRatio);
    // Whether something was changed since the frame was last drawn.
    [[nodiscard]] bool frameOutdated() const;

    // The current screen's controls and texts as a screen reader finds them (host/StageItems.h): looked
    // for again when something on the stage has changed since.
    const std::vector<valdorn::StageItem>& stageItems();
    // A click on `target` at `stagePoint`, as the pointer makes one: it moves there and rests until the
    // target takes it (the scope may first have to get out of the way, which takes ticks), then goes
    // down and up. Given up after kClickPatienceTicks, or when the target leaves the stage.
    void clickStage(std::weak_ptr<valdorn::DisplayObject> target, QPointF stagePoint);
    [[nodiscard]] bool clickPending() const { return pendingClick_.has_value(); }
    static constexpr int kClickPatienceTicks = 60;
    // Where a rectangle of the stage is on the screen.
    [[nodiscard]] QRect stageRectOnScreen(const QRectF& stageRect) const;

    // How many ticks are due at `elapsedMs` after `ticksRun` ticks; capped at kMaxCatchUpTicks, in which
    // case `ticksRun` skips ahead so the next call starts fresh.
    static int ticksDue(qint64 elapsedMs, qint64& ticksRun);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void advanceClock();
    void afterGameEvent();
    void releaseUnusedMemory();
    void announceToReaders();
    void tryPendingClick();
    static QSize devicePixels(QSize logical, qreal devicePixelRatio);
    // Every rectangle scaled by `times` / `over`, grown to whole pixels.
    static QRegion scaled(const QRegion& region, qreal times, qreal over);
    static QRegion toLogical(const QRegion& devicePixels, qreal devicePixelRatio);
    static QRegion toDevice(const QRegion& logical, qreal devicePixelRatio);
    // The picture the renderer last drew into, told apart by its pixels' place and shape.
    struct Target {
        const uchar* bits = nullptr;
        QSize size;
        qsizetype stride = 0;
        bool operator==(const Target&) const = default;
    };
    static Target targetOf(const QImage& picture);
    // Draws the game into `picture`: only the changes, and `lost`, when the renderer drew it last.
    void drawInto(QImage& picture, const QRegion& lost = QRegion());
    // The surface's pixels in the window's backing store, while a paint event paints it, when they can
    // be drawn into directly.
    std::optional<QImage> windowPixels(QPainter& painter, qreal devicePixelRatio);
    QPointF toStage(QPointF surfacePoint) const;

    std::unique_ptr<valdorn::Services> services_;
    std::unique_ptr<valdorn::Game> game_;
    const valdorn::AssetLibrary& assets_;
    valdorn::Renderer renderer_;
    QImage frame_;  // drawn apart from the window: before it shows, or when asked for by frame()
    Target drawnTarget_;
    struct Prepared {
        QSize logical;
        qreal devicePixelRatio = 1;
    };
    std::optional<Prepared> prepared_;  // while hidden: the frame it will show
    QRegion drawnArea_;                 // device pixels drawn since the last paint event
    quint64 drawnChanges_ = 0, drawnVariables_ = 0;
    bool frameDrawn_ = false;
    int drawnScreen_ = -1;
    QTimer pulse_;
    QElapsedTimer clock_;
    qint64 ticksRun_ = 0;
    std::vector<valdorn::StageItem> stageItems_;
    int stageItemsScreen_ = -1;
    quint64 stageItemsChanges_ = 0;
    QElapsedTimer announced_;
    struct PendingClick {
        std::weak_ptr<valdorn::DisplayObject> target;
        QPointF at;
        int ticksLeft = 0;
    };
    std::optional<PendingClick> pendingClick_;
};
