// 1-Wire polling on the real window with the simulated tracker: the configuration read, the sensors in
// their slots, the iButton lines, a sensor that falls silent.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "poll_form_fixture.h"

namespace {

// The form a slot shows: the address bytes, last first.
QString Shown(const sim::OneWireAddress& address) {
    QString text;
    for (auto it = address.rbegin(); it != address.rend(); ++it) text += QString::asprintf("%02X", *it);
    return text;
}

QString Degrees(int reading) {
    return QStringLiteral("Темп.: %1 °").arg(reading / 16 - 55);
}

class OneWirePolling : public PollFormFixture {
  protected:
    void TearDown() override {
        StopPolling();
        PollFormFixture::TearDown();
    }

    // One sensor at 24 °, configured for slot 1, polled until the slot shows it.
    void PollOneSensorInSlotOne() {
        sim::TrackerState state;
        sim::OneWireSensor sensor;
        sensor.address = {0x28, 0xFF, 0x4C, 0x60, 0x91, 0x16, 0x04, 0x3E};
        sensor.reading = 1264;
        state.sensors = {sensor};
        sim::SetState(tracker, state);
        sim::SetOwConfigRecord(tracker, {});
        sim::SetOwConfigSlot(tracker, 1, sensor.address);
        WaitConnected();
        Select(false, false, false, true);
        StartPolling();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Temperature(1) == QStringLiteral("Темп.: 24 °"); }, 5000));
    }
    QString Edit(int slot) const {
        auto* edit =
            qobject_cast<QLineEdit*>(form->FindControl(NumberedName(QStringLiteral("edOWTempAddr"), slot)));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    QString Temperature(int slot) const {
        return Text(qPrintable(NumberedName(QStringLiteral("lblOWTemp"), slot)));
    }
    QColor TemperatureColour(int slot) const {
        return form->FindControl(NumberedName(QStringLiteral("lblOWTemp"), slot))
            ->palette()
            .color(QPalette::WindowText);
    }
    QStringList Keys() const {
        auto* memo = qobject_cast<QPlainTextEdit*>(form->FindControl(QStringLiteral("mIbutton")));
        const QString text = memo->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    bool FrameReceived() const {
        for (const std::string& command : Commands()) {
            if (command.rfind("HDRV", 0) == 0) return true;
        }
        return false;
    }
    int FramesReceived() const {
        int frames = 0;
        for (const std::string& command : Commands()) frames += command.rfind("HDRV", 0) == 0 ? 1 : 0;
        return frames;
    }
    // Moves the program's clock on by ms, four times as fast as real time: in steps short beside the
    // waits for a reply, so that none of them ends early and leaves its reply to the next request.
    void Advance(std::uint32_t ms) {
        for (std::uint32_t moved = 0; moved < ms; moved += 20) {
            offset_ += 20;
            clock.SetOffset(offset_);
            QTest::qWait(5);
        }
    }

    std::uint32_t offset_ = 0;
};

TEST_F(OneWirePolling, ConfiguredSensorInItsSlotUnconfiguredOnesTakeTheFreeSlots) {
    sim::SetScenarioTimeMs(tracker, 60000);
    const std::vector<sim::OneWireSensor> sensors = sim::State(tracker).sensors;
    ASSERT_EQ(sensors.size(), 3u);
    sim::SetOwConfigRecord(tracker, {});
    sim::SetOwConfigSlot(tracker, 3, sensors[1].address);
    WaitConnected();
    Select(false, false, false, true);
    StartPolling();

    ASSERT_TRUE(QTest::qWaitFor([&] { return Temperature(3) == Degrees(sensors[1].reading); }, 5000));
    EXPECT_EQ(Edit(3), Shown(sensors[1].address));
    EXPECT_EQ(Text("lblOWTempNum3"), QStringLiteral("Д3"));
    // The others, in the order the search listed them, took slots 1 and 2.
    EXPECT_EQ(Edit(1), Shown(sensors[0].address));
    EXPECT_EQ(Temperature(1), Degrees(sensors[0].reading));
    EXPECT_EQ(Edit(2), Shown(sensors[2].address));
    EXPECT_EQ(Temperature(2), Degrees(sensors[2].reading));
    EXPECT_EQ(Text("lblOWTempNum1"), QStringLiteral("Д??"));
    EXPECT_EQ(Edit(4), QString());

    const auto commands = Commands();
    EXPECT_LT(IndexOf(commands, "START_TEST"), IndexOf(commands, "1WIRE_SEARCH_1"));
    EXPECT_TRUE(FrameReceived());
}

TEST_F(OneWirePolling, SensorThatStopsAnsweringShowsQuestionMarksInRed) {
    PollOneSensorInSlotOne();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Edit(1), QStringLiteral("3E041691604CFF28"));
    EXPECT_NE(TemperatureColour(1), QColor(Qt::red));

    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "1WIRE_READ_TEMP_", .count = -1});
    Advance(5100);  // the next temperature search
    ASSERT_TRUE(QTest::qWaitFor([&] { return Temperature(1) == QStringLiteral("Темп.: ?? °"); }, 5000));
    EXPECT_EQ(TemperatureColour(1), QColor(Qt::red));
}

TEST_F(OneWirePolling, KeyOnTheReaderAddsALineAboutEveryFiveSecondsNoneWhenPutBackSooner) {
    const sim::OneWireAddress key = {0x01, 0x85, 0x1F, 0x09, 0xF0, 0x8C, 0xF4, 0x46};
    sim::TrackerState onReader;
    onReader.iButtons = {key};
    sim::SetState(tracker, onReader);
    WaitConnected();
    Select(false, false, false, true);
    StartPolling();
    const QString line = QStringLiteral("Считан iButton: 01851F09F08CF446");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Keys().isEmpty(); }, 5000));
    EXPECT_EQ(Keys(), QStringList{line});

    // Searches every 200 ms find it again; under 5 s nothing is added.
    const int searches = CountOf("1WIRE_SEARCH_1");
    ASSERT_TRUE(WaitForCommand("1WIRE_SEARCH_1", searches + 3));
    EXPECT_EQ(Keys().size(), 1);

    // Lifted and put back within 5 s: no line.
    sim::SetState(tracker, sim::TrackerState{});
    ASSERT_TRUE(WaitForCommand("1WIRE_SEARCH_1", CountOf("1WIRE_SEARCH_1") + 2));
    sim::SetState(tracker, onReader);
    ASSERT_TRUE(WaitForCommand("1WIRE_SEARCH_1", CountOf("1WIRE_SEARCH_1") + 3));
    EXPECT_EQ(Keys().size(), 1);

    // Kept on past 5 s: a line again.
    Advance(5100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Keys().size() == 2; }, 5000));
    EXPECT_EQ(Keys(), (QStringList{line, line}));
}

TEST_F(OneWirePolling, FailedConfigurationReadAtSetUpEndsPolling) {
    WaitConnected();
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Garble, .command = "HDRV", .count = -1});
    Select(true, false, false, true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 10000));
    EXPECT_EQ(Status(), QStringLiteral("Устройство не отвечает"));
    EXPECT_EQ(StatusColour(), QColor(Qt::red));
    EXPECT_TRUE(FrameReceived());
    EXPECT_EQ(CountOf("1WIRE_SEARCH_1"), 0);
    EXPECT_EQ(CountOf("INPUTS_TEST"), 0);
}

TEST_F(OneWirePolling, TickingOneWireDuringPollingReadsTheConfiguration) {
    sim::SetOwConfigRecord(tracker, {});
    sim::SetOwConfigSlot(tracker, 5, sim::OneWireAddress{0x28, 1, 2, 3, 4, 5, 6, 7});
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    EXPECT_FALSE(FrameReceived());
    form->cbPollOW->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text("lblOWTempNum5") == QStringLiteral("Д5"); }, 2000));
    EXPECT_EQ(Edit(5), QStringLiteral("0706050403020128"));
    EXPECT_TRUE(FrameReceived());
}

// Ticked again during polling, 1-Wire reads the configuration once more; when that read fails, polling
// goes on without another try and the slots keep what they show.
TEST_F(OneWirePolling, FailedConfigurationReadDuringPollingKeepsTheSlotsAndPollingGoesOn) {
    PollOneSensorInSlotOne();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Text("lblOWTempNum1"), QStringLiteral("Д1"));

    form->cbPollOW->setChecked(false);
    const int searches = CountOf("1WIRE_SEARCH_1");
    QTest::qWait(400);
    ASSERT_LE(CountOf("1WIRE_SEARCH_1"), searches + 1) << "unticked: no more searches";
    // Read as it is now, the record would free slot 1.
    sim::SetOwConfigRecord(tracker, {});
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Garble, .command = "HDRV", .count = 1});
    form->cbPollOW->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FramesReceived() == 2; }, 3000));
    const int after = CountOf("1WIRE_SEARCH_1");
    ASSERT_TRUE(WaitForCommand("1WIRE_SEARCH_1", after + 5));
    EXPECT_TRUE(Polling());
    EXPECT_EQ(Status(), QStringLiteral("Опрос запущен"));
    EXPECT_EQ(FramesReceived(), 2) << "no second try";
    EXPECT_EQ(Text("lblOWTempNum1"), QStringLiteral("Д1"));
    EXPECT_EQ(Edit(1), QStringLiteral("3E041691604CFF28"));
    EXPECT_EQ(Temperature(1), QStringLiteral("Темп.: 24 °"));
}

}  // namespace
