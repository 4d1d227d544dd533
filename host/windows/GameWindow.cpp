#include "host/windows/GameWindow.h"

#include <QCloseEvent>
#include <QTimer>
#include <stdexcept>

#include "facts/StageFacts.h"
#include "host/Application.h"
#include "host/GameSurface.h"
#include "host/windows/BonusCode.h"
#include "host/windows/CompletionWindow.h"
#include "host/windows/HostWidgets.h"
#include "host/windows/WindowPlacement.h"
#include "host/x11/WindowFrame.h"

namespace valdorn {

GameWindow::GameWindow(const AssetLibrary& assets, QWidget* parent)
    : HostDialog(kApplicationTitle, QSize(714, 560), Qt::Dialog | flags::kCloseOnly, parent) {
    setObjectName(QStringLiteral("Form_Main"));

    surface_ = new GameSurface(assets, this);
    surface_->setObjectName(QStringLiteral("Flash"));
    surface_->setGeometry(rect().adjusted(kSurfaceMargin, kSurfaceMargin, -kSurfaceMargin, -kSurfaceMargin));
    surface_->setFocus();
    screenSource_ = [this] { return surface_->screen(); };
    setAccessibleTexts(surface_, QStringLiteral("Игра"),
                       QStringLiteral("Охота с оптическим прицелом: первое нажатие кнопки мыши "
                                      "приближает, второе стреляет"));

    screenWatch_ = new QTimer(this);
    screenWatch_->setObjectName(QStringLiteral("Timer1"));
    screenWatch_->setInterval(kWatchIntervalMs);
    // Qt does not deliver a timer's tick again while its handler still runs (say, inside the error box
    // of a failed read), so boxes cannot pile up one per second.
    connect(screenWatch_, &QTimer::timeout, this, guarded([this] { watchScreen(); }));
    screenWatch_->start();
}

void GameWindow::setNeighbours(QWidget& gate, CompletionWindow& completion) {
    gate_ = &gate;
    completion_ = &completion;
}

void GameWindow::sizeToWorkArea() {
    setWindowState(Qt::WindowNoState);
    setFixedSize(placement::gameOuterSize(workArea().size(), windowFrame()).shrunkBy(windowFrame()));
}

QSize GameWindow::expectedSurfaceSize(const QMargins& frame) const {
    const QSize client = placement::gameOuterSize(workArea().size(), frame).shrunkBy(frame);
    constexpr int m = kSurfaceMargin;
    return client.shrunkBy(QMargins(m, m, m, m));
}

void GameWindow::prepareFirstFrame(const QMargins& frame) {
    surface_->prepareFrame(expectedSurfaceSize(frame), devicePixelRatioF());
}

void GameWindow::placeOnShow() {
    if (!canPlaceWindows()) {
        // Only the compositor knows the output's usable area and the decorations it adds: it sizes the
        // window (maximised), and the surface fits the stage into whatever it gets, with bands.
        setMinimumSize(QSize(350, 275).grownBy(
            QMargins(kSurfaceMargin, kSurfaceMargin, kSurfaceMargin, kSurfaceMargin)));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(Qt::WindowMaximized);
        return;
    }
    runGuarded([this] { sizeToWorkArea(); });
    moveFrameTo(placement::centredOver(workArea(), outerSize(), desktopRect()));
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // Closing the game window ends the run: the gate's closing quits the application.
    runGuarded([this] {
        if (gate_) gate_->close();
    });
    HostDialog::closeEvent(event);
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    HostDialog::resizeEvent(event);
    surface_->setGeometry(rect().adjusted(kSurfaceMargin, kSurfaceMargin, -kSurfaceMargin, -kSurfaceMargin));
}

bool GameWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // A window manager that places windows itself may ignore a state asked for before mapping
    // (weston's, for XWayland): asked again once the window is mapped, as a change.
    // Every pointer move comes through here: the cheap test first, the window manager's questions
    // (round trips to the X server) only for the map.
    if (valdorn::frame::isMapped(*this, eventType, message) && !canPlaceWindows()) {
        QTimer::singleShot(0, this, [this] {
            setWindowState(Qt::WindowNoState);
            setWindowState(Qt::WindowMaximized);
        });
    }
    return HostDialog::nativeEvent(eventType, message, result);
}

void GameWindow::watchScreen() {
    if (screenSource_() != kFinalScreen) return;
    screenWatch_->stop();
    showCompletion();
}

void GameWindow::showCompletion() {
    if (!completion_) throw std::logic_error("the game window has no completion window");
    completion_->showCode(bonusCode());
    execOwnedBy(*completion_, *this);
}

}  // namespace valdorn
