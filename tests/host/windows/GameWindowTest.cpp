// The game window: the size rule, where it goes on the screen, the surface's margin, the watch on the
// game's screen number, and the bonus code it shows.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <stdexcept>

#include "host/GameSurface.h"
#include "host/windows/BonusCode.h"
#include "host/windows/WindowPlacement.h"
#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

struct SizeCase {
    quint16 workAreaHeight;
    quint16 clientWidth;
};

class SizeRuleTest : public ::testing::TestWithParam<SizeCase> {};

// W = round(H x 680 / 550): the client width that fits the stage beside the full work-area height.
TEST_P(SizeRuleTest, clientWidthFollowsTheWorkAreaHeight) {
    EXPECT_EQ(placement::gameClientWidth(GetParam().workAreaHeight), GetParam().clientWidth);
    // On a work area wide enough the frame adds its width only.
    EXPECT_EQ(placement::gameOuterSize(QSize(4000, GetParam().workAreaHeight), QMargins(4, 25, 4, 4)),
              QSize(GetParam().clientWidth + 8, GetParam().workAreaHeight));
}

INSTANTIATE_TEST_SUITE_P(Heights, SizeRuleTest,
                         ::testing::Values(SizeCase{1040, 1286}, SizeCase{728, 900}, SizeCase{870, 1076},
                                           SizeCase{550, 680}),
                         [](const auto& testInfo) {
                             return "H" + std::to_string(testInfo.param.workAreaHeight);
                         });

struct ScreenCase {
    const char* name;
    QSize workArea;
    QMargins frame;
    QSize outer;
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenSizeTest : public ::testing::TestWithParam<ScreenCase> {};

// The game window on work areas of every shape: the height rule wherever its width fits; on a narrower
// work area the work area's width, and the height that shows the whole stage at that width, within the
// work area. Either way the window never reaches past the work area.
TEST_P(ScreenSizeTest, gameWindowFitsTheWorkAreaInBothDirections) {
    const ScreenCase& c = GetParam();
    const QSize outer = placement::gameOuterSize(c.workArea, c.frame);
    EXPECT_EQ(outer, c.outer);
    EXPECT_LE(outer.width(), c.workArea.width());
    EXPECT_LE(outer.height(), c.workArea.height());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSizeTest,
    ::testing::Values(
        // Wide enough: the figures of the height rule, unchanged.
        ScreenCase{"fullHdWithPanel", QSize(1920, 1040), QMargins(4, 25, 4, 4), QSize(1294, 1040)},
        ScreenCase{"sxga", QSize(1280, 1024), QMargins(1, 20, 1, 1), QSize(1268, 1024)},
        ScreenCase{"widthJustFits", QSize(908, 728), QMargins(4, 26, 4, 4), QSize(908, 728)},
        // One pixel narrower: the work area's width; the stage's height at that width (702 + 6 + 30)
        // does not fit either, so the work area's height.
        ScreenCase{"onePixelTooNarrow", QSize(907, 728), QMargins(4, 26, 4, 4), QSize(907, 728)},
        // Client 898 wide, surface 892 by round(892 x 550 / 700) = 701, plus margins and frame.
        ScreenCase{"narrowScreen", QSize(900, 1024), QMargins(1, 24, 1, 1), QSize(900, 732)},
        // A portrait monitor: surface 1066 by 838.
        ScreenCase{"portraitFullHd", QSize(1080, 1920), QMargins(4, 30, 4, 4), QSize(1080, 878)},
        ScreenCase{"portraitWithoutFrame", QSize(768, 1024), QMargins(), QSize(768, 605)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct CentreCase {
    const char* name;
    QRect area;
    QSize outer;
    QPoint overArea;   // centredOver
    QPoint onDesktop;  // centredOnDesktop, with `area` as the desktop
};
void PrintTo(const CentreCase& c, std::ostream* out) {
    *out << c.name;
}

class CentringTest : public ::testing::TestWithParam<CentreCase> {};

// Both centring rules truncate, and both keep the window's top-left inside the desktop. They differ by
// a pixel when the two widths are of different parity: one halves the difference of the widths, the
// other halves each width on its own.
TEST_P(CentringTest, windowsAreCentredByTheirRule) {
    const CentreCase& c = GetParam();
    EXPECT_EQ(placement::centredOver(c.area, c.outer, c.area), c.overArea);
    EXPECT_EQ(placement::centredOnDesktop(c.area, c.outer), c.onDesktop);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, CentringTest,
    ::testing::Values(
        CentreCase{"gateOnFullHd", QRect(0, 0, 1920, 1080), QSize(478, 360), {721, 360}, {721, 360}},
        CentreCase{"oddDifference", QRect(0, 0, 1280, 1024), QSize(473, 335), {403, 344}, {404, 345}},
        CentreCase{"offsetDesktop", QRect(100, 50, 800, 600), QSize(200, 100), {400, 300}, {400, 300}},
        CentreCase{"widerThanTheArea", QRect(0, 0, 1000, 700), QSize(1200, 700), {0, 0}, {0, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class GameWindowTest : public HostWindowsTest {};

// Shown, the window takes the size the rule gives for the work area (the offscreen test screen is
// narrower than the height rule's window: its width then, and the stage's height at that width), stands
// centred on the work area and wholly inside it, and its surface fills it less 3 pixels on each side.
TEST_F(GameWindowTest, showingSizesTheWindowByTheRuleAndCentresIt) {
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize atCreation = gameWindow->size();
    EXPECT_EQ(atCreation, QSize(714, 560));
    EXPECT_EQ(gameWindow->surface()->geometry(), QRect(3, 3, 708, 554));

    gameWindow->show();
    const QRect frame = gameWindow->frameGeometry();
    const QRect client = gameWindow->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    EXPECT_EQ(frame.size(), placement::gameOuterSize(workArea.size(), margins));
    EXPECT_EQ(frame.topLeft(), placement::centredOver(workArea, frame.size(), workArea));
    EXPECT_TRUE(workArea.contains(frame));
    EXPECT_EQ(gameWindow->surface()->geometry(), gameWindow->rect().adjusted(3, 3, -3, -3));
    // The user cannot resize it.
    EXPECT_EQ(gameWindow->minimumSize(), gameWindow->maximumSize());
    gameWindow->hide();
}

// The frame drawn while the briefing is read has the size the surface gets when the window opens, so
// the window's first paint draws nothing afresh.
TEST_F(GameWindowTest, theFramePreparedAheadIsTheOneTheOpenedWindowShows) {
    gateWindow->show();  // the game window will be framed like the gate
    const QMargins frame = gateWindow->windowFrame();
    const QSize expected = gameWindow->expectedSurfaceSize(frame);
    gameWindow->prepareFirstFrame(frame);
    EXPECT_FALSE(gameWindow->surface()->frameOutdated());
    const QImage prepared = gameWindow->surface()->frame(expected, gameWindow->devicePixelRatioF());

    gameWindow->show();
    EXPECT_EQ(gameWindow->surface()->size(), expected);
    EXPECT_FALSE(gameWindow->surface()->frameOutdated());
    // The same picture, not one drawn again at another size.
    EXPECT_EQ(gameWindow->surface()->frame(expected, gameWindow->devicePixelRatioF()).cacheKey(),
              prepared.cacheKey());
    gameWindow->hide();
}

// The code is the prefix and four alphabet characters: 8 readable characters.
TEST_F(GameWindowTest, bonusCodeIsEightDigitsAndCapitals) {
    const QString code = bonusCode();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Z]{8}$")).match(code).hasMatch())
        << code.toStdString();
    EXPECT_TRUE(code.startsWith(CodePrefix));
    for (std::size_t i = 0; i < CodePositions.size(); ++i)
        EXPECT_EQ(code[CodePrefix.size() + qsizetype(i)], CodeAlphabet[CodePositions[i]]);
}

// A screen number the watch reads at one tick; kThrows stands for a failed read.
constexpr int kThrows = -1;

struct WatchCase {
    const char* name;
    std::vector<int> readings;
    int opensAtTick;  // 1-based; 0: never
};
void PrintTo(const WatchCase& c, std::ostream* out) {
    *out << c.name;
}

class WatchTest : public HostWindowsTest, public ::testing::WithParamInterface<WatchCase> {};

// The watch opens the completion window on the first tick that reads 15, at most once, and then stays
// off; a screen 15 that was left before the tick opens nothing; a failed read is reported and the
// watch goes on.
TEST_P(WatchTest, completionOpensOnTheFirstTickThatReadsTheFinalScreen) {
    const WatchCase& c = GetParam();
    std::size_t reads = 0;
    int openedAtTick = 0;
    int opens = 0;
    gameWindow->setScreenSource([&] {
        const int reading = c.readings[std::min(reads, c.readings.size() - 1)];
        ++reads;
        if (reading == kThrows) throw std::runtime_error("screen number unavailable");
        return reading;
    });
    OnShown completion(completionWindow, [&] {
        ++opens;
        openedAtTick = static_cast<int>(reads);
        completionWindow->close();
    });

    gameWindow->screenWatch()->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return c.opensAtTick > 0 ? opens > 0 : reads >= c.readings.size() + 3; }, 5000));
    QTest::qWait(50);  // any tick that should not come would come now

    EXPECT_EQ(opens, c.opensAtTick > 0 ? 1 : 0);
    EXPECT_EQ(openedAtTick, c.opensAtTick);
    EXPECT_EQ(gameWindow->screenWatch()->isActive(), c.opensAtTick == 0);
    if (c.opensAtTick > 0) {
        EXPECT_EQ(reads, std::size_t(c.opensAtTick)) << "the watch read on after switching off";
    }
    const auto failedReads =
        std::count(c.readings.begin(), c.readings.begin() + std::min(reads, c.readings.size()), kThrows);
    ASSERT_GE(errors.size(), std::size_t(failedReads));
    for (const QString& message : errors) EXPECT_EQ(message, QStringLiteral("screen number unavailable"));
}

INSTANTIATE_TEST_SUITE_P(Readings, WatchTest,
                         ::testing::Values(WatchCase{"finalScreenAtTheFirstTick", {15}, 1},
                                           WatchCase{"finalScreenReachedLater", {0, 1, 14, 15}, 4},
                                           WatchCase{"finalScreenLeftBeforeTheTick", {14, 3, 3}, 0},
                                           WatchCase{"laterVisitToTheFinalScreen", {14, 3, 15}, 3},
                                           WatchCase{"staysOnTheFinalScreen", {15, 15, 15, 15}, 1},
                                           WatchCase{"failedReadThenFinalScreen", {kThrows, 2, 15}, 3},
                                           WatchCase{"neverThere", {0, 1, 2}, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// While the error box of a failed read is open its loop keeps delivering ticks; they must not pile up
// one box per second behind it.
TEST_F(GameWindowTest, failedReadsDoNotStackErrorBoxes) {
    int depth = 0;
    int deepest = 0;
    int boxes = 0;
    setErrorSink([&](const QString&) {
        ++boxes;
        deepest = std::max(deepest, ++depth);
        QTest::qWait(20);  // a box's own event loop, as a user takes time to press OK
        --depth;
    });
    gameWindow->setScreenSource([]() -> int { throw std::runtime_error("no screen"); });
    gameWindow->screenWatch()->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes >= 3; }, 5000));
    EXPECT_EQ(deepest, 1);
    EXPECT_TRUE(gameWindow->screenWatch()->isActive());
}

// The watch ticks from creation, once a second, before the window is ever shown.
TEST_F(GameWindowTest, watchRunsFromCreation) {
    EXPECT_TRUE(gameWindow->screenWatch()->isActive());
    EXPECT_EQ(gameWindow->screenWatch()->interval(), 1000);
    EXPECT_FALSE(gameWindow->isVisible());
}

}  // namespace
}  // namespace valdorn::testing
