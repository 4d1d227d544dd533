/*
 * Lays out a small fixed-size dialog of four stacked labels, a banner and one button. The
 * constructor builds the content once; the game window overwrites the title and Label4 before each
 * showing, and the button's click ends the dialog through accept(). The position is not fixed at
 * construction but worked out in placeOnShow from where the gate stands at that moment.
 */
#include "host/windows/Unit_Text2.h"

#include <QLabel>
#include <QPushButton>

#include "engine/GameFonts.h"
#include "host/Application.h"
#include "host/windows/Glyphs.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/ShadowLabel.h"
#include "host/windows/Unit_pass1.h"
#include "host/windows/WindowPlacement.h"

// Must point to a window before the game's watch sees the final screen: showCompletion uses it
// without a null test.
TForm_Text2* Form_Text2 = nullptr;

namespace {

// The label belongs to `parent`, which deletes it, so callers keep only a plain pointer.
ShadowLabel* makeLabel(const char* name, const QString& text, QPoint topLeft, QWidget* parent) {
    auto* label = new ShadowLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(valdorn::fonts::tahoma(16, true));
    label->setTextColor(QColor(0x00, 0x00, 0x80));
    label->move(topLeft);
    label->setAutoSize(true);
    return label;
}

}  // namespace

TForm_Text2::TForm_Text2(const valdorn::AssetLibrary& assets, QWidget* parent)
    // The caption is always replaced by the code before the window is shown.
    : HostDialog(QStringLiteral("Вальдорн-5"), QSize(326, 321), Qt::Dialog | valdorn::flags::kCloseOnly,
                 parent) {
    setObjectName(QStringLiteral("Form_Text2"));

    Image1 = valdorn::makeBanner(assets, QRect(8, 108, 309, 160), this);
    Image1->setObjectName(QStringLiteral("Image1"));

    // The rows are 25 pixels apart (8, 33, 58, 83), and the banner's top at 108 is the next step,
    // so a larger font or an extra row needs the banner and the button moved too.
    Label1 = makeLabel("Label1", QStringLiteral("Вот, собственно, и все..."), QPoint(61, 8), this);
    Label2 = makeLabel("Label2", QStringLiteral("Примите наши поздравления."), QPoint(37, 33), this);
    Label3 = makeLabel("Label3", QStringLiteral("Ваш последний бонусный код:"), QPoint(35, 58), this);
    Label4 = makeLabel("Label4", QStringLiteral("ZQ99CODE6"), QPoint(114, 83), this);

    BitBtn1 = valdorn::makeGlyphButton(valdorn::glyphs::checkMark(), QStringLiteral("ZQ"),
                                       QRect(126, 288, 75, 25), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(valdorn::fonts::tahoma(11, true));
    // palette() is changed as a copy here; the button takes the new text colour only with
    // setPalette.
    QPalette buttonPalette = BitBtn1->palette();
    buttonPalette.setColor(QPalette::ButtonText, Qt::white);
    BitBtn1->setPalette(buttonPalette);
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();

    // For screen readers; the labels read their own texts, the code label the code.
    valdorn::setAccessibleTexts(Label4, {},
                                QStringLiteral("Последний бонусный код этапа: введите его на сайте квеста"));
    valdorn::setAccessibleTexts(BitBtn1, QStringLiteral("ZQ"),
                                QStringLiteral("Закрыть окно и вернуться к игре"));

    connect(BitBtn1, &QPushButton::clicked, this, valdorn::guarded([this] { accept(); }));
}

// Without a gate the desktop takes its place. For a gate frame at x 400, 480 wide, and a window
// 334 wide, left is 400 + (480 - 334) / 2 = 473.
void TForm_Text2::placeOnShow() {
    const QRect over = Form_Pass ? Form_Pass->outerGeometry() : desktopRect();
    moveFrameTo(valdorn::placement::centredOver(over, outerSize(), desktopRect()));
}
