#pragma once
// A main window on a bus with no devices, shown on an X display; skipped when there is none.

#include "support/main_form_fixture.h"

class WindowTitlesOnX : public MainFormFixture {
  public:
    static inline QString noDisplay;  // why there is no X display to test on; empty when there is one

  protected:
    void SetUp() override;
    void TearDown() override;

    // The window's title as the X server holds it, once it reads expected or 5 s have passed.
    QString TitleOnX(QWidget* window, const QString& expected);
    // Runs open, which shows a modal message box; returns that box's title as the X server holds it
    // (waiting up to 5 s for expected) and its text, and closes it.
    struct BoxSeen {
        QString title;
        QString text;
    };
    BoxSeen SeeMessageBox(const std::function<void()>& open, const QString& expected);
};
