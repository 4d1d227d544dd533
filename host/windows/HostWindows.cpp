#include "host/windows/HostWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <functional>

#include "data/GameData.h"
#include "host/Application.h"
#include "host/windows/AccessGateWindow.h"
#include "host/windows/BriefingWindow.h"
#include "host/windows/CompletionWindow.h"
#include "host/windows/GameWindow.h"
#include "host/x11/DisplayServer.h"

namespace valdorn {
namespace {

// Calls `then` once, from the event loop, after the watched widget's first paint has been shown.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& watched, std::function<void()> then) : then_(std::move(then)) {
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            // Queued: the paint finishes and reaches the screen first.
            QMetaObject::invokeMethod(this, std::exchange(then_, {}), Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

HostWindows::HostWindows(const AssetLibrary& assets) : assets_(assets) {
    gate_ = std::make_unique<AccessGateWindow>(assets);
    gate_->setWindowsAfterPassword([this] {
        return AccessGateWindow::WindowsAfterPassword{briefing(), game()};
    });
    gatePainted_ = std::make_unique<AfterFirstPaint>(*gate_, [this] {
        // The X server needs the processor to put the gate on the screen, and making the other windows
        // keeps it busy for a while: they wait until the server has taken in the gate's frame.
        display::waitUntilCarriedOut();
        makeWindowsAfterGate();
    });
}

HostWindows::~HostWindows() {
    gatePainted_.reset();
    completion_.reset();
    briefing_.reset();
    game_.reset();
    gate_.reset();
}

void HostWindows::makeWindowsAfterGate() {
    if (game_) return;
    // A face Qt cannot load is reported; its text falls back to another face.
    if (const auto error = registerGameFonts(assets_)) reportError(*error);
    completion_ = std::make_unique<CompletionWindow>(assets_);
    game_ = std::make_unique<GameWindow>(assets_);
    briefing_ = std::make_unique<BriefingWindow>();
    game_->setNeighbours(*gate_, *completion_);
    completion_->setCentredOver(*gate_);
}

BriefingWindow& HostWindows::briefing() {
    makeWindowsAfterGate();
    return *briefing_;
}

GameWindow& HostWindows::game() {
    makeWindowsAfterGate();
    return *game_;
}

CompletionWindow& HostWindows::completion() {
    makeWindowsAfterGate();
    return *completion_;
}

void HostWindows::closeAll() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) break;  // a window that refuses to close would be asked forever
    }
    gate_->close();
}

}  // namespace valdorn
