#pragma once
// What the CAN tab shows. Pure: the fresh records and the rows already in the lists in, the view out.

#include <QStringList>
#include <span>

#include "base/decoded_view.h"
#include "base/screen.h"
#include "groups/can/can_frame.h"

// Captions of the rows the three lists hold now, in their order.
struct CanListKeys {
    QStringList fuelLevels;
    QStringList axleLoads;
    QStringList unknown;
};

// The records in their order, each into its panel (value texts, state boxes, "ID:" edit, indicator lit) or
// into a list row: updated where a row with its caption stands, else added, and the list re-sorted after.
DecodedView DecodeCan(std::span<const CanFrame> fresh, const CanListKeys& rows);

// The same, with the rows read from the screen.
DecodedView CanView(std::span<const CanFrame> fresh, const ScreenReader& screen);

// The group's part of the display reset: placeholders, grey state boxes, empty lists.
DecodedView CanResetView();
