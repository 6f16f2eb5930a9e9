#pragma once
// The J1939 groups the tab decodes into panels of their own. Pure.

#include "base/decoded_view.h"
#include "base/phrase.h"
#include "groups/can/can_frame.h"

// Decodes frame into its panel's controls, writes its identifier into the panel's "ID:" edit and lights
// the panel's indicator. False, with view untouched, when no panel shows the frame's group.
bool DecodeCanPanel(const CanFrame& frame, DecodedView& view);

// The text a field shows when the vehicle reports it not available.
inline const QString kNotAvailable = Phrase("can", "НД");

// The record as a reading carries it.
ReadingRecord RecordOf(const CanFrame& frame);
// Gives the readings from index first on the frame's record.
void MarkRecord(DecodedView& view, std::size_t first, const CanFrame& frame);

// Lights indicator once per view, however many records light it.
void LightOnce(DecodedView& view, const QString& indicator);
