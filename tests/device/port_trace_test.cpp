// The port's byte trace: every exchange with the tracker, identification included, one line each.
#include <QFile>
#include <QTemporaryDir>

#include "link_fixture.h"

namespace {

using PortTrace = LinkTest;

// The exchange lines, or with comments set the comment lines, each without its first word (the stamp, or
// "#").
QStringList TraceLines(const QString& path, bool comments = false) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString& line :
         QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')) == comments)
            lines << line.section(QLatin1Char(' '), 1);  // without the stamp, or the "#"
    }
    return lines;
}

TEST_F(PortTrace, IdentificationExchangesSilenceAndFramesAreTraced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.trace"));
    ASSERT_TRUE(link.Port().StartTrace(path));
    sim::DeviceId tracker = 0;
    ConnectAndOpenAsPollThread(tracker);

    sim::SetReplyOverride(tracker, "ECHO", {"HELLO"});
    link.Port().SendCommand("ECHO");
    char buffer[64];
    std::uint32_t received = 0;
    ASSERT_EQ(link.Port().ReadReply(buffer, sizeof buffer, received, 500), 5u);

    sim::SetReplyOverride(tracker, "MUTE", {""});
    link.Port().SendCommand("MUTE");
    EXPECT_EQ(link.Port().ReadReply(buffer, sizeof buffer, received, 50), 0u);

    std::uint8_t frame[1024] = {};
    sim::Fault silent;
    silent.kind = sim::FaultKind::Silence;
    silent.command = "HDRV";
    sim::InjectFault(tracker, silent);
    EXPECT_TRUE(link.Port().FramedRequest(frame, 6, 476, 0));
    link.CloseDevice();

    const QStringList lines = TraceLines(path);
    ASSERT_GE(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("FL_READ_VERSION$ -> KTVR-3.09"));
    EXPECT_EQ(lines[1], QStringLiteral("GET_HVERSION -> \\x04"));
    EXPECT_EQ(lines[2], QStringLiteral("ECHO -> HELLO"));
    EXPECT_EQ(lines[3], QStringLiteral("MUTE -> (none)"));
    // The first attempt of the frame got no answer, the second did: two lines, the same 16-byte frame each.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("HDRV1.0\\x00\\x10\\x00\\x10\\x00\\x06\\x00")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(" -> (none)")));
    EXPECT_EQ(lines[5].section(QStringLiteral(" -> "), 0, 0), lines[4].section(QStringLiteral(" -> "), 0, 0));
    EXPECT_NE(lines[5].section(QStringLiteral(" -> "), 1), QStringLiteral("(none)"));

    // Each opening (the search's, the identification's, the poll thread's) set the bridge's latency timer.
    const QStringList notes = TraceLines(path, true);
    EXPECT_EQ(notes.count(QStringLiteral("latency timer: 2 ms set, reads 2 ms")), 3)
        << notes.join('\n').toStdString();
}

}  // namespace
