/*
 * Builds the recorded decode sessions by driving a seeded simulator tracker model at fixed
 * scenario times. Each exchange is written as one text line: the time, the escaped command, then
 * after "->" the reply or "(none)"; late or oversized replies add a "<stale>" line, and notes add
 * "# " lines. Each recorder call sets the model's scenario time before passing it the command, and
 * the model's state carries from call to call, so the order of calls in a session is part of what
 * it records. Four session functions each build their own recorder and return its text, and
 * GoldenSessions pairs them with their names.
 */
#include "golden_sessions.h"

#include <algorithm>

#include "core/control_protocol.h"
#include "support/ow_config_request.h"

// Receive can give more than one exchange for one command, and each is written. The returned text
// is the reply of the last exchange, or "" when that one has no reply or there was no exchange;
// OwSensorsRead parses this value.
std::string SessionRecorder::Ask(std::int64_t ms, const std::string& command) {
    model_.SetScenarioTimeMs(ms);
    std::string last;
    for (const sim::ModelExchange& e : model_.Receive(command, ms)) {
        out_ << ms << ' ' << sim::Escaped(e.command) << " -> "
             << (e.reply ? sim::Escaped(*e.reply) : "(none)") << '\n';
        last = e.reply.value_or(std::string());
    }
    return last;
}

void SessionRecorder::AskAnswered(std::int64_t ms, const std::string& command, const std::string& reply) {
    model_.SetScenarioTimeMs(ms);
    model_.Receive(command, ms);  // the model sees the command, so its own state moves on as it would
    // An empty reply is written as "(none)", so AskAnswered with "" records a tracker that stays
    // silent while the model still moved on.
    out_ << ms << ' ' << sim::Escaped(command) << " -> " << (reply.empty() ? "(none)" : sim::Escaped(reply))
         << '\n';
}

// Each exchange is written as unanswered at ms. Any reply it had goes on a second line at staleMs
// marked "<stale>"; for example, the inputs session sends at 520000 and takes the reply out at
// 520125.
void SessionRecorder::AskLate(std::int64_t ms, const std::string& command, std::int64_t staleMs) {
    model_.SetScenarioTimeMs(ms);
    for (const sim::ModelExchange& e : model_.Receive(command, ms)) {
        out_ << ms << ' ' << sim::Escaped(e.command) << " -> (none)\n";
        if (e.reply) out_ << staleMs << " <stale> -> " << sim::Escaped(*e.reply) << '\n';
    }
}

void SessionRecorder::AskOversize(std::int64_t ms, const std::string& command, std::size_t bytes) {
    model_.SetScenarioTimeMs(ms);
    for (const sim::ModelExchange& e : model_.Receive(command, ms)) {
        out_ << ms << ' ' << sim::Escaped(e.command) << " -> (none)\n";
        std::string reply = e.reply.value_or(std::string());
        // Pads with '#' only when the reply is short: a 60-byte reply asked to be 2000 bytes gets
        // 1940 '#' appended, and a longer reply is written as it is.
        if (reply.size() < bytes) reply.resize(bytes, '#');
        // The stale line is placed 5 ms after the request, ahead of any request made later than
        // that.
        out_ << ms + 5 << " <stale> -> " << sim::Escaped(reply) << '\n';
    }
}

void SessionRecorder::Note(const std::string& text) {
    // Notes go out as "# " lines between exchanges and carry no time.
    out_ << "# " << text << '\n';
}

namespace {

// Inputs and counters of the seeded tracker as it idles and drives, with the replies a tracker with faults
// gives: too short, a number missing, no closing ";", and an older tracker measuring the supply differently.
std::string InputsAndCounters() {
    sim::TrackerConfig config;
    // A fixed seed gives the model the same scenario, and so the same replies, on every run.
    config.seed = 3;
    SessionRecorder r(config);
    // Identification comes first, as version and then hardware version, followed by START_TEST
    // before any polling.
    r.Ask(0, "FL_READ_VERSION$");
    r.Ask(0, "GET_HVERSION");
    r.Ask(100, "START_TEST");
    for (std::int64_t t = 1000; t <= 3000; t += 1000) r.Ask(t, "INPUTS_TEST");
    // Two counter readings ten seconds apart, at 1010 and 11020, each 10 ms after an inputs
    // request time.
    r.Ask(1010, "COUNTERS_TEST");
    r.Ask(11020, "COUNTERS_TEST");
    // Pairs at two, four and eight minutes into the scenario, each counters request 10 ms after
    // its inputs request.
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
    r.Note(
        "a late inputs reply: none within its deadline; the next request takes it out of the queue first,");
    r.Note("so the counters reply is the counters' own and the inputs show nothing until their next reply");
    // The late reply is taken out at 520125, the same time as the counters request that follows,
    // so it comes out before that request.
    r.AskLate(520000, "INPUTS_TEST", 520125);
    r.Ask(520125, "COUNTERS_TEST");
    r.Ask(520400, "INPUTS_TEST");
    r.Note("an inputs reply longer than its buffer: taken out whole, nothing shown; the next one is shown");
    // A 2000-byte reply to the inputs request, written whole as one stale line.
    r.AskOversize(521000, "INPUTS_TEST", 2000);
    r.Ask(521300, "INPUTS_TEST");
    r.Ask(600000, "STOP_CAN_SEARCH");
    r.Ask(600000, "STOP_CONTROL");

    r.Note("an older tracker: firmware 3.06, hardware 3 assumed, the supply by the polynomial");
    // From here the model answers as firmware 3.06. The version is asked again, and control
    // restarts with START_CONTROL rather than START_TEST.
    r.Model().SetFirmware(3, 6);
    r.Ask(700000, "FL_READ_VERSION$");
    r.Ask(700100, "START_CONTROL");
    // The reply is given directly rather than taken from the model, so the older tracker's
    // conversion is applied to known numbers.
    r.AskAnswered(701000, "INPUTS_TEST", "INPUTS_STATE:0,0,0,0,0,0,0,0,0,0,400,400;");
    r.Ask(701010, "COUNTERS_TEST");
    return r.Text();
}

// The GPS receiver through the scenario's drive, its spell without a fix and back, then the replies a faulty
// tracker gives: too short, five numbers, the far corners of the coordinates and of the antenna reading.
std::string Gps() {
    sim::TrackerConfig config;
    config.seed = 5;
    // Seed 5 is the same seed the CAN session uses, but each session builds its own model, so
    // nothing is shared between them.
    SessionRecorder r(config);
    r.Ask(0, "FL_READ_VERSION$");
    r.Ask(0, "GET_HVERSION");
    r.Ask(100, "START_TEST");
    // Readings through the drive up to 299000. The readings at 301000 and 330000 fall in the spell
    // without a fix, and the one at 346000 falls after it.
    for (std::int64_t t : {1000, 120000, 240000, 299000}) r.Ask(t, "GPS_CONTROL");
    r.Note("the fix lost: the text turns red, the map button is disabled");
    for (std::int64_t t : {301000, 330000}) r.Ask(t, "GPS_CONTROL");
    r.Note("the fix back");
    r.Ask(346000, "GPS_CONTROL");
    r.Note("a reply shorter than 22 bytes is not taken; five numbers change nothing");
    r.AskAnswered(400000, "GPS_CONTROL", "GPS_STATE:1,2,1,3;");
    // This five-number reply is longer than 22 bytes, so it passes the length rule and is refused
    // for its count alone.
    r.AskAnswered(401000, "GPS_CONTROL", "GPS_STATE:55150206,37608333,1,1340000000,9;");
    r.Note("south and west, a date before 1970, the antenna absent");
    r.AskAnswered(402000, "GPS_CONTROL", "GPS_STATE:-33868800,-151209300,1,-1,4,1023;");
    r.Note("the most negative latitude made positive; the antenna short-circuited, then a huge reading");
    r.AskAnswered(403000, "GPS_CONTROL", "GPS_STATE:-2147483648,0,1,2147483647,0,500;");
    r.AskAnswered(404000, "GPS_CONTROL", "GPS_STATE:55001000,37608333,0,0,12,99999999999;");
    r.Ask(600000, "STOP_CAN_SEARCH");
    r.Ask(600000, "STOP_CONTROL");
    return r.Text();
}

// The CAN tab from the seeded vehicle: every decoded group as it idles and drives, the fuel levels of two
// tanks, two axles and the groups not decoded; the units restarting, when every field that can be is "not
// available"; and the replies a tracker with faults gives.
std::string CanVehicle() {
    sim::TrackerConfig config;
    config.seed = 5;
    SessionRecorder r(config);
    // Every CAN_TEST is followed at the same scenario time by CAN_CLEAR_SEARCH; this is the pair
    // each reading in this session uses.
    const auto reading = [&r](std::int64_t t) {
        r.Ask(t, "CAN_TEST");
        r.Ask(t, "CAN_CLEAR_SEARCH");
    };
    r.Ask(0, "FL_READ_VERSION$");
    r.Ask(0, "GET_HVERSION");
    r.Ask(100, "START_TEST");
    // The search starts once after START_TEST. STOP_CAN_SEARCH near the end closes it before
    // STOP_CONTROL.
    r.Ask(100, "START_CAN_SEARCH");
    r.Note("idling: six seconds of broadcasts carry every group; then half a second of them");
    reading(6000);
    reading(6500);
    r.Note("driving");
    reading(250000);
    reading(252000);
    r.Note("the units restart: every field that can be is not available, the state boxes grey");
    reading(853000);
    reading(856000);
    r.Note("the units have their readings again");
    reading(865000);
    r.Note("no record, two fields only, no reply: nothing shown, the search still cleared");
    // Each faulty CAN reply below is still followed by its own clear at the same time, whatever
    // the reply was.
    r.AskAnswered(870000, "CAN_TEST", "CAN_STATE:;");
    r.Ask(870000, "CAN_CLEAR_SEARCH");
    r.AskAnswered(870500, "CAN_TEST", "CAN_STATE:18FEF100,00201F00;");
    r.Ask(870500, "CAN_CLEAR_SEARCH");
    r.AskAnswered(871000, "CAN_TEST", "");
    r.Ask(871000, "CAN_CLEAR_SEARCH");
    r.Note("lower-case digits; a new tank's row with two integer digits, an axle's last tire position");
    r.AskAnswered(871500, "CAN_TEST",
                  "CAN_STATE:18fef100,00201f00,ffffffff,18fefc05,ffff0dff,ffffffff,"
                  "18feea0b,ff10001f,ffffffff;");
    r.Ask(871500, "CAN_CLEAR_SEARCH");
    r.Note("no closing semicolon, a malformed record after two: the two are shown; the tank updated");
    r.AskAnswered(872000, "CAN_TEST",
                  "CAN_STATE:18FEFC05,FFFF0DFF,FFFFFFFF,18FEF300,0000ABCD,FFFFFFFF,0CF00400,XYZ,FFFFFFFF");
    r.Ask(872000, "CAN_CLEAR_SEARCH");
    r.Ask(880000, "STOP_CAN_SEARCH");
    r.Ask(880000, "STOP_CONTROL");
    return r.Text();
}

// A 1-Wire search of the temperature sensors and then, as the program does, a reading of each sensor listed.
void OwSensorsRead(SessionRecorder& r, std::int64_t ms) {
    const std::string reply = r.Ask(ms, "1WIRE_SEARCH_40");
    const std::string prefix = "1WARE_ADDR:";
    // rfind with position 0 tests whether the reply starts with the prefix. Any other reply,
    // including "", ends the reading without sending any request.
    if (reply.rfind(prefix, 0) != 0) return;
    std::string rest = reply.substr(prefix.size());
    // Takes each field that ends in ";" in turn, then erases it together with its ";". Text after
    // the last ";" is never read.
    for (std::size_t end; (end = rest.find(';')) != std::string::npos; rest.erase(0, end + 1)) {
        std::string address = rest.substr(0, end);
        // Colons between the bytes are removed: "28:01:02:03:04:05:06:07" becomes
        // "2801020304050607", which is requested as "1WIRE_READ_TEMP_2801020304050607;" 2 ms after
        // the search.
        address.erase(std::remove(address.begin(), address.end(), ':'), address.end());
        // An empty field, as between ";;", sends no request.
        if (!address.empty()) r.Ask(ms + 2, "1WIRE_READ_TEMP_" + address + ";");
    }
}

// Fuel level sensors and the 1-Wire bus of the seeded tracker: its configured slots, the sensors read, a key
// touched and held, and the replies a tracker with faults gives.
std::string LlsOneWire() {
    sim::TrackerConfig config;
    config.seed = 7;
    SessionRecorder r(config);
    r.Ask(0, "FL_READ_VERSION$");
    r.Ask(0, "GET_HVERSION");
    r.Ask(100, "START_TEST");
    r.Note("the configuration record: which sensor belongs to which slot");
    // The configuration request comes from OwConfigRequest, the same builder the other test
    // support uses.
    r.Ask(120, OwConfigRequest());
    r.Note(
        "before the addresses are set no sensor answers; the scenario's two tanks are at addresses 1 and 2");
    r.Ask(2150, "LLS_TEST");
    // The addresses are set between the LLS_TEST at 2150 and the ones at 2200 and 4200, so the
    // first reply shows the state before addressing.
    r.Ask(2160, "LLS_SET_ADDR:1,2,3,4,5,6,7,8;");
    for (std::int64_t t : {2200, 4200}) r.Ask(t, "LLS_TEST");
    r.Note("no key on the reader, then a key touched and held: one line in the memo");
    r.Ask(2300, "1WIRE_SEARCH_1");
    // The model's clock is moved to 2400 before the touch, between the searches at 2300 and 2500.
    // The key is therefore absent at the first search and present at the later two.
    r.Model().SetScenarioTimeMs(2400);
    r.Model().TouchIButton(0x0A1B2C3D4E5FULL);
    r.Ask(2500, "1WIRE_SEARCH_1");
    r.Ask(2700, "1WIRE_SEARCH_1");
    // The sensors are searched and read twice: at 5000, and at 120000 beside a level-sensor
    // request.
    OwSensorsRead(r, 5000);
    r.Ask(120000, "LLS_TEST");
    OwSensorsRead(r, 120000);
    r.Note("fifteen numbers light the indicators only; a reply shorter than 42 bytes is not taken");
    r.AskAnswered(130000, "LLS_TEST", "LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15;");
    r.AskAnswered(130100, "LLS_TEST", "LLS_STATE:1,2,3;");
    r.Note("a level below zero leaves its bar, 5000 fills it, numbers beyond 32 bits saturate");
    r.AskAnswered(130200, "LLS_TEST", "LLS_STATE:-1,20,5000,21,99999999999,22,0,0,0,0,0,0,0,0,0,0;");
    r.Note(
        "a sensor unknown to the record takes the first free slot; a short address is skipped; no reading");
    r.AskAnswered(131000, "1WIRE_SEARCH_40", "1WARE_ADDR:28:01:02;28:01:02:03:04:05:06:07;");
    // The temperature read of the listed sensor is left unanswered.
    r.AskAnswered(131002, "1WIRE_READ_TEMP_2801020304050607;", "");
    r.Ask(600000, "STOP_CAN_SEARCH");
    r.Ask(600000, "STOP_CONTROL");
    return r.Text();
}

}  // namespace

const std::vector<GoldenSession>& GoldenSessions() {
    // Built once, on the first call, and kept for the process. Each name is the base of its
    // .session and .chk fixture files and becomes the parameterised test's name.
    static const std::vector<GoldenSession> sessions = {
        {"inputs_counters", InputsAndCounters},
        {"gps", Gps},
        {"can_vehicle", CanVehicle},
        {"lls_onewire", LlsOneWire},
    };
    return sessions;
}
