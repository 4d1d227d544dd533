#pragma once
// The program's four windows for one run, created in their fixed order (gate, completion window,
// game window, briefing) and owned here; each window gets references to the ones it opens or closes.
// Nothing is shown; the caller shows the gate.

#include <memory>

namespace valdorn {
class AccessGateWindow;
class AssetLibrary;
class BriefingWindow;
class CompletionWindow;
class GameWindow;

class HostWindows {
  public:
    // Creating the game window creates the game and starts its watch. `assets` must outlive this object.
    explicit HostWindows(const AssetLibrary& assets);
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    [[nodiscard]] AccessGateWindow& gate() const { return *gate_; }
    [[nodiscard]] BriefingWindow& briefing() const { return *briefing_; }
    [[nodiscard]] GameWindow& game() const { return *game_; }
    [[nodiscard]] CompletionWindow& completion() const { return *completion_; }

    // Ends the run as the user would: closes the open windows, the innermost modal one first (each
    // close returns its opener's wait), then the gate, whose closing ends the run. The gate's OK
    // handler opens nothing more once the gate is closed.
    void closeAll();

  private:
    // Declared so that owned windows go before their owners: an opened window becomes its opener's
    // child, and a parent deletes its children.
    std::unique_ptr<AccessGateWindow> gate_;
    std::unique_ptr<GameWindow> game_;
    std::unique_ptr<BriefingWindow> briefing_;
    std::unique_ptr<CompletionWindow> completion_;
};

}  // namespace valdorn
