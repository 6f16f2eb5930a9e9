/*
 * Paints the GPS antenna state pictures with QPainter, in fixed logical coordinates on a 331 by
 * 161 canvas. DrawAntennaPicture clears the canvas to white and draws the tracker case first. It
 * then draws one state's antenna, plug and badge on top, so later shapes cover earlier ones. The
 * antenna helper draws either solid or faded and dashed. The badge helper fills a disc and leaves
 * a thick white pen set for the caller's tick or cross. The helpers change the painter's pen,
 * brush and font and never restore them.
 */
#include "groups/gps/antenna_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kPuck(60, 64, 70);
const QColor kCable(30, 30, 30);
const QColor kBrass(200, 160, 60);
const QColor kCase(210, 214, 220);
const QColor kGood(0, 150, 60);
const QColor kBad(210, 30, 30);

// The antenna puck with its cable running down and across towards the tracker's socket; faded, it is the
// antenna that is not there.
void DrawAntenna(QPainter& p, bool faded) {
    // When faded, the antenna has a light grey dashed outline and no fill, which marks an antenna
    // that is not attached.
    const QColor body = faded ? QColor(200, 200, 200) : kPuck;
    QPen outline(faded ? QColor(150, 150, 150) : Qt::black, 1.5);
    if (faded) outline.setStyle(Qt::DashLine);
    p.setPen(outline);
    p.setBrush(faded ? QBrush(Qt::NoBrush) : QBrush(body));
    QPainterPath puck;
    puck.moveTo(28, 70);
    puck.cubicTo(28, 22, 122, 22, 122, 70);
    puck.closeSubpath();
    p.drawPath(puck);
    p.drawRoundedRect(QRectF(24, 68, 102, 10), 3, 3);
    // The text appears only on the solid puck. The 16 px bold font it sets stays on the painter
    // afterwards.
    if (!faded) {
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(28, 38, 94, 26), Qt::AlignCenter, QStringLiteral("GPS"));
    }
    QPen cable(faded ? QColor(170, 170, 170) : kCable, 5, faded ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap,
               Qt::RoundJoin);
    p.setPen(cable);
    p.setBrush(Qt::NoBrush);
    QPainterPath run;
    // The cable drops from the puck's base at x 75, turns through a quarter curve of radius 12 at
    // (75,120), and runs right to x 176.
    run.moveTo(75, 78);
    run.lineTo(75, 108);
    run.quadTo(75, 120, 87, 120);
    run.lineTo(176, 120);
    p.drawPath(run);
}

// The cable's plug: at the socket when connected, else short of it.
void DrawPlug(QPainter& p, double x) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kBrass);
    // At x 182 the 24 px plug spans 182 to 206, which ends at the socket's left edge at 206. The
    // two lines mark its pins.
    p.drawRect(QRectF(x, 113, 24, 14));
    p.drawLine(QPointF(x + 8, 113), QPointF(x + 8, 127));
    p.drawLine(QPointF(x + 16, 113), QPointF(x + 16, 127));
}

void DrawTracker(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(kCase);
    p.drawRoundedRect(QRectF(218, 84, 100, 66), 6, 6);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(206, 115, 12, 10));  // the antenna socket
    p.setBrush(QColor(0, 180, 0));
    p.drawEllipse(QPointF(300, 98), 4, 4);
    p.setPen(QPen(QColor(120, 120, 120), 2));
    // Five vent lines, at y 110, 117, 124, 131 and 138.
    for (int y = 110; y <= 138; y += 7) p.drawLine(QPointF(232, y), QPointF(290, y));
}

void DrawBadge(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The badge is centred at (268,40) with radius 26, and the tick and cross points all lie
    // inside it.
    p.drawEllipse(QPointF(268, 40), 26, 26);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Leaves a 6 px white round pen and no brush, which the caller then uses for its mark.
    p.setBrush(Qt::NoBrush);
}

void DrawConnected(QPainter& p) {
    DrawAntenna(p, false);
    DrawPlug(p, 182);
    DrawBadge(p, kGood);
    // The tick runs from (255,41) down to (265,51) and then up to (283,29).
    p.drawPolyline(QPolygonF({QPointF(255, 41), QPointF(265, 51), QPointF(283, 29)}));
}

void DrawAbsent(QPainter& p) {
    // No plug is drawn, so the faded cable stops at x 176, short of the socket at 206.
    DrawAntenna(p, true);
    DrawBadge(p, kBad);
    // Two diagonals of 22 px that cross at the badge's centre (268,40).
    p.drawLine(QPointF(257, 29), QPointF(279, 51));
    p.drawLine(QPointF(279, 29), QPointF(257, 51));
}

void DrawShortCircuit(QPainter& p) {
    DrawAntenna(p, false);
    DrawPlug(p, 182);
    // A spark across the cable just before the plug.
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(QPolygonF({QPointF(160, 88), QPointF(146, 118), QPointF(158, 118), QPointF(148, 150),
                             QPointF(172, 112), QPointF(160, 112), QPointF(170, 88)}));
    // A warning triangle in place of the badge.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kBad);
    // The triangle's apex is at (268,12) and its base lies at y 64 from x 238 to 298, so it is
    // centred on the badge's x.
    p.drawPolygon(QPolygonF({QPointF(268, 12), QPointF(298, 64), QPointF(238, 64)}));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    // The exclamation mark is a stroke from y 28 to 46 plus a dot at 56, both drawn with the 5 px
    // round-capped pen.
    p.drawLine(QPointF(268, 28), QPointF(268, 46));
    p.drawPoint(QPointF(268, 56));
}

}  // namespace

void DrawAntennaPicture(QPainter& p, AntennaPicture which) {
    // The white fill covers the whole canvas, so nothing drawn before shows through.
    p.fillRect(QRectF(0, 0, kAntennaPictureWidth, kAntennaPictureHeight), Qt::white);
    DrawTracker(p);
    // With no default case, a value outside the three enumerators draws only the tracker.
    switch (which) {
        case AntennaPicture::Connected:
            DrawConnected(p);
            break;
        case AntennaPicture::Absent:
            DrawAbsent(p);
            break;
        case AntennaPicture::ShortCircuit:
            DrawShortCircuit(p);
            break;
    }
}
