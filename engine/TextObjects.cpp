/*
 * Draws text from a fixed string or from a field which, once bound, reads a shared variable afresh
 * at each paint. The setters here report their changes through markChanged(), but a variable can
 * change without the field being told, so the field's painted revision also depends on its current
 * text.
 */
#include "engine/TextObjects.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>

#include "engine/SharedVariables.h"

namespace valdorn {

StaticText::StaticText(QString text, const QFont& font, QColor color, QRectF box, int flags)
    : text_(std::move(text)), font_(font), color_(color), box_(box), flags_(flags) {}

std::shared_ptr<StaticText> StaticText::atBaseline(const QString& text, const QFont& font,
                                                   const QColor& color, QPointF start) {
    // The box starts one ascent above the baseline, since the text is aligned to its top: a
    // baseline at 100 with an ascent of 12 gives a top of 88.
    const QFontMetricsF metrics(font);
    const QRectF box(start.x(), start.y() - metrics.ascent(), metrics.horizontalAdvance(text) + 1,
                     metrics.height());
    return std::make_shared<StaticText>(text, font, color, box, Qt::AlignLeft | Qt::AlignTop);
}

void StaticText::setLetterSpacing(double px) {
    font_.setLetterSpacing(QFont::AbsoluteSpacing, px);
    markChanged();
}

void StaticText::paint(QPainter& painter, const PaintContext& context) const {
    painter.setFont(font_);
    painter.setPen(context.color.apply(color_));
    painter.drawText(box_, flags_, text_);
}

TextField::TextField(const QFont& font, QColor color, QRectF box, int flags)
    : font_(font), color_(color), box_(box), flags_(flags) {}

// The pointer is not owned, so the variables must outlive the binding; null returns the field to
// its own text.
void TextField::bind(SharedVariables* variables, const QString& name) {
    variables_ = variables;
    variable_ = name;
    markChanged();
}

QString TextField::text() const {
    return variables_ ? formatValue(variables_->get(variable_)) : text_;
}

void TextField::setText(const QString& text) {
    // The text passes through a number here: "007" reads back as "7", and "abc" unsets the
    // variable, so the field shows nothing.
    if (variables_)
        variables_->set(variable_, parseValue(text));
    else
        text_ = text;
    markChanged();
}

quint64 TextField::paintedRevision() const {
    return variables_ ? qHashMulti(0, ownRevision(), text()) : ownRevision();
}

void TextField::paint(QPainter& painter, const PaintContext& context) const {
    painter.setFont(font_);
    painter.setPen(context.color.apply(color_));
    painter.drawText(box_, flags_, text());
}

}  // namespace valdorn
