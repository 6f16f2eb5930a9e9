#pragma once
// The tab's three lists: fuel levels (DD), axle loads (VW) and the groups not decoded. Pure.

#include <QSet>
#include <QString>

#include "base/decoded_view.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_frame.h"

// Rows for one display call. Knows the captions already in the lists and those added during the call, so
// that a second record for the same row updates the row the first one added.
class CanListRows {
  public:
    explicit CanListRows(const CanListKeys& keys);

    // A DD record: the row of its identifier ("Бак", level, converter reading).
    void FuelLevel(const CanFrame& frame, DecodedView& view);
    // A VW record: the tire's cell in the row of its axle.
    void AxleLoad(const CanFrame& frame, DecodedView& view);
    // Any group no panel or other list shows: the row of its identifier with both data words.
    void Unknown(const CanFrame& frame, DecodedView& view);

    // Each list that got a row re-sorted once, after the rows: fuel levels by "Бак", axle loads by axle,
    // the rest by identifier read as a hexadecimal number.
    void Sort(DecodedView& view) const;

  private:
    struct List {
        QSet<QString> keys;
        bool added = false;
    };
    // True when key is new in list (and now known).
    static bool Add(List& list, const QString& key);

    List fuelLevels_;
    List axleLoads_;
    List unknown_;
};
