#include "app/link_label.h"

#include <QApplication>
#include <QMouseEvent>

#include "app/hot_track_colour.h"

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    SetLook(RestColour(), false);
}

QColor LinkLabel::RestColour() {
    if (const auto system = SystemHotTrackColour()) return *system;
    // Qt's own palettes give links pure blue, the hover colour, so hovering would change nothing: such a
    // palette gets the hot-track colour that Windows has by default.
    const QColor link = QApplication::palette().color(QPalette::Link);
    return link.rgb() == HoverColour().rgb() ? QColor(0, 102, 204) : link;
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
