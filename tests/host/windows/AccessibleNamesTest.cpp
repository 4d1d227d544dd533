// What a screen reader finds in the four windows: every control has a name, the controls whose own
// text does not say what they are for have a description, the labels drawn by hand read as static
// text, and the code label reads the bonus code once the completion step has filled it in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>

#include "facts/StageFacts.h"
#include "host/windows/BonusCode.h"
#include "host/windows/ShadowLabel.h"
#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

using ::testing::IsEmpty;

QString accessibleText(QWidget* control, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(kind) : QString();
}

// The controls a window was built from: its named widgets, without Qt's own inner parts.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_")) controls << child;
    return controls;
}

using AccessibleNamesTest = HostWindowsTest;

TEST_F(AccessibleNamesTest, everyControlOfTheFourWindowsHasAName) {
    QStringList unnamed, seen;
    for (QWidget* window : fourWindows())
        for (QWidget* control : controlsOf(window)) {
            const QString path = window->objectName() + u'/' + control->objectName();
            seen << path;
            if (accessibleText(control, QAccessible::Name).trimmed().isEmpty()) unnamed << path;
        }
    EXPECT_THAT(unnamed, IsEmpty()) << unnamed.join(u", ").toStdString();
    // The walk really reached the controls (an empty walk would pass the check above).
    for (const char* path : {"Form_Pass/Ed_Pass", "Form_Pass/BitBtn2", "Form_Text/RichEdit1",
                             "Form_Main/Flash", "Form_Text2/Label4", "Form_Text2/Image1"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(path))) << path;
}

struct Reading {
    const char* window;
    const char* control;
    QAccessible::Role role;
    const char* name;
    bool described;
};
void PrintTo(const Reading& r, std::ostream* out) {
    *out << r.window << '/' << r.control;
}

class AccessibleReadingTest : public HostWindowsTest, public ::testing::WithParamInterface<Reading> {};

// What the reader announces for a control: its kind, its name (the visible caption where there is one,
// mnemonic marks dropped), and a description where the caption alone leaves its purpose open.
TEST_P(AccessibleReadingTest, readsTheControlsKindNameAndPurpose) {
    const Reading& r = GetParam();
    QWidget* window = nullptr;
    for (QWidget* candidate : fourWindows())
        if (candidate->objectName() == QLatin1String(r.window)) window = candidate;
    ASSERT_NE(window, nullptr);
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(r.control));
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), r.role);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(r.name));
    EXPECT_EQ(!face->text(QAccessible::Description).isEmpty(), r.described)
        << face->text(QAccessible::Description).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    FourWindows, AccessibleReadingTest,
    ::testing::Values(
        Reading{"Form_Pass", "JvLabel1", QAccessible::StaticText, "Пароль для допуска в игру:", false},
        Reading{"Form_Pass", "Ed_Pass", QAccessible::EditableText, "Пароль для допуска в игру", true},
        Reading{"Form_Pass", "BitBtn1", QAccessible::Button, "OK", true},
        Reading{"Form_Pass", "BitBtn2", QAccessible::Button, "Close", true},
        Reading{"Form_Text", "RichEdit1", QAccessible::EditableText, "Текст брифинга", true},
        Reading{"Form_Text", "JvLabel1", QAccessible::StaticText, "6 кодов", true},
        Reading{"Form_Text", "BitBtn1", QAccessible::Button, "Перейти к игре", true},
        Reading{"Form_Main", "Flash", QAccessible::Pane, "Игра", true},
        Reading{"Form_Text2", "Label1", QAccessible::StaticText, "Вот, собственно, и все...", false},
        Reading{"Form_Text2", "Label4", QAccessible::StaticText, "ZQ99CODE6", true},
        Reading{"Form_Text2", "BitBtn1", QAccessible::Button, "Вернуться к игре", true}),
    [](const auto& p) { return std::string(p.param.window) + '_' + p.param.control; });

// Once the completion step has filled it in, the code label reads the code, as the caption shows it
// (its stored placeholder is never read out).
TEST_F(AccessibleNamesTest, codeLabelReadsTheBonusCodeOnceShown) {
    QString readAtShow;
    OnShown completion(completionWindow, [&] {
        readAtShow = accessibleText(completionWindow->codeLabel(), QAccessible::Name);
        completionWindow->close();
    });
    gameWindow->setScreenSource([] { return kFinalScreen; });
    gameWindow->watchScreen();

    ASSERT_EQ(completion.shows(), 1);
    EXPECT_EQ(readAtShow, bonusCode());
    EXPECT_EQ(completionWindow->windowTitle(), QStringLiteral("Вальдорн-5 ") + readAtShow);
}

}  // namespace
}  // namespace valdorn::testing
