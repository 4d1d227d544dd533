#pragma once
// The program's four windows for one run, created in their fixed order (gate, completion window,
// game window, briefing) and owned here; each window gets references to the ones it opens or closes.
// Nothing is shown; the caller shows the gate.
//
// Only the gate is made at once. The other three (the game window makes the game and starts its watch)
// are made when the gate has been painted for the first time, so the gate shows without waiting for
// them, or earlier when something asks for one of them (the gate's right password included).

#include <memory>

class QObject;

namespace valdorn {
class AccessGateWindow;
class AssetLibrary;
class BriefingWindow;
class CompletionWindow;
class GameWindow;

class HostWindows {
  public:
    // `assets` must outlive this object.
    explicit HostWindows(const AssetLibrary& assets);
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    [[nodiscard]] AccessGateWindow& gate() const { return *gate_; }
    // These make the windows after the gate if they are not made yet.
    [[nodiscard]] BriefingWindow& briefing();
    [[nodiscard]] GameWindow& game();
    [[nodiscard]] CompletionWindow& completion();

    // Ends the run as the user would: closes the open windows, the innermost modal one first (each
    // close returns its opener's wait), then the gate, whose closing ends the run. The gate's OK
    // handler opens nothing more once the gate is closed.
    void closeAll();

  private:
    void makeWindowsAfterGate();

    const AssetLibrary& assets_;
    // Declared so that owned windows go before their owners: an opened window becomes its opener's
    // child, and a parent deletes its children.
    std::unique_ptr<AccessGateWindow> gate_;
    std::unique_ptr<GameWindow> game_;
    std::unique_ptr<BriefingWindow> briefing_;
    std::unique_ptr<CompletionWindow> completion_;
    std::unique_ptr<QObject> gatePainted_;  // watches for the gate's first paint until then
};

}  // namespace valdorn
