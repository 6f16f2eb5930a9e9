// CSV files of a recording's readings: RFC 4180 fields, numbers with a point, one file per group held, a row
// per reply with what the window showed after it, and a spreadsheet's reader gets every column back.
#include "replay/csv_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "base/phrase.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "support/locale_guard.h"
#include "support/table_translator.h"

namespace {

// The start that ExportCsv adds each row's time_ms to; the first row's local_time is checked
// against kOrigin + 1000.
const ReadingTime kOrigin = 1767323045000;  // 2026-01-02T03:04:05Z

// Rows end in CRLF as RFC 4180 has them, so a bare newline inside a quoted field does not split a
// row here. SkipEmptyParts drops the empty piece after the final CRLF, and a file that cannot be
// opened gives an empty list, which the tests' isEmpty and size checks catch.
QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Each export reads a fixture from ORV_FIXTURES_DIR/replay through a SessionStream and writes into
// dir; when it fails, the reason is left in *error.
bool Export(const std::string& session, const QString& dir, QString* error) {
    std::ifstream in(std::string(ORV_FIXTURES_DIR "/replay/") + session, std::ios::binary);
    SessionStream stream(in);
    return ExportCsv(stream, kOrigin, nullptr, dir, error);
}

// A field is quoted only when it holds a comma, a quote or a line break, and its quotes are
// doubled: a "b" becomes "a ""b""". An empty field stays empty, not "".
TEST(CsvFields, QuotedOnlyWhereNeeded) {
    EXPECT_EQ(CsvField(QStringLiteral("12.5")), QStringLiteral("12.5"));
    EXPECT_EQ(CsvField(QStringLiteral("1,0")), QStringLiteral("\"1,0\""));
    EXPECT_EQ(CsvField(QStringLiteral("a \"b\"")), QStringLiteral("\"a \"\"b\"\"\""));
    EXPECT_EQ(CsvField(QStringLiteral("55 9,01 N\n37 36,4 E")), QStringLiteral("\"55 9,01 N\n37 36,4 E\""));
    EXPECT_EQ(CsvField(QString()), QString());
}

// The Russian locale writes decimals with a comma, so these show that CsvNumber ignores it. 796
// comes out with no ".0", and all six decimals of 55.150206 are kept.
TEST(CsvFields, NumbersWithAPointWhateverTheLocale) {
    const LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(CsvNumber(27.9), QStringLiteral("27.9"));
    EXPECT_EQ(CsvNumber(-12.25), QStringLiteral("-12.25"));
    EXPECT_EQ(CsvNumber(796), QStringLiteral("796"));
    EXPECT_EQ(CsvNumber(55.150206), QStringLiteral("55.150206"));
}

// entryList sorts by name, so counters.csv comes before inputs.csv. A group the session never held
// gets no file.
TEST(CsvExport, OneFilePerGroupHeldAndARowPerReply) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(Export("inputs_counters.session", dir.path(), &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("counters.csv"), QStringLiteral("inputs.csv")}));
    const QStringList inputs = Lines(dir.filePath(QStringLiteral("inputs.csv")));
    ASSERT_FALSE(inputs.isEmpty());
    // After time_ms and local_time, each reading has a value column and a "(текст)" column, and a
    // unit, where there is one, goes in parentheses after the key.
    EXPECT_TRUE(inputs[0].startsWith(
        QStringLiteral("time_ms,local_time,inputs.in.1,inputs.in.1 (текст),inputs.in.2,")))
        << inputs[0].toStdString();
    EXPECT_TRUE(inputs[0].contains(QStringLiteral("inputs.supply.v (В),inputs.supply.v (текст)")));
    // Rows: the replies taken (at least 37 bytes with their prefix), not the resets.
    std::ifstream in(ORV_FIXTURES_DIR "/replay/inputs_counters.session", std::ios::binary);
    const SessionRead read = ReadSession(in);
    // A row is expected for each INPUTS_TEST reply that starts with INPUTS_STATE: and is long
    // enough to be taken. Shorter or other replies give no row.
    const auto accepted = std::count_if(read.entries.begin(), read.entries.end(), [](const SessionEntry& e) {
        return e.command == "INPUTS_TEST" && e.reply.size() >= 37 && e.reply.rfind("INPUTS_STATE:", 0) == 0;
    });
    // The header is the one line in inputs that is no reply.
    EXPECT_EQ(inputs.size() - 1, accepted) << "one row per reply that showed the inputs";
    const QStringList first = inputs[1].split(QLatin1Char(','));
    EXPECT_EQ(first[0], QStringLiteral("1000")) << "ms since the recording began";
    // local_time is written in ISO form with milliseconds; parsed back, it must be the origin plus
    // the row's time_ms.
    const QDateTime local = QDateTime::fromString(first[1], Qt::ISODateWithMs);
    ASSERT_TRUE(local.isValid()) << first[1].toStdString();
    EXPECT_EQ(local.toMSecsSinceEpoch(), kOrigin + 1000);
    EXPECT_TRUE(first[1].contains(QLatin1Char('.'))) << "with its milliseconds";
}

// A gps.csv already in the folder makes the export fail. The error names the file, and its text
// "mine" is left as it was.
TEST(CsvExport, FilesThatAreThereAreNotReplaced) {
    QTemporaryDir dir;
    QFile kept(dir.filePath(QStringLiteral("gps.csv")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();
    QString error;
    EXPECT_FALSE(Export("gps.session", dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("gps.csv"))) << error.toStdString();
    EXPECT_EQ(Lines(dir.filePath(QStringLiteral("gps.csv"))), QStringList{QStringLiteral("mine")});
}

TEST(CsvExport, CanRowsCarryTheRecordAndKeysRowsTheirCode) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(Export("can_vehicle.session", dir.path(), &error)) << error.toStdString();
    const QStringList can = Lines(dir.filePath(QStringLiteral("can.csv")));
    ASSERT_GE(can.size(), 2);
    // The CAN file has one fixed header for every row, eleven columns in all, rather than a column
    // for each reading.
    EXPECT_EQ(can[0], QStringLiteral("time_ms,local_time,key,name,unit,value,text,identifier (hex),pgn,"
                                     "source_address,data (hex)"));
    bool speed = false;
    for (const QString& line : can.mid(1)) {
        if (!line.contains(QStringLiteral(",can.speed,"))) continue;
        speed = true;
        // Splitting on commas is only sound because no cell of the speed row holds a comma; the
        // eleven-cell check guards that.
        const QStringList cells = line.split(QLatin1Char(','));
        ASSERT_EQ(cells.size(), 11) << line.toStdString();
        EXPECT_EQ(cells[8], QStringLiteral("65265")) << "CCVS";
        // Eight bytes as two hex digits each with one character between them: 8 × 2 + 7 = 23.
        EXPECT_EQ(cells[10].size(), 23) << "eight bytes: " << cells[10].toStdString();
        break;
    }
    EXPECT_TRUE(speed);
    QTemporaryDir keys;
    ASSERT_TRUE(Export("lls_onewire.session", keys.path(), &error)) << error.toStdString();
    const QStringList ibuttons = Lines(keys.filePath(QStringLiteral("ibuttons.csv")));
    // Two lines means the header and the one key read in that session.
    ASSERT_EQ(ibuttons.size(), 2);
    EXPECT_TRUE(ibuttons[1].endsWith(QStringLiteral(",015F4E3D2C1B0A37,Считан iButton: 015F4E3D2C1B0A37")))
        << ibuttons[1].toStdString();
}

// The groups mark their readings' names and units and the decoders their texts; the ones this test looks
// at are marked here as well, so that it does not lean on how they are made.
void MarkTheGroupsTexts() {
    // Phrase is called with the group's name and the text; the translator below is expected to
    // turn these same texts into English.
    Phrase("inputs", "В");
    Phrase("can", "Скорость");
    Phrase("can", "км/ч");
    Phrase("onewire", "Считан iButton: %1");
}

// The words for people follow the language in use as the files are written; keys, numbers, the record's
// bytes and the key's code stay as they are. Written again in Russian, the files are as before.
TEST(CsvExport, WordsForPeopleAreInTheLanguageInUse) {
    MarkTheGroupsTexts();
    // Lines is read inside the lambda because the QTemporaryDir removes its folder when the lambda
    // returns.
    const auto exported = [](const char* session, const QString& file) {
        QTemporaryDir dir;
        QString error;
        EXPECT_TRUE(Export(session, dir.path(), &error)) << error.toStdString();
        return Lines(dir.filePath(file));
    };
    QStringList inputs, can, ibuttons;
    {
        const TableTranslator english{{"%1 (текст)", "%1 (text)"},
                                      {"В", "V"},
                                      {"Скорость", "Speed"},
                                      {"км/ч", "km/h"},
                                      {"Считан iButton: %1", "iButton read: %1"}};
        inputs = exported("inputs_counters.session", QStringLiteral("inputs.csv"));
        can = exported("can_vehicle.session", QStringLiteral("can.csv"));
        ibuttons = exported("lls_onewire.session", QStringLiteral("ibuttons.csv"));
    }
    ASSERT_FALSE(inputs.isEmpty());
    EXPECT_TRUE(inputs[0].startsWith(QStringLiteral("time_ms,local_time,inputs.in.1,inputs.in.1 (text),")))
        << inputs[0].toStdString();
    EXPECT_TRUE(inputs[0].contains(QStringLiteral(",inputs.supply.v (V),inputs.supply.v (text),")));
    EXPECT_FALSE(inputs[0].contains(QStringLiteral("текст")));
    const QStringList speed = can.filter(QStringLiteral(",can.speed,"));
    ASSERT_FALSE(speed.isEmpty());
    // In order: key, name, unit, value, text, identifier, pgn and source address. Only name and
    // unit change language, and the identifier and PGN stay as they are.
    EXPECT_TRUE(speed.first().contains(QStringLiteral(",can.speed,Speed,km/h,0,0,18FEF100,65265,0,")))
        << speed.first().toStdString();
    ASSERT_EQ(ibuttons.size(), 2);
    EXPECT_TRUE(ibuttons[1].endsWith(QStringLiteral(",015F4E3D2C1B0A37,iButton read: 015F4E3D2C1B0A37")))
        << ibuttons[1].toStdString();

    // With no translator left, the same sessions give the Russian header and names again.
    EXPECT_TRUE(exported("inputs_counters.session", QStringLiteral("inputs.csv"))
                    .first()
                    .contains(QStringLiteral(",inputs.supply.v (В),inputs.supply.v (текст),")));
    EXPECT_TRUE(exported("can_vehicle.session", QStringLiteral("can.csv"))
                    .filter(QStringLiteral(",can.speed,"))
                    .first()
                    .contains(QStringLiteral(",can.speed,Скорость,км/ч,")));
}

// Each session is exported into a folder of its own, because an export refuses files that are
// already there. The results are then copied into one folder for Python to read.
TEST(CsvExport, ASpreadsheetReaderGetsEveryColumnBack) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "no python3 to read the files with";
    QTemporaryDir dir;
    QString error;
    for (const char* session : {"inputs_counters.session", "gps.session"}) {
        QTemporaryDir one;
        ASSERT_TRUE(Export(session, one.path(), &error)) << error.toStdString();
        for (const QString& name : QDir(one.path()).entryList(QDir::Files))
            QFile::copy(one.filePath(name), dir.filePath(name));
    }
    // Python's csv module: every row as many fields as the header, and the numbers read as numbers.
    const QString script = QStringLiteral(
        "import csv, sys, glob, os\n"
        "for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.csv'))):\n"
        "    with open(path, newline='', encoding='utf-8') as f:\n"
        "        rows = list(csv.reader(f))\n"
        "    header = rows[0]\n"
        "    assert all(len(r) == len(header) for r in rows), path\n"
        "    numbers = 0\n"
        "    for r in rows[1:]:\n"
        "        int(r[0])\n"
        "        for name, cell in zip(header, r):\n"
        "            if cell and not name.endswith('(текст)') and name.startswith(('inputs.', 'counters.', "
        "'gps.')):\n"
        "                float(cell); numbers += 1\n"
        "    commas = sum(1 for r in rows[1:] for c in r if ',' in c)\n"
        "    print(os.path.basename(path), len(header), len(rows) - 1, numbers, commas)\n");
    QProcess process;
    // The script prints one line per file: its name, the header's length, the number of rows, the
    // numbers read and the cells holding a comma.
    process.start(python, {QStringLiteral("-c"), script, dir.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList out =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // inputs_counters.session gives two files and gps.session one, so three lines.
    ASSERT_EQ(out.size(), 3) << out.join(QLatin1Char('|')).toStdString();
    for (const QString& line : out) {
        const QStringList f = line.split(QLatin1Char(' '));
        const QStringList header = Lines(dir.filePath(f[0])).first().split(QLatin1Char(','));
        // Python's count equals a plain split on commas only if no header cell is quoted around a
        // comma.
        EXPECT_EQ(f[1].toInt(), header.size()) << line.toStdString() << ": no header cell holds a comma";
        EXPECT_EQ(f[2].toInt(), Lines(dir.filePath(f[0])).size() - 1) << line.toStdString();
        EXPECT_GT(f[3].toInt(), 0) << line.toStdString();
    }
    // The GPS coordinates are shown with a decimal comma: those texts keep it.
    EXPECT_TRUE(out.filter(QStringLiteral("gps.csv")).first().split(QLatin1Char(' ')).last().toInt() > 0);
}

// The replay tool's --csv writes the same files. A second run into the same folder exits with 1,
// because gps.csv from the first run is now there.
TEST(CsvExport, TheReplayToolWritesThemToo) {
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral(ORV_REPLAY_PATH),
               {QStringLiteral("--csv"), dir.path(), QStringLiteral(ORV_FIXTURES_DIR "/replay/gps.session")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("gps.csv")});
    tool.start(QStringLiteral(ORV_REPLAY_PATH),
               {QStringLiteral("--csv"), dir.path(), QStringLiteral(ORV_FIXTURES_DIR "/replay/gps.session")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1) << "the file is there now";
}

}  // namespace
