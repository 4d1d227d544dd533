/*
 * Builds a fixed-size dialog around a read-only text box and one button. The constructor does
 * nearly all the work: it creates the widgets in stacking order, fills the box from
 * briefingParagraphs() through fillCentred(), and then sets the tab order and focus. After that
 * the window only reacts to the button, which accepts the dialog, and to placeOnShow(), which
 * centres it on the desktop.
 */
#include "host/windows/BriefingWindow.h"

#include <QFrame>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "engine/GameFonts.h"
#include "host/Application.h"
#include "host/windows/Glyphs.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/ShadowLabel.h"
#include "host/windows/WindowPlacement.h"

namespace valdorn {

// Each entry becomes one block of the text box, so an empty string shows as a blank line and a
// sentence spread over several entries breaks where they do. An entry wider than the box still
// wraps. Splitting or joining entries therefore changes the layout, not just the source.
QStringList briefingParagraphs() {
    return {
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
        QStringLiteral("Итого: игра содержит 6 уровней. На уровнях \"спрятаны\" "),
        QStringLiteral("бонусные коды, которые необходимо вводить в бонусные "),
        QStringLiteral("поля на нашем любимом сайте. "),
        QStringLiteral("Коды ищите начиная со ВТОРОГО уровня. "),
        QStringLiteral("Всего в этой игре 6 кодов. Игра не ограничена по времени."),
        QString(),
        // The signature is pushed right by a run of spaces; how it wraps is up to the text layout.
        QStringLiteral("Удачи!!!") + QString(67, u' ') + QStringLiteral("Команда Vortel."),
    };
}

namespace {

// Replaces the whole content with one centred block per paragraph. A cleared document still holds
// one block, so that one is formatted in place and a new block is inserted only from the second
// paragraph on: 3 paragraphs give 3 blocks. Inserting for the first as well would leave an extra
// blank line on top.
void fillCentred(QTextEdit& box, const QStringList& paragraphs) {
    box.clear();
    QTextCursor cursor(box.document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) cursor.insertBlock(centred);
        cursor.insertText(paragraphs[i]);
    }
    // The box's own cursor is separate from the one used for inserting; putting it at the start
    // makes the text show from its first line.
    box.moveCursor(QTextCursor::Start);
}

}  // namespace

BriefingWindow::BriefingWindow(QWidget* parent)
    : HostDialog(QStringLiteral("Вальдорн 5   Интро"), QSize(428, 288), Qt::Dialog | flags::kCloseOnly,
                 parent) {
    setObjectName(QStringLiteral("Form_Text"));

    // The label lies on the window's own background, under the panel and the button where they meet.
    codesLabel_ = new ShadowLabel(QStringLiteral("6 кодов"), this);
    codesLabel_->setObjectName(QStringLiteral("JvLabel1"));
    codesLabel_->setGeometry(336, 242, 70, 43);
    QFont labelFont = fonts::tahoma(16, true);
    labelFont.setItalic(true);
    labelFont.setUnderline(true);
    codesLabel_->setFont(labelFont);
    codesLabel_->setTextColor(QColor(0x80, 0x80, 0x80));
    // The shadow colour is read from the palette once, here, so a later palette change does not
    // reach it.
    codesLabel_->setShadow(palette().color(QPalette::Light), QPoint(3, 3));
    codesLabel_->setAngle(20);

    // Created after the label, because later siblings are stacked on top. The panel covers y 8 to
    // 248 and the label starts at 242, so the panel hides the label's top 7 rows where they cross.
    textPanel_ = new QFrame(this);
    textPanel_->setObjectName(QStringLiteral("Panel1"));
    textPanel_->setGeometry(8, 8, 410, 241);
    textPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    textPanel_->setLineWidth(1);

    textBox_ = new QTextEdit(textPanel_);
    textBox_->setObjectName(QStringLiteral("RichEdit1"));
    // One pixel is left on each side for the panel's frame line: 410 - 2 = 408 and 241 - 2 = 239.
    textBox_->setGeometry(1, 1, 408, 239);
    // This resets the interaction flags, so it has to come before they are set below; afterwards
    // it would drop keyboard selection.
    textBox_->setReadOnly(true);
    // Selectable by keyboard so that text below the box's edge can be reached by moving inside it.
    textBox_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab moves on to the next widget, so keyboard users are not held in the box.
    textBox_->setTabChangesFocus(true);
    textBox_->setLineWrapMode(QTextEdit::WidgetWidth);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox_->setFont(fonts::tahoma(11, true));
    QPalette textPalette = textBox_->palette();
    textPalette.setColor(QPalette::Base, QColor(0x00, 0x80, 0x00));
    textPalette.setColor(QPalette::Text, Qt::white);
    textBox_->setPalette(textPalette);
    fillCentred(*textBox_, briefingParagraphs());

    closeButton_ = makeGlyphButton(glyphs::checkMark(), QStringLiteral("ZQ"), QRect(176, 255, 75, 25), this);
    closeButton_->setObjectName(QStringLiteral("BitBtn1"));
    closeButton_->setDefault(true);

    // The box was created first and would otherwise come first in the tab order. With the focus on
    // the default button, Enter closes the briefing at once.
    setTabOrder(closeButton_, textBox_);
    closeButton_->setFocus();

    // For screen readers: the box reads out the briefing itself, the label its own text.
    setAccessibleTexts(textPanel_, QStringLiteral("Брифинг"));
    setAccessibleTexts(textBox_, QStringLiteral("Текст брифинга"),
                       QStringLiteral("Задание этапа: как играть и где искать бонусные коды"));
    setAccessibleTexts(codesLabel_, {}, QStringLiteral("Всего в игре спрятано 6 бонусных кодов"));
    // Its caption "ZQ" says nothing aloud: readers get what it does.
    setAccessibleTexts(closeButton_, QStringLiteral("Перейти к игре"),
                       QStringLiteral("Закрыть брифинг (кнопка ZQ) и перейти к игре"));

    connect(closeButton_, &QPushButton::clicked, this, guarded([this] { accept(); }));
}

void BriefingWindow::placeOnShow() {
    moveFrameTo(placement::centredOnDesktop(desktopRect(), outerSize()));
}

}  // namespace valdorn
