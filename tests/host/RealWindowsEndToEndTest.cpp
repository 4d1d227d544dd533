// The real program in a real X server (Xvfb): without a window manager, under openbox, under openbox
// with a desktop panel along the top that takes its strip out of the work area, under kwin, fluxbox
// and icewm (with their own task bars), and on a screen narrower than the game window would be:
// keys typed and the pointer driven through the X test extension (xdotool), windows found by their
// captions and measured through the test's own X connection, the game window closed the way a window
// manager closes it. Every window must stand where its rule puts its outer frame, from the moment it
// appears: a window that shows up elsewhere first and is moved afterwards fails, as does one placed
// by its client area instead of its frame. The run keeps one task-bar entry, the gate's, and a window
// manager that did not answer one frame request is not asked, nor waited for, again.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "support/RealDisplay.h"

namespace valdorn::testing {
namespace {

const QSize kScreen(1280, 1024);

// The placing rules, stated over outer frames as the windows' descriptions give them.
QPoint centredOnDesktop(const QRect& desktop, QSize outer) {
    return {std::max(desktop.left() + desktop.width() / 2 - outer.width() / 2, desktop.left()),
            std::max(desktop.top() + desktop.height() / 2 - outer.height() / 2, desktop.top())};
}
QPoint centredOver(const QRect& area, QSize outer, const QRect& desktop) {
    return {std::max(area.left() + (area.width() - outer.width()) / 2, desktop.left()),
            std::max(area.top() + (area.height() - outer.height()) / 2, desktop.top())};
}

// Level 6's ten targets on the stage, and the stage facts the shots need.
const QPointF kLevel6Targets[] = {{236.05, 332.85}, {550.15, 352.35}, {532.75, 287.45}, {124.45, 410.9},
                                  {391.75, 329.2},  {523.15, 340.8},  {367.6, 274.9},   {105.9, 262.05},
                                  {405.8, 234.5},   {284.35, 347.05}};
const QSizeF kStage(700, 550);
constexpr int kSurfaceMargin = 3;    // px inside the game window's client area
const QPointF kTitlePlay(612, 470);  // the title's play button
const QPointF kTitlePlayDisc[] = {{612, 438}, {577, 470}, {648, 470}};  // the disc, clear of its label
const QPointF kShopLevel6(550, 125);                                    // the shop's level 6 button
const QPointF kParking(350, 540);  // over the HUD strip, where the scope hides
// The progress bar's icon slots in level 6: slot i from x 0.7 + 50 (i - 1), 35.95 wide; the icon's
// body crosses y 524.
constexpr double kIconLeft = 0.7, kIconStep = 50, kIconSide = 35.95, kIconTorsoY = 524;
const QRectF kHelpLabel(QPointF(556.9, 527.1), QPointF(614.2, 542.5));  // the link button's label

constexpr int kPanelHeight = 40;  // px, along the screen's top edge

struct Run {
    const char* name;
    std::optional<WindowManagerKind> manager;
    bool topPanel = false;
    QSize screen = kScreen;
};
void PrintTo(const Run& run, std::ostream* out) {
    *out << run.name;
}

// The game window's outer size on a work area, for a frame like `frame`: the work area's height and
// the client width round(height x 680 / 550) while that fits its width; otherwise the work area's width
// and the height that shows the stage (700 x 550 inside the 3-pixel margin) at that width, within the
// work area's height.
QSize gameOuterSize(const QRect& work, const QMargins& frame) {
    const int frameWidth = frame.left() + frame.right();
    const int clientWidth = int(std::lround(work.height() * 680 / 550.0));
    if (clientWidth + frameWidth <= work.width()) return {clientWidth + frameWidth, work.height()};
    const int surfaceWidth = work.width() - frameWidth - 2 * kSurfaceMargin;
    const int surfaceHeight = int(std::lround(surfaceWidth * 550 / 700.0));
    return {work.width(),
            std::min(work.height(), surfaceHeight + 2 * kSurfaceMargin + frame.top() + frame.bottom())};
}

class RealWindowsEndToEndTest : public ::testing::TestWithParam<Run> {
  protected:
    void SetUp() override {
        server_.startForTest(GetParam().screen);
        if (!server_.ok()) return;
        xdo_ = std::make_unique<XdoTool>(server_.display());
        x_ = std::make_unique<XConnection>(server_.display());
        ASSERT_TRUE(x_->ok());
        if (const auto kind = GetParam().manager) {
            const QString executable = WindowManager::executable(*kind);
            ASSERT_FALSE(QStandardPaths::findExecutable(executable).isEmpty())
                << qPrintable(executable) << " is not installed (scripts/install-deps.sh installs it)";
            // Started a second time if the first start never takes over the display: fluxbox, now and
            // then, neither does nor ends (seen once in many CI runs, before the program is started).
            for (int attempt = 0; attempt < 2 && !x_->windowManagerRunning(); ++attempt) {
                windowManager_.stop();
                ASSERT_TRUE(windowManager_.start(*kind, server_.display()));
                const QDeadlineTimer deadline(20000);
                while (!x_->windowManagerRunning() && !deadline.hasExpired()) x_->wait(50);
            }
            ASSERT_TRUE(x_->windowManagerRunning())
                << qPrintable(executable) << " did not take over the display";
            // Its task bar or panel, if it has one, has taken its strip by the time the work area says so.
            x_->wait(1000);
        }
        if (GetParam().topPanel) {
            ASSERT_TRUE(x_->addTopPanel(kPanelHeight))
                << "the window manager did not take the panel out of the work area";
            ASSERT_EQ(x_->workArea(),
                      QRect(0, kPanelHeight, kScreen.width(), kScreen.height() - kPanelHeight))
                << "the panel's strip is not all that left the work area";
        }
        ASSERT_TRUE(data_.isValid());
    }

    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    // The game's save record, as a player who has unlocked `level` has it.
    void seedSave(int level) {
        ASSERT_TRUE(QDir(data_.path()).mkpath(QStringLiteral("valdorn5")));
        QFile file(data_.filePath(QStringLiteral("valdorn5/tornwick_valdorn5.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{\"counter\": %1}").arg(level).toUtf8());
    }

    void startProgram() {
        QProcessEnvironment environment = programEnvironment(server_.display());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
        program_.setProcessEnvironment(environment);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QStringLiteral(VALDORN5_EXE_PATH), QStringList());
        ASSERT_TRUE(program_.waitForStarted(10000));
    }

    std::optional<quint32> waitForWindow(const QString& pattern) {
        const auto window = xdo_->waitForWindow(pattern);
        x_->pump();
        return window;
    }

    // The window's frame as the window manager reports it; none without a window manager.
    QMargins frameOf(quint32 window) {
        const auto extents = x_->frameExtents(window);
        if (!GetParam().manager) {
            EXPECT_FALSE(extents) << "a frame without a window manager";
            return {};
        }
        EXPECT_TRUE(extents) << "the window manager reports no frame";
        return extents.value_or(QMargins());
    }

    // The window's outer frame is `expected`, as drawn and as reported, and it has stood there every
    // moment it was on screen. Returns the outer rectangle measured.
    // A window manager that cannot tell the frame before the first window is mapped (kwin takes no
    // frame requests, fluxbox leaves them unanswered) lets the gate, and the gate only, first stand
    // where an unframed window would, until its frame is reported: `firstWindow` says that is the gate.
    QRect expectStandsAt(quint32 window, const QRect& expected, const char* what, bool firstWindow = false) {
        SCOPED_TRACE(what);
        // A window manager frames a newly mapped window in steps (kwin maps a one-pixel frame first):
        // measured once it is framed, given the time that takes on a loaded machine.
        if (GetParam().manager) {
            const QDeadlineTimer framed(5000);
            while ((!x_->frameExtents(window) || x_->outerRect(window).width() <= 1) && !framed.hasExpired())
                x_->wait(50);
        }
        if (firstWindow && !answersFrameRequests()) {
            // Framed and placed again once the frame is reported: given the time that takes.
            const QDeadlineTimer settled(5000);
            while (x_->outerRect(window) != expected && !settled.hasExpired()) x_->wait(50);
        }
        const QRect outer = x_->outerRect(window);
        EXPECT_EQ(outer, expected);
        EXPECT_TRUE(x_->screen().contains(outer)) << "reaches past the screen";
        EXPECT_EQ(x_->clientRect(window).marginsAdded(frameOf(window)), outer)
            << "the reported frame does not match the drawn one";
        // kwin maps its frame window one pixel small before it sizes and places it around the window:
        // nothing of the window can be seen there.
        std::vector<QRect> shown = x_->shownRects(window);
        std::erase_if(shown, [](const QRect& rect) { return rect.width() <= 1 && rect.height() <= 1; });
        EXPECT_FALSE(shown.empty());
        auto fromHere = shown.begin();
        if (firstWindow && !answersFrameRequests()) {
            fromHere = std::find(shown.begin(), shown.end(), expected);
            if (fromHere != shown.begin())
                std::printf("[ measured ] %s, %s: %d places before its own\n", GetParam().name, what,
                            int(fromHere - shown.begin()));
        }
        for (auto rect = fromHere; rect != shown.end(); ++rect)
            EXPECT_EQ(*rect, expected) << "shown elsewhere on the way";
        std::ostringstream measured;
        PrintTo(outer, &measured);
        std::printf("[ measured ] %s, %s: outer frame %s\n", GetParam().name, what, measured.str().c_str());
        return outer;
    }

    // The program's windows on screen that a task bar would show: the ones that do not ask to be
    // skipped. Only the gate may be one of them, at every step; owned windows are transient too, but
    // not every task bar leaves transient windows out by itself.
    void expectOneTaskBarEntry(const char* step) {
        SCOPED_TRACE(step);
        QStringList entries;
        for (const QString& id : xdo_->visibleWindows(QStringLiteral("Вальдорн"))) {
            if (!x_->hasState(id.toUInt(), "_NET_WM_STATE_SKIP_TASKBAR")) entries << id;
        }
        EXPECT_EQ(entries, QStringList{QString::number(gate_)});
        for (const QString& id : xdo_->visibleWindows(QStringLiteral("Вальдорн"))) {
            if (id.toUInt() != gate_) {
                EXPECT_TRUE(x_->hasState(id.toUInt(), "_NET_WM_STATE_SKIP_PAGER"));
            }
        }
    }

    // The sizes in the window's icon, smallest first.
    std::vector<QSize> iconSizes(quint32 window) {
        std::vector<QSize> sizes = x_->iconSizes(window);
        std::ranges::sort(sizes, {}, &QSize::width);
        return sizes;
    }

    bool answersFrameRequests() const {
        const auto kind = GetParam().manager;
        return !kind || (*kind != WindowManagerKind::Kwin && *kind != WindowManagerKind::Fluxbox);
    }

    // The frame requests sent so far: every window is asked for under a window manager that answers
    // them; none is under one that takes no such requests (or without a window manager); under one that
    // takes them and leaves them unanswered, the first window only.
    void expectFrameRequestsFor(int windowsShown) {
        const int requests = x_->frameRequests();
        if (!GetParam().manager || *GetParam().manager == WindowManagerKind::Kwin) {
            EXPECT_EQ(requests, 0);
        } else if (*GetParam().manager == WindowManagerKind::Fluxbox) {
            EXPECT_EQ(requests, 1) << "asked again after a request went unanswered";
        } else {
            EXPECT_EQ(requests, windowsShown);
        }
        std::printf("[ measured ] %s: %d frame requests for %d windows\n", GetParam().name, requests,
                    windowsShown);
    }

    // The gate, then the briefing, then the game window, each checked against its rule. Leaves the
    // game window open.
    void passwordBriefingGameWindow() {
        const QRect desktop = x_->screen();
        gate_ = waitForWindow(kGateCaption).value_or(0);
        ASSERT_NE(gate_, 0u) << "the gate did not appear";
        EXPECT_EQ(xdo_->visibleWindows(QStringLiteral("Вальдорн")).size(), 1);
        const QSize gateOuter = QSize(472, 334).grownBy(frameOf(gate_));
        gateRect_ =
            expectStandsAt(gate_, QRect(centredOnDesktop(desktop, gateOuter), gateOuter), "gate", true);
        EXPECT_EQ(x_->clientRect(gate_).size(), QSize(472, 334));
        expectOneTaskBarEntry("gate");
        // The window manager and the task bar take the program's icon from the gate's window, in the
        // sizes a title bar or a task bar draws (the game data's icon/app-30, -48 and -64).
        EXPECT_EQ(iconSizes(gate_), (std::vector<QSize>{{30, 30}, {48, 48}, {64, 64}}));

        // A wrong password leaves the gate as it was.
        xdo_->typeInto(gate_, QStringLiteral("wrong password"));
        xdo_->key(QStringLiteral("Return"));
        x_->wait(700);
        EXPECT_EQ(program_.state(), QProcess::Running);
        EXPECT_TRUE(xdo_->visibleWindows(kBriefingCaption).isEmpty());
        EXPECT_EQ(xdo_->visibleWindows(kGateCaption).size(), 1);

        // The right one, typed in lower case, then Enter: the briefing, owned by the gate.
        xdo_->typeInto(gate_, QStringLiteral("k7w31motr4px8hf"));
        xdo_->key(QStringLiteral("Return"));
        const auto briefing = waitForWindow(kBriefingCaption);
        ASSERT_TRUE(briefing) << "the briefing did not appear after the right password";
        EXPECT_EQ(x_->transientFor(*briefing), gate_);
        EXPECT_EQ(x_->clientRect(*briefing).size(), QSize(428, 288));
        const QSize briefingOuter = QSize(428, 288).grownBy(frameOf(*briefing));
        expectStandsAt(*briefing, QRect(centredOnDesktop(desktop, briefingOuter), briefingOuter), "briefing");
        expectOneTaskBarEntry("briefing");
        EXPECT_TRUE(xdo_->visibleWindows(kGameCaption).isEmpty());

        // Enter closes the briefing; the game window follows: the work area's full height, the client
        // width round(height x 680 / 550), centred on the work area; on a narrow screen the work area's
        // width and the stage's height at that width.
        xdo_->typeInto(*briefing, QString());
        xdo_->key(QStringLiteral("Return"));
        game_ = waitForWindow(kGameCaption).value_or(0);
        ASSERT_NE(game_, 0u) << "the game window did not appear after the briefing";
        EXPECT_TRUE(xdo_->visibleWindows(kBriefingCaption).isEmpty());
        EXPECT_EQ(x_->transientFor(game_), gate_);
        EXPECT_EQ(x_->transientFor(gate_), 0u) << "the gate carries the run's one task-bar entry";
        const QRect work = x_->workArea();
        const QMargins frame = frameOf(game_);
        const QSize gameOuter = gameOuterSize(work, frame);
        expectStandsAt(game_, QRect(centredOver(work, gameOuter, desktop), gameOuter), "game window");
        EXPECT_EQ(x_->clientRect(game_).width(), gameOuter.width() - frame.left() - frame.right());
        expectOneTaskBarEntry("game window");
        expectFrameRequestsFor(3);
    }

    // Closing the game window, as a window manager asks it to, ends the run with exit code 0.
    void closeGameWindowAndExpectTheEnd() {
        x_->askToClose(game_);
        ASSERT_TRUE(program_.waitForFinished(20000))
            << "the program did not end after the game window closed";
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program_.exitCode(), 0);
    }

    // Where a stage point lies on the screen: the stage scaled uniformly into the game surface and
    // centred there.
    QPoint onScreen(QPointF stage, QPoint nudge = {}) {
        const QRectF surface =
            QRectF(x_->clientRect(game_))
                .adjusted(kSurfaceMargin, kSurfaceMargin, -kSurfaceMargin, -kSurfaceMargin);
        const double scale = std::min(surface.width() / kStage.width(), surface.height() / kStage.height());
        const QPointF offset((surface.width() - kStage.width() * scale) / 2,
                             (surface.height() - kStage.height() * scale) / 2);
        return (surface.topLeft() + offset + stage * scale).toPoint() + nudge;
    }

    // Whether a hunt screen's HUD strip shows: its link button's green "HELP" label.
    bool huntStripShown() {
        const QImage label =
            x_->grab(QRect(onScreen(kHelpLabel.topLeft()), onScreen(kHelpLabel.bottomRight())));
        int green = 0;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x) {
                const QColor c = label.pixelColor(x, y);
                green += c.green() > 150 && c.green() > c.red() + 60 && c.green() > c.blue() + 60;
            }
        return green > label.width() * label.height() / 10;
    }

    // How many icons level 6's progress bar still shows, one per target standing; -1 off the hunt
    // screen. An icon is a dark figure; the stone behind it is much lighter.
    int iconsLeft() {
        if (!huntStripShown()) return -1;
        int icons = 0;
        for (int slot = 0; slot < 10; ++slot) {
            const QPoint torso = onScreen({kIconLeft + kIconStep * slot + kIconSide / 2, kIconTorsoY});
            const QImage spot = x_->grab(QRect(torso - QPoint(2, 2), QSize(5, 5)));
            int dark = 0;
            for (int y = 0; y < spot.height(); ++y)
                for (int x = 0; x < spot.width(); ++x) dark += qGray(spot.pixel(x, y)) < 60;
            icons += dark == spot.width() * spot.height();
        }
        return icons;
    }

    // Whether the title's "play" disc shows: orange (#FF6600) in its up state, above, left and right
    // of its label.
    bool titleShown() {
        for (const QPointF& spot : kTitlePlayDisc) {
            const QImage disc = x_->grab(QRect(onScreen(spot) - QPoint(2, 2), QSize(4, 4)));
            for (int y = 0; y < disc.height(); ++y)
                for (int x = 0; x < disc.width(); ++x) {
                    const QColor c = disc.pixelColor(x, y);
                    if (c.red() < 200 || c.green() < 70 || c.green() > 150 || c.blue() > 60) return false;
                }
        }
        return true;
    }

    // Plays level 6 from the title to its end: every target shot at the photograph with the scope
    // parked over the HUD strip, so the shot lands before the scope can come near. A shot that misses
    // (the pointer moves in whole screen pixels; the figures are a few stage pixels across) is tried
    // again a pixel aside.
    void playLevel6() {
        const auto click = [&](QPointF stage) {
            xdo_->movePointer(onScreen(stage));
            x_->wait(200);
            xdo_->moveAndClick(onScreen(stage));
        };
        // The title, then the shop, then level 6; a click that comes too early for its screen is
        // made again (neither spot does anything on the other screen).
        const QDeadlineTimer started(60000);
        while (iconsLeft() != 10 && !started.hasExpired()) {
            xdo_->movePointer(onScreen({0, 0}));
            x_->wait(500);
            if (titleShown()) {
                click(kTitlePlay);
                x_->wait(1000);
            }
            click(kShopLevel6);
            const QDeadlineTimer level(3000);
            while (iconsLeft() != 10 && !level.hasExpired()) x_->wait(200);
        }
        ASSERT_EQ(iconsLeft(), 10) << "level 6 did not start";

        const QPoint nudges[] = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {-1, 1}, {0, 0}};
        int left = 10;
        int shots = 0;
        for (const QPointF& target : kLevel6Targets) {
            bool hit = false;
            for (const QPoint& nudge : nudges) {
                xdo_->movePointer(onScreen(kParking));
                x_->wait(700);
                xdo_->moveAndClick(onScreen(target, nudge), 2);  // aim, then shoot
                ++shots;
                const QDeadlineTimer shown(2000);
                while (!(hit = iconsLeft() < left) && !shown.hasExpired()) x_->wait(100);
                if (hit) break;
            }
            ASSERT_TRUE(hit) << "the target at " << target.x() << ", " << target.y() << " was never hit";
            --left;
        }
        std::printf("[ measured ] %s: %d shots for 10 targets\n", GetParam().name, shots);
        xdo_->movePointer(onScreen(kParking));
    }

    Xvfb server_;
    WindowManager windowManager_;
    std::unique_ptr<XdoTool> xdo_;
    std::unique_ptr<XConnection> x_;
    QTemporaryDir data_;
    QProcess program_;
    quint32 gate_ = 0;
    quint32 game_ = 0;
    QRect gateRect_;
};

// Wrong password, right one in lower case with Enter, Enter through the briefing, the game window
// sized and placed by the rule, close it: the process ends with exit code 0.
TEST_P(RealWindowsEndToEndTest, passwordBriefingGameWindowAndCloseEndTheRun) {
    startProgram();
    passwordBriefingGameWindow();
    if (HasFatalFailure()) return;

    closeGameWindowAndExpectTheEnd();
}

// The whole road, played, under the window managers that place differently; a minute or so each.
class RealWindowsPlayedTest : public RealWindowsEndToEndTest {};

// A player with level 6 unlocked plays it to the end: the completion window opens in front of the
// game window, centred over the gate's outer frame; closing it returns to the game, and closing the
// game window ends the run.
TEST_P(RealWindowsPlayedTest, playingToTheFinalScreenOpensTheCompletionWindowOverTheGate) {
    seedSave(6);
    startProgram();
    passwordBriefingGameWindow();
    if (HasFatalFailure()) return;
    playLevel6();
    if (HasFatalFailure()) return;

    const auto completion = xdo_->waitForWindow(kCompletionCaption, 30000);
    x_->pump();
    ASSERT_TRUE(completion) << "the completion window did not open after the last target fell";
    EXPECT_EQ(x_->transientFor(*completion), game_);
    EXPECT_EQ(x_->clientRect(*completion).size(), QSize(326, 321));
    const QSize outer = QSize(326, 321).grownBy(frameOf(*completion));
    expectStandsAt(*completion, QRect(centredOver(gateRect_, outer, x_->screen()), outer),
                   "completion window");
    expectOneTaskBarEntry("completion window");
    expectFrameRequestsFor(4);
    EXPECT_EQ(x_->outerRect(gate_), gateRect_) << "the gate has moved";

    // Enter closes it; the run goes on in the game window.
    xdo_->typeInto(*completion, QString());
    xdo_->key(QStringLiteral("Return"));
    const QDeadlineTimer closed(10000);
    while (!xdo_->visibleWindows(kCompletionCaption).isEmpty() && !closed.hasExpired()) x_->wait(100);
    EXPECT_TRUE(xdo_->visibleWindows(kCompletionCaption).isEmpty());
    EXPECT_EQ(program_.state(), QProcess::Running);
    EXPECT_EQ(xdo_->visibleWindows(kGameCaption).size(), 1);

    closeGameWindowAndExpectTheEnd();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, RealWindowsEndToEndTest,
                         ::testing::Values(Run{"withoutWindowManager", std::nullopt},
                                           Run{"underOpenbox", WindowManagerKind::Openbox},
                                           Run{"underOpenboxWithATopPanel", WindowManagerKind::Openbox, true},
                                           Run{"underKwin", WindowManagerKind::Kwin},
                                           Run{"underFluxbox", WindowManagerKind::Fluxbox},
                                           Run{"underIcewm", WindowManagerKind::Icewm},
                                           Run{"onANarrowScreenUnderOpenbox", WindowManagerKind::Openbox,
                                               false, QSize(900, 1024)}),
                         [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(WindowManagers, RealWindowsPlayedTest,
                         ::testing::Values(Run{"withoutWindowManager", std::nullopt},
                                           Run{"underOpenbox", WindowManagerKind::Openbox},
                                           Run{"underOpenboxWithATopPanel", WindowManagerKind::Openbox, true},
                                           Run{"underKwin", WindowManagerKind::Kwin},
                                           Run{"underFluxbox", WindowManagerKind::Fluxbox}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace valdorn::testing
