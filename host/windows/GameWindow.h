#pragma once
// The game window: hosts the game surface with a 3-pixel margin, sizes itself to the screen's work
// area whenever it is shown, and watches the game's screen once a second. On the first reading of the
// final screen the watch switches itself off for good and shows the bonus code in the completion
// window. Closing the game window closes the gate, which ends the program.

#include <functional>

#include "host/windows/HostDialog.h"
#include "host/windows/WindowPlacement.h"

class GameSurface;
class QTimer;

namespace valdorn {
class AssetLibrary;
class CompletionWindow;

inline constexpr int kWatchIntervalMs = 1000;

class GameWindow : public HostDialog {
    Q_OBJECT
  public:
    // Creates the game surface (the game starts at once) and starts the watch. `assets` must outlive
    // the window.
    explicit GameWindow(const AssetLibrary& assets, QWidget* parent = nullptr);

    // The gate this window closes when it closes, and the window that shows the bonus code; both must
    // outlive this window's use of them.
    void setNeighbours(QWidget& gate, CompletionWindow& completion);

    // The size rule, run as the window is about to be shown: client width from the work area's
    // height, outer height the work area's height; on a work area too narrow for that, the work area's
    // width and the height the stage needs at that width. The window is then centred on the work area.
    // Where the compositor places windows (Wayland) it opens maximised and can be resized instead.
    void sizeToWorkArea();
    // The size the game surface will get when the window is shown with a frame like `frame`; and the
    // surface's frame drawn at that size ahead of time (while the briefing is read), so the window's
    // first paint finds its pictures made.
    [[nodiscard]] QSize expectedSurfaceSize(const QMargins& frame) const;
    void prepareFirstFrame(const QMargins& frame);
    // The watch, once a second: on the final screen, switch off for good and show the bonus code.
    void watchScreen();

    // Where the watch reads the game's screen number: the surface's unless replaced (tests).
    void setScreenSource(std::function<int()> source) { screenSource_ = std::move(source); }

    [[nodiscard]] GameSurface* surface() const { return surface_; }
    [[nodiscard]] QTimer* screenWatch() const { return screenWatch_; }

  protected:
    void placeOnShow() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void showCompletion();

    GameSurface* surface_;
    QTimer* screenWatch_;
    QWidget* gate_ = nullptr;
    CompletionWindow* completion_ = nullptr;
    std::function<int()> screenSource_;
};

}  // namespace valdorn
