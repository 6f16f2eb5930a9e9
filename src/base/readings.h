#pragma once
// Readings: the numbers behind what a display shows, each with its unit, under a key declared once in its
// group's folder (beside the control names). Recordings, trends and checks read these; nothing reads a
// control's text back into a number.
//
// A declaration is static and shared; a reading in a view points at it and carries its instance (sensor 3,
// a CAN identifier), so decoding makes no key text: a listener asks for the key when it needs one.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Milliseconds since 1970-01-01 00:00:00 UTC.
using ReadingTime = std::int64_t;

enum class ReadingKind {
    Number,    // a measured value in its unit
    State,     // 0 or 1: an input, an output the tracker confirmed, a valid fix, a sensor found
    Event,     // something happened at that moment (a key touched): value 1, what it was in the code
    TextCode,  // one of a few named states: a small number, its name in the code
};

struct ReadingDecl {
    // Stable ASCII id, used in files; "%1" stands for the instance of a numbered or dynamic reading
    // ("lls.%1.level").
    QString key{};
    QString tab{};   // object name of the tab that shows it
    QString name{};  // display name, "%1" for the instance
    QString unit{};  // its Russian text ("В", "°C", "км/ч"); empty for a raw count or a state
    // The control that shows it, "%1" for the instance; for a row of a list, the list.
    QString control{};
    ReadingKind kind = ReadingKind::Number;
    // Numbered: instances 1..count. 0 with instanceText unset: a single reading.
    int count = 0;
    // Dynamic (rows keyed by what the tracker reports): the instance as the key shows it, and as the name
    // shows it where that differs.
    QString (*instanceText)(std::uint32_t instance) = nullptr;
    QString (*instanceName)(std::uint32_t instance) = nullptr;

    bool Numbered() const { return count > 0; }
    bool Dynamic() const { return instanceText != nullptr; }
    QString Key(std::uint32_t instance = 0) const;
    QString Name(std::uint32_t instance = 0) const;
    QString Control(std::uint32_t instance = 0) const;
};

using ReadingDecls = std::vector<const ReadingDecl*>;

// The bus record a reading was decoded from (CAN): the identifier with the parameter group and source
// address the display took from it, and the eight data bytes, byte 1 first.
struct ReadingRecord {
    std::uint32_t identifier = 0;
    std::uint32_t group = 0;
    std::uint8_t source = 0;
    std::array<std::uint8_t, 8> data{};

    // "00 20 1F 00 FF FF FF FF".
    QString DataHex() const;
    bool operator==(const ReadingRecord&) const = default;
};

struct Reading {
    const ReadingDecl* decl = nullptr;
    std::uint32_t instance = 0;
    // None: the display shows the value as not available, a dash or a blank. A gap, never a 0.
    std::optional<double> value;
    QString shown;  // the text the window shows for it (shared with the view's own, not a copy)
    QString code;   // an event's or a text code's text
    std::optional<ReadingRecord> record;

    QString Key() const { return decl ? decl->Key(instance) : QString(); }
};

// The declared readings of one tab, in the tab's order.
struct ReadingTab {
    QString tab;
    ReadingDecls readings;
};
using ReadingTabs = std::vector<ReadingTab>;

// The declarations grouped by their tab, tabs in the order they first appear.
ReadingTabs GroupByTab(const ReadingDecls& decls);
