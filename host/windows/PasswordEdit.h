#pragma once
// The access gate's password box: a line edit without a length limit that shows its text as typed.
// QLineEdit lays out and draws its whole line on every repaint, and the cursor's blink alone repaints
// twice a second, so a pasted megabyte would keep a core busy for minutes. Past kFullDrawLimit
// characters this box draws only a slice of the text around the cursor; shorter text (every real
// password) is drawn by QLineEdit itself. Editing, the text and the signals are QLineEdit's own.

#include <QLineEdit>

namespace valdorn {

class PasswordEdit : public QLineEdit {
    Q_OBJECT
  public:
    // Characters: far beyond any password, still cheap to lay out.
    static constexpr int kFullDrawLimit = 1000;
    // Characters on each side of the cursor that a long text shows at most; more than the box holds.
    static constexpr int kSliceReach = 200;

    using QLineEdit::QLineEdit;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace valdorn
