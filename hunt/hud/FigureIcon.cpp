/*
 * Composes a figure from an ellipse, a rounded rectangle and four stroked lines, then merges them
 * into one rimmed shape.
 */
#include "hunt/hud/FigureIcon.h"

#include <QPainterPathStroker>

#include "engine/VectorShape.h"

namespace valdorn {
namespace {

const QColor kInk(0x22, 0x22, 0x26);
const QColor kRim(255, 255, 255, 150);  // a faint light rim keeps the figure readable on the dark wall

QPainterPath limb(QPointF from, QPointF to, double width) {
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    // Round caps reach half the width past each end: a leg ending at y 33.5 with width 3.8 goes
    // down to about 35.4, within the 36 px square.
    return stroker.createStroke(line);
}

}  // namespace

std::shared_ptr<VectorShape> makeFigureIcon() {
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addEllipse(QPointF(18, 6.5), 4.2, 4.2);  // head
    QPainterPath torso;
    torso.addRoundedRect(QRectF(13.2, 11.5, 9.6, 12), 3, 3);
    body.addPath(torso);
    body.addPath(limb({14.5, 13.5}, {9.5, 22}, 3.4));  // arms
    body.addPath(limb({21.5, 13.5}, {26.5, 22}, 3.4));
    body.addPath(limb({15.8, 22}, {13.5, 33.5}, 3.8));  // legs
    body.addPath(limb({20.2, 22}, {22.5, 33.5}, 3.8));
    // Merges the overlapping parts; otherwise the rim would also be drawn along their edges inside
    // the figure.
    body = body.simplified();
    return makeShape({Fill{body, kInk, QPen(kRim, 0.8)}});
}

}  // namespace valdorn
