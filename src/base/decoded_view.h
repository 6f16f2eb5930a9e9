#pragma once
// What a display shows: a plain value that the shared applier writes to the widgets, the replay tool prints
// and tests compare. Controls are addressed by their names; a field left empty is not touched. Beside
// the texts it carries the readings behind them as numbers (base/readings.h).

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "base/readings.h"

enum class TextColour { Normal, Red, Green };
enum class CheckState { Unchecked, Grey, Checked };

struct ControlView {
    QString name;
    std::optional<QString> text;
    std::optional<TextColour> colour;
    std::optional<int> bar;  // a bar's position; the applier holds it within the bar's range
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<CheckState> check;  // set with the box's click handling detached
    // Values a control keeps for its own handlers (a link a button opens), by key.
    std::vector<std::pair<QString, QString>> properties;
};

// A row of a report list, found by its caption (the first column's text; the first match counts).
struct RowView {
    QString list;
    QString key;
    std::vector<std::pair<int, QString>> cells;  // column (1 is the first after the caption) and its text
    bool added = false;                          // a new row: appended with these cells, the others empty
};

// Re-sort a list ascending by a column's text read as a whole number (0 when it is none), keeping the order
// of equal rows.
struct SortView {
    QString list;
    int column = 0;  // 0: the caption
    int base = 10;   // 10 or 16
};

struct MemoLineView {
    QString memo;
    QString line;
};

struct DecodedView {
    std::vector<ControlView> controls;  // in the order written
    std::vector<QString> clearedLists;  // emptied before the rows below are applied
    std::vector<RowView> rows;
    std::vector<SortView> sorts;  // after the rows
    std::vector<MemoLineView> memoLines;
    std::vector<QString> paintedRed;  // indicators painted red without a stamp
    std::vector<QString> lit;         // indicators lit with one stamp taken after everything else
    std::vector<Reading> readings;    // the numbers behind what this view shows, in the order decoded

    // The entry of control name (made on first use), so that several fields of one control stay together.
    ControlView& Control(const QString& name);
    DecodedView& Text(const QString& name, const QString& text);
    DecodedView& Colour(const QString& name, TextColour colour);
    DecodedView& Bar(const QString& name, int position);
    DecodedView& Visible(const QString& name, bool visible);
    DecodedView& Enabled(const QString& name, bool enabled);
    DecodedView& Check(const QString& name, CheckState state);
    DecodedView& Property(const QString& name, const QString& key, const QString& value);
    DecodedView& Light(const QString& name);
    // A reading of decl (of instance, for a numbered or dynamic one); no value where the display shows it
    // as not available, a dash or a blank, and none for a value that is not finite. The reference holds
    // until the next reading is added.
    Reading& Read(const ReadingDecl& decl, std::optional<double> value, const QString& shown);
    Reading& Read(const ReadingDecl& decl, std::uint32_t instance, std::optional<double> value,
                  const QString& shown);

    // Appends everything of other after what this view holds.
    void Append(const DecodedView& other);
    bool Empty() const;
};
