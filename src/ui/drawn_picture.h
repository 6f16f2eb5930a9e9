#pragma once
// A picture the program draws with a painter instead of loading it: painted afresh at every repaint, at the
// device pixel ratio of the screen the window is on, so its lines stay sharp at any scale of the display
// (a pixmap drawn once at one ratio would be stretched at another).

#include <QSize>
#include <QWidget>
#include <functional>

class QPainter;

class DrawnPicture : public QWidget {
    Q_OBJECT
  public:
    // draw paints the picture in a rectangle of designSize logical pixels, the widget's size (given
    // another, the drawing is scaled to it).
    using Draw = std::function<void(QPainter&)>;
    DrawnPicture(QSize designSize, Draw draw, QWidget* parent = nullptr);

    QSize sizeHint() const override { return designSize_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize designSize_;
    Draw draw_;
};
