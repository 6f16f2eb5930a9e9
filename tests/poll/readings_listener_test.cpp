// The window hands each applied view with its time to its listeners, on the window's thread: while polling
// the simulated tracker, a listener sees the same numbers the labels show at that moment.
#include <QDateTime>
#include <QLabel>
#include <QThread>
#include <map>
#include <optional>
#include <vector>

#include "base/number_text.h"
#include "base/reading_listener.h"
#include "groups/counters/counters_names.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/inputs_reply.h"
#include "poll_form_fixture.h"

namespace {

// Collects what it is handed, and compares the supply's readings with the window's label as it is then.
class CollectingListener : public ReadingListener {
  public:
    explicit CollectingListener(TMainForm& form) : form_(form) {}

    void Applied(const DecodedView& view, ReadingTime time) override {
        ++views;
        if (QThread::currentThread() != form_.thread()) offThread = true;
        times.push_back(time);
        std::optional<double> raw;
        const Reading* volts = nullptr;
        for (const Reading& reading : view.readings) {
            last[reading.Key()] = reading.value;
            if (reading.Key() == QStringLiteral("inputs.supply.raw")) raw = reading.value;
            if (reading.Key() == QStringLiteral("inputs.supply.v")) volts = &reading;
        }
        if (!raw || !volts || !volts->value) return;
        // The label now shows the decoder's text of the raw reading and its voltage; the reading carries the
        // same voltage and the same text.
        const auto rawValue = static_cast<std::int32_t>(*raw);
        const long double expected =
            SupplyVoltage(rawValue, SupplyUsesPolynomial(form_.Device().HardwareVersion));
        const QString label = qobject_cast<QLabel*>(form_.FindControl(inputs::kPowerVal))->text();
        if (label != RawVoltsText(rawValue, expected)) mismatches.push_back(label);
        if (*volts->value != static_cast<double>(expected))
            mismatches.push_back(QString::number(*volts->value));
        if (volts->shown != label) mismatches.push_back(volts->shown);
        ++supplyViews;
    }

    int views = 0;
    int supplyViews = 0;
    bool offThread = false;
    std::vector<ReadingTime> times;
    std::vector<QString> mismatches;
    std::map<QString, std::optional<double>> last;  // each key's latest value

  private:
    TMainForm& form_;
};

class ReadingsWhilePolling : public PollFormFixture {
  protected:
    void SetUp() override {
        PollFormFixture::SetUp();
        listener = std::make_unique<CollectingListener>(*form);
        form->Display().Listeners().Add(listener.get());
    }
    void TearDown() override {
        form->Display().Listeners().Remove(listener.get());
        PollFormFixture::TearDown();
    }

    std::unique_ptr<CollectingListener> listener;
};

TEST_F(ReadingsWhilePolling, SupplyReadingIsTheNumberBehindTheLabel) {
    WaitConnected();
    Select(true);
    const ReadingTime before = QDateTime::currentMSecsSinceEpoch();
    listener->times.clear();  // the display reset when the tracker was identified
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return listener->supplyViews >= 3; }, 10000));
    const ReadingTime after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(StopPolling());
    EXPECT_FALSE(listener->offThread);
    EXPECT_TRUE(listener->mismatches.empty()) << listener->mismatches.front().toStdString();
    // Wall-clock times in the order the views came.
    ASSERT_FALSE(listener->times.empty());
    EXPECT_TRUE(std::is_sorted(listener->times.begin(), listener->times.end()));
    EXPECT_GE(listener->times.front(), before);
    EXPECT_LE(listener->times.back(), after + 1000);
}

TEST_F(ReadingsWhilePolling, ConfirmedOutputsAndClearedReadingsReachTheListener) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return listener->last[QStringLiteral("counters.3.total")].has_value(); }, 10000));
    // Since the reset at the start of polling an output's state is not known, until the tracker confirms one.
    ASSERT_EQ(listener->last.count(QStringLiteral("inputs.out.1")), 1u);
    EXPECT_FALSE(listener->last[QStringLiteral("inputs.out.1")].has_value());
    Output(1)->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const auto it = listener->last.find(QStringLiteral("inputs.out.1"));
            return it != listener->last.end() && it->second == 1.0;
        },
        5000));
    EXPECT_EQ(listener->last[QStringLiteral("inputs.out.2")], 0.0);
    ASSERT_TRUE(StopPolling());

    // A double-click that blanks a counter leaves its readings without a value: a gap, not a 0.
    EXPECT_TRUE(listener->last[QStringLiteral("counters.3.total")].has_value());
    QTest::mouseDClick(form->FindControl(counters::Total(3)), Qt::LeftButton);
    EXPECT_FALSE(listener->last[QStringLiteral("counters.3.total")].has_value());
    EXPECT_FALSE(listener->last[QStringLiteral("counters.3.freq")].has_value());
    EXPECT_TRUE(listener->last[QStringLiteral("counters.4.total")].has_value());

    // So does the display reset, for every reading it puts a placeholder for.
    ASSERT_TRUE(listener->last[QStringLiteral("inputs.supply.v")].has_value());
    form->ResetDisplay();
    EXPECT_FALSE(listener->last[QStringLiteral("inputs.supply.v")].has_value());
    EXPECT_FALSE(listener->last[QStringLiteral("inputs.out.1")].has_value());
}

}  // namespace
