// The port's byte trace: every exchange with the tracker, identification included, one line each.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "device/byte_trace.h"
#include "link_fixture.h"

namespace {

using PortTrace = LinkTest;

// The exchange lines, or with comments set the comment lines, each without its first word (the stamp, or
// "#").
QStringList TraceLines(const QString& path, bool comments = false) {
    // The file is read as Latin-1 and split on newlines with empty lines dropped; an unreadable
    // file gives an empty list, so the caller's size check fails and prints what it got. For
    // example, "5 INPUTS_TEST -> INPUTS_STATE:1;" becomes "INPUTS_TEST -> INPUTS_STATE:1;".
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString& line :
         QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line is kept when starting with '#' matches the flag, so one call gives only exchanges
        // and the other gives only comments.
        if (line.startsWith(QLatin1Char('#')) == comments)
            lines << line.section(QLatin1Char(' '), 1);  // without the stamp, or the "#"
    }
    return lines;
}

TEST_F(PortTrace, IdentificationExchangesSilenceAndFramesAreTraced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.trace"));
    // The trace starts before the tracker is found, so the identification that CheckDevice runs
    // lands in the first lines.
    ASSERT_TRUE(link.Port().StartTrace(path));
    sim::DeviceId tracker = 0;
    ConnectAndOpenAsPollThread(tracker);

    sim::SetReplyOverride(tracker, "ECHO", {"HELLO"});
    link.Port().SendCommand("ECHO");
    char buffer[64];
    std::uint32_t received = 0;
    // The 5 is the length of "HELLO".
    ASSERT_EQ(link.Port().ReadReply(buffer, sizeof buffer, received, 500), 5u);

    // An empty reply means nothing comes back, so the 50 ms wait ends with 0 bytes and the trace
    // line reads "(none)".
    sim::SetReplyOverride(tracker, "MUTE", {""});
    link.Port().SendCommand("MUTE");
    EXPECT_EQ(link.Port().ReadReply(buffer, sizeof buffer, received, 50), 0u);

    std::uint8_t frame[1024] = {};
    // The Silence fault on "HDRV" leaves the first attempt of the frame unanswered; FramedRequest
    // still returns true because a later attempt is answered.
    sim::Fault silent;
    silent.kind = sim::FaultKind::Silence;
    silent.command = "HDRV";
    sim::InjectFault(tracker, silent);
    EXPECT_TRUE(link.Port().FramedRequest(frame, 6, 476, 0));
    link.CloseDevice();

    const QStringList lines = TraceLines(path);
    // At least six lines are needed: two for identification, ECHO, MUTE and two frame attempts.
    ASSERT_GE(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("FL_READ_VERSION$ -> KTVR-3.09"));
    EXPECT_EQ(lines[1], QStringLiteral("GET_HVERSION -> \\x04"));
    EXPECT_EQ(lines[2], QStringLiteral("ECHO -> HELLO"));
    EXPECT_EQ(lines[3], QStringLiteral("MUTE -> (none)"));
    // The first attempt of the frame got no answer, the second did: two lines, the same 16-byte frame each.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("HDRV1.0\\x00\\x10\\x00\\x10\\x00\\x06\\x00")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(" -> (none)")));
    // The part before " -> " is the request, so both attempts must have sent the same bytes, and
    // only the second has a reply.
    EXPECT_EQ(lines[5].section(QStringLiteral(" -> "), 0, 0), lines[4].section(QStringLiteral(" -> "), 0, 0));
    EXPECT_NE(lines[5].section(QStringLiteral(" -> "), 1), QStringLiteral("(none)"));

    // Each opening (the search's, the identification's, the poll thread's) set the bridge's latency timer.
    const QStringList notes = TraceLines(path, true);
    // Three openings each leave one note, so the count is exactly 3.
    EXPECT_EQ(notes.count(QStringLiteral("latency timer: 2 ms set, reads 2 ms")), 3)
        << notes.join('\n').toStdString();
}

// The trace holds positions, serial numbers and key codes: the file is the user's alone.
mode_t ModeOf(const QString& path) {
    // lstat reads the path itself, not a link's target; the mask keeps the permission and special
    // bits, and a failed lstat gives 0, which never equals 0600.
    struct stat st {};
    return lstat(qPrintable(path), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // The marker text makes a missing or unreadable file compare unequal to any expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The ASSERTs here only leave this helper, so callers that go on must check HasFatalFailure.
void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

// Owner read-write and read for group and others, so the tests can see whether ByteTrace tightens
// it.
constexpr QFile::Permissions kReadableByAll =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

TEST(TraceFile, ANewFileIsReadableByItsOwnerAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("new.trace"));
    // With umask 022 a plain create would give 0644, so 0600 must come from ByteTrace itself; the
    // old umask is restored before any assertion can return early.
    const mode_t previous = umask(022);
    ByteTrace trace;
    const bool opened = trace.Open(path, 0);
    umask(previous);
    ASSERT_TRUE(opened);
    // The stamp is the time minus the start given to Open: 5 - 0 gives "5".
    trace.Wrote(5, "INPUTS_TEST", 11);
    trace.Read("INPUTS_STATE:1;", 15);
    trace.Close();
    EXPECT_EQ(ModeOf(path), mode_t{0600});
    EXPECT_EQ(Contents(path), QByteArray("5 INPUTS_TEST -> INPUTS_STATE:1;\n"));
}

// A trace file of the user's own from an earlier session is started afresh (its stamps would begin again at
// 0 in the middle of it) and closed to others.
TEST(TraceFile, AnEarlierTraceOfTheUsersIsStartedAfreshAndClosedToOthers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.trace"));
    // The old lines start at stamp 0; kept, they would be followed by stamps starting again at 0.
    WriteFile(path, "0 FL_READ_VERSION$ -> KTVR-3.09\n1 GET_HVERSION -> \\x04\n", kReadableByAll);
    ByteTrace trace;
    // The start is 100, so the write at 107 is stamped 7, and a read of 0 bytes is written as
    // "(none)".
    ASSERT_TRUE(trace.Open(path, 100));
    trace.Wrote(107, "GPS_CONTROL", 11);
    trace.Read("", 0);
    trace.Close();
    EXPECT_EQ(Contents(path), QByteArray("7 GPS_CONTROL -> (none)\n"));
    EXPECT_EQ(ModeOf(path), mode_t{0600});
}

struct RefusedCase {
    // Used as the test's printed name and its suffix.
    const char* name;
    // Makes the trace path in dir, and what must stay as it is.
    std::function<void(const QString& dir, QString& path, QString& untouched)> make;
    // Text that the refusal message must contain; an empty text matches any message.
    const char* reason;
};

// Without this, gtest would print the case as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedTraceFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTraceFile, IsNeitherWrittenNorEmptied) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path, untouched;
    GetParam().make(dir.path(), path, untouched);
    // An ASSERT inside make only returns from the lambda, so this check stops the test there.
    if (HasFatalFailure()) return;
    const QByteArray before = untouched.isEmpty() ? QByteArray() : Contents(untouched);
    // With no untouched path, existed is true and the checks below are skipped.
    const bool existed = untouched.isEmpty() || QFileInfo::exists(untouched);
    ByteTrace trace;
    QString why;
    const bool opened = trace.Open(path, 0, &why);
    // Writes after a refused Open must leave every file as it was.
    trace.Wrote(1, "INPUTS_TEST", 11);
    trace.Read("INPUTS_STATE:1;", 15);
    trace.Close();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(why.contains(QString::fromLatin1(GetParam().reason))) << why.toStdString();
    if (!untouched.isEmpty()) {
        // For the dangling link, this proves the target was not created through the link.
        EXPECT_EQ(QFileInfo::exists(untouched), existed) << untouched.toStdString();
        if (existed) {
            EXPECT_EQ(Contents(untouched), before);
        }
    }
}

const QByteArray kPrecious = "the user's own file\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTraceFile,
    ::testing::Values(
        RefusedCase{"LinkToAFile",
                    [](const QString& dir, QString& path, QString& untouched) {
                        untouched = dir + QStringLiteral("/notes.txt");
                        WriteFile(untouched, kPrecious, kReadableByAll);
                        path = dir + QStringLiteral("/session.trace");
                        // The trace path is a symbolic link whose target is the user's file.
                        ASSERT_TRUE(QFile::link(untouched, path));
                    },
                    "symbolic link"},
        RefusedCase{"LinkToNothingYet",
                    [](const QString& dir, QString& path, QString& untouched) {
                        untouched = dir + QStringLiteral("/created-elsewhere");
                        path = dir + QStringLiteral("/session.trace");
                        // The link's target does not exist yet, so opening through it would create
                        // a file elsewhere.
                        ASSERT_TRUE(QFile::link(untouched, path));
                    },
                    "symbolic link"},
        RefusedCase{"AnotherUsersFile",
                    [](const QString& dir, QString& path, QString& untouched) {
                        path = untouched = dir + QStringLiteral("/session.trace");
                        WriteFile(path, kPrecious, kReadableByAll);
                        // Ids offset from the current ones give the file an owner other than the
                        // test's user.
                        ASSERT_EQ(chown(qPrintable(path), getuid() + 4242, getgid() + 4242), 0);
                    },
                    "another user"},
        RefusedCase{"HardLinkToAFile",
                    [](const QString& dir, QString& path, QString& untouched) {
                        untouched = dir + QStringLiteral("/notes.txt");
                        WriteFile(untouched, kPrecious, kReadableByAll);
                        path = dir + QStringLiteral("/session.trace");
                        // A hard link gives the same file two names, so writing the trace would
                        // change notes.txt.
                        ASSERT_EQ(link(qPrintable(untouched), qPrintable(path)), 0);
                    },
                    "other names"},
        RefusedCase{"Fifo",
                    [](const QString& dir, QString& path, QString&) {
                        path = dir + QStringLiteral("/session.trace");
                        ASSERT_EQ(mkfifo(qPrintable(path), 0600), 0);
                        // A reader, so that nothing waits on the FIFO: it is refused for what it is.
                        static int reader = -1;
                        // The descriptor is static, so the one from an earlier run of this lambda
                        // is closed before a new one is opened.
                        if (reader >= 0) close(reader);
                        // O_NONBLOCK lets this open return at once even though no writer exists
                        // yet.
                        reader = open(qPrintable(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                        ASSERT_GE(reader, 0);
                    },
                    "not a regular file"},
        RefusedCase{"Device",
                    [](const QString&, QString& path, QString&) { path = QStringLiteral("/dev/null"); },
                    "not a regular file"},
        RefusedCase{"Folder", [](const QString& dir, QString& path, QString&) { path = dir; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
