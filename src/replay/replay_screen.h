#pragma once
// The replay tool's picture of the window: what each decoded view set, kept so that display routines can read
// it back (edits, list rows) and printed as it changes, one control a line:
//   ms TAB control TAB text [TAB key=value ...]
//   ms TAB list[row key] TAB cells joined by " | "
//   ms TAB memo+ TAB line
// The keys: colour, bar, visible, enabled, checked, a control's own properties, paint and lit. A line break,
// tab or backslash inside a text is written \n, \t, \\ so that each change stays on its line. Texts are
// printed in the language in use (base/phrase.h); names, keys and fields stay as they are, and what the
// screen keeps and is read back from is the Russian. Readings are not printed; each view goes to the
// listeners after it was printed, stamped with the recording's time.

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "base/decoded_view.h"
#include "base/reading_listener.h"
#include "base/screen.h"
#include "replay/translation_memo.h"

class ReplayScreen : public DisplaySink, public ScreenReader {
  public:
    // out: where changes are printed; nullptr keeps them silent.
    explicit ReplayScreen(std::ostream* out) : out_(out) {}

    // The recording's time of the exchange being shown: ms since the recording began.
    void SetTime(std::uint64_t ms) { ms_ = ms; }
    void SetPrinting(bool on) { printing_ = on; }

    ReadingListeners& Listeners() { return listeners_; }
    // When the recording began (ms since the epoch, UTC): the listeners get origin + ms. 0 until set.
    void SetTimeOrigin(ReadingTime origin) { origin_ = origin; }

    // DisplaySink.
    const ScreenReader& screen() const override { return *this; }
    void Show(const DecodedView& view) override;

    // ScreenReader.
    QString Text(const QString& control) const override;
    QStringList ListKeys(const QString& list) const override;

    // Every control's last text, by name.
    std::map<QString, QString> Texts() const;
    // The whole picture as one view: applied to the window after its display reset, it shows what this
    // screen holds (texts, colours, bars, visibility, enabled and checked states, properties, list rows in
    // their order, the memos, the indicators painted red, the others lit). It carries no readings.
    DecodedView Picture() const;
    // A list's rows as "key | cell | cell ...".
    QStringList Rows(const QString& list) const;
    QStringList MemoLines(const QString& memo) const { return memos_.value(memo); }

  private:
    struct Row {
        QString key;
        std::map<int, QString> cells;
    };
    // Everything a view set on one control, the last value of each field.
    struct ControlState {
        ControlView view;
    };
    void Keep(const ControlView& control);
    bool Printing() const { return out_ && printing_; }
    // A text to print, in the language in use.
    QString Shown(const QString& text);
    void Print(const QString& name, const QString& text, const QStringList& fields);
    // The cells as kept, or each put through shown.
    QString RowText(const QString& list, const Row& row, TranslationMemo* shown = nullptr) const;

    std::ostream* out_;
    bool printing_ = true;
    std::uint64_t ms_ = 0;
    ReadingTime origin_ = 0;
    ReadingListeners listeners_;
    TranslationMemo shown_;
    QHash<QString, QString> texts_;
    QHash<QString, std::vector<Row>> lists_;
    QHash<QString, int> columns_;  // the highest cell column seen per list
    QHash<QString, QStringList> memos_;
    QHash<QString, ControlState> controls_;
    QStringList controlOrder_;  // as first seen, for a picture in a stable order
    QStringList listOrder_;
    QHash<QString, bool> indicatorsRed_;  // painted red and not lit since
    QStringList indicatorOrder_;
};
