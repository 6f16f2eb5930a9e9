#pragma once
// A display for a group's steps without a window: keeps what the views set (texts, colours, memo lines,
// painted and lit indicators) and serves the texts back as the window's screen would.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/decoded_view.h"
#include "base/screen.h"

class RecordingScreen : public DisplaySink, public ScreenReader {
  public:
    const ScreenReader& screen() const override { return *this; }
    void Show(const DecodedView& view) override {
        ++shown;
        for (const ControlView& control : view.controls) {
            if (control.text) texts[control.name] = *control.text;
            if (control.colour) colours[control.name] = *control.colour;
        }
        for (const MemoLineView& line : view.memoLines) memo[line.memo] << line.line;
        for (const QString& name : view.paintedRed) painted << name;
        for (const QString& name : view.lit) lit << name;
    }

    QString Text(const QString& control) const override { return texts.value(control); }
    QStringList ListKeys(const QString&) const override { return {}; }

    TextColour Colour(const QString& control) const { return colours.value(control, TextColour::Normal); }

    int shown = 0;  // views shown
    QHash<QString, QString> texts;
    QHash<QString, TextColour> colours;
    QHash<QString, QStringList> memo;
    QStringList painted;  // in the order painted, repeats included
    QStringList lit;
};
