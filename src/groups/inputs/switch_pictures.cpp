#include "groups/inputs/switch_pictures.h"

#include <QPainter>
#include <QPen>

namespace {

// The moving blade: hinged at (15, 10), either resting on the fixed contact below or swung aside.
void DrawBlade(QPainter& p, bool closed, int contactY) {
    p.drawLine(QPointF(15, 10), closed ? QPointF(15, contactY) : QPointF(24, contactY - 4));
    p.drawLine(QPointF(12, contactY), QPointF(18, contactY));  // fixed contact
}

}  // namespace

void DrawSwitchPicture(QPainter& p, ContactTo to, bool closed) {
    QPen wire(Qt::black, 1.6);
    wire.setCapStyle(Qt::RoundCap);
    p.setPen(wire);

    if (to == ContactTo::Ground) {
        p.drawLine(QPointF(15, 0), QPointF(15, 10));  // from the input
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(15, 10), 1.8, 1.8);
        DrawBlade(p, closed, 20);
        p.drawLine(QPointF(15, 20), QPointF(15, 24));
        p.drawLine(QPointF(8, 24), QPointF(22, 24));  // ground symbol
        p.drawLine(QPointF(10.5, 26.5), QPointF(19.5, 26.5));
        p.drawLine(QPointF(13, 29), QPointF(17, 29));
        return;
    }

    // Plus supply above, the input below.
    QPen red(Qt::red, 2.0);
    red.setCapStyle(Qt::RoundCap);
    p.setPen(red);
    p.drawLine(QPointF(3, 5), QPointF(9, 5));
    p.drawLine(QPointF(6, 2), QPointF(6, 8));
    p.setBrush(Qt::red);
    p.drawEllipse(QPointF(15, 3), 2.5, 2.5);
    p.setPen(wire);
    p.drawLine(QPointF(15, 5), QPointF(15, 10));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15, 10), 1.8, 1.8);
    DrawBlade(p, closed, 21);
    p.drawLine(QPointF(15, 21), QPointF(15, 30));  // to the input
}
