// The four windows as laid out: captions, client sizes, caption buttons, control bounds, tab order,
// the briefing's text, and a few pixels that show the colours really reach the screen.

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "host/windows/ShadowLabel.h"
#include "support/WindowTestSupport.h"

namespace valdorn::testing {
namespace {

// Adds lookup by objectName to the shared window fixture, so the tests below can be tables of
// names and expected values. The windows are checked as the fixture built them, still hidden; only
// the typing test shows one, and it hides it again at the end.
class WindowLayoutTest : public HostWindowsTest {
  protected:
    // Walks the fixture's four windows and compares objectName exactly, case included. The tables'
    // window names must therefore match what the windows call themselves.
    QWidget* windowNamed(const QString& name) const {
        for (QWidget* window : fourWindows()) {
            if (window->objectName() == name) return window;
        }
        return nullptr;
    }
};

TEST_F(WindowLayoutTest, windowsHaveTheirCaptionsSizesAndCaptionButtons) {
    // One window's expected looks; `minimise` tells whether the caption carries a minimise button,
    // which is so for the gate alone.
    struct Row {
        const char* window;
        QString caption;
        QSize client;
        bool minimise;
    };
    const Row rows[] = {
        {"Form_Pass", QStringLiteral("Вальдорн 5 (допуск)"), {472, 334}, true},
        {"Form_Text", QStringLiteral("Вальдорн 5   Интро"), {428, 288}, false},
        {"Form_Main", QStringLiteral("Вальдорн 5"), {714, 560}, false},
        {"Form_Text2", QStringLiteral("Вальдорн-5"), {326, 321}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        QWidget* window = windowNamed(QString::fromLatin1(row.window));
        // ASSERT leaves the whole test at the first window not found, so later rows then go
        // unchecked; the trace names the row.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), row.caption);
        // QWidget::size() leaves out the frame and caption, so this compares the client area.
        EXPECT_EQ(window->size(), row.client);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "resizable";
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), row.minimise);
        // pixelSize() gives -1 for a font set in points, so this also requires the size to be set
        // in pixels and not vary with the screen's DPI.
        EXPECT_EQ(window->font().pixelSize(), 11);
        EXPECT_FALSE(window->isVisible());
    }
    // Only the gate is a window of its own; the rest are dialogs, owned by whoever opens them.
    EXPECT_EQ(gateWindow->windowType(), Qt::Window);
    // Qt::Dialog contains the Qt::Window bit, so testing that flag would not tell a dialog from a
    // plain window; windowType() compares the whole type.
    EXPECT_EQ(briefingWindow->windowType(), Qt::Dialog);
    EXPECT_EQ(gameWindow->windowType(), Qt::Dialog);
    EXPECT_EQ(completionWindow->windowType(), Qt::Dialog);
}

TEST_F(WindowLayoutTest, controlsHaveTheirBounds) {
    // Bounds are relative to the control's parent widget, as geometry() reports them. RichEdit1 at
    // (1, 1) sized 408 by 239 leaves one pixel on each side within 410 by 241, the size of Panel1.
    struct Row {
        const char* window;
        const char* control;
        QRect bounds;
    };
    const Row rows[] = {
        {"Form_Pass", "Image1", {-1, 72, 473, 223}},   {"Form_Pass", "Ed_Pass", {113, 39, 250, 27}},
        {"Form_Pass", "BitBtn1", {55, 301, 75, 25}},   {"Form_Pass", "BitBtn2", {347, 301, 75, 25}},
        {"Form_Text", "Panel1", {8, 8, 410, 241}},     {"Form_Text", "RichEdit1", {1, 1, 408, 239}},
        {"Form_Text", "BitBtn1", {176, 255, 75, 25}},  {"Form_Text", "JvLabel1", {336, 242, 70, 43}},
        {"Form_Main", "Flash", {3, 3, 708, 554}},      {"Form_Text2", "Image1", {8, 108, 309, 160}},
        {"Form_Text2", "BitBtn1", {126, 288, 75, 25}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window) + "." + row.control);
        // The search goes down through nested children, but only inside the row's window: names
        // such as BitBtn1 and Image1 occur in more than one window.
        const auto* control = windowNamed(QString::fromLatin1(row.window))->findChild<QWidget*>(row.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.bounds);
    }
}

// Labels that size themselves keep their left and top; their width and height follow the text.
TEST_F(WindowLayoutTest, selfSizingLabelsKeepTheirCornerAndFollowTheirText) {
    // Only the corner is tabled, since the size depends on the font's metrics on the machine and
    // is worked out in the loop.
    struct Row {
        const char* window;
        const char* control;
        QPoint topLeft;
    };
    const Row rows[] = {
        {"Form_Pass", "JvLabel1", {97, 8}},  {"Form_Text2", "Label1", {61, 8}},
        {"Form_Text2", "Label2", {37, 33}},  {"Form_Text2", "Label3", {35, 58}},
        {"Form_Text2", "Label4", {114, 83}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window) + "." + row.control);
        // Searching by type as well as name means a control of another class under the same name
        // also comes back null.
        auto* label = windowNamed(QString::fromLatin1(row.window))->findChild<ShadowLabel*>(row.control);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), row.topLeft);
        const QFontMetrics metrics(label->font());
        // An invalid shadow colour means no shadow, and the offset then adds nothing. With a
        // shadow offset of (2, 2), the label must be 2 pixels wider and taller than its text.
        const QPoint shadow = label->shadowColor().isValid() ? label->shadowOffset() : QPoint();
        EXPECT_EQ(label->size(), QSize(metrics.horizontalAdvance(label->text()) + shadow.x(),
                                       metrics.height() + shadow.y()));
    }
    ShadowLabel* code = completionWindow->codeLabel();
    // Taken before the text changes, so that the longer code can be shown to widen the label to
    // the right while its corner stays at (114, 83).
    const int placeholderWidth = code->width();
    code->setText(QStringLiteral("WWWWWWWWWWWW"));
    EXPECT_EQ(code->pos(), QPoint(114, 83));
    EXPECT_GT(code->width(), placeholderWidth);
}

TEST_F(WindowLayoutTest, briefingShowsItsEighteenParagraphsCentred) {
    // The 67 spaces are part of the paragraph and are compared one by one, so the line is 8 + 67 +
    // 15 = 90 characters long.
    const QString signature =
        QStringLiteral("Удачи!!!") + QString(67, u' ') + QStringLiteral("Команда Vortel.");
    // One entry for each paragraph, blank ones included, compared character for character; the
    // trailing spaces count.
    const QStringList expected{
        QString(),
        QStringLiteral("Дорогие друзья!"),
        QString(),
        QStringLiteral("Сечас вам предстоит стать на некоторое время снайпером-"),
        QStringLiteral("охотником. Вам необходимо на местности найти и застрелить "),
        QStringLiteral("маааааленьких человечков, которые очень хорошо прячутся, "),
        QStringLiteral("выглядывают и иногда бегают."),
        QStringLiteral("В принципе, все просто: находите человечка, кликаете мышкой и "),
        QStringLiteral("ба-бах - готов!. Нету бабаха - плохой прицел."),
        QStringLiteral("Не забывайте модернизировать оружие ;)"),
        QString(),
        QStringLiteral("Итого: игра содержит 6 уровней. На уровнях ") + QChar(u'"') +
            QStringLiteral("спрятаны") + QChar(u'"') + QChar(u' '),
        QStringLiteral("бонусные коды, которые необходимо вводить в бонусные "),
        QStringLiteral("поля на нашем любимом сайте. "),
        QStringLiteral("Коды ищите начиная со ВТОРОГО уровня. "),
        QStringLiteral("Всего в этой игре 6 кодов. Игра не ограничена по времени."),
        QString(),
        signature,
    };
    const QTextDocument* document = briefingWindow->textBox()->document();
    // Must be an ASSERT: the loop indexes `expected` by block number, and a longer document would
    // run past its end.
    ASSERT_EQ(document->blockCount(), expected.size());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.blockNumber() + 1);
        EXPECT_EQ(block.text(), expected[block.blockNumber()]);
        // The mask drops the vertical alignment bits, which would otherwise make the comparison
        // fail.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    QTextEdit* box = briefingWindow->textBox();
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box->lineWrapMode(), QTextEdit::WidgetWidth);
}

// Typing into the briefing's box changes nothing; Tab leads there from the button, which has the focus first.
TEST_F(WindowLayoutTest, briefingTextCannotBeChanged) {
    // focusWidget() on a window gives the child that would take the focus, so this holds even
    // before the window is shown.
    EXPECT_EQ(briefingWindow->focusWidget(), briefingWindow->closeButton());
    briefingWindow->show();
    QTest::keyClick(briefingWindow->closeButton(), Qt::Key_Tab);
    EXPECT_EQ(briefingWindow->focusWidget(), briefingWindow->textBox());
    const QString before = briefingWindow->textBox()->toPlainText();
    // Letters try to insert and Delete tries to remove, so both kinds of edit are covered.
    QTest::keyClicks(briefingWindow->textBox(), QStringLiteral("abc"));
    QTest::keyClick(briefingWindow->textBox(), Qt::Key_Delete);
    EXPECT_EQ(briefingWindow->textBox()->toPlainText(), before);
    briefingWindow->hide();
}

// Rendered, the colours are where the windows say: pale-yellow field, green briefing box, lime label
// over an olive shadow.
TEST_F(WindowLayoutTest, coloursReachThePixels) {
    // grab() renders the widget without it having to be on the screen.
    const QImage gate = gateWindow->grab().toImage();
    // Read from the palette, not written as a fixed colour, because the tooltip background may
    // differ between systems.
    const QColor toolTip = gateWindow->palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(gate.pixelColor(gateWindow->passwordEdit()->geometry().topLeft() + QPoint(6, 6)), toolTip);

    const QImage label = gateWindow->promptLabel()->grab().toImage();
    int lime = 0;
    int olive = 0;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            const QColor c = label.pixelColor(x, y);
            // Only exact matches count, each adding 1; edge pixels blended by antialiasing are
            // left out. The limits below are therefore loose minimums, and olive's is lower
            // because the text covers much of its shadow.
            lime += c == QColor(0, 255, 0);
            olive += c == QColor(128, 128, 0);
        }
    }
    EXPECT_GT(lime, 100);
    EXPECT_GT(olive, 20);

    const QImage briefing = briefingWindow->grab().toImage();
    // Six pixels in from the panel's corner clears its border, and the first paragraph is blank,
    // so the background shows there.
    EXPECT_EQ(briefing.pixelColor(briefingWindow->textPanel()->geometry().topLeft() + QPoint(6, 6)),
              QColor(0, 128, 0));
}

}  // namespace
}  // namespace valdorn::testing
