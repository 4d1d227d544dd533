#pragma once
// The briefing: a fixed text that explains the stage, shown modally after the right password and
// before the game window. It has no logic of its own; however it is closed, the gate goes on.

#include <QStringList>

#include "host/windows/HostDialog.h"

class QFrame;
class QPushButton;
class QTextEdit;
class ShadowLabel;

namespace valdorn {

// The briefing's paragraphs, exactly as shown (inner and trailing spaces are part of the text).
[[nodiscard]] QStringList briefingParagraphs();

class BriefingWindow : public HostDialog {
    Q_OBJECT
  public:
    explicit BriefingWindow(QWidget* parent = nullptr);

    [[nodiscard]] ShadowLabel* codesLabel() const { return codesLabel_; }
    [[nodiscard]] QFrame* textPanel() const { return textPanel_; }
    [[nodiscard]] QTextEdit* textBox() const { return textBox_; }
    [[nodiscard]] QPushButton* closeButton() const { return closeButton_; }

  protected:
    void placeOnShow() override;

  private:
    ShadowLabel* codesLabel_;
    QFrame* textPanel_;
    QTextEdit* textBox_;
    QPushButton* closeButton_;
};

}  // namespace valdorn
