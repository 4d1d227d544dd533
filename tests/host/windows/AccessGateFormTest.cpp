// The access gate: which typed texts open the chain, how a refusal looks, and which keys do what.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPicture>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "host/windows/PasswordEdit.h"
#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

struct PasswordCase {
    const char* name;
    QString typed;
    bool accepted;
};
void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.name;
}

class PasswordTest : public ::testing::TestWithParam<PasswordCase> {};

// Letters match in any case (the typed text is upper-cased by the locale), everything else exactly.
TEST_P(PasswordTest, typedTextIsAcceptedOnlyWhenItsUpperCaseIsThePassword) {
    EXPECT_EQ(passwordAccepted(GetParam().typed), GetParam().accepted) << GetParam().typed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordTest,
    ::testing::Values(PasswordCase{"exact", QStringLiteral("K7W31MOTR4PX8HF"), true},
                      PasswordCase{"lowerCase", QStringLiteral("k7w31motr4px8hf"), true},
                      PasswordCase{"mixedCase", QStringLiteral("k7W31mOtR4pX8hF"), true},
                      PasswordCase{"leadingSpace", QStringLiteral(" K7W31MOTR4PX8HF"), false},
                      PasswordCase{"trailingSpace", QStringLiteral("K7W31MOTR4PX8HF "), false},
                      PasswordCase{"trailingTab", QStringLiteral("K7W31MOTR4PX8HF\t"), false},
                      PasswordCase{"empty", QString(), false},
                      PasswordCase{"oneCharacterShort", QStringLiteral("K7W31MOTR4PX8H"), false},
                      PasswordCase{"oneCharacterMore", QStringLiteral("K7W31MOTR4PX8HFF"), false},
                      PasswordCase{"oneDigitWrong", QStringLiteral("K7W31MOTR5PX8HF"), false},
                      // К М О Т Р Х Н in Cyrillic look like their Latin namesakes but are other letters.
                      PasswordCase{"cyrillicLookAlikeCapitals", QStringLiteral("К7W31МОТR4РХ8НF"), false},
                      PasswordCase{"cyrillicLookAlikeSmall", QStringLiteral("к7w31мотr4рх8нf"), false},
                      PasswordCase{"zeroForLetterO", QStringLiteral("K7W31M0TR4PX8HF"), false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class AccessGateTest : public HostWindowsTest {};

// A refusal beeps, empties the field and puts the focus back there, the same way every time, and
// never opens the briefing.
TEST_F(AccessGateTest, everyWrongAttemptBeepsEmptiesTheFieldAndKeepsTheFocusThere) {
    gateWindow->show();
    const QStringList attempts{QStringLiteral("hello"), QString(), QStringLiteral(" k7w31motr4px8hf"),
                               QStringLiteral("К7W31МОТR4РХ8НF"), QStringLiteral("hello")};
    int attempt = 0;
    for (const QString& typed : attempts) {
        ++attempt;
        gateWindow->closeButton()->setFocus();
        gateWindow->passwordEdit()->setText(typed);
        gateWindow->okButton()->click();
        EXPECT_EQ(beeps, attempt);
        EXPECT_TRUE(gateWindow->passwordEdit()->text().isEmpty());
        EXPECT_EQ(gateWindow->focusWidget(), gateWindow->passwordEdit());
    }
    EXPECT_TRUE(gateWindow->isVisible());
    EXPECT_FALSE(briefingWindow->isVisible());
    EXPECT_FALSE(gameWindow->isVisible());
}

// Enter in the field presses OK: typed keys and Enter give the same refusal as a click.
TEST_F(AccessGateTest, enterInTheFieldPressesOk) {
    gateWindow->show();
    QTest::keyClicks(gateWindow->passwordEdit(), QStringLiteral("wrong"));
    EXPECT_EQ(gateWindow->passwordEdit()->text(), QStringLiteral("wrong"));
    QTest::keyClick(gateWindow->passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(gateWindow->passwordEdit()->text().isEmpty());
}

// Enter on the focused Close button closes the gate (and so ends the program) instead of pressing OK.
TEST_F(AccessGateTest, enterWhileCloseHasTheFocusClosesTheGate) {
    QSignalSpy finished(gateWindow, &QDialog::finished);
    gateWindow->show();
    gateWindow->passwordEdit()->setText(QStringLiteral("k7w31motr4px8hf"));
    gateWindow->closeButton()->setFocus();
    QTest::keyClick(gateWindow->closeButton(), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(gateWindow->isVisible());
    EXPECT_FALSE(briefingWindow->isVisible());
    EXPECT_EQ(beeps, 0);
}

// There is no cancel button: Esc leaves the gate open and the typed text as it was.
TEST_F(AccessGateTest, escapeDoesNothing) {
    QSignalSpy finished(gateWindow, &QDialog::finished);
    gateWindow->show();
    gateWindow->passwordEdit()->setText(QStringLiteral("abc"));
    QTest::keyClick(gateWindow->passwordEdit(), Qt::Key_Escape);
    QTest::keyClick(gateWindow, Qt::Key_Escape);
    EXPECT_TRUE(gateWindow->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(gateWindow->passwordEdit()->text(), QStringLiteral("abc"));
}

// The field comes first in the tab order, so it has the focus when the gate opens; then OK, then Close.
TEST_F(AccessGateTest, focusStartsInTheFieldAndTabsToOkThenClose) {
    gateWindow->show();
    EXPECT_EQ(gateWindow->focusWidget(), gateWindow->passwordEdit());
    QTest::keyClick(gateWindow->passwordEdit(), Qt::Key_Tab);
    EXPECT_EQ(gateWindow->focusWidget(), gateWindow->okButton());
    QTest::keyClick(gateWindow->okButton(), Qt::Key_Tab);
    EXPECT_EQ(gateWindow->focusWidget(), gateWindow->closeButton());
    EXPECT_EQ(gateWindow->closeButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
}

// Any length is accepted by the field; the check, not the field, decides.
TEST_F(AccessGateTest, theFieldTakesLongTexts) {
    const QString longText(100000, u'x');
    gateWindow->passwordEdit()->setText(longText);
    EXPECT_EQ(gateWindow->passwordEdit()->text().size(), longText.size());
    EXPECT_EQ(gateWindow->passwordEdit()->echoMode(), QLineEdit::Normal);
}

// The drawing commands one repaint of the field records.
qsizetype paintedBytes(QWidget* field) {
    QPicture picture;
    field->render(&picture);
    return picture.size();
}

// A pasted megabyte stays whole in the field, but a repaint (twice a second while the cursor blinks)
// draws only a box's worth of it around the cursor: no more than a text of that slice's length does.
// Enter still refuses it at once.
TEST_F(AccessGateTest, aPastedMegabyteIsKeptWholeButDrawnOnlyAroundTheCursor) {
    gateWindow->show();
    QLineEdit* field = gateWindow->passwordEdit();
    field->setText(QString(qsizetype{2} * PasswordEdit::kSliceReach, u'w'));
    const qsizetype sliceBytes = paintedBytes(field);

    QString pasted;
    for (int i = 0; i < 1'000'000; ++i) pasted += QChar(u'a' + i % 26);
    field->clear();
    field->insert(pasted);
    ASSERT_EQ(field->text(), pasted);
    EXPECT_LE(paintedBytes(field), sliceBytes + sliceBytes / 4);

    // What is drawn is the text itself, in the field's green, with the end in view.
    const QImage shown = field->grab().toImage();
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) green += shown.pixelColor(x, y) == QColor(0x00, 0x80, 0x00);
    EXPECT_GT(green, 20);

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(field->text().isEmpty());
}

}  // namespace
}  // namespace valdorn::testing
