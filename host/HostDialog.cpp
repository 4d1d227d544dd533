/*
 * Gives the dialogs their shared look and decides when they are placed. Both the first show and a
 * later move that reveals a different window frame lead to place(), which notes the frame's
 * margins and then calls the subclass's placeOnShow().
 */
#include "host/HostDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "engine/GameFonts.h"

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
    // The flags are passed again because setParent() without them would turn the dialog into an
    // embedded child widget.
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
    // Taken here because QDialog's own handler would reject the dialog on this key.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void HostDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // leaves the position alone.
    if (!event->spontaneous()) place();
}

void HostDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // While the platform window is being framed it can report a frame smaller than the client; only a
    // real frame counts.
    const QMargins frame = frameMargins();
    const bool realFrame = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    if (isVisible() && realFrame && frame != placedWithFrame_) place();
}

QMargins HostDialog::frameMargins() const {
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

void HostDialog::place() {
    // Noted before placing: a move made by placeOnShow() comes back through moveEvent(), which
    // finds the same margins and stops.
    placedWithFrame_ = frameMargins();
    placeOnShow();
}
