#include "host/windows/AccessGateWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <stdexcept>

#include "engine/AssetLibrary.h"
#include "engine/GameFonts.h"
#include "host/Accessibility.h"
#include "host/Application.h"
#include "host/windows/BriefingWindow.h"
#include "host/windows/GameWindow.h"
#include "host/windows/Glyphs.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/PasswordEdit.h"
#include "host/windows/ShadowLabel.h"
#include "host/windows/WindowPlacement.h"

namespace {
const QString kPasswordHelp =
    QStringLiteral("Введите пароль, выданный квестом, и нажмите Enter или OK. Регистр букв не важен.");
// Spoken by screen readers when a password is refused: the beep alone says nothing to them.
const QString kRefusal = QStringLiteral("Неверный пароль. ");
// After the briefing has been shown and painted; a reader takes far longer than this to close it.
constexpr int kPrepareDelayMs = 100;
}  // namespace

namespace valdorn {

bool passwordAccepted(const QString& typed) {
    return QLocale().toUpper(typed) == kAccessPassword;
}

AccessGateWindow::AccessGateWindow(const AssetLibrary& assets, QWidget* parent)
    : HostDialog(QStringLiteral("Вальдорн 5 (допуск)"), QSize(472, 334),
                 Qt::Window | flags::kCloseOnly | Qt::WindowMinimizeButtonHint, parent),
      beep_(&QApplication::beep) {
    setObjectName(QStringLiteral("Form_Pass"));

    banner_ = makeBanner(assets, QRect(-1, 72, 473, 223), this);
    banner_->setObjectName(QStringLiteral("Image1"));

    promptLabel_ = new ShadowLabel(QStringLiteral("Пароль для допуска в игру:"), this);
    promptLabel_->setObjectName(QStringLiteral("JvLabel1"));
    promptLabel_->move(97, 8);
    promptLabel_->setFont(fonts::tahoma(19, true));
    promptLabel_->setTextColor(QColor(0x00, 0xFF, 0x00));
    promptLabel_->setShadow(QColor(0x80, 0x80, 0x00), QPoint(2, 2));
    promptLabel_->setFrame(Qt::black, 3);
    promptLabel_->setAutoSize(true);

    passwordEdit_ = new PasswordEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("Ed_Pass"));
    passwordEdit_->setGeometry(113, 39, 250, 27);
    passwordEdit_->setAlignment(Qt::AlignCenter);
    passwordEdit_->setFont(fonts::tahoma(16));
    passwordEdit_->setMaxLength(std::numeric_limits<int>::max());
    QPalette editPalette = passwordEdit_->palette();
    editPalette.setColor(QPalette::Base, editPalette.color(QPalette::ToolTipBase));
    editPalette.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
    passwordEdit_->setPalette(editPalette);

    okButton_ = makeGlyphButton(glyphs::checkMark(), QStringLiteral("OK"), QRect(55, 301, 75, 25), this);
    okButton_->setObjectName(QStringLiteral("BitBtn1"));
    okButton_->setDefault(true);

    closeButton_ =
        makeGlyphButton(glyphs::openDoor(), QStringLiteral("&Close"), QRect(347, 301, 75, 25), this);
    closeButton_->setObjectName(QStringLiteral("BitBtn2"));

    setTabOrder(passwordEdit_, okButton_);
    setTabOrder(okButton_, closeButton_);
    passwordEdit_->setFocus();

    // For screen readers; the label and the banner carry their own names.
    setAccessibleTexts(passwordEdit_, QStringLiteral("Пароль для допуска в игру"), kPasswordHelp);
    setAccessibleTexts(okButton_, QStringLiteral("OK"), QStringLiteral("Проверить пароль и начать игру"));
    setAccessibleTexts(closeButton_, QStringLiteral("Close"), QStringLiteral("Закрыть программу"));

    connect(okButton_, &QPushButton::clicked, this, guarded([this] { submitPassword(); }));
    connect(closeButton_, &QPushButton::clicked, this, guarded([this] { close(); }));
}

void AccessGateWindow::submitPassword() {
    // Only an accessibility action can still press OK behind the briefing or the game window.
    if (behindModalWindow(*this)) return;
    if (passwordAccepted(passwordEdit_->text())) {
        // While the briefing is read, the game window's first frame is drawn at the size it will open at
        // (its frame will be like the gate's), so the window shows at once when the briefing closes.
        // Later than the briefing's own first paint, which must not wait for it.
        if (!windowsAfterPassword_) throw std::logic_error("the gate has no windows to open");
        const auto [briefing, game] = windowsAfterPassword_();
        QTimer::singleShot(kPrepareDelayMs, &game, [game = &game, frame = windowFrame()] {
            if (!game->isVisible()) game->prepareFirstFrame(frame);
        });
        execOwnedBy(briefing, *this);
        if (!isVisible()) return;  // the run was ended while the briefing was open
        execOwnedBy(game, *this);
        return;
    }
    beep_();
    passwordEdit_->clear();
    passwordEdit_->setFocus();
    announceRefusal();
}

void AccessGateWindow::announceRefusal() {
    // The field keeps the focus, so readers speak a change of its description; Qt tells them of one
    // on every call, so a second refusal in a row is told too.
    passwordEdit_->setAccessibleDescription(kRefusal + kPasswordHelp);
}

void AccessGateWindow::placeOnShow() {
    moveFrameTo(placement::centredOnDesktop(desktopRect(), outerSize()));
}

}  // namespace valdorn
