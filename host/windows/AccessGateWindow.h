#pragma once
// The access gate: the program's main window and the only one shown at start. The player types the
// quest's access password; the right one opens the briefing and then the game window, each modally
// and owned by the gate; a wrong one is refused with the desktop's beep, and screen readers are told. Closing
// the gate ends the program (whoever created the gate connects its `finished` signal to the application's
// quit).

#include <QString>
#include <functional>

#include "host/windows/HostDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ShadowLabel;

namespace valdorn {
class AssetLibrary;
class BriefingWindow;
class GameWindow;

// The access password handed out by the quest.
inline const QString kAccessPassword = QStringLiteral("K7W31MOTR4PX8HF");

// The typed text upper-cased by the user's locale (Latin and Cyrillic alike) equals the password
// exactly: letters match in any case, everything else (spaces included) must be as it is.
[[nodiscard]] bool passwordAccepted(const QString& typed);

class AccessGateWindow : public HostDialog {
    Q_OBJECT
  public:
    explicit AccessGateWindow(const AssetLibrary& assets, QWidget* parent = nullptr);

    // The windows the right password opens, in this order, asked for when it is typed; both must
    // outlive the gate's use of them.
    struct WindowsAfterPassword {
        BriefingWindow& briefing;
        GameWindow& game;
    };
    void setWindowsAfterPassword(std::function<WindowsAfterPassword()> windows) {
        windowsAfterPassword_ = std::move(windows);
    }

    // The OK button's handler: the modal chain on the right password, the refusal otherwise.
    void submitPassword();

    // How a refusal sounds; the desktop's beep unless replaced (tests count calls).
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    [[nodiscard]] ShadowLabel* promptLabel() const { return promptLabel_; }
    [[nodiscard]] QLineEdit* passwordEdit() const { return passwordEdit_; }
    [[nodiscard]] QPushButton* okButton() const { return okButton_; }
    [[nodiscard]] QPushButton* closeButton() const { return closeButton_; }

  protected:
    void placeOnShow() override;

  private:
    void announceRefusal();

    QLabel* banner_;
    ShadowLabel* promptLabel_;
    QLineEdit* passwordEdit_;
    QPushButton* okButton_;
    QPushButton* closeButton_;
    std::function<WindowsAfterPassword()> windowsAfterPassword_;
    std::function<void()> beep_;
};

}  // namespace valdorn
