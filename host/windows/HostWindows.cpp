#include "host/windows/HostWindows.h"

#include <QApplication>
#include <QWidget>

#include "host/windows/AccessGateWindow.h"
#include "host/windows/BriefingWindow.h"
#include "host/windows/CompletionWindow.h"
#include "host/windows/GameWindow.h"

namespace valdorn {

HostWindows::HostWindows(const AssetLibrary& assets) {
    gate_ = std::make_unique<AccessGateWindow>(assets);
    completion_ = std::make_unique<CompletionWindow>(assets);
    game_ = std::make_unique<GameWindow>(assets);
    briefing_ = std::make_unique<BriefingWindow>();
    gate_->setWindowsAfterPassword(*briefing_, *game_);
    game_->setNeighbours(*gate_, *completion_);
    completion_->setCentredOver(*gate_);
}

HostWindows::~HostWindows() {
    completion_.reset();
    briefing_.reset();
    game_.reset();
    gate_.reset();
}

void HostWindows::closeAll() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) break;  // a window that refuses to close would be asked forever
    }
    gate_->close();
}

}  // namespace valdorn
