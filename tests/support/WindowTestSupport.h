#pragma once
// What the window tests share: the four windows of one run with a beep counter and an error recorder,
// a way to act inside a modal window's own loop once it has shown, and a watchdog that unwinds the
// modal chain if a test would otherwise hang.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/AssetLibrary.h"
#include "host/Accessibility.h"
#include "host/Application.h"
#include "host/windows/AccessGateWindow.h"
#include "host/windows/BriefingWindow.h"
#include "host/windows/CompletionWindow.h"
#include "host/windows/GameWindow.h"
#include "host/windows/HostWindows.h"

namespace valdorn::testing {

// Runs `action` from the event loop shortly after each time `window` is shown, i.e. inside the modal
// loop that shows it.
class OnShown : public QObject {
  public:
    OnShown(QWidget* window, std::function<void()> action) : action_(std::move(action)) {
        window->installEventFilter(this);
    }
    int shows() const { return shows_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows_;
            QTimer::singleShot(0, this, [this] { action_(); });
        }
        return false;
    }

  private:
    std::function<void()> action_;
    int shows_ = 0;
};

class HostWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installAccessibility();  // as the program does
        windows_ = std::make_unique<HostWindows>(assets_);
        gateWindow = &windows_->gate();
        briefingWindow = &windows_->briefing();
        gameWindow = &windows_->game();
        completionWindow = &windows_->completion();
        gateWindow->setBeep([this] { ++beeps; });
        setErrorSink([this](const QString& message) { errors.push_back(message); });
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(15000);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal window was still open when the watchdog fired";
            for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        });
        watchdog_.start();
    }

    void TearDown() override {
        watchdog_.stop();
        setErrorSink({});
        windows_.reset();
    }

    // What a termination signal does in the program.
    void endRun() { windows_->closeAll(); }

    [[nodiscard]] QList<QWidget*> fourWindows() const {
        return {gateWindow, briefingWindow, gameWindow, completionWindow};
    }

    AssetLibrary assets_;
    // The run's windows, owned by the windows object.
    AccessGateWindow* gateWindow = nullptr;
    BriefingWindow* briefingWindow = nullptr;
    GameWindow* gameWindow = nullptr;
    CompletionWindow* completionWindow = nullptr;
    int beeps = 0;
    std::vector<QString> errors;

  private:
    std::unique_ptr<HostWindows> windows_;
    QTimer watchdog_;
};

}  // namespace valdorn::testing
