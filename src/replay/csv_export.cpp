/*
 * Turns the readings a replay applies into CSV files. ExportCsv refuses to start if any file the
 * writer could make already exists, then steps a ReplayRunner through the whole source with a
 * ReplayScreen that has a CsvWriter among its listeners. Each Applied call updates latest_ with
 * the fixed readings and opens a group's file on its first reading, writing the header row. It
 * writes ibuttons and can rows as they come, then one row for each fixed group the view touched,
 * taken from latest_. Views shown during a reset only update latest_. Finish flushes and closes
 * the files and reports the first fault kept in error_.
 */
#include "replay/csv_export.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "base/phrase.h"
#include "groups/all/all_groups.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"

namespace {

const QString kIButtonKey = QStringLiteral("onewire.ibutton");

// The file of a reading: the data group its key begins with; the keys read apart from it have files of
// their own.
QString FileOf(const QString& key) {
    // The iButton key shares its prefix with the other one-wire readings, so it is checked before
    // the prefix rule sends it to onewire.csv.
    if (key == kIButtonKey) return QStringLiteral("ibuttons.csv");
    // Everything before the first dot: "gps.speed" gives gps.csv. A key with no dot gives its
    // whole name plus .csv, which GroupOf rejects unless that name is in FileNames.
    return key.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".csv");
}

QString LocalTime(ReadingTime time) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time);
    // Re-expressed at the offset in force at that moment, so the text carries that offset.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A value column's name: the key with the unit in the language in use.
QString ValueColumn(const QString& key, const ReadingDecl& decl) {
    return decl.unit.isEmpty() ? key : QStringLiteral("%1 (%2)").arg(key, Translated(decl.unit));
}

// The column of the text the window shows beside it. The key is put into the translated pattern: it is no
// text to translate.
QString TextColumn(const QString& key) {
    return Translated(Phrase("replay", "%1 (текст)")).arg(key);
}

}  // namespace

struct CsvWriter::Group {
    QString name;
    QFile file;
    bool fixed = true;  // one row per reply with every column; false: one row per reading
    QStringList keys;   // the columns of a fixed group, in order
};

CsvWriter::CsvWriter(const QString& dir, ReadingTime origin) : dir_(dir), origin_(origin) {}

CsvWriter::~CsvWriter() {
    // Closes the files if the caller did not; with nullptr the reason is not passed on.
    Finish(nullptr);
}

// The names GroupOf accepts and ExportCsv checks for beforehand. can.csv and ibuttons.csv get one
// row per reading; the rest are fixed groups.
QStringList CsvWriter::FileNames() {
    return {QStringLiteral("inputs.csv"),  QStringLiteral("counters.csv"), QStringLiteral("lls.csv"),
            QStringLiteral("onewire.csv"), QStringLiteral("ibuttons.csv"), QStringLiteral("gps.csv"),
            QStringLiteral("can.csv")};
}

QStringList CsvWriter::Files() const {
    QStringList files;
    for (const auto& [name, group] : groups_) files << name;
    return files;
}

// Returns a file's group, making it on first use: it builds the header, opens the file and writes
// the header row. It returns nullptr for a name outside FileNames or when the file cannot be made.
// A group that could not be made is not stored, so each later reading of that file tries again,
// and error_ keeps only the first reason.
CsvWriter::Group* CsvWriter::GroupOf(const QString& file) {
    auto it = groups_.find(file);
    if (it != groups_.end()) return it->second.get();
    if (!FileNames().contains(file)) return nullptr;
    auto group = std::make_unique<Group>();
    group->name = file;
    group->fixed = file != QStringLiteral("can.csv") && file != QStringLiteral("ibuttons.csv");
    QStringList header{QStringLiteral("time_ms"), QStringLiteral("local_time")};
    if (group->fixed) {
        // Columns follow the order of AllReadings. Dynamic readings and the iButton key get no
        // fixed column.
        for (const ReadingTab& tab : AllReadings()) {
            for (const ReadingDecl* decl : tab.readings) {
                if (decl->Dynamic() || decl->key == kIButtonKey || FileOf(decl->key) != file) continue;
                // A numbered reading gives one key per n from 1 to count, so a count of 4 gives
                // four value and text column pairs. An unnumbered one gives Key(0) once.
                const int count = decl->Numbered() ? decl->count : 1;
                for (int n = 1; n <= count; ++n) {
                    const QString key = decl->Key(static_cast<std::uint32_t>(decl->Numbered() ? n : 0));
                    group->keys << key;
                    header << ValueColumn(key, *decl) << TextColumn(key);
                }
            }
        }
    } else if (file == QStringLiteral("can.csv")) {
        header << QStringLiteral("key") << QStringLiteral("name") << QStringLiteral("unit")
               << QStringLiteral("value") << QStringLiteral("text") << QStringLiteral("identifier (hex)")
               << QStringLiteral("pgn") << QStringLiteral("source_address") << QStringLiteral("data (hex)");
    } else {
        header << QStringLiteral("code") << QStringLiteral("text");
    }
    group->file.setFileName(QDir(dir_).filePath(file));
    // NewOnly fails if the file appeared after ExportCsv's check, so an existing file is not
    // overwritten. The file can be read and written by its owner and only read by everyone else.
    if (!group->file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther)) {
        if (error_.isEmpty())
            error_ = group->file.fileName() + QStringLiteral(": ") + group->file.errorString();
        return nullptr;
    }
    Group* raw = group.get();
    groups_.emplace(file, std::move(group));
    WriteRow(*raw, header);
    return raw;
}

void CsvWriter::WriteRow(Group& group, const QStringList& cells) {
    QStringList fields;
    fields.reserve(cells.size());
    for (const QString& cell : cells) fields << CsvField(cell);
    // CsvField quotes each cell where needed. Rows end in CRLF and are written as UTF-8.
    const QByteArray line = (fields.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
    // A short write records only the first fault; later rows are still tried.
    if (group.file.isOpen() && group.file.write(line) != line.size() && error_.isEmpty())
        error_ = group.file.fileName() + QStringLiteral(": ") + group.file.errorString();
}

// Every row of one view carries the same two times. With time 1700000005000 and origin_
// 1700000000000, since is "5000".
void CsvWriter::Applied(const DecodedView& view, ReadingTime time) {
    if (view.readings.empty()) return;
    const QString since = QString::number(time - origin_);
    const QString local = LocalTime(time);
    QStringList touched;
    for (const Reading& reading : view.readings) {
        if (!reading.decl) continue;
        const QString key = reading.Key();
        const QString file = FileOf(key);
        if (file != QStringLiteral("can.csv") && file != QStringLiteral("ibuttons.csv"))
            latest_.insert(key, reading);
        // During a reset no file is opened and no row is written.
        if (resetting_) continue;
        Group* group = GroupOf(file);
        if (!group) continue;
        if (group->fixed) {
            // A fixed group gets one row per view however many of its readings changed. touched
            // keeps the files in first-seen order.
            if (!touched.contains(file)) touched << file;
            continue;
        }
        if (file == QStringLiteral("ibuttons.csv")) {
            WriteRow(*group, {since, local, reading.code, shown_(reading.shown)});
            continue;
        }
        if (!reading.record) continue;  // a reset's gap: no record was decoded
        const ReadingRecord& record = *reading.record;
        const std::uint32_t instance = reading.instance;
        // shown_ translates the texts meant for people; the key, the numbers and the record's
        // fields are written as they are. The identifier is written as eight upper-case hex
        // digits.
        WriteRow(*group, {since, local, key, shown_(reading.decl->Name(instance)), shown_(reading.decl->unit),
                          reading.value ? CsvNumber(*reading.value) : QString(), shown_(reading.shown),
                          QString::asprintf("%08X", record.identifier), QString::number(record.group),
                          QString::number(record.source), record.DataHex()});
    }
    // Each row lists every column of the group from latest_, so an unchanged reading repeats its
    // last value. A reading not yet seen leaves both of its cells empty.
    for (const QString& file : touched) {
        // at() finds the group because a file enters touched only after GroupOf has stored it.
        Group& group = *groups_.at(file);
        QStringList cells{since, local};
        for (const QString& key : group.keys) {
            const auto it = latest_.constFind(key);
            if (it == latest_.constEnd()) {
                cells << QString() << QString();
                continue;
            }
            cells << (it->value ? CsvNumber(*it->value) : QString()) << shown_(it->shown);
        }
        WriteRow(group, cells);
    }
}

// Flushes only the files still open, so a second call (the destructor's) flushes nothing. Returns
// true only when error_ holds no fault from opening, writing or flushing.
bool CsvWriter::Finish(QString* error) {
    for (auto& [name, group] : groups_) {
        if (group->file.isOpen() && !group->file.flush() && error_.isEmpty())
            error_ = group->file.fileName() + QStringLiteral(": ") + group->file.errorString();
        group->file.close();
    }
    if (error) *error = error_;
    return error_.isEmpty();
}

bool ExportCsv(EntrySource& source, ReadingTime origin, const RecordingIdentity* identity, const QString& dir,
               QString* error) {
    // Checks every possible file before any is made, so an export never mixes with older files.
    for (const QString& name : CsvWriter::FileNames()) {
        if (QFileInfo::exists(QDir(dir).filePath(name))) {
            if (error) *error = QDir(dir).filePath(name) + QStringLiteral(": already there");
            return false;
        }
    }
    CsvWriter writer(dir, origin);
    ReplayScreen screen(nullptr);
    screen.SetTimeOrigin(origin);
    screen.Listeners().Add(&writer);
    ReplayRunner::Hooks hooks;
    hooks.time = [&screen](std::uint64_t ms) { screen.SetTime(ms); };
    // The reset's view only refreshes latest_: resetting_ is set just for the time the view is
    // shown.
    hooks.reset = [&screen, &writer] {
        writer.SetResetting(true);
        screen.Show(WholeResetView());
        writer.SetResetting(false);
    };
    ReplayRunner runner(source, screen, std::move(hooks));
    // A trace has no identity, so StartWith is not called for it.
    if (identity) runner.StartWith(identity->firmware, identity->hardware);
    while (runner.Step()) {
    }
    // The writer is removed before Finish, so no view reaches it after its files are closed.
    screen.Listeners().Remove(&writer);
    return writer.Finish(error);
}
