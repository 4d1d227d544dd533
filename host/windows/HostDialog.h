#pragma once
// What the program's four windows share: a fixed-size dialog with a caption, a client area of given
// size, the button-face background and the default font. Esc does nothing (none of the windows has a
// cancel button), so a window closes only by its own button or the ordinary close commands, all of
// which pass through closeEvent.

#include <QDialog>

class HostDialog : public QDialog {
    Q_OBJECT
  public:
    HostDialog(const QString& caption, QSize clientSize, Qt::WindowFlags flags, QWidget* parent = nullptr);

    // Opens `window` modally as a window owned by `owner`: it stays in front of the owner and has no
    // task-bar entry of its own. Returns when it has closed, however that happened; a closed window
    // lets go of its native window and the pixels it shares with the window system (it gets new ones
    // if it opens again), as no closed window of the program's is seen again soon.
    static void execOwnedBy(HostDialog& window, QWidget& owner);

    // Whether the program places its windows itself: false where the platform's compositor does
    // (Wayland, and its window manager for XWayland), which reports no work area either.
    static bool canPlaceWindows();
    // The desktop and the primary screen's work area.
    static QRect desktopRect();
    static QRect workArea();

    // The window's outer rectangle on the desktop, frame included, as the window system has it now.
    [[nodiscard]] QRect outerGeometry() const;
    // The frame the window manager puts around this window, as known when it was last placed: asked of
    // the window manager before the window is mapped, so the window appears where its rule puts it.
    [[nodiscard]] const QMargins& windowFrame() const { return frame_; }

  protected:
    // Places the window, called as it is about to be shown and again if the window manager then frames
    // it otherwise than it said it would; the default does nothing. Placing and sizing rules count with
    // the outer size, so they read the frame from windowFrame() and place with moveFrameTo().
    virtual void placeOnShow() {}

    [[nodiscard]] QSize outerSize() const { return size().grownBy(frame_); }
    // Puts the top-left corner of the window's outer frame at `topLeft`.
    void moveFrameTo(QPoint topLeft);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void place(const QMargins& frame);
    void placeAgainIfFrameChanged();
    // Whether the window stands where it was last placed; placed again if not, a few times at most.
    void checkSettled();

    QMargins frame_;
    bool placing_ = false;
    QPoint placedAt_;  // where the client area was last asked to stand
    int settleAttempts_ = 0;
};

// Window-manager hints for the windows: title bar, system menu and close box, plus what is named.
namespace valdorn::flags {
inline constexpr Qt::WindowFlags kCloseOnly =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}
