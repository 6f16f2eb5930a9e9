#pragma once
// A label that acts as a link: hand cursor, the palette's link colour, blue and underlined under the mouse.

#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // The colour of a link at rest (the system's hot-track colour) and under the mouse.
    static QColor RestColour();
    static QColor HoverColour() { return Qt::blue; }

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void SetLook(const QColor& colour, bool underline);
};
