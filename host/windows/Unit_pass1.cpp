#include "host/windows/Unit_pass1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <limits>

#include "engine/AssetLibrary.h"
#include "engine/GameFonts.h"
#include "host/Application.h"
#include "host/windows/Glyphs.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/PasswordEdit.h"
#include "host/windows/ShadowLabel.h"
#include "host/windows/Unit_Text1.h"
#include "host/windows/Unit_Valdorn1.h"
#include "host/windows/WindowPlacement.h"

TForm_Pass* Form_Pass = nullptr;

namespace {
// After the briefing has been shown and painted; a reader takes far longer than this to close it.
constexpr int kPrepareDelayMs = 100;
}  // namespace

namespace valdorn {

bool passwordAccepted(const QString& typed) {
    return QLocale().toUpper(typed) == kAccessPassword;
}

}  // namespace valdorn

TForm_Pass::TForm_Pass(const valdorn::AssetLibrary& assets, QWidget* parent)
    : HostDialog(QStringLiteral("Вальдорн 5 (допуск)"), QSize(472, 334),
                 Qt::Window | valdorn::flags::kCloseOnly | Qt::WindowMinimizeButtonHint, parent),
      beep_(&QApplication::beep) {
    setObjectName(QStringLiteral("Form_Pass"));

    Image1 = valdorn::makeBanner(assets, QRect(-1, 72, 473, 223), this);
    Image1->setObjectName(QStringLiteral("Image1"));

    JvLabel1 = new ShadowLabel(QStringLiteral("Пароль для допуска в игру:"), this);
    JvLabel1->setObjectName(QStringLiteral("JvLabel1"));
    JvLabel1->move(97, 8);
    JvLabel1->setFont(valdorn::fonts::tahoma(19, true));
    JvLabel1->setTextColor(QColor(0x00, 0xFF, 0x00));
    JvLabel1->setShadow(QColor(0x80, 0x80, 0x00), QPoint(2, 2));
    JvLabel1->setFrame(Qt::black, 3);
    JvLabel1->setAutoSize(true);

    Ed_Pass = new valdorn::PasswordEdit(this);
    Ed_Pass->setObjectName(QStringLiteral("Ed_Pass"));
    Ed_Pass->setGeometry(113, 39, 250, 27);
    Ed_Pass->setAlignment(Qt::AlignCenter);
    Ed_Pass->setFont(valdorn::fonts::tahoma(16));
    Ed_Pass->setMaxLength(std::numeric_limits<int>::max());
    QPalette editPalette = Ed_Pass->palette();
    editPalette.setColor(QPalette::Base, editPalette.color(QPalette::ToolTipBase));
    editPalette.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
    Ed_Pass->setPalette(editPalette);

    BitBtn1 = valdorn::makeGlyphButton(valdorn::glyphs::checkMark(), QStringLiteral("OK"),
                                       QRect(55, 301, 75, 25), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);

    BitBtn2 = valdorn::makeGlyphButton(valdorn::glyphs::openDoor(), QStringLiteral("&Close"),
                                       QRect(347, 301, 75, 25), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    setTabOrder(Ed_Pass, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    Ed_Pass->setFocus();

    // For screen readers; the label and the banner carry their own names.
    valdorn::setAccessibleTexts(Ed_Pass, QStringLiteral("Пароль для допуска в игру"),
                                QStringLiteral("Введите пароль, выданный квестом, и нажмите Enter или OK. "
                                               "Регистр букв не важен."));
    valdorn::setAccessibleTexts(BitBtn1, QStringLiteral("OK"),
                                QStringLiteral("Проверить пароль и начать игру"));
    valdorn::setAccessibleTexts(BitBtn2, QStringLiteral("Close"), QStringLiteral("Закрыть программу"));

    connect(BitBtn1, &QPushButton::clicked, this, valdorn::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, valdorn::guarded([this] { close(); }));
}

void TForm_Pass::BitBtn1Click() {
    if (valdorn::passwordAccepted(Ed_Pass->text())) {
        // While the briefing is read, the game window's first frame is drawn at the size it will open at
        // (its frame will be like the gate's), so the window shows at once when the briefing closes.
        // Later than the briefing's own first paint, which must not wait for it.
        QTimer::singleShot(kPrepareDelayMs, Form_Main, [frame = windowFrame()] {
            if (Form_Main && !Form_Main->isVisible()) Form_Main->prepareFirstFrame(frame);
        });
        execOwnedBy(*Form_Text, *this);
        if (!isVisible()) return;  // the run was ended while the briefing was open
        execOwnedBy(*Form_Main, *this);
        return;
    }
    beep_();
    Ed_Pass->clear();
    Ed_Pass->setFocus();
}

void TForm_Pass::placeOnShow() {
    moveFrameTo(valdorn::placement::centredOnDesktop(desktopRect(), outerSize()));
}
