// The windows as a screen reader works them: the application goes by the program's name, a refused
// password is told (not only beeped), and the gate's buttons, pressed through their accessible action
// while a modal window stands in front, report themselves disabled and do nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

QAccessibleInterface* faceOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Presses `button` as a reader does and waits longer than Qt's animated click takes.
void pressThroughReader(QPushButton* button) {
    QAccessibleInterface* face = faceOf(button);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300);
}

using GateAccessibilityTest = HostWindowsTest;

TEST_F(GateAccessibilityTest, theApplicationGoesByTheProgramsName) {
    QAccessibleInterface* application = faceOf(qApp);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->role(), QAccessible::Application);
    EXPECT_EQ(application->text(QAccessible::Name), QStringLiteral("Вальдорн 5"));
}

TEST_F(GateAccessibilityTest, aRefusedPasswordIsToldInTheFieldsDescriptionEveryTime) {
    gateWindow->show();
    const std::string before =
        faceOf(gateWindow->passwordEdit())->text(QAccessible::Description).toStdString();
    EXPECT_THAT(before, Not(HasSubstr("Неверный пароль")));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        gateWindow->passwordEdit()->setText(QStringLiteral("K7W31MOTR4PX8H"));
        pressThroughReader(gateWindow->okButton());
        EXPECT_EQ(beeps, attempt);
        EXPECT_TRUE(gateWindow->passwordEdit()->text().isEmpty());
        EXPECT_THAT(faceOf(gateWindow->passwordEdit())->text(QAccessible::Description).toStdString(),
                    HasSubstr("Неверный пароль. Введите пароль"));
    }
    gateWindow->close();
}

// Through the briefing and the game window, the gate's OK and Close are pressed the way a reader
// would: nothing opens twice, nothing closes, and both read as disabled meanwhile.
TEST_F(GateAccessibilityTest, gateButtonsBehindAModalWindowReadDisabledAndDoNothing) {
    const auto pressEverythingOnTheGate = [&] {
        for (QPushButton* button : {gateWindow->okButton(), gateWindow->closeButton()}) {
            EXPECT_TRUE(faceOf(button)->state().disabled) << button->objectName().toStdString();
            pressThroughReader(button);
        }
        EXPECT_TRUE(gateWindow->isVisible());
    };
    OnShown briefing(briefingWindow, [&] {
        pressEverythingOnTheGate();
        EXPECT_TRUE(briefingWindow->isVisible());
        EXPECT_FALSE(faceOf(briefingWindow->closeButton())->state().disabled);
        pressThroughReader(briefingWindow->closeButton());
    });
    OnShown game(gameWindow, [&] {
        pressEverythingOnTheGate();
        EXPECT_TRUE(gameWindow->isVisible());
        gameWindow->close();
    });

    gateWindow->show();
    EXPECT_FALSE(faceOf(gateWindow->okButton())->state().disabled);
    gateWindow->passwordEdit()->setText(QStringLiteral("K7W31MOTR4PX8HF"));
    pressThroughReader(gateWindow->okButton());
    QTest::qWait(300);

    EXPECT_EQ(briefing.shows(), 1);
    EXPECT_EQ(game.shows(), 1);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(gateWindow->isVisible());
}

}  // namespace
}  // namespace valdorn::testing
