#pragma once
// A label that acts as a link: hand cursor, the hot-track colour at rest, blue and underlined under the
// mouse.

#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // The colour of a link at rest: the system's hot-track colour; where the system has none, the
    // application palette's link colour, unless that is pure blue (then RGB 0,102,204).
    static QColor RestColour();
    // Under the mouse: pure blue.
    static QColor HoverColour() { return QColor(0, 0, 255); }

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void SetLook(const QColor& colour, bool underline);
};
