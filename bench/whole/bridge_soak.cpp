// The window polling every group of the in-process simulator through its FTDI bridge for a while, with
// replies that span USB packets: a CAN reply of 5000 bytes, an LLS reply of 77, a 1-Wire search listing
// eight sensors and a counters reply over 62 bytes. Afterwards the trace tells whether every reply was read
// whole and as its own command's, and the tracker's command log gives the cadence of every command. Not a
// test: a soak whose figures go to docs/reliability.md.
//
// Usage: orv-bridge-soak --seconds N --bridge off|latency16|rate1 --trace FILE
//   off        the replies in one piece, as without the bridge
//   latency16  the bridge keeps its 16 ms latency timer whatever the program sets (a driver that refuses)
//   rate1      that, and a tracker that writes a byte a millisecond (the CAN reply shortened to what the
//              tracker can write within its 200 ms deadline)
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "core/sim_api.h"
#include "device/byte_trace.h"

namespace {

// "CAN_STATE:" and records of three 8-digit fields; leading blanks (which the reading skips) pad it to size.
std::string CanReply(int records, std::size_t size) {
    std::string reply = "CAN_STATE:";
    for (int i = 0; i < records; ++i) {
        char record[40];
        std::snprintf(record, sizeof record, "%s%08X,%08X,%08X", i ? "," : "",
                      0x18FF0000u + static_cast<unsigned>(i), static_cast<unsigned>(i) * 7u,
                      ~static_cast<unsigned>(i));
        reply += record;
    }
    reply += ";";
    for (std::size_t at = 10; reply.size() < size; at += 28) reply.insert(at, " ");
    return reply;
}

struct Expected {
    std::map<std::string, std::string> replies;  // by command
    std::string temperature;                     // every 1WIRE_READ_TEMP_ gets this
};

struct Tally {
    int exchanges = 0;
    int whole = 0;    // exactly its own reply
    int none = 0;     // no reply
    int foreign = 0;  // anything else: cut, joined, another command's
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    std::string bridge = "latency16";
    QString tracePath;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--bridge") == 0) bridge = argv[i + 1];
        if (std::strcmp(argv[i], "--trace") == 0) tracePath = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (tracePath.isEmpty() || (bridge != "off" && bridge != "latency16" && bridge != "rate1")) {
        std::fprintf(stderr,
                     "usage: orv-bridge-soak --seconds N --bridge off|latency16|rate1 --trace FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    sim::ResetBus();
    sim::TrackerConfig config;
    config.seed = 7;
    const sim::DeviceId tracker = sim::AddTracker(config);
    sim::TrackerState state = sim::State(tracker);
    state.sensors.clear();
    for (std::uint8_t n = 1; n <= 8; ++n) {
        sim::OneWireSensor sensor;
        sensor.address = {0x28, n, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
        sensor.reading = (55 + 20 + n) * 16;
        state.sensors.push_back(sensor);
    }
    sim::SetState(tracker, state);

    Expected expected;
    expected.replies["LLS_TEST"] =
        "LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1000,2000,3000,4000,50000,6;";
    expected.replies["COUNTERS_TEST"] = "COUNTERS_STATE:1,100,2,200,3,300,4,400,5,500,6,600,7,700,8,800;";
    expected.replies["CAN_TEST"] = bridge == "rate1" ? CanReply(5, 0) : CanReply(184, 5000);
    expected.temperature = "1WARE_TEMP:1264;";
    for (const auto& [command, reply] : expected.replies) sim::SetReplyOverride(tracker, command, {reply});
    sim::SetReplyOverride(tracker, "1WIRE_READ_TEMP_", {expected.temperature});
    if (bridge == "off") sim::SetBridgeModel(false);
    if (bridge != "off") sim::SetBridgeLatencyOverride(16);
    if (bridge == "rate1") sim::SetBridgeWriteRate(1);

    QTemporaryDir settings;
    TMainForm form(&sim::Table(), SettingsDirs{settings.path(), settings.path()});
    form.show();
    QTimer start;
    start.setInterval(50);
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (!form.btnStartPoll->isEnabled()) return;
        start.stop();
        form.StartTrace(tracePath);
        for (QCheckBox* box :
             {form.cbPollInputs, form.cbPollLLS, form.cbPollCAN, form.cbPollOW, form.cbPollGPS})
            box->setChecked(true);
        sim::ClearCommandLog(tracker);
        form.btnStartPollClick();
        QTimer::singleShot(seconds * 1000, [&] {
            form.btnStartPollClick();  // stop; the thread closes the link
            QTimer::singleShot(3000, &app, &QApplication::quit);
        });
    });
    start.start();
    app.exec();
    const std::vector<sim::LogEntry> log = sim::CommandLog(tracker);
    form.Device().Port().StopTrace();

    // Every exchange of the trace against the reply its command must have had.
    QFile file(tracePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orv-bridge-soak: no trace at %s\n", qPrintable(tracePath));
        return 1;
    }
    std::map<std::string, Tally> tallies;
    int staleLines = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const std::string line = raw.toStdString();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find(' ');
        const std::size_t arrow = line.find(" -> ", space);
        if (space == std::string::npos || arrow == std::string::npos) continue;
        const std::string command = UnescapeBytes(line.substr(space + 1, arrow - space - 1));
        const std::string reply = line.substr(arrow + 4);
        if (command == kStaleCommand) {
            ++staleLines;
            continue;
        }
        const bool temperature = command.rfind("1WIRE_READ_TEMP_", 0) == 0;
        const std::string key = temperature ? "1WIRE_READ_TEMP_" : command;
        // Exactly the reply set for the command; where none was set, its own prefix and one ";" at the end.
        std::optional<std::string> exact;
        std::string prefix;
        if (temperature) {
            exact = expected.temperature;
        } else if (expected.replies.count(command)) {
            exact = expected.replies.at(command);
        } else if (command == "1WIRE_SEARCH_1") {
            exact = "1WARE_ADDR:";  // no key on the reader
        } else if (command == "1WIRE_SEARCH_40") {
            prefix = "1WARE_ADDR:";
        } else if (command == "INPUTS_TEST") {
            prefix = "INPUTS_STATE:";
        } else if (command == "GPS_CONTROL") {
            prefix = "GPS_STATE:";
        } else {
            continue;  // the acknowledgements: shorter than a packet, no end mark
        }
        Tally& tally = tallies[key];
        ++tally.exchanges;
        const std::string got = reply == "(none)" ? std::string() : UnescapeBytes(reply);
        const bool whole = exact ? got == *exact
                                 : got.rfind(prefix, 0) == 0 && !got.empty() && got.back() == ';' &&
                                       (command == "1WIRE_SEARCH_40" ? got.size() == 11 + 8 * 24
                                                                     : got.find(';') == got.size() - 1);
        if (got.empty()) {
            ++tally.none;
        } else if (whole) {
            ++tally.whole;
        } else {
            ++tally.foreign;
        }
    }

    std::printf("bridge %s, %d s of polling every group\n", bridge.c_str(), seconds);
    std::printf("%-18s %9s %7s %6s %8s\n", "reply", "exchanges", "whole", "none", "foreign");
    for (const auto& [command, t] : tallies)
        std::printf("%-18s %9d %7d %6d %8d\n", command.c_str(), t.exchanges, t.whole, t.none, t.foreign);
    std::printf("stale lines: %d\n", staleLines);

    // The cadence: the spacing of each command's arrivals at the tracker.
    std::map<std::string, std::vector<std::uint32_t>> arrivals;
    for (const sim::LogEntry& entry : log) {
        std::string command = entry.command;
        if (command.rfind("1WIRE_READ_TEMP_", 0) == 0) command = "1WIRE_READ_TEMP_";
        if (command.rfind("HDRV", 0) == 0) command = "HDRV (framed)";
        arrivals[command].push_back(entry.timeMs);
    }
    std::printf("%-18s %6s %10s %10s %10s\n", "command", "count", "median ms", "p95 ms", "max ms");
    for (const auto& [command, ticks] : arrivals) {
        std::vector<double> gaps;
        for (std::size_t i = 1; i < ticks.size(); ++i) gaps.push_back(ticks[i] - ticks[i - 1]);
        std::printf("%-18s %6zu %10.0f %10.0f %10.0f\n", command.c_str(), ticks.size(), Percentile(gaps, 0.5),
                    Percentile(gaps, 0.95), gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()));
    }
    return 0;
}
