#pragma once
// The status line under the tabs. A sentence that fits shows on one line in the designed bold 12 pt; a
// longer one (the device sentences with their advice run to twice the window's width) in a smaller size,
// wrapped onto up to three lines, the line growing into the tabs' room while it shows. Refit() after every
// new text; a new width refits by itself.

#include <QLabel>

class StatusLine : public QLabel {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent = nullptr);

    void Refit();

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
