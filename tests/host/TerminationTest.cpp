// Ctrl+C, `kill` and the end of the session: each termination signal reaches the event loop, and
// ending the run from there closes every window at whatever stage the run is, so the program ends the
// ordinary way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>

#include "facts/StageFacts.h"
#include "host/TerminationSignals.h"
#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

void (*currentHandler(int signalNumber))(int) {
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

// Each signal arrives once on the event loop with its number; after it, and after the watcher is
// gone, the default handling is back, so a second signal would end a program that did not end.
TEST(TerminationSignals, eachSignalArrivesOnTheEventLoopOnce) {
    for (const int number : TerminationSignals::kSignals) {
        TerminationSignals signals;
        QSignalSpy spy(&signals, &TerminationSignals::received);
        EXPECT_NE(currentHandler(number), SIG_DFL) << number;
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(spy.wait(5000)) << "signal " << number << " never reached the event loop";
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), number);
        EXPECT_EQ(currentHandler(number), SIG_DFL) << number;
    }
    for (const int number : TerminationSignals::kSignals) EXPECT_EQ(currentHandler(number), SIG_DFL);
}

enum class Stage { Gate, Briefing, GameWindow, Completion, ErrorBoxOverTheGame };

struct EndCase {
    const char* name;
    Stage stage;
};
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndingTheRunTest : public HostWindowsTest, public ::testing::WithParamInterface<EndCase> {
  protected:
    void SetUp() override {
        HostWindowsTest::SetUp();
        QObject::connect(&signals_, &TerminationSignals::received, [this] { endRun(); });
    }
    TerminationSignals signals_;
};

// SIGTERM at any stage: every window closes (the gate last, which ends the run), the modal chain
// unwinds, and no window opens afterwards.
TEST_P(EndingTheRunTest, sigtermClosesEveryWindow) {
    const Stage stage = GetParam().stage;
    auto terminate = [] { ::raise(SIGTERM); };
    OnShown briefing(briefingWindow, [&] {
        if (stage == Stage::Briefing)
            terminate();
        else
            briefingWindow->close();
    });
    OnShown game(gameWindow, [&] {
        if (stage == Stage::GameWindow) terminate();
        if (stage == Stage::Completion) {
            gameWindow->setScreenSource([] { return kFinalScreen; });
            gameWindow->screenWatch()->setInterval(1);
        }
        if (stage == Stage::ErrorBoxOverTheGame) {
            QTimer::singleShot(0, gameWindow, [this] {
                QMessageBox box(QMessageBox::Critical, kApplicationTitle, "Broken.", QMessageBox::Ok,
                                gameWindow);
                QTimer::singleShot(50, [] { ::raise(SIGTERM); });
                box.exec();
            });
        }
    });
    OnShown completion(completionWindow, terminate);
    QSignalSpy gateFinished(gateWindow, &QDialog::finished);

    gateWindow->show();
    if (stage == Stage::Gate) {
        terminate();
        ASSERT_TRUE(gateFinished.wait(5000));
    } else {
        gateWindow->passwordEdit()->setText(kAccessPassword);
        gateWindow->okButton()->click();  // returns once the chain has unwound
    }

    EXPECT_EQ(gateFinished.count(), 1);
    EXPECT_EQ(game.shows(), stage == Stage::Gate || stage == Stage::Briefing ? 0 : 1);
    EXPECT_EQ(completion.shows(), stage == Stage::Completion ? 1 : 0);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, EndingTheRunTest,
                         ::testing::Values(EndCase{"gate", Stage::Gate}, EndCase{"briefing", Stage::Briefing},
                                           EndCase{"gameWindow", Stage::GameWindow},
                                           EndCase{"completion", Stage::Completion},
                                           EndCase{"errorBoxOverTheGame", Stage::ErrorBoxOverTheGame}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace valdorn::testing
