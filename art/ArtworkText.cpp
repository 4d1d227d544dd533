/*
 * Turns text into glyph outlines and places them by the bounds of their ink, not by the font's
 * metrics.
 */
#include "art/ArtworkText.h"

#include <QTransform>

namespace valdorn {

QPainterPath textPath(const QString& text, const QFont& font, QPointF start) {
    QPainterPath path;
    path.addText(start, font, text);
    return path;
}

QPainterPath fittedTextPath(const QString& text, const QFont& font, const QRectF& box,
                            Qt::AspectRatioMode mode) {
    const QPainterPath path = textPath(text, font);
    const QRectF ink = path.boundingRect();
    // Also keeps the divisions below from a zero width or height.
    if (ink.isEmpty() || box.isEmpty()) return {};
    double sx = box.width() / ink.width();
    double sy = box.height() / ink.height();
    // Ink of 40 x 10 in a box of 80 x 30 gives factors 2 and 3; keeping the ratio takes 2 for
    // both.
    if (mode != Qt::IgnoreAspectRatio) sx = sy = std::min(sx, sy);
    // Points go through these calls in reverse: ink centre to the origin, scale, then on to the
    // box's centre.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QPainterPath centredTextPath(const QString& text, const QFont& font, QPointF centre) {
    const QPainterPath path = textPath(text, font);
    return path.translated(centre - path.boundingRect().center());
}

}  // namespace valdorn
