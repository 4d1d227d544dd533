#pragma once
// The completion window: the stage's last bonus code, shown modally in front of the game window when
// the game reaches its final screen. The game window hands it the code; it opens centred over the
// gate, not over the game window.

#include "host/windows/HostDialog.h"

class QLabel;
class QPushButton;
class ShadowLabel;

namespace valdorn {
class AssetLibrary;

class CompletionWindow : public HostDialog {
    Q_OBJECT
  public:
    explicit CompletionWindow(const AssetLibrary& assets, QWidget* parent = nullptr);

    // The window it opens centred over (the gate); without one, the desktop. Must outlive this window.
    void setCentredOver(const HostDialog& window) { centredOver_ = &window; }
    // The code into its label and the caption, before the window is shown.
    void showCode(const QString& code);

    [[nodiscard]] ShadowLabel* codeLabel() const { return codeLabel_; }
    [[nodiscard]] QPushButton* closeButton() const { return closeButton_; }

  protected:
    void placeOnShow() override;

  private:
    QLabel* banner_;
    // Each label's width follows its text; its left edge stays put.
    ShadowLabel* farewellLabel_;
    ShadowLabel* congratulationsLabel_;
    ShadowLabel* codeCaptionLabel_;
    ShadowLabel* codeLabel_;
    QPushButton* closeButton_;
    const HostDialog* centredOver_ = nullptr;
};

}  // namespace valdorn
