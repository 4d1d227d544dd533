/*
 * Builds a fixed-size window with a read-only text in a raised panel, a turned label and one
 * button that closes it. The constructor does all the work once: it creates the controls as
 * children, fills the box from briefingParagraphs() through fillCentred() and connects the button
 * to accept(). Afterwards only the position is worked out again, when HostDialog calls
 * placeOnShow().
 */
#include "host/windows/Unit_Text1.h"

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

TForm_Text* Form_Text = nullptr;

namespace valdorn {

QStringList briefingParagraphs() {
    // Each entry becomes one text block and an empty one a blank line. Sentences are broken across
    // entries by hand to suit the box's width, so a changed wording needs its breaks set again.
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

}  // namespace valdorn

namespace {

void fillCentred(QTextEdit& box, const QStringList& paragraphs) {
    box.clear();
    QTextCursor cursor(box.document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    // A cleared document still holds one block, which takes the first paragraph; a new block is
    // inserted only before the later ones. The 18 briefing entries thus need 17 insertions and
    // leave no blank block at the end.
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) cursor.insertBlock(centred);
        cursor.insertText(paragraphs[i]);
    }
    // The scroll bars are off, so the box's own cursor is put at the start to keep the first lines
    // in view.
    box.moveCursor(QTextCursor::Start);
}

}  // namespace

TForm_Text::TForm_Text(QWidget* parent)
    : HostDialog(QStringLiteral("Вальдорн 5   Интро"), QSize(428, 288),
                 Qt::Dialog | valdorn::flags::kCloseOnly, parent) {
    setObjectName(QStringLiteral("Form_Text"));

    // The label lies on the window's own background, under the panel and the button where they meet.
    JvLabel1 = new ShadowLabel(QStringLiteral("6 кодов"), this);
    JvLabel1->setObjectName(QStringLiteral("JvLabel1"));
    // The panel ends at y = 8 + 241 = 249, so it covers the label's top 7 pixel rows. Auto-size
    // stays off, so the font set below does not change these bounds.
    JvLabel1->setGeometry(336, 242, 70, 43);
    QFont labelFont = valdorn::fonts::tahoma(16, true);
    labelFont.setItalic(true);
    labelFont.setUnderline(true);
    JvLabel1->setFont(labelFont);
    JvLabel1->setTextColor(QColor(0x80, 0x80, 0x80));
    JvLabel1->setShadow(palette().color(QPalette::Light), QPoint(3, 3));
    JvLabel1->setAngle(20);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 410, 241);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    RichEdit1 = new QTextEdit(Panel1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Leaves the panel's 1-pixel line visible on every side: 410 - 2 = 408 wide and 241 - 2 = 239
    // high.
    RichEdit1->setGeometry(1, 1, 408, 239);
    // Must come before the interaction flags are set, because setReadOnly() replaces them with its
    // own.
    RichEdit1->setReadOnly(true);
    // Selectable by keyboard so that text below the box's edge can be reached by moving inside it.
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setFont(valdorn::fonts::tahoma(11, true));
    QPalette textPalette = RichEdit1->palette();
    textPalette.setColor(QPalette::Base, QColor(0x00, 0x80, 0x00));
    textPalette.setColor(QPalette::Text, Qt::white);
    RichEdit1->setPalette(textPalette);
    fillCentred(*RichEdit1, valdorn::briefingParagraphs());

    BitBtn1 = valdorn::makeGlyphButton(valdorn::glyphs::checkMark(), QStringLiteral("ZQ"),
                                       QRect(176, 255, 75, 25), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);

    // The text box was created first; this puts the button ahead of it, and with the focus there
    // the keyboard can close the window at once.
    setTabOrder(BitBtn1, RichEdit1);
    BitBtn1->setFocus();

    // For screen readers: the box reads out the briefing itself, the label its own text.
    valdorn::setAccessibleTexts(Panel1, QStringLiteral("Брифинг"));
    valdorn::setAccessibleTexts(RichEdit1, QStringLiteral("Текст брифинга"),
                                QStringLiteral("Задание этапа: как играть и где искать бонусные коды"));
    // The name is left empty on purpose: the label's accessible interface then reports its current
    // text.
    valdorn::setAccessibleTexts(JvLabel1, {}, QStringLiteral("Всего в игре спрятано 6 бонусных кодов"));
    valdorn::setAccessibleTexts(BitBtn1, QStringLiteral("ZQ"),
                                QStringLiteral("Закрыть брифинг и перейти к игре"));

    // accept() hides the window and ends exec() without deleting it.
    connect(BitBtn1, &QPushButton::clicked, this, valdorn::guarded([this] { accept(); }));
}

void TForm_Text::placeOnShow() {
    // May run several times for one showing, so it works only from the current desktop and frame.
    // The outer size counts: with a frame of 1 pixel left, right and below and 24 above, 428 x 288
    // is centred as 430 x 313.
    moveFrameTo(valdorn::placement::centredOnDesktop(desktopRect(), outerSize()));
}
