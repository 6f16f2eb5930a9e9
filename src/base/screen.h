#pragma once
// What a display routine reads from the screen besides the reply: edits the operator typed into, and what a
// list or a slot already shows. The window reads its widgets; the replay tool keeps its own picture.

#include <QString>
#include <QStringList>

#include "base/decoded_view.h"

class ScreenReader {
  public:
    virtual ~ScreenReader() = default;
    // The text of a label or an edit; empty when there is no such control.
    virtual QString Text(const QString& control) const = 0;
    // The captions of a list's rows, in their order.
    virtual QStringList ListKeys(const QString& list) const = 0;
};

// Where display routines send what they decoded, and what they read. Used on the window's thread only.
class DisplaySink {
  public:
    virtual ~DisplaySink() = default;
    virtual const ScreenReader& screen() const = 0;
    virtual void Show(const DecodedView& view) = 0;
};
