// A frame redrawn only where it changed is the same, pixel for pixel, as the frame drawn whole: on
// every screen, through random runs of pointer moves, presses, clicks, keys, ticks and shots. Set
// VALDORN5_RENDER_DIR to keep both pictures of the first frame that differs.
#include <QDir>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <random>

#include "engine/Renderer.h"
#include "facts/ScreenIds.h"
#include "hunt/LevelTable.h"
#include "support/ShotTestSupport.h"

namespace valdorn::testing {
namespace {

constexpr int kFramesPerScreen = 40;
const QSize kSurface(1286, 1040);  // a scale that is no whole number, with bands above and below

// Where two pictures of one size differ, as a box and a count; empty when they are the same.
struct Difference {
    QRect box;
    int pixels = 0;
};

Difference difference(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] == lineB[x]) continue;
            d.box |= QRect(x, y, 1, 1);
            ++d.pixels;
        }
    }
    return d;
}

class PartialRedraw : public ShotTest, public ::testing::WithParamInterface<int> {
  protected:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    QPointF anywhere() {
        return {std::uniform_real_distribution<double>(-20, 720)(random),
                std::uniform_real_distribution<double>(-20, 570)(random)};
    }

    // One random thing a player does, or lets happen, then a tick.
    void act() {
        enum Action { jump, sweep, over, button, click, key, shoot, wait, kinds };
        switch (below(kinds)) {
            case jump:
                moveTo(anywhere());
                break;
            case sweep:  // a short step, as a pointer sweeping
                moveTo(game().pointer() + QPointF(below(41) - 20, below(41) - 20));
                break;
            case over:
                moveOverSomethingInteractive();
                break;
            case button:
                game().buttonDown() ? sim->release() : sim->press();
                break;
            case click: {
                const QPointF p = anywhere();
                sim->click(p.x(), p.y());
                break;
            }
            case key: {
                const int code = below(3) == 0 ? kKeyTab : (below(2) == 0 ? kKeySpace : 'a' + below(26));
                game().isKeyDown(code) ? sim->keyUp(code) : sim->keyDown(code);
                break;
            }
            case shoot:
                if (screens::isHuntScreen(game().screen())) shootAStandingTarget();
                break;
            default:
                sim->tick(1 + below(4));
        }
        sim->tick();
    }
    void moveTo(QPointF p) { sim->move(p.x(), p.y()); }

    // Buttons and links change as the pointer enters and leaves them.
    void moveOverSomethingInteractive() {
        std::vector<const DisplayObject*> found;
        std::function<void(const DisplayObject&)> collect = [&](const DisplayObject& object) {
            if (!object.visible()) return;
            if (object.interactive()) found.push_back(&object);
            for (const DisplayObject* child : object.children()) collect(*child);
        };
        collect(game().root());
        if (found.empty()) return;
        const DisplayObject& object = *found[size_t(below(int(found.size())))];
        moveTo(object.stageTransform().map(object.subtreeBounds().center()));
    }

    // Through the scope or straight at the photograph: a hit bursts into particles and counts points.
    void shootAStandingTarget() {
        Clip& picture = photograph();
        const int count = levelRow(screens::huntLevel(game().screen())).requiredTargets;
        for (int i = 1; i <= count; ++i) {
            if (!target(picture, i).visible()) continue;
            if (below(2) == 0)
                shootThroughScope(targetPoint(i));
            else
                shootPhotograph([this, i] { return targetPoint(i); });
            return;
        }
    }

    // Draws the changes into the kept picture and the whole frame afresh; both must be the same.
    void compareFrame(int frame) {
        {
            // A change of the shared variables alone is drawn partially too: the text showing them
            // must be found changed by its own stamp.
            QPainter painter(&kept);
            partial.renderChanges(painter, game().root(), kSurface);
        }
        QImage fresh(kSurface, QImage::Format_RGB32);
        {
            QPainter painter(&fresh);
            whole.render(painter, game().root(), kSurface);
        }
        const Difference d = difference(kept, fresh);
        if (d.pixels == 0) return;
        if (const char* dir = std::getenv("VALDORN5_RENDER_DIR")) {
            kept.save(QDir(dir).filePath(QString("partial-%1-%2.png").arg(GetParam()).arg(frame)));
            fresh.save(QDir(dir).filePath(QString("whole-%1-%2.png").arg(GetParam()).arg(frame)));
        }
        ADD_FAILURE() << "screen " << GetParam() << " (now " << game().screen() << "), frame " << frame
                      << ": " << d.pixels << " pixels differ in " << d.box.x() << "," << d.box.y() << " "
                      << d.box.width() << "x" << d.box.height();
        kept = fresh;  // go on from the right picture, to see whether it happens again
    }

    std::mt19937_64 random{static_cast<quint64>(GetParam()) + 1};
    Renderer partial, whole;
    QImage kept{kSurface, QImage::Format_RGB32};
};

TEST_P(PartialRedraw, matchesTheWholeFrameThroughRandomPlay) {
    game().goToScreen(GetParam());
    sim->tick();
    for (int frame = 0; frame < kFramesPerScreen && !HasFailure(); ++frame) {
        compareFrame(frame);
        act();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PartialRedraw, ::testing::Range(0, kScreenCount));

}  // namespace
}  // namespace valdorn::testing
