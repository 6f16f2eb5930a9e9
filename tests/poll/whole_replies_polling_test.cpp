// The window polling the simulated tracker through its FTDI bridge while replies come late, too long, in
// pieces or slowly: no reply is ever shown as another command's, a fault costs one display and no more, and
// a bridge whose latency timer cannot be lowered is named on the status line's tooltip.
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

#include "device/device_link.h"
#include "groups/can/can_names.h"
#include "poll_form_fixture.h"

namespace {

class WholeRepliesPolling : public PollFormFixture {
  protected:
    void TearDown() override {
        StopPolling();
        PollFormFixture::TearDown();
    }

    // Serves the window for ms, calling look at every turn.
    void Watch(int ms, const std::function<void()>& look) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            look();
            QTest::qWait(5);
        }
    }

    QStringList TraceLines() {
        form->Device().Port().StopTrace();
        QFile file(dir.filePath(QStringLiteral("t.trace")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        for (const QString& line :
             QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1Char('#'))) lines << line.section(QLatin1Char(' '), 1);
        }
        return lines;
    }
};

// A late inputs reply would be read by the counters request (a counters display made of it), and the counters
// reply (or its tail) by the next inputs request (the inputs flashing "-" between their own displays).
TEST_F(WholeRepliesPolling, ALateInputsReplyIsShownAsNoOtherCommands) {
    WaitConnected();
    ASSERT_TRUE(form->StartTrace(dir.filePath(QStringLiteral("t.trace"))));
    sim::SetInput(tracker, 1, 3);
    sim::SetReplyLatencyMs(20);
    sim::InjectFault(tracker,
                     {.kind = sim::FaultKind::Late, .command = "INPUTS_TEST", .count = 1, .delayMs = 150});
    Select(true);
    StartPolling();
    auto* counter = qobject_cast<PollIndicator*>(form->FindControl(QStringLiteral("shCntPoll1")));
    ASSERT_NE(counter, nullptr);
    QStringList shown;
    bool countersLit = false;
    Watch(2000, [&] {
        if (shown.isEmpty() || shown.back() != Text("lblIn1")) shown << Text("lblIn1");
        countersLit = countersLit || counter->lit();
    });
    ASSERT_TRUE(StopPolling());
    // The first reply came too late: the first display is the second request's, and no other follows.
    ASSERT_TRUE(shown.contains(QStringLiteral("3")));
    EXPECT_EQ(shown.mid(shown.indexOf(QStringLiteral("3"))), QStringList{QStringLiteral("3")})
        << "an inputs display made from another command's reply: " << shown.join(" ").toStdString();
    const QStringList trace = TraceLines();
    const auto counters = std::find_if(
        trace.begin(), trace.end(), [](const QString& line) { return line.startsWith("COUNTERS_TEST -> "); });
    ASSERT_NE(counters, trace.end());
    if (counters->startsWith(QStringLiteral("COUNTERS_TEST -> INPUTS_STATE:"))) {
        EXPECT_FALSE(countersLit) << "a counters display made from the inputs reply";
    }
}

// A sensor's temperature that comes after its deadline would land on the next sensor's slot.
TEST_F(WholeRepliesPolling, ALateTemperatureLandsOnNoOtherSensor) {
    WaitConnected();
    sim::TrackerState state;
    for (std::uint8_t n = 1; n <= 3; ++n) {
        sim::OneWireSensor sensor;
        sensor.address = {0x28, n, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
        sensor.reading = (55 + 10 * n) * 16;  // 10, 20 and 30 degrees
        state.sensors.push_back(sensor);
    }
    sim::SetState(tracker, state);
    sim::SetOwConfigRecord(tracker, {});  // every slot free: the sensors take slots 1 to 3 in order
    sim::InjectFault(
        tracker, {.kind = sim::FaultKind::Late, .command = "1WIRE_READ_TEMP", .count = 1, .delayMs = 1100});
    Select(false, false, false, true);
    StartPolling();
    const auto temperature = [this](int slot) {
        return Text(qPrintable(NumberedName(QStringLiteral("lblOWTemp"), slot)));
    };
    const auto own = [](int slot) { return QStringLiteral("Темп.: %1 °").arg(10 * slot); };
    QStringList wrong;
    const auto look = [&] {
        for (int slot = 1; slot <= 3; ++slot) {
            const QString shown = temperature(slot);
            if (shown.contains(QStringLiteral("0 °")) && shown != own(slot)) wrong << shown;
        }
    };
    ASSERT_TRUE(WaitForCommand("1WIRE_SEARCH_40", 2, 10000));
    const auto commands = Commands();
    const int first = IndexOf(commands, "1WIRE_SEARCH_40");
    const int second = IndexOf(commands, "1WIRE_SEARCH_40", first + 1);
    int reads = 0;
    for (int i = first; i < second; ++i)
        reads += commands[static_cast<std::size_t>(i)].rfind("1WIRE_READ_TEMP_", 0) == 0;
    EXPECT_EQ(reads, 1) << "the readings after the silent one wait for the next search";
    const auto all = [&] {
        look();
        return temperature(1) == own(1) && temperature(2) == own(2) && temperature(3) == own(3);
    };
    EXPECT_TRUE(QTest::qWaitFor(all, 10000));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
}

TEST_F(WholeRepliesPolling, AnOversizeInputsReplyCostsOneDisplay) {
    WaitConnected();
    ASSERT_TRUE(form->StartTrace(dir.filePath(QStringLiteral("t.trace"))));
    sim::SetInput(tracker, 1, 5);
    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Text("lblIn1") == QStringLiteral("5"); }, 5000));
    sim::InjectFault(tracker,
                     {.kind = sim::FaultKind::Oversize, .command = "INPUTS_TEST", .count = 1, .bytes = 2000});
    sim::SetInput(tracker, 1, 7);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Text("lblIn1") == QStringLiteral("7"); }, 5000));
    ASSERT_TRUE(StopPolling());

    const QStringList trace = TraceLines();
    const qsizetype lost = trace.indexOf(QStringLiteral("INPUTS_TEST -> (none)"));
    ASSERT_GE(lost, 0) << trace.join('\n').toStdString();
    QString stale;
    qsizetype next = lost + 1;
    for (; next < trace.size() && trace[next].startsWith(QStringLiteral("<stale> -> ")); ++next)
        stale += trace[next].mid(11);
    EXPECT_TRUE(stale.startsWith(QStringLiteral("INPUTS_STATE:7,")));
    EXPECT_EQ(stale.size(), 2000);
    ASSERT_LT(next, trace.size());
    EXPECT_TRUE(trace[next].startsWith(QStringLiteral("INPUTS_TEST -> INPUTS_STATE:7,")))
        << "the very next request is shown: " << trace[next].toStdString();
}

// Pieces more than the settle apart: each reading is taken whole, never with its last record cut.
TEST_F(WholeRepliesPolling, ASplitCanReplyIsReadWhole) {
    WaitConnected();
    sim::TrackerState state;
    state.can = {{0x18FEF100, 0x00201F00, 0xFFFFFFFF},
                 {0x0CF00400, 0x4E200000, 0xFFFFFF7D},
                 {0x18FEF300, 0x0000ABCD, 0xFFFFFFFF},
                 {0x18FEC100, 0x000F4240, 0x0001E240}};
    sim::SetState(tracker, state);
    sim::InjectFault(
        tracker,
        {.kind = sim::FaultKind::Split, .command = "CAN_TEST", .count = -1, .gapMs = 20, .pieces = 4});
    Select(false, false, true);
    StartPolling();
    QStringList dayTrips;
    const auto look = [&] {
        const QString shown = Text(qPrintable(can::kTripDistance));
        if (dayTrips.isEmpty() || dayTrips.back() != shown) dayTrips << shown;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            look();
            return Text(qPrintable(can::kTripDistance)) == QStringLiteral("617280");
        },
        10000));
    ASSERT_TRUE(WaitForCommand("CAN_TEST", CountOf("CAN_TEST") + 3, 10000));
    Watch(200, look);
    EXPECT_EQ(dayTrips.back(), QStringLiteral("617280"));
    for (const QString& shown : dayTrips) {
        EXPECT_TRUE(shown == QStringLiteral("617280") || !shown.front().isDigit()) << shown.toStdString();
    }
}

// Inputs replies over one USB packet: with the bridge's timer kept at 16 ms most need the wait for their
// tail, and the tooltip says so; with the timer lowered to 2 ms none does.
TEST_F(WholeRepliesPolling, TheTooltipNamesABridgeWhoseLatencyCannotBeLowered) {
    WaitConnected();
    const std::string longReply = "INPUTS_STATE:1,0,0,0,1,0,0,0,1000000000,1000000000,1000000000,1000000000;";
    ASSERT_GT(longReply.size(), 62u);
    sim::SetReplyOverride(tracker, "INPUTS_TEST", {longReply});
    sim::SetBridgeLatencyOverride(16);
    Select(true);
    StartPolling();
    const auto slow = [this] { return form->lblStatus->toolTip().contains(DeviceLink::kSlowLineText); };
    EXPECT_TRUE(QTest::qWaitFor(slow, 15000));
    EXPECT_EQ(Text("lblAinVal1").left(10), QStringLiteral("1000000000")) << "the replies are whole";
    ASSERT_TRUE(StopPolling());

    sim::SetBridgeLatencyOverride(std::nullopt);
    StartPolling();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !slow(); }, 5000)) << "a new opening starts afresh";
    const int before = CountOf("INPUTS_TEST");
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", before + 25, 20000));
    EXPECT_FALSE(slow());
}

// A tracker writing slowly behind a bridge that keeps 16 ms delivers an acknowledgement in pieces further
// apart than the settling time; taken at its first piece it would be refused: no polling after the greeting,
// the outputs sent again and again.
TEST_F(WholeRepliesPolling, AnAcknowledgementInPiecesIsTakenWhole) {
    WaitConnected();
    for (const char* command : {"START_TEST", "SET_OUT"}) {
        sim::InjectFault(
            tracker,
            {.kind = sim::FaultKind::Split, .command = command, .count = -1, .gapMs = 20, .pieces = 2});
    }
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", 2, 10000)) << "the greeting was acknowledged";
    Output(1)->setChecked(true);
    ASSERT_TRUE(WaitForCommand("SET_OUT:1,0;", 1, 10000));
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", CountOf("INPUTS_TEST") + 4, 10000));
    EXPECT_EQ(CountOf("SET_OUT:1,0;"), 1) << "acknowledged, so sent once";
    EXPECT_EQ(sim::Outputs(tracker), (std::array<bool, 2>{true, false}));
}

}  // namespace
