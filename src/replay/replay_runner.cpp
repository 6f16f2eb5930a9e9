#include "replay/replay_runner.h"

#include <algorithm>
#include <string>

#include "device/firmware_reply.h"
#include "groups/all/all_groups.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "replay/replay_port.h"

namespace {

constexpr std::uint32_t kHardwareVersionFromFirmware = 309;
constexpr std::uint8_t kAssumedHardwareVersion = 3;

// The recording's own time: what the steps measure (an iButton announced again after 5 s) follows it.
class RecordedClock : public Clock {
  public:
    std::uint32_t Now() const override { return now_; }
    void Sleep(std::uint32_t) override {}
    void Set(std::uint64_t ms) { now_ = static_cast<std::uint32_t>(ms); }

  private:
    std::uint32_t now_ = 0;
};

bool Matches(const ReplayStep& step, const std::string& command) {
    return step.prefix ? command.compare(0, step.command.size(), step.command) == 0 : command == step.command;
}

void ResetQuietly(ReplayScreen& screen) {
    screen.SetPrinting(false);
    screen.Show(WholeResetView());
    screen.SetPrinting(true);
}

}  // namespace

ReplaySummary Replay(const std::vector<SessionEntry>& entries, ReplayScreen& screen) {
    ReplaySummary summary;
    summary.exchanges = entries.size();
    summary.firmwareVersion = 200;
    RecordedClock clock;
    ReplayPort port(entries, clock);
    PollState state;
    PollRun run{port, state, screen, clock, [](const std::function<void()>& routine) { routine(); }};
    const std::vector<ReplayStep> steps = ReplaySteps();

    while (const SessionEntry* next = port.Next()) {
        clock.Set(next->ms);
        screen.SetTime(next->ms);
        const std::string& command = next->command;
        if (command == "FL_READ_VERSION$") {
            const auto numbers =
                next->reply.size() >= 9 ? ParseFirmwareReply(next->reply.c_str()) : std::nullopt;
            if (numbers) {
                summary.firmwareVersion = FirmwareVersionNumber(*numbers);
                if (summary.firmwareVersion < kHardwareVersionFromFirmware)
                    summary.hardwareVersion = kAssumedHardwareVersion;
                ResetQuietly(screen);
            }
            port.Skip();
            continue;
        }
        if (command == "GET_HVERSION") {
            if (!next->reply.empty()) summary.hardwareVersion = static_cast<std::uint8_t>(next->reply[0]);
            port.Skip();
            continue;
        }
        if (command == "START_TEST" || command == "START_CONTROL") {
            state = PollState{};
            state.HardwareVersion = summary.hardwareVersion;
            ResetQuietly(screen);
            port.Skip();
            continue;
        }
        const auto step = std::find_if(steps.begin(), steps.end(),
                                       [&](const ReplayStep& s) { return Matches(s, command); });
        if (step == steps.end()) {
            port.Skip();
            continue;
        }
        const std::size_t before = port.Position();
        step->run(run, command);
        ++summary.displayed;
        if (port.Position() <= before) port.Skip();  // the step asked for something else: pass this one over
    }
    summary.passed = port.Passed();
    return summary;
}
