#include "golden_sessions.h"

#include "core/control_protocol.h"

void SessionRecorder::Ask(std::int64_t ms, const std::string& command) {
    model_.SetScenarioTimeMs(ms);
    for (const sim::ModelExchange& e : model_.Receive(command, ms)) {
        out_ << ms << ' ' << sim::Escaped(e.command) << " -> "
             << (e.reply ? sim::Escaped(*e.reply) : "(none)") << '\n';
    }
}

void SessionRecorder::AskAnswered(std::int64_t ms, const std::string& command, const std::string& reply) {
    model_.SetScenarioTimeMs(ms);
    model_.Receive(command, ms);  // the model sees the command, so its own state moves on as it would
    out_ << ms << ' ' << sim::Escaped(command) << " -> " << (reply.empty() ? "(none)" : sim::Escaped(reply))
         << '\n';
}

void SessionRecorder::Note(const std::string& text) {
    out_ << "# " << text << '\n';
}

namespace {

// Inputs and counters of the seeded tracker as it idles and drives, with the replies a tracker with faults
// gives: too short, a number missing, no closing ";", and an older tracker measuring the supply differently.
std::string InputsAndCounters() {
    sim::TrackerConfig config;
    config.seed = 3;
    SessionRecorder r(config);
    r.Ask(0, "FL_READ_VERSION$");
    r.Ask(0, "GET_HVERSION");
    r.Ask(100, "START_TEST");
    for (std::int64_t t = 1000; t <= 3000; t += 1000) r.Ask(t, "INPUTS_TEST");
    r.Ask(1010, "COUNTERS_TEST");
    r.Ask(11020, "COUNTERS_TEST");
    for (std::int64_t t : {120000, 240000, 480000}) {
        r.Ask(t, "INPUTS_TEST");
        r.Ask(t + 10, "COUNTERS_TEST");
    }
    r.Note("a reply shorter than 37 bytes is not taken: nothing shown");
    r.AskAnswered(490000, "INPUTS_TEST", "INPUTS_STATE:1,1,1;");
    r.Note("eleven numbers: dashes, empty bars, the indicators lit");
    r.AskAnswered(490300, "INPUTS_TEST", "INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,700;    ");
    r.Note("twelve numbers without the closing semicolon are shown in full; readings above 1023 and below 0");
    r.AskAnswered(490600, "INPUTS_TEST", "INPUTS_STATE:2,0,0,0,0,0,0,-1,2000,-5,1023,99999999999");
    r.Note("fifteen counter numbers change no total; a negative count lowers one");
    r.AskAnswered(500000, "COUNTERS_TEST", "COUNTERS_STATE:1,1,9,9,1,1,1,1,1,1,1,1,1,1,1;      ");
    r.AskAnswered(510100, "COUNTERS_TEST", "COUNTERS_STATE:-5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12345");
    r.Ask(600000, "STOP_CAN_SEARCH");
    r.Ask(600000, "STOP_CONTROL");

    r.Note("an older tracker: firmware 3.06, hardware 3 assumed, the supply by the polynomial");
    r.Model().SetFirmware(3, 6);
    r.Ask(700000, "FL_READ_VERSION$");
    r.Ask(700100, "START_CONTROL");
    r.AskAnswered(701000, "INPUTS_TEST", "INPUTS_STATE:0,0,0,0,0,0,0,0,0,0,400,400;");
    r.Ask(701010, "COUNTERS_TEST");
    return r.Text();
}

}  // namespace

const std::vector<GoldenSession>& GoldenSessions() {
    static const std::vector<GoldenSession> sessions = {
        {"inputs_counters", InputsAndCounters},
    };
    return sessions;
}
