#include "app/link_label.h"

#include <QApplication>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    SetLook(RestColour(), false);
}

QColor LinkLabel::RestColour() {
    return QApplication::palette().color(QPalette::Link);
}

void LinkLabel::SetLook(const QColor& colour, bool underline) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    QFont font = this->font();  // the other style bits stay as they are
    font.setUnderline(underline);
    setFont(font);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    SetLook(HoverColour(), true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    SetLook(RestColour(), false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
