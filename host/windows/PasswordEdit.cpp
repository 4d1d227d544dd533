#include "host/windows/PasswordEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

namespace valdorn {
namespace {

// QLineEdit's own spacing between the frame's contents and the text, in px.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

void PasswordEdit::paintEvent(QPaintEvent* event) {
    const QString& all = text();
    if (all.size() <= kFullDrawLimit) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect box = style()
                          ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                          .marginsRemoved(textMargins())
                          .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    painter.setClipRect(box);

    // The slice around the cursor, not cutting a surrogate pair in two.
    const qsizetype cursor = cursorPosition();
    qsizetype from = std::max<qsizetype>(0, cursor - kSliceReach);
    qsizetype to = std::min(all.size(), cursor + kSliceReach);
    if (from > 0 && all[from].isLowSurrogate()) --from;
    if (to < all.size() && all[to].isLowSurrogate()) ++to;
    QTextLayout layout(all.mid(from, to - from), font(), this);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const int at = int(cursor - from);
    const qreal cursorX = line.cursorToX(at);

    // The cursor in the middle of the box, or the text's end at the box's right edge when the cursor
    // is that close to it.
    const qreal tail = line.naturalTextWidth() - cursorX;
    const qreal left = to == all.size() && tail < box.width() / 2.0
                           ? box.right() + 1 - line.naturalTextWidth()
                           : box.center().x() - cursorX;
    const QPointF origin(left, box.top() + (box.height() - line.height()) / 2.0);

    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        const qsizetype start = std::max<qsizetype>(selectionStart() - from, 0);
        const qsizetype end = std::min<qsizetype>(selectionEnd() - from, to - from);
        if (start < end) {
            QTextLayout::FormatRange range;
            range.start = int(start);
            range.length = int(end - start);
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection.append(range);
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin, selection);
    if (hasFocus()) layout.drawCursor(&painter, origin, at);
}

}  // namespace valdorn
