// The run's window sequence: briefing, then game window, then (on the final screen) the completion
// window; who owns which window; and that the gate's closing is the end of it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "facts/StageFacts.h"
#include "host/windows/ShadowLabel.h"
#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

enum class CloseBy { Button, EnterOnButton, EnterInTextBox, CloseBox };

struct BriefingCase {
    const char* name;
    CloseBy closeBy;
};
void PrintTo(const BriefingCase& c, std::ostream* out) {
    *out << c.name;
}

class ModalChainTest : public HostWindowsTest, public ::testing::WithParamInterface<BriefingCase> {};

// However the briefing is closed, the game window opens after it (never before or beside it), owned
// by the gate; closing the game window closes the gate, which ends the run.
TEST_P(ModalChainTest, briefingThenGameWindowThenTheEnd) {
    std::vector<QString> shown;
    OnShown briefing(briefingWindow, [&] {
        shown.push_back(briefingWindow->objectName());
        EXPECT_TRUE(briefingWindow->isModal());
        EXPECT_EQ(briefingWindow->parentWidget(), gateWindow);
        EXPECT_TRUE(gateWindow->isVisible());
        EXPECT_FALSE(gameWindow->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), briefingWindow);
        switch (GetParam().closeBy) {
            case CloseBy::Button:
                briefingWindow->closeButton()->click();
                break;
            case CloseBy::EnterOnButton:
                QTest::keyClick(briefingWindow->closeButton(), Qt::Key_Return);
                break;
            case CloseBy::EnterInTextBox:
                QTest::keyClick(briefingWindow->textBox(), Qt::Key_Return);
                EXPECT_EQ(briefingWindow->textBox()->document()->blockCount(), 18);
                break;
            case CloseBy::CloseBox:
                briefingWindow->close();
                break;
        }
    });
    OnShown game(gameWindow, [&] {
        shown.push_back(gameWindow->objectName());
        EXPECT_FALSE(briefingWindow->isVisible());
        // Closed, the briefing holds no native window (nor the backing store that goes with one).
        EXPECT_EQ(briefingWindow->windowHandle(), nullptr);
        EXPECT_TRUE(gateWindow->isVisible());
        EXPECT_EQ(gameWindow->parentWidget(), gateWindow);
        EXPECT_EQ(QApplication::activeModalWidget(), gameWindow);
        gameWindow->close();
    });
    QSignalSpy gateFinished(gateWindow, &QDialog::finished);

    gateWindow->show();
    gateWindow->passwordEdit()->setText(QStringLiteral("k7w31motr4px8hf"));
    QTest::keyClick(gateWindow->passwordEdit(), Qt::Key_Return);  // returns once the chain has ended

    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Form_Text"), QStringLiteral("Form_Main")}));
    EXPECT_EQ(gateFinished.count(), 1);
    EXPECT_FALSE(gateWindow->isVisible());
    EXPECT_FALSE(gameWindow->isVisible());
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(WaysToCloseTheBriefing, ModalChainTest,
                         ::testing::Values(BriefingCase{"button", CloseBy::Button},
                                           BriefingCase{"enterOnButton", CloseBy::EnterOnButton},
                                           BriefingCase{"enterInTextBox", CloseBy::EnterInTextBox},
                                           BriefingCase{"closeBox", CloseBy::CloseBox}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A window closed lets go of its native window, and opens again as it did the first time.
TEST_F(HostWindowsTest, aClosedWindowOpensAgainWithANativeWindowOfItsOwn) {
    OnShown briefing(briefingWindow, [&] {
        EXPECT_NE(briefingWindow->windowHandle(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), briefingWindow);
        briefingWindow->closeButton()->click();
    });
    gateWindow->show();
    for (int time = 1; time <= 2; ++time) {
        HostDialog::execOwnedBy(*briefingWindow, *gateWindow);
        EXPECT_EQ(briefing.shows(), time);
        EXPECT_FALSE(briefingWindow->isVisible());
        EXPECT_EQ(briefingWindow->windowHandle(), nullptr) << time;
        EXPECT_EQ(briefingWindow->parentWidget(), gateWindow);
    }
    EXPECT_TRUE(errors.empty());
}

class CompletionChainTest : public HostWindowsTest {};

// On the final screen the completion window opens in front of the game window, centred over the gate,
// showing the same code in its label and caption; closing it leaves the game window usable and the
// run going; closing the game window then ends it.
TEST_F(CompletionChainTest, completionWindowReturnsToTheGameWindow) {
    std::vector<QString> shown;
    bool gameWindowUsableAgain = false;
    OnShown briefing(briefingWindow, [&] {
        shown.push_back(briefingWindow->objectName());
        briefingWindow->closeButton()->click();
    });
    OnShown game(gameWindow, [&] {
        shown.push_back(gameWindow->objectName());
        gameWindow->setScreenSource([] { return kFinalScreen; });
        gameWindow->screenWatch()->setInterval(1);
    });
    OnShown completion(completionWindow, [&] {
        shown.push_back(completionWindow->objectName());
        EXPECT_EQ(completionWindow->parentWidget(), gameWindow);
        EXPECT_TRUE(gameWindow->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), completionWindow);
        EXPECT_FALSE(gameWindow->screenWatch()->isActive());

        const QString code = completionWindow->codeLabel()->text();
        EXPECT_EQ(code.size(), 8);
        EXPECT_EQ(completionWindow->windowTitle(), QStringLiteral("Вальдорн-5 ") + code);
        EXPECT_EQ(completionWindow->codeLabel()->width(), completionWindow->codeLabel()->sizeHint().width());
        EXPECT_EQ(completionWindow->codeLabel()->pos(), QPoint(114, 83));

        const QRect gate = gateWindow->frameGeometry();
        const QRect self = completionWindow->frameGeometry();
        EXPECT_EQ(self.left(), gate.left() + (gate.width() - self.width()) / 2);
        EXPECT_EQ(self.top(), gate.top() + (gate.height() - self.height()) / 2);

        QTest::keyClick(completionWindow->closeButton(), Qt::Key_Return);
        EXPECT_FALSE(completionWindow->isVisible());
        // Back in the game window's loop: it is the modal window again and the run goes on.
        QTimer::singleShot(20, [&] {
            gameWindowUsableAgain = gameWindow->isVisible() && gateWindow->isVisible() &&
                                    QApplication::activeModalWidget() == gameWindow;
            gameWindow->close();
        });
    });
    QSignalSpy gateFinished(gateWindow, &QDialog::finished);

    gateWindow->show();
    gateWindow->passwordEdit()->setText(QStringLiteral("K7W31MOTR4PX8HF"));
    gateWindow->okButton()->click();

    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Form_Text"), QStringLiteral("Form_Main"),
                                           QStringLiteral("Form_Text2")}));
    EXPECT_TRUE(gameWindowUsableAgain);
    EXPECT_EQ(completion.shows(), 1);
    EXPECT_EQ(gateFinished.count(), 1);
}

class GateClosingTest : public HostWindowsTest {};

// Closing the gate before any password ends the run with no other window ever shown.
TEST_F(GateClosingTest, closingTheGateFirstShowsNothingElse) {
    OnShown briefing(briefingWindow, [this] { briefingWindow->close(); });
    QSignalSpy gateFinished(gateWindow, &QDialog::finished);
    gateWindow->show();
    gateWindow->closeButton()->click();
    EXPECT_EQ(gateFinished.count(), 1);
    EXPECT_FALSE(gateWindow->isVisible());
    EXPECT_EQ(briefing.shows(), 0);
    EXPECT_FALSE(gameWindow->isVisible());
}

}  // namespace
}  // namespace valdorn::testing
