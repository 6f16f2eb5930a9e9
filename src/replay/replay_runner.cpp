/*
 * Drives a recording through the program's poll steps one exchange at a time. Step takes the next
 * entry from the ReplayPort and sets the RecordedClock to its time. It handles the identification,
 * hardware-version and greeting commands itself; any other command runs the first ReplayStep that
 * matches it, through a PollRun bound to the port, the poll state, the display and the clock.
 * Counts and versions gather in the ReplaySummary, and Replay wires the hooks to a ReplayScreen
 * and steps until the recording ends.
 */
#include "replay/replay_runner.h"

#include <algorithm>
#include <string>

#include "device/firmware_reply.h"

namespace {

// Versions compare as major*100+minor, so "3.09" gives 309. Below it the hardware version is set
// to kAssumedHardwareVersion, and StartWith ignores a hardware text.
constexpr std::uint32_t kHardwareVersionFromFirmware = 309;
constexpr std::uint8_t kAssumedHardwareVersion = 3;

// A prefix step matches any command that begins with its text: a prefix step "X" matches "X1". Any
// other step needs the whole command to be equal.
bool Matches(const ReplayStep& step, const std::string& command) {
    return step.prefix ? command.compare(0, step.command.size(), step.command) == 0 : command == step.command;
}

}  // namespace

// Members are built in declaration order, and clock_, port_ and state_ are declared before port_
// and run_, so the port and the PollRun are handed members already constructed. The routine runner
// given to PollRun calls each routine at once, on this thread.
ReplayRunner::ReplayRunner(EntrySource& source, DisplaySink& display, Hooks hooks)
    : hooks_(std::move(hooks)),
      port_(source, clock_),
      run_{port_, state_, display, clock_, [](const std::function<void()>& routine) { routine(); }},
      steps_(ReplaySteps()) {
    // Until StartWith or an identification, the firmware counts as 200, which is below 309, so a
    // hardware text given alone changes nothing.
    summary_.firmwareVersion = 200;
}

void ReplayRunner::StartWith(const QString& firmware, const QString& hardware) {
    bool ok = false;
    const QStringList parts = firmware.split(QLatin1Char('.'));
    if (parts.size() == 2) {
        const int major = parts[0].toInt(&ok);
        // ok carries over: a failed major leaves minor 0 and ok false, so nothing is set. "3.09"
        // gives major 3 and minor 9, so the firmware is 309.
        const int minor = ok ? parts[1].toInt(&ok) : 0;
        if (ok && major >= 0 && minor >= 0) {
            summary_.firmwareVersion = static_cast<std::uint32_t>(major * 100 + minor);
            if (summary_.firmwareVersion < kHardwareVersionFromFirmware)
                summary_.hardwareVersion = kAssumedHardwareVersion;
        }
    }
    // ok is reused, so an empty or non-numeric hardware text fails here. With firmware 309 or
    // more, "4" sets hardware 4; with "2.50" the firmware 250 has already forced 3 and the text is
    // ignored.
    const unsigned version = hardware.toUInt(&ok);
    if (ok && version <= 0xFF && summary_.firmwareVersion >= kHardwareVersionFromFirmware)
        summary_.hardwareVersion = static_cast<std::uint8_t>(version);
    // The poll state takes the version here; each greeting copies it again.
    state_.HardwareVersion = summary_.hardwareVersion;
}

std::optional<std::uint64_t> ReplayRunner::NextTime() {
    const SessionEntry* next = port_.Next();
    return next ? std::optional<std::uint64_t>(next->ms) : std::nullopt;
}

bool ReplayRunner::Step() {
    const SessionEntry* next = port_.Next();
    if (!next) {
        // At the end the passed count is read from the port once more, so it covers exchanges
        // skipped after the last step ran.
        summary_.passed = port_.Passed();
        return false;
    }
    ++summary_.exchanges;
    clock_.Set(next->ms);
    if (hooks_.time) hooks_.time(next->ms);
    // A copy: running the step moves the port past the exchange.
    const std::string command = next->command;
    if (command == "FL_READ_VERSION$") {
        // A reply shorter than 9 bytes is not parsed. A reply that does not parse leaves the
        // versions unchanged and makes no reset, but the exchange is still skipped.
        const auto numbers = next->reply.size() >= 9 ? ParseFirmwareReply(next->reply.c_str()) : std::nullopt;
        if (numbers) {
            summary_.firmwareVersion = FirmwareVersionNumber(*numbers);
            if (summary_.firmwareVersion < kHardwareVersionFromFirmware)
                summary_.hardwareVersion = kAssumedHardwareVersion;
            if (hooks_.reset) hooks_.reset();
        }
        port_.Skip();
        return true;
    }
    if (command == "GET_HVERSION") {
        if (!next->reply.empty()) summary_.hardwareVersion = static_cast<std::uint8_t>(next->reply[0]);
        port_.Skip();
        return true;
    }
    // A greeting starts a fresh poll run: the state is rebuilt, given the hardware version kept so
    // far, and the display is reset.
    if (command == "START_TEST" || command == "START_CONTROL") {
        state_ = PollState{};
        state_.HardwareVersion = summary_.hardwareVersion;
        if (hooks_.reset) hooks_.reset();
        port_.Skip();
        return true;
    }
    // The first matching step in steps_ order wins. An exchange that no step matches is skipped
    // and not counted as displayed.
    const auto step =
        std::find_if(steps_.begin(), steps_.end(), [&](const ReplayStep& s) { return Matches(s, command); });
    if (step == steps_.end()) {
        port_.Skip();
        return true;
    }
    // The position taken here lets the check below tell whether the step took this exchange; the
    // skip keeps the next Step from meeting the same entry again.
    const std::size_t before = port_.Position();
    step->run(run_, command);
    ++summary_.displayed;
    if (port_.Position() <= before) port_.Skip();  // the step asked for something else: pass this one over
    summary_.passed = port_.Passed();
    return true;
}

ReplaySummary Replay(EntrySource& source, ReplayScreen& screen) {
    ReplayRunner::Hooks hooks;
    hooks.time = [&screen](std::uint64_t ms) { screen.SetTime(ms); };
    // The reset view is shown with printing off, so it updates what the screen holds without
    // printing a line for each control it clears.
    hooks.reset = [&screen] {
        screen.SetPrinting(false);
        screen.Show(WholeResetView());
        screen.SetPrinting(true);
    };
    ReplayRunner runner(source, screen, std::move(hooks));
    while (runner.Step()) {
    }
    return runner.Summary();
}

// The vector must outlive the call, since ListSource keeps a reference to it.
ReplaySummary Replay(const std::vector<SessionEntry>& entries, ReplayScreen& screen) {
    ListSource source(entries);
    return Replay(source, screen);
}
