/*
 * Holds, for each of the three CAN lists, the captions known so far and whether this pass added
 * one. Each record pushes a RowView that either fills a new row or updates an existing row's
 * cells, and fuel and axle records also add readings tagged with the record. Add inserts the
 * caption, so a caption met twice in one pass counts as new only the first time. Sort then
 * requests a re-sort of only the lists that gained a row.
 */
#include "groups/can/can_lists.h"

#include "base/number_text.h"
#include "groups/can/can_names.h"
#include "groups/can/can_panels.h"
#include "groups/can/can_readings.h"

namespace {

constexpr int kWheelColumns = 16;

QSet<QString> KeySet(const QStringList& keys) {
    return QSet<QString>(keys.begin(), keys.end());
}

QString Hex8(std::uint32_t value) {
    return QString::asprintf("%08X", value);
}

}  // namespace

CanListRows::CanListRows(const CanListKeys& keys) {
    fuelLevels_.keys = KeySet(keys.fuelLevels);
    axleLoads_.keys = KeySet(keys.axleLoads);
    unknown_.keys = KeySet(keys.unknown);
}

bool CanListRows::Add(List& list, const QString& key) {
    if (list.keys.contains(key)) return false;
    list.keys.insert(key);
    list.added = true;
    return true;
}

void CanListRows::FuelLevel(const CanFrame& frame, DecodedView& view) {
    const QString key = Hex8(frame.identifier);
    const bool added = Add(fuelLevels_, key);
    // Level 0.4 % per bit; a new row shows it with two integer digits ("05,2"), an update with one.
    const std::uint8_t converter = frame.Byte(2);
    // Worked example: converter byte 13 gives 52 tenths, shown as "05,2" on a new row or "5,2" on
    // an update, with reading value 5.2.
    const int tenths = converter * 4;
    const QString level = DecimalPatternText(tenths, 1, added ? 2 : 1);
    const QString converterText = QString::number(converter);
    view.rows.push_back(RowView{can::kFuelLevels,
                                key,
                                {{1, QString::number(frame.Source())}, {2, level}, {3, converterText}},
                                added});
    // This index marks where this record's readings begin, so MarkRecord tags only those.
    const std::size_t first = view.readings.size();
    view.Read(can::Readings().fuelLevel, frame.identifier, tenths / 10.0, level);
    view.Read(can::Readings().fuelLevelConverter, frame.identifier, converter, converterText);
    MarkRecord(view, first, frame);
    LightOnce(view, can::kFuelLevelsIndicator);
}

void CanListRows::AxleLoad(const CanFrame& frame, DecodedView& view) {
    // Worked example: byte 1 of 0x23 gives axle 2 and tire position 3, which is wheel column 4.
    const int axle = frame.Byte(1) >> 4;
    const int column =
        (frame.Byte(1) & 0x0F) + 1;  // tire position 0 to 15 in the wheel column captioned 1 to 16
    const QString key = QString::number(axle);
    // Bytes 2 and 3 form the word; for example, 8000 gives 4000 kg. An odd word loses its half
    // kilogram in the integer division.
    const int kilograms = frame.Word(2) / 2;  // 0.5 kg per bit, whole kilograms
    const QString weight = QString::number(kilograms);
    RowView row{can::kAxleLoads, key, {}, Add(axleLoads_, key)};
    if (row.added) {
        // A new row needs every wheel cell, and all columns except this tire's show kNotAvailable.
        // An update writes only this tire's column, leaving the other wheels' values in place.
        for (int wheel = 1; wheel <= kWheelColumns; ++wheel)
            row.cells.emplace_back(wheel, wheel == column ? weight : kNotAvailable);
    } else {
        row.cells.emplace_back(column, weight);
    }
    view.rows.push_back(std::move(row));
    const std::size_t first = view.readings.size();
    view.Read(can::Readings().axleLoad, can::AxleWheel(axle, column), kilograms, weight);
    MarkRecord(view, first, frame);
    LightOnce(view, can::kAxleLoadsIndicator);
}

void CanListRows::Unknown(const CanFrame& frame, DecodedView& view) {
    const QString key = Hex8(frame.identifier);
    // Unknown records get a row and a lit indicator but no readings.
    view.rows.push_back(
        RowView{can::kUnknown, key, {{1, Hex8(frame.dataA)}, {2, Hex8(frame.dataB)}}, Add(unknown_, key)});
    LightOnce(view, can::kUnknownIndicator);
}

void CanListRows::Sort(DecodedView& view) const {
    // Fuel levels sort on column 1, the source; axle and unknown rows sort on column 0.
    if (fuelLevels_.added) view.sorts.push_back(SortView{can::kFuelLevels, 1, 10});
    if (axleLoads_.added) view.sorts.push_back(SortView{can::kAxleLoads, 0, 10});
    if (unknown_.added) view.sorts.push_back(SortView{can::kUnknown, 0, 16});
}
