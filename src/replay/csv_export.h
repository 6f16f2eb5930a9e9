#pragma once
// A recording's readings as CSV files, one per data group the recording holds: inputs.csv, counters.csv,
// lls.csv, onewire.csv, ibuttons.csv, gps.csv, can.csv. RFC 4180 (comma, quotes where needed, CRLF),
// UTF-8, a header row naming each column and its unit. The words meant for people (the units, the names
// of the readings, the texts the window shows, the word for a text column) are in the language in use as
// the files are written; the keys, numbers and what the tracker sent stay as they are.
//
// The groups with fixed readings get one row per accepted reply: the time since the recording began in ms,
// the local time (ISO 8601 with ms), then for every declared reading of the group its value as a number
// (a point for the decimals; empty where the window shows none) and as the window shows it, each as they
// stood after that reply. ibuttons.csv: one row per key read. can.csv: one row per value a panel or a list
// decoded from a record, with the record's identifier, parameter group, source address and data bytes.
// Every number comes from the decoders' readings, never from a text.

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "base/csv_text.h"
#include "base/reading_listener.h"
#include "replay/recording_header.h"
#include "replay/session_file.h"
#include "replay/translation_memo.h"

class CsvWriter : public ReadingListener {
  public:
    // dir: where the files go (it must exist); origin: when the recording began (ms since the epoch).
    CsvWriter(const QString& dir, ReadingTime origin);
    ~CsvWriter() override;

    // Views made by a display reset are not replies: they change what the next rows hold, but write none.
    void SetResetting(bool resetting) { resetting_ = resetting; }
    void Applied(const DecodedView& view, ReadingTime time) override;
    // Closes the files; false (with the reason) when one could not be made or written.
    bool Finish(QString* error);

    // The files made, by name.
    QStringList Files() const;
    // Every file name the writer may make.
    static QStringList FileNames();

  private:
    struct Group;
    Group* GroupOf(const QString& file);
    void WriteRow(Group& group, const QStringList& cells);

    QString dir_;
    ReadingTime origin_;
    bool resetting_ = false;
    std::map<QString, std::unique_ptr<Group>> groups_;
    QHash<QString, Reading> latest_;  // every fixed reading as it stands
    TranslationMemo shown_;
    QString error_;
};

// Runs a recording from the start into CSV files in dir (see above); the files must not exist yet. identity:
// the tracker a recording's header names (nullptr for a trace). false with the reason.
bool ExportCsv(EntrySource& source, ReadingTime origin, const RecordingIdentity* identity, const QString& dir,
               QString* error);
