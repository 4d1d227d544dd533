#include "host/windows/HostDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <optional>

#include "engine/GameFonts.h"
#include "host/x11/TaskBar.h"
#include "host/x11/WindowFrame.h"

namespace {
// How long a window manager may take to tell the frame it will draw; past that the window is shown
// anyway and placed again when its frame is reported.
constexpr int kFrameAnswerTimeoutMs = 1000;
// A window placed again while the window manager is still taking it in can be put back by it where it
// was first asked to stand (kwin): looked at once more this long after, and placed again if so.
constexpr int kSettleCheckMs = 150;
constexpr int kSettleAttempts = 3;

// What this desktop has shown of its frames, for the windows still to come. Window managers draw the
// same frame around all of the program's windows, so the first one reported places every later
// window where its rule puts it, even where the window manager cannot say it before mapping.
struct FramesSeen {
    QMargins last;
    // A window manager that let one request go unanswered will not answer the next either: the
    // windows after the first do not wait for it.
    bool requestsUnanswered = false;
};
FramesSeen& framesSeen() {
    static FramesSeen seen;
    return seen;
}
}  // namespace

HostDialog::HostDialog(const QString& caption, QSize clientSize, Qt::WindowFlags flags, QWidget* parent)
    : QDialog(parent, flags) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setFont(valdorn::fonts::tahoma(11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

bool HostDialog::canPlaceWindows() {
    // A Wayland compositor places and sizes windows itself and tells a client neither the output's
    // usable area nor where its windows stand; so does its window manager for XWayland.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           !valdorn::frame::windowManagerPlacesWindows();
}

void HostDialog::execOwnedBy(HostDialog& window, QWidget& owner) {
    if (window.parentWidget() != &owner) window.setParent(&owner, window.windowFlags());
    window.exec();
    if (!window.isVisible()) window.destroy();
}

QRect HostDialog::desktopRect() {
    return QGuiApplication::primaryScreen()->virtualGeometry();
}

QRect HostDialog::workArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void HostDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QRect HostDialog::outerGeometry() const {
    return valdorn::frame::clientGeometry(*this).marginsAdded(frame_);
}

void HostDialog::moveFrameTo(QPoint topLeft) {
    placedAt_ = topLeft + QPoint(frame_.left(), frame_.top());
    setGeometry(QRect(placedAt_, size()));
}

void HostDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Shown but not yet mapped: what the window manager reads when it maps the window is set now.
    // The main window carries the run's one task-bar entry; an owned window stays off the task bar.
    if (parentWidget()) valdorn::taskbar::keepOff(*this);
    // The window manager, asked now, tells the frame it will draw, so the window maps where its rule
    // puts it. One that does not answer gets the last frame seen on this desktop, and the window is
    // placed again as soon as its own frame is reported.
    FramesSeen& seen = framesSeen();
    std::optional<QMargins> frame;
    if (!seen.requestsUnanswered) {
        frame = valdorn::frame::expected(*this, kFrameAnswerTimeoutMs);
        if (frame) {
            seen.last = *frame;
        } else {
            seen.requestsUnanswered = true;
        }
    }
    place(frame.value_or(seen.last));
}

void HostDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    placeAgainIfFrameChanged();
}

bool HostDialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (valdorn::frame::isFrameReport(*this, eventType, message)) placeAgainIfFrameChanged();
    return QDialog::nativeEvent(eventType, message, result);
}

void HostDialog::placeAgainIfFrameChanged() {
    if (!isVisible() || placing_) return;
    const std::optional<QMargins> frame = valdorn::frame::reported(*this);
    // While the platform window is being framed Qt can see a frame smaller than the client; only a
    // real frame counts.
    const bool real =
        frame && frame->left() >= 0 && frame->top() >= 0 && frame->right() >= 0 && frame->bottom() >= 0;
    if (!real) return;
    if (!frame->isNull()) framesSeen().last = *frame;
    if (*frame == frame_) return;
    place(*frame);
    settleAttempts_ = kSettleAttempts;
    QTimer::singleShot(kSettleCheckMs, this, &HostDialog::checkSettled);
}

void HostDialog::checkSettled() {
    if (!isVisible() || settleAttempts_ <= 0) return;
    --settleAttempts_;
    if (valdorn::frame::clientGeometry(*this).topLeft() == placedAt_) return;
    place(frame_);
    QTimer::singleShot(kSettleCheckMs, this, &HostDialog::checkSettled);
}

void HostDialog::place(const QMargins& frame) {
    placing_ = true;
    frame_ = frame;
    placeOnShow();
    placing_ = false;
}
