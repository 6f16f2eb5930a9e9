// A replay hands each view to the screen's listeners with the recording's time, as the window does live:
// the readings come from the same steps and decoders, and the outputs a recorded command asked for count
// once the recording shows the tracker confirmed them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "base/reading_listener.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"
#include "support/qt_printers.h"

namespace {

struct Heard {
    ReadingTime time;
    QString key;
    std::optional<double> value;
};

class Collector : public ReadingListener {
  public:
    void Applied(const DecodedView& view, ReadingTime time) override {
        for (const Reading& reading : view.readings) heard.push_back({time, reading.Key(), reading.value});
    }
    // The readings heard under key, in order.
    std::vector<Heard> Of(const QString& key) const {
        std::vector<Heard> of;
        for (const Heard& h : heard) {
            if (h.key == key) of.push_back(h);
        }
        return of;
    }
    std::vector<Heard> heard;
};

std::vector<SessionEntry> Session(const std::string& text) {
    std::istringstream in(text);
    return ReadSession(in).entries;
}

constexpr ReadingTime kStart = 1700000000000;

TEST(ReplayReadings, ComeWithTheRecordingsTime) {
    std::ifstream file(ORV_FIXTURES_DIR "/replay/inputs_counters.session", std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<SessionEntry> entries = ReadSession(file).entries;
    ReplayScreen screen(nullptr);
    Collector collector;
    screen.Listeners().Add(&collector);
    screen.SetTimeOrigin(kStart);
    Replay(entries, screen);

    // The first inputs reply, 1000 ms into the recording: INPUTS_STATE:1,0,0,0,1,0,0,0,315,517,797,181;
    const std::vector<Heard> supply = collector.Of(QStringLiteral("inputs.supply.raw"));
    const auto first = std::find_if(supply.begin(), supply.end(), [](const Heard& h) { return h.value; });
    ASSERT_NE(first, supply.end());
    EXPECT_EQ(first->time, kStart + 1000);
    EXPECT_EQ(first->value, 797.0);
    // The identification (at 0) and the greeting (at 100) reset the display before: no value.
    ASSERT_GE(supply.size(), 3u);
    EXPECT_FALSE(supply[0].value.has_value());
    EXPECT_EQ(supply[1].time, kStart + 100);
    EXPECT_FALSE(supply[1].value.has_value());
    const std::vector<Heard> total = collector.Of(QStringLiteral("counters.3.total"));
    ASSERT_GE(total.size(), 3u);
    EXPECT_EQ(total[2].time, kStart + 1010);
    EXPECT_EQ(total[2].value, 11.0);
}

TEST(ReplayReadings, OutputsCountOnceTheTrackerConfirmedThem) {
    const std::vector<SessionEntry> entries = Session(
        "0 FL_READ_VERSION$ -> KTVR-3.09\n"
        "0 GET_HVERSION -> \\x04\n"
        "100 START_TEST -> TEST_STARTED\n"
        "200 SET_OUT:1,0; -> SET_OK\n"
        "300 SET_OUT:1,1; -> (none)\n"
        "400 SET_OUT:0,1; -> SET_OK\n");
    ASSERT_EQ(entries.size(), 6u);
    ReplayScreen screen(nullptr);
    Collector collector;
    screen.Listeners().Add(&collector);
    Replay(entries, screen);
    const std::vector<Heard> out1 = collector.Of(QStringLiteral("inputs.out.1"));
    const std::vector<Heard> out2 = collector.Of(QStringLiteral("inputs.out.2"));
    // Unknown after each reset, then what the acknowledged commands asked for; the unanswered one is not.
    auto values = [](const std::vector<Heard>& heard) {
        std::vector<std::pair<ReadingTime, std::optional<double>>> v;
        for (const Heard& h : heard) {
            if (h.value) v.emplace_back(h.time, h.value);
        }
        return v;
    };
    using Values = std::vector<std::pair<ReadingTime, std::optional<double>>>;
    EXPECT_EQ(values(out1), (Values{{200, 1.0}, {400, 0.0}}));
    EXPECT_EQ(values(out2), (Values{{200, 0.0}, {400, 1.0}}));
}

}  // namespace
