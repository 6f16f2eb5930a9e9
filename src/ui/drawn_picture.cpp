/*
 * Fixes the widget at its design size and, at each repaint, hands draw a painter scaled from the
 * design size to the widget's actual size; the factor is 1 while the fixed size holds.
 */
#include "ui/drawn_picture.h"

#include <QPainter>

DrawnPicture::DrawnPicture(QSize designSize, Draw draw, QWidget* parent)
    : QWidget(parent), designSize_(designSize), draw_(std::move(draw)) {
    setFixedSize(designSize_);
}

void DrawnPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(qreal(width()) / designSize_.width(), qreal(height()) / designSize_.height());
    draw_(painter);
}
