// Replies read whole through the FTDI bridge, and never one reply taken for another: the latency timer set
// after every opening, replies with an end mark read to it, stale bytes taken out before a request (after a
// quiet line when a reply never came whole), an oversize reply taken out once, and the slow line reported.
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "link_fixture.h"

namespace {

using namespace std::chrono_literals;

// An LLS reply of 77 bytes: a full USB packet and a tail of 15.
const std::string kLongReply =
    "LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1000,2000,3000,4000,50000,6;";

class WholeReplyTest : public LinkTest {
  protected:
    void SetUp() override {
        sim::SetBridgeModel(true);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(link.Port().StartTrace(TracePath()));
    }
    void TearDown() override { sim::ResetBus(); }

    QString TracePath() const { return dir.filePath(QStringLiteral("t.trace")); }
    QStringList Trace() {
        link.Port().StopTrace();
        QFile file(TracePath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        for (const QString& line :
             QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << (line.startsWith(QLatin1Char('#')) ? line : line.section(QLatin1Char(' '), 1));
        return lines;
    }

    std::string Ask(const std::string& command, std::uint32_t timeoutMs, ReplyEnd end,
                    std::uint32_t capacity = 1024) {
        link.Port().SendCommand(command);
        std::vector<char> buffer(capacity);
        std::uint32_t received = 0;
        const std::uint32_t got = link.Port().ReadReply(buffer.data(), capacity, received, timeoutMs, end);
        return std::string(buffer.data(), got);
    }

    QTemporaryDir dir;
    sim::DeviceId tracker = 0;
};

TEST_F(WholeReplyTest, TheLatencyTimerIsTheFirstSettingAfterEveryOpening) {
    ConnectAndOpenAsPollThread(tracker);
    const spy::Record record = spy::Snapshot();
    ASSERT_EQ(record.firstAfterOpen.size(), 3u) << "the search's, the identification's and this opening";
    for (const std::string& first : record.firstAfterOpen) EXPECT_EQ(first, "FT_SetLatencyTimer");
    EXPECT_EQ(record.latencies, std::vector<std::uint8_t>(3, 2));
    EXPECT_EQ(sim::BridgeLatencyMs(tracker), 2u);
    EXPECT_EQ(link.Port().LatencyMs(), 2u);
}

TEST_F(WholeReplyTest, ARefusedLatencyTimerIsReadBackAndTraced) {
    sim::SetBridgeLatencyOverride(16);
    ConnectAndOpenAsPollThread(tracker);
    EXPECT_EQ(link.Port().LatencyMs(), 16u);
    const QStringList trace = Trace();
    EXPECT_TRUE(trace.contains(QStringLiteral("# latency timer: 2 ms refused (status 17), reads 16 ms")))
        << trace.join('\n').toStdString();
}

// On a bridge that keeps its 16 ms, the reply's tail comes up to 16 ms after its first packet.
TEST_F(WholeReplyTest, AReplyLongerThanAPacketIsReadToItsEndMark) {
    sim::SetBridgeLatencyOverride(16);
    ConnectAndOpenAsPollThread(tracker);
    sim::SetReplyOverride(tracker, "LLS_TEST", {kLongReply});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Ask("LLS_TEST", 100, ReplyEnd::Semicolon), kLongReply) << i;
    // Read by the settling time alone it would be cut at the packet's edge, its tail left behind.
    const std::string cut = Ask("LLS_TEST", 100, ReplyEnd::NoEndMark);
    EXPECT_EQ(cut, kLongReply.substr(0, 62));
    std::this_thread::sleep_for(40ms);  // the tail has come by now
    EXPECT_EQ(Ask("LLS_TEST", 100, ReplyEnd::Semicolon), kLongReply) << "the tail was taken out first";
    EXPECT_TRUE(
        Trace().contains(QStringLiteral("<stale> -> ") + QString::fromStdString(kLongReply.substr(62))));
}

TEST_F(WholeReplyTest, ALateReplyIsTakenOutBeforeTheNextRequestAndTraced) {
    ConnectAndOpenAsPollThread(tracker);
    sim::SetReplyOverride(tracker, "ECHO", {"LATE-ECHO"});
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Late, .command = "ECHO", .delayMs = 150});
    EXPECT_EQ(Ask("ECHO", 100, ReplyEnd::NoEndMark), "");
    std::this_thread::sleep_for(200ms);  // the late reply waits in the queue
    sim::SetReplyOverride(tracker, "NEXT", {"NEXT-REPLY"});
    EXPECT_EQ(Ask("NEXT", 500, ReplyEnd::NoEndMark), "NEXT-REPLY");
    const QStringList trace = Trace();
    const qsizetype echo = trace.indexOf(QStringLiteral("ECHO -> (none)"));
    ASSERT_GE(echo, 0) << trace.join('\n').toStdString();
    EXPECT_EQ(trace.value(echo + 1), QStringLiteral("<stale> -> LATE-ECHO"));
    EXPECT_EQ(trace.value(echo + 2), QStringLiteral("NEXT -> NEXT-REPLY"));
}

// A reply still arriving when its deadline passed: the next request waits until the line is quiet, so that
// none of it is read as the next reply.
TEST_F(WholeReplyTest, AReplyStillComingIsLetEndBeforeTheNextRequest) {
    ConnectAndOpenAsPollThread(tracker);
    const std::string slow = "SLOW_STATE:" + std::string(68, '7') + ";";  // 80 bytes, 10 every 15 ms
    sim::SetReplyOverride(tracker, "SLOW", {slow});
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Split, .command = "SLOW", .gapMs = 15, .pieces = 8});
    const std::string cut = Ask("SLOW", 100, ReplyEnd::Semicolon);
    EXPECT_FALSE(cut.empty());
    EXPECT_NE(cut, slow) << "its last piece comes after the deadline";
    sim::SetReplyOverride(tracker, "NEXT", {"NEXT-REPLY"});
    EXPECT_EQ(Ask("NEXT", 500, ReplyEnd::NoEndMark), "NEXT-REPLY");
}

TEST_F(WholeReplyTest, AnOversizeReplyCostsOneReplyAndIsTraced) {
    ConnectAndOpenAsPollThread(tracker);
    sim::SetReplyOverride(tracker, "BIG", {"BIG_STATE:1;"});
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Oversize, .command = "BIG", .bytes = 2000});
    EXPECT_EQ(Ask("BIG", 100, ReplyEnd::Semicolon), "");
    EXPECT_EQ(Ask("BIG", 100, ReplyEnd::Semicolon), "BIG_STATE:1;") << "the next request works";
    const QStringList trace = Trace();
    const qsizetype big = trace.indexOf(QStringLiteral("BIG -> (none)"));
    ASSERT_GE(big, 0) << trace.join('\n').toStdString();
    QString stale;
    for (qsizetype i = big + 1; i < trace.size() && trace[i].startsWith(QStringLiteral("<stale> -> ")); ++i)
        stale += trace[i].mid(11);
    EXPECT_EQ(stale, QStringLiteral("BIG_STATE:1;") + QString(2000 - 12, QLatin1Char('#')));
}

TEST_F(WholeReplyTest, AnEmptyQueueCostsOneStatusLookBeforeARequest) {
    ConnectAndOpenAsPollThread(tracker);
    sim::SetReplyOverride(tracker, "ECHO", {"HELLO"});
    EXPECT_EQ(Ask("ECHO", 500, ReplyEnd::NoEndMark), "HELLO");
    spy::Clear();
    link.Port().SendCommand("ECHO");
    EXPECT_EQ(spy::Snapshot().statusLooks, 1);
    EXPECT_EQ(spy::Snapshot().writes.size(), 1u);
}

TEST_F(WholeReplyTest, RepliesThatKeepNeedingTheExtraWaitReportASlowLine) {
    sim::SetBridgeLatencyOverride(16);
    ConnectAndOpenAsPollThread(tracker);
    std::vector<bool> notices;
    link.Port().SetSlowLineNotice([&notices](bool slow) { notices.push_back(slow); });
    sim::SetReplyOverride(tracker, "LLS_TEST", {kLongReply});
    sim::SetReplyOverride(tracker, "SHORT", {"SHORT_STATE:1;"});
    // Replies within one packet say nothing of the timer: between the long ones they do not count.
    int longReplies = 0;
    while (!link.Port().SlowLine() && longReplies < 20) {
        ASSERT_EQ(Ask("SHORT", 100, ReplyEnd::Semicolon), "SHORT_STATE:1;");
        ASSERT_EQ(Ask("LLS_TEST", 100, ReplyEnd::Semicolon), kLongReply);
        ++longReplies;
    }
    EXPECT_TRUE(link.Port().SlowLine());
    EXPECT_GE(longReplies, 11) << "more than half of the last twenty long replies";
    EXPECT_EQ(notices, std::vector<bool>{true});

    // A new opening where the timer can be set starts afresh.
    sim::SetBridgeLatencyOverride(std::nullopt);
    link.CloseDevice();
    ASSERT_TRUE(link.OpenDevice());
    EXPECT_FALSE(link.Port().SlowLine());
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(Ask("LLS_TEST", 100, ReplyEnd::Semicolon), kLongReply);
    EXPECT_FALSE(link.Port().SlowLine()) << "whole within the settling time on a 2 ms timer";
    link.Port().SetSlowLineNotice({});
    // The note follows the exchange that brought it, whole on its line, not cut in two.
    const QStringList trace = Trace();
    const qsizetype note = trace.indexOf(QStringLiteral(
        "# replies keep arriving after the settling time: the bridge's latency timer is long"));
    ASSERT_GT(note, 0) << trace.join('\n').toStdString();
    EXPECT_EQ(trace[note - 1], QStringLiteral("LLS_TEST -> ") + QString::fromStdString(kLongReply));
    EXPECT_FALSE(trace.contains(QStringLiteral("LLS_TEST -> (none)")));
}

}  // namespace
