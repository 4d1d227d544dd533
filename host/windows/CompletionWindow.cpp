/*
 * Builds a fixed-size dialog with four text lines, a banner and one button, and shows the bonus
 * code it is given. The constructor lays everything out without knowing the code; showCode() must
 * follow before the window is shown, as it fills both the code label and the caption.
 * placeOnShow() then picks the position, over another window if one was set.
 */
#include "host/windows/CompletionWindow.h"

#include <QLabel>
#include <QPushButton>

#include "engine/GameFonts.h"
#include "host/Application.h"
#include "host/windows/Glyphs.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/ShadowLabel.h"
#include "host/windows/WindowPlacement.h"

namespace valdorn {

namespace {

// Only the top left corner is given, since the label sizes itself to its text. The parent owns the
// label.
ShadowLabel* makeLabel(const char* name, const QString& text, QPoint topLeft, QWidget* parent) {
    auto* label = new ShadowLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(fonts::tahoma(16, true));
    label->setTextColor(QColor(0x00, 0x00, 0x80));
    label->move(topLeft);
    label->setAutoSize(true);
    return label;
}

}  // namespace

CompletionWindow::CompletionWindow(const AssetLibrary& assets, QWidget* parent)
    // The caption is always replaced by the code before the window is shown.
    : HostDialog(QStringLiteral("Вальдорн-5"), QSize(326, 321), Qt::Dialog | flags::kCloseOnly, parent) {
    setObjectName(QStringLiteral("Form_Text2"));

    banner_ = makeBanner(assets, QRect(8, 108, 309, 160), this);
    banner_->setObjectName(QStringLiteral("Image1"));

    // The four lines start 25 pixels apart, at y 8, 33, 58 and 83, and the next step, 108, is the
    // banner's top. A font needing more height would run into the line below or the banner.
    farewellLabel_ = makeLabel("Label1", QStringLiteral("Вот, собственно, и все..."), QPoint(61, 8), this);
    congratulationsLabel_ =
        makeLabel("Label2", QStringLiteral("Примите наши поздравления."), QPoint(37, 33), this);
    codeCaptionLabel_ =
        makeLabel("Label3", QStringLiteral("Ваш последний бонусный код:"), QPoint(35, 58), this);
    codeLabel_ = makeLabel("Label4", QStringLiteral("ZQ99CODE6"), QPoint(114, 83), this);

    closeButton_ = makeGlyphButton(glyphs::checkMark(), QStringLiteral("ZQ"), QRect(126, 288, 75, 25), this);
    closeButton_->setObjectName(QStringLiteral("BitBtn1"));
    closeButton_->setFont(fonts::tahoma(11, true));
    QPalette buttonPalette = closeButton_->palette();
    buttonPalette.setColor(QPalette::ButtonText, Qt::white);
    closeButton_->setPalette(buttonPalette);
    closeButton_->setDefault(true);
    closeButton_->setFocus();

    // For screen readers; the labels read their own texts, the code label the code.
    setAccessibleTexts(codeLabel_, {},
                       QStringLiteral("Последний бонусный код этапа: введите его на сайте квеста"));
    // Its caption "ZQ" says nothing aloud: readers get what it does.
    setAccessibleTexts(closeButton_, QStringLiteral("Вернуться к игре"),
                       QStringLiteral("Закрыть окно с кодом (кнопка ZQ) и вернуться к игре"));

    connect(closeButton_, &QPushButton::clicked, this, guarded([this] { accept(); }));
}

// Label and caption are set from the same argument, so they agree. Each call replaces both texts,
// so a repeated call does not append to the earlier caption.
void CompletionWindow::showCode(const QString& code) {
    codeLabel_->setText(code);
    setWindowTitle(QStringLiteral("Вальдорн-5 ") + code);
}

void CompletionWindow::placeOnShow() {
    // The other window's geometry is read now, not when it was set, so a move made in between is
    // followed.
    const QRect over = centredOver_ ? centredOver_->outerGeometry() : desktopRect();
    moveFrameTo(placement::centredOver(over, outerSize(), desktopRect()));
}

}  // namespace valdorn
