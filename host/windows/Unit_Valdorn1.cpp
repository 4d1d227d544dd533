/*
 * Runs the game surface in a window and polls its screen number with a timer. Showing goes through
 * placeOnShow, which sizes the window first and then centres it; each resize refits the surface
 * inside its margin. When the timer reads the final screen, it stops and the completion window is
 * filled and opened modally. Closing passes through closeEvent, which takes the gate down as well.
 */
#include "host/windows/Unit_Valdorn1.h"

#include <QCloseEvent>
#include <QTimer>

#include "facts/StageFacts.h"
#include "host/Application.h"
#include "host/GameSurface.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/ShadowLabel.h"
#include "host/windows/Unit_Text2.h"
#include "host/windows/Unit_pass1.h"
#include "host/windows/WindowPlacement.h"

TForm_Main* Form_Main = nullptr;

namespace valdorn {

QString bonusCode() {
    QString code = CodePrefix.toString();
    // Each entry is a zero-based index (0 would give H), and the order of the entries is the order
    // in the code. The static_assert beside the tables keeps this unchecked indexing in range.
    for (const qsizetype at : CodePositions) code += CodeAlphabet[at];
    return code;
}

}  // namespace valdorn

// The surface comes first because the frame source and resizeEvent both use it without a null
// test.
TForm_Main::TForm_Main(const valdorn::AssetLibrary& assets, QWidget* parent)
    : HostDialog(valdorn::kApplicationTitle, QSize(714, 560), Qt::Dialog | valdorn::flags::kCloseOnly,
                 parent) {
    setObjectName(QStringLiteral("Form_Main"));

    Flash = new GameSurface(assets, this);
    Flash->setObjectName(QStringLiteral("Flash"));
    // A client area of 714 by 560 gives a surface of 708 by 554 at (3, 3). resizeEvent repeats
    // this rule, and expectedSurfaceSize relies on the same margin.
    Flash->setGeometry(rect().adjusted(valdorn::kSurfaceMargin, valdorn::kSurfaceMargin,
                                       -valdorn::kSurfaceMargin, -valdorn::kSurfaceMargin));
    Flash->setFocus();
    // Set before the timer starts: Timer1Timer calls the source untested, and an empty
    // std::function would throw.
    frameNum_ = [this] { return Flash->FrameNum(); };
    valdorn::setAccessibleTexts(Flash, QStringLiteral("Игра"),
                                QStringLiteral("Охота с оптическим прицелом: первое нажатие кнопки мыши "
                                               "приближает, второе стреляет"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(valdorn::kWatchIntervalMs);
    // Qt does not deliver a timer's tick again while its handler still runs (say, inside the error box
    // of a failed read), so boxes cannot pile up one per second.
    connect(Timer1, &QTimer::timeout, this, valdorn::guarded([this] { Timer1Timer(); }));
    Timer1->start();
}

void TForm_Main::FormShow() {
    const auto workAreaHeight = static_cast<quint16>(workArea().height());
    const auto frameWidth = static_cast<quint16>(windowFrame().left() + windowFrame().right());
    const int frameHeight = windowFrame().top() + windowFrame().bottom();
    // A minimised or maximised state is cleared before the fixed size is set, so that the size
    // applies to a normal window.
    setWindowState(Qt::WindowNoState);
    const QSize outer = valdorn::placement::gameOuterSize(workAreaHeight, frameWidth);
    // setFixedSize takes the client size, so the frame is taken off the outer size.
    setFixedSize(outer.width() - frameWidth, outer.height() - frameHeight);
}

// Has to follow the same steps as FormShow. If the two drift apart, the frame prepared in advance
// has a different size from the one first painted.
QSize TForm_Main::expectedSurfaceSize(const QMargins& frame) const {
    const auto workAreaHeight = static_cast<quint16>(workArea().height());
    const auto frameWidth = static_cast<quint16>(frame.left() + frame.right());
    const QSize client = valdorn::placement::gameOuterSize(workAreaHeight, frameWidth).shrunkBy(frame);
    constexpr int m = valdorn::kSurfaceMargin;
    return client.shrunkBy(QMargins(m, m, m, m));
}

void TForm_Main::prepareFirstFrame(const QMargins& frame) {
    (void)Flash->frame(expectedSurfaceSize(frame), devicePixelRatioF());
}

// FormShow must come before the move, since centring needs the final outer size.
void TForm_Main::placeOnShow() {
    valdorn::runGuarded([this] { FormShow(); });
    moveFrameTo(valdorn::placement::centredOver(workArea(), outerSize(), desktopRect()));
}

void TForm_Main::FormClose() {
    if (Form_Pass) Form_Pass->close();
}

void TForm_Main::closeEvent(QCloseEvent* event) {
    valdorn::runGuarded([this] { FormClose(); });
    HostDialog::closeEvent(event);
}

void TForm_Main::resizeEvent(QResizeEvent* event) {
    HostDialog::resizeEvent(event);
    Flash->setGeometry(rect().adjusted(valdorn::kSurfaceMargin, valdorn::kSurfaceMargin,
                                       -valdorn::kSurfaceMargin, -valdorn::kSurfaceMargin));
}

void TForm_Main::Timer1Timer() {
    if (frameNum_() != valdorn::kFinalScreen) return;
    // Stopped before the modal window opens. Otherwise the next tick after it closes would read
    // the final screen again and reopen it.
    Timer1->stop();
    showCompletion();
}

void TForm_Main::showCompletion() {
    Form_Text2->Label4->setText(valdorn::bonusCode());
    Form_Text2->setWindowTitle(QStringLiteral("Вальдорн-5 ") + valdorn::bonusCode());
    execOwnedBy(*Form_Text2, *this);
}
