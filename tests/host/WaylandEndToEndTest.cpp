// The real program on a Wayland compositor (weston, on its X11 back end inside Xvfb, which gives it a
// seat), as native Wayland clients run: where the compositor has a panel and tells the program neither
// the usable area nor where its windows stand. The password, the briefing, the title, the shop, level
// 1: the whole stage must be on the output, the HUD's bottom bar included. The windows are found on
// the output's pixels, since there are no X windows to measure.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "support/RealDisplay.h"

namespace valdorn::testing {
namespace {

const QSize kOutput(1280, 1024);
const QSizeF kStage(700, 550);
const QPointF kTitlePlay(612, 470);                                     // the title's play button
const QPointF kTitlePlayDisc[] = {{612, 438}, {577, 470}, {648, 470}};  // the disc, clear of its label
const QPointF kShopLevel1(150, 125);                                    // the shop's level 1 button
const QRectF kHelpLabel(QPointF(556.9, 527.1), QPointF(614.2, 542.5));  // the HUD's link button label

bool isWhite(QRgb pixel) {
    return qRed(pixel) >= 250 && qGreen(pixel) >= 250 && qBlue(pixel) >= 250;
}

// Where the stage stands on the output: its sides from the white bands the surface draws beside a stage
// narrower than the surface (across the middle of the output), its top where `shows` recognises the
// screen on it. Nullopt while that is not found.
std::optional<QRectF> locateStage(const QImage& output,
                                  const std::function<bool(const QImage&, const QRectF&)>& shows) {
    // The widest white run in each half of the middle row: the bands, not a white border or a white
    // pixel of the picture.
    const int y = output.height() / 2;
    const auto widestWhiteRun = [&](int from, int to) {
        int bestStart = -1, bestLength = 0;
        for (int x = from; x < to;) {
            if (!isWhite(output.pixel(x, y))) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < to && isWhite(output.pixel(x, y))) ++x;
            if (x - start > bestLength) bestStart = start, bestLength = x - start;
        }
        return std::pair(bestStart, bestLength);
    };
    const auto [leftBand, leftLength] = widestWhiteRun(0, output.width() / 2);
    const auto [rightBand, rightLength] = widestWhiteRun(output.width() / 2, output.width());
    if (leftLength < 2 || rightLength < 2) return std::nullopt;
    const int left = leftBand + leftLength;
    const int right = rightBand - 1;
    const double width = right + 1 - left;
    if (width < kStage.width() / 2) return std::nullopt;
    const double height = width * kStage.height() / kStage.width();
    for (int top = 0; top + height <= output.height(); ++top) {
        const QRectF stage(left, top, width, height);
        if (shows(output, stage)) return stage;
    }
    return std::nullopt;
}

QPoint onScreen(const QRectF& stage, QPointF point) {
    const double scale = stage.width() / kStage.width();
    return (stage.topLeft() + point * scale).toPoint();
}

bool titleShown(const QImage& output, const QRectF& stage) {
    for (const QPointF& spot : kTitlePlayDisc) {
        const QPoint at = onScreen(stage, spot);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = output.pixelColor(at + QPoint(dx, dy));
                if (c.red() < 200 || c.green() < 70 || c.green() > 150 || c.blue() > 60) return false;
            }
    }
    return true;
}

// The HUD's bottom bar: its link button's green "HELP" label.
bool huntStripShown(const QImage& output, const QRectF& stage) {
    const QRect label(onScreen(stage, kHelpLabel.topLeft()), onScreen(stage, kHelpLabel.bottomRight()));
    if (!output.rect().contains(label)) return false;
    int green = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor c = output.pixelColor(x, y);
            green += c.green() > 150 && c.green() > c.red() + 60 && c.green() > c.blue() + 60;
        }
    return green > label.width() * label.height() / 10;
}

// Pixels of one colour family on the output, to tell which window is in front.
int countPixels(const QImage& output, const std::function<bool(const QColor&)>& match) {
    int count = 0;
    for (int y = 0; y < output.height(); y += 2)
        for (int x = 0; x < output.width(); x += 2) count += match(output.pixelColor(x, y));
    return count;
}

class WaylandEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.startForTest(kOutput);
        if (!server_.ok()) return;
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            << "weston is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                  QStringLiteral("/platforms/libqwayland-generic.so")))
            << "Qt's Wayland platform is not installed (qt6-wayland; scripts/install-deps.sh installs it)";
        xdo_ = std::make_unique<XdoTool>(server_.display());
        x_ = std::make_unique<XConnection>(server_.display());
        ASSERT_TRUE(x_->ok());
        ASSERT_TRUE(weston_.start(server_.display(), kOutput)) << "weston did not start";
        ASSERT_TRUE(data_.isValid());
    }

    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    // Waits until the output shows what `shown` looks for; false after `timeoutMs`.
    bool waitFor(const std::function<bool(const QImage&)>& shown, int timeoutMs = 20000) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (shown(x_->grab(QRect(QPoint(0, 0), kOutput)))) return true;
            x_->wait(200);
        }
        return false;
    }

    Xvfb server_;
    Weston weston_;
    std::unique_ptr<XdoTool> xdo_;
    std::unique_ptr<XConnection> x_;
    QTemporaryDir data_;
    QProcess program_;
};

// The game window fills what the compositor gives it (maximised, below the panel): the whole stage,
// scaled uniformly with bands beside it, is on the output in level 1, the bottom bar included.
TEST_F(WaylandEndToEndTest, theWholeStageIsOnTheOutputInLevelOne) {
    QProcessEnvironment environment = weston_.clientEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
    const QString softwareGl =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/dri/swrast_dri.so");
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")) && QFile::exists(softwareGl)) {
        // Under the sanitizers only: Mesa's GL driver, which Qt's Wayland plugin starts (the program
        // draws without GL), is unloaded before the leak check while a block it holds is still
        // allocated, which is then reported as a leak of no known library. Loaded with the program, it
        // stays to the end and its block is found held (the link order is then not the sanitizer's).
        environment.insert(QStringLiteral("LD_PRELOAD"), softwareGl);
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":verify_asan_link_order=0"));
    }
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start(QStringLiteral(VALDORN5_EXE_PATH), QStringList());
    ASSERT_TRUE(program_.waitForStarted(10000));

    // The gate's lime prompt; the compositor gives the new window the keyboard.
    const auto lime = [](const QColor& c) { return c.green() > 230 && c.red() < 40 && c.blue() < 40; };
    ASSERT_TRUE(waitFor([&](const QImage& output) { return countPixels(output, lime) > 100; }))
        << "the gate did not appear";
    x_->wait(500);
    xdo_->run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
               QStringLiteral("k7w31motr4px8hf")});
    xdo_->key(QStringLiteral("Return"));
    // The briefing's green text box, then Enter closes it.
    const auto briefingGreen = [](const QColor& c) {
        return c.green() >= 120 && c.green() <= 136 && c.red() < 10 && c.blue() < 10;
    };
    ASSERT_TRUE(waitFor([&](const QImage& output) { return countPixels(output, briefingGreen) > 10000; }))
        << "the briefing did not appear after the right password";
    x_->wait(500);
    xdo_->key(QStringLiteral("Return"));

    std::optional<QRectF> stage;
    ASSERT_TRUE(
        waitFor([&](const QImage& output) { return bool(stage = locateStage(output, titleShown)); }, 30000))
        << "the game window's title screen was not found on the output";

    // Weston's X11 backend moves its pointer by the X pointer's motions, from where it last saw the X
    // pointer enter its window; when it missed that, the two stand apart and every click lands off
    // target. Both stop at the output's edges, so pressing them into the same corner makes them agree.
    xdo_->run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    x_->wait(200);
    // The title, then the shop, then level 1; a click that comes too early for its screen is made again.
    const auto inLevel1 = [&](const QImage& output) { return huntStripShown(output, *stage); };
    const QDeadlineTimer started(60000);
    while (!waitFor(inLevel1, 2000) && !started.hasExpired()) {
        if (titleShown(x_->grab(QRect(QPoint(0, 0), kOutput)), *stage)) {
            xdo_->moveAndClick(onScreen(*stage, kTitlePlay));
            x_->wait(1000);
        }
        xdo_->moveAndClick(onScreen(*stage, kShopLevel1));
    }
    const QImage output = x_->grab(QRect(QPoint(0, 0), kOutput));
    ASSERT_TRUE(huntStripShown(output, *stage))
        << "level 1 did not start, or its bottom bar is off the output";
    // Found again on level 1's own pixels: the same place, wholly on the output.
    const auto again = locateStage(output, huntStripShown);
    ASSERT_TRUE(again);
    EXPECT_LE(std::abs(again->top() - stage->top()), 1);
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(kOutput)).contains(*again));
    // Larger than the window the X11 rule would give on a work area the output's height less a panel:
    // the compositor's usable area, not a fixed size.
    EXPECT_GT(again->height(), kOutput.height() * 0.85);
    std::printf("[ measured ] weston, native Wayland: stage at %.0f,%.0f %.0fx%.0f on a %dx%d output\n",
                again->x(), again->y(), again->width(), again->height(), kOutput.width(), kOutput.height());

    program_.terminate();
    ASSERT_TRUE(program_.waitForFinished(20000));
    EXPECT_EQ(program_.exitCode(), 0);
}

}  // namespace
}  // namespace valdorn::testing
