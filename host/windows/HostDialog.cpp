#include "host/windows/HostDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <optional>

#include "engine/GameFonts.h"
#include "host/x11/WindowFrame.h"

namespace {
// How long a window manager may take to tell the frame it will draw; past that the window is shown
// anyway and placed again when its frame is reported.
constexpr int kFrameAnswerTimeoutMs = 1000;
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

void HostDialog::execOwnedBy(QDialog& window, QWidget& owner) {
    if (window.parentWidget() != &owner) window.setParent(&owner, window.windowFlags());
    window.exec();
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
    setGeometry(QRect(topLeft + QPoint(frame_.left(), frame_.top()), size()));
}

void HostDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Shown but not yet mapped: the window manager, asked now, tells the frame it will draw, so the
    // window maps where its rule puts it. One that does not answer gets the last frame seen on this
    // desktop, and the window is placed again as soon as its own frame is reported.
    static QMargins lastFrameSeen;
    const std::optional<QMargins> frame = valdorn::frame::expected(*this, kFrameAnswerTimeoutMs);
    if (frame) lastFrameSeen = *frame;
    place(frame.value_or(lastFrameSeen));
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
    if (real && *frame != frame_) place(*frame);
}

void HostDialog::place(const QMargins& frame) {
    placing_ = true;
    frame_ = frame;
    placeOnShow();
    placing_ = false;
}
