/*
 * Models one tracker's answers to text commands and to framed binary requests. Receive treats
 * bytes that do not start a frame as one text command answered at once by Answer. A frame begins
 * with "HDRV" and is collected over calls until its announced length has arrived, then handed to
 * AnswerFrame. Both paths consult the test's reply overrides first and gate commands by
 * FirmwareNumber(). Reported values come from State: either the seeded scenario at the tracker's
 * clock or a fixed state, with input, analog and GPS-fix overrides and current key touches laid
 * over it. Counter baselines, the LLS address table, outputs and the CAN search persist between
 * commands.
 */
#include "core/tracker_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/frame.h"
#include "core/one_wire.h"
#include "core/sim_clock.h"

namespace sim {

namespace {

// A touched key stays on the reader this long in scenario time.
constexpr std::int64_t kTouchMs = 3000;
// A partial frame older than this is given up, but only when the next bytes arrive.
constexpr std::int64_t kStaleFrameMs = 1000;
// Announced lengths above this, or below a header, end the frame at once as an error.
constexpr std::size_t kLargestFrame = 4096;

// "%d,%d,...;" with exactly count numbers, the closing ";" last.
std::optional<std::vector<int>> ParseNumberList(const std::string& text, std::size_t count) {
    std::vector<int> numbers;
    std::size_t i = 0;
    // Each number takes an optional sign and at most 9 digits, so stoi cannot overflow; a tenth
    // digit fails the separator check. Example with count 2: "1,-5;" gives {1, -5}, while "1,-5"
    // and "1,-5;x" give nullopt.
    while (numbers.size() < count) {
        std::size_t start = i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t digits = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - digits < 9) ++i;
        if (i == digits) return std::nullopt;
        numbers.push_back(std::stoi(text.substr(start, i - start)));
        const char separator = numbers.size() < count ? ',' : ';';
        if (i >= text.size() || text[i] != separator) return std::nullopt;
        ++i;
    }
    if (i != text.size()) return std::nullopt;
    return numbers;
}

// Each %d takes the next value as a long long; a %d with no value left is copied literally and
// extra values are ignored. Example: Format("A:%d,%d;", {3}) gives "A:3,%d;".
std::string Format(const char* pattern, const std::vector<long long>& values) {
    std::string out;
    const char* p = pattern;
    std::size_t next = 0;
    char number[32];
    while (*p) {
        if (p[0] == '%' && p[1] == 'd' && next < values.size()) {
            std::snprintf(number, sizeof number, "%lld", values[next++]);
            out += number;
            p += 2;
        } else {
            out += *p++;
        }
    }
    return out;
}

// Little-endian: low byte first.
void WriteLe16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x & 0xFF));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

// The payload is the failing command, then the error code, each as a 16-bit little-endian word.
std::string ErrorFrame(std::uint16_t command, std::uint16_t code) {
    std::vector<std::uint8_t> payload;
    WriteLe16(payload, command);
    WriteLe16(payload, code);
    const std::vector<std::uint8_t> frame = BuildFrame(kCommandError, payload);
    return std::string(frame.begin(), frame.end());
}

// The record starts with a 32-bit little-endian flag word in which slot n uses bit n+1, followed
// at offset 12 by 8 address bytes per slot; bits 2 and 4 mark slots 1 and 3, whose addresses land
// at offsets 12 and 28.
std::vector<std::uint8_t> DefaultOwConfig(const Scenario& scenario) {
    std::vector<std::uint8_t> record(kOwConfigRecordSize, 0);
    // Slots 1 and 3 hold the first two sensors of the bus; the third sensor is not configured.
    const std::uint32_t flags = (1u << 2) | (1u << 4);
    for (int i = 0; i < 4; ++i) record[i] = static_cast<std::uint8_t>((flags >> (8 * i)) & 0xFF);
    std::memcpy(&record[12], scenario.SensorAddresses()[0].data(), 8);
    std::memcpy(&record[12 + 8 * 2], scenario.SensorAddresses()[1].data(), 8);
    return record;
}

}  // namespace

// Scenario time starts at 0 here; a config without the live scenario starts from an all-default
// fixed state.
TrackerModel::TrackerModel(const TrackerConfig& config)
    : config_(config), scenario_(config.seed), origin_(MonotonicMs()), owConfig_(DefaultOwConfig(scenario_)) {
    if (!config_.liveScenario) static_ = TrackerState{};
    // Counting starts at power-up; the first counters reply carries what was counted since.
    countersRead_ = State().counterTotals;
}

void TrackerModel::SetFirmware(int major, int minor) {
    config_.firmwareMajor = major;
    config_.firmwareMinor = minor;
}

// Inputs outside 1..8 are ignored. The override holds for every later State, and a fixed state, if
// there is one, is updated too.
void TrackerModel::SetInput(int input, int value) {
    if (input < 1 || input > 8) return;
    inputOverrides_[input - 1] = value;
    if (static_) static_->inputs[input - 1] = value;
}

void TrackerModel::SetAnalog(int channel, std::optional<int> raw) {
    if (channel >= 1 && channel <= 4) analogOverrides_[channel - 1] = raw;
}

void TrackerModel::SetGpsFix(std::optional<bool> fix) {
    gpsFixOverride_ = fix;
}

// The key lies on the reader from now for kTouchMs of scenario time, so it never leaves while the
// clock is frozen; only the latest 64 touches are kept.
void TrackerModel::TouchIButton(std::uint64_t key) {
    const std::int64_t now = ScenarioTimeMs();
    touches_.push_back(Touch{IButtonFromKey(key), now, now + kTouchMs});
    if (touches_.size() > 64) touches_.erase(touches_.begin());
}

// Setting an override again restarts its sequence at the first reply.
void TrackerModel::SetReplyOverride(const std::string& command, const std::vector<std::string>& replies) {
    if (replies.empty()) {
        overrides_.erase(command);
    } else {
        overrides_[command] = Override{replies, 0};
    }
}

// Turning the scenario off captures what State reports now as the fixed values, and a fixed state
// already present is kept; turning it on drops them.
void TrackerModel::SetLiveScenario(bool live) {
    if (live) {
        static_.reset();
    } else if (!static_) {
        static_ = State();
    }
}

// A negative value resumes from the frozen time by moving the origin, so the clock continues
// rather than jumping; it does nothing if the clock is not frozen. Example: frozen at 5000 with
// the monotonic clock at 80000 gives origin 75000, so the clock reads 5000 and counts on.
void TrackerModel::SetScenarioTimeMs(std::int64_t ms) {
    if (ms >= 0) {
        frozen_ = ms;
    } else if (frozen_ >= 0) {
        origin_ = MonotonicMs() - frozen_;
        frozen_ = -1;
    }
}

std::int64_t TrackerModel::ScenarioTimeMs() const {
    return frozen_ >= 0 ? frozen_ : MonotonicMs() - origin_;
}

// Order matters: base values first, then per-field overrides, then the keys whose touch window
// covers now, appended to any keys the base already lists.
TrackerState TrackerModel::State() const {
    const std::int64_t now = ScenarioTimeMs();
    TrackerState state = static_ ? *static_ : scenario_.At(now, config_.hardwareVersion);
    for (int i = 0; i < 8; ++i) {
        if (inputOverrides_[i]) state.inputs[i] = *inputOverrides_[i];
    }
    int* analog[] = {&state.analog1, &state.analog2, &state.supply, &state.backup};
    for (std::size_t i = 0; i < analogOverrides_.size(); ++i) {
        if (analogOverrides_[i]) *analog[i] = *analogOverrides_[i];
    }
    if (gpsFixOverride_) {
        // A receiver with a fix uses several satellites; one without has too few for it.
        state.gps.valid = *gpsFixOverride_;
        // Example: 5 satellites become 8 under a forced fix and 2 under a forced loss; 12 stays 12
        // with a fix.
        state.gps.satellites =
            *gpsFixOverride_ ? std::max(state.gps.satellites, 8) : std::min(state.gps.satellites, 2);
    }
    for (const Touch& t : touches_) {
        if (now >= t.fromMs && now < t.untilMs) state.iButtons.push_back(t.key);
    }
    return state;
}

// The given values replace every override so they are reported exactly as set; key touches still
// apply.
void TrackerModel::SetState(const TrackerState& state) {
    static_ = state;
    inputOverrides_ = {};
    analogOverrides_ = {};
    gpsFixOverride_.reset();
}

void TrackerModel::SetOwConfigRecord(const std::vector<std::uint8_t>& record) {
    // Always kOwConfigRecordSize bytes: shorter input is zero-padded, longer input is cut.
    owConfig_.assign(kOwConfigRecordSize, 0);
    if (!record.empty())
        std::memcpy(owConfig_.data(), record.data(), std::min(record.size(), kOwConfigRecordSize));
}

void TrackerModel::SetOwConfigSlot(int slot, const std::optional<OneWireAddress>& address) {
    if (slot < 1 || slot > 8) return;
    // Slot n is bit n+1 of the flag word: slot 1 is bit 2 of byte 0 and slot 8 is bit 1 of byte 1;
    // clearing a slot leaves its address bytes as they were.
    const int bit = slot + 1;
    owConfig_[bit / 8] = static_cast<std::uint8_t>(address ? owConfig_[bit / 8] | (1u << (bit % 8))
                                                           : owConfig_[bit / 8] & ~(1u << (bit % 8)));
    if (address) std::memcpy(&owConfig_[12 + 8 * (slot - 1)], address->data(), 8);
}

// Returns zero, one or two exchanges: a stale partial frame first, unanswered, then whatever the
// current bytes complete. Example: a header-only frame sent as 6 bytes and then the rest yields
// nothing on the first call and the whole frame on the second.
std::vector<ModelExchange> TrackerModel::Receive(const std::string& bytes, std::int64_t nowMs) {
    std::vector<ModelExchange> out;
    if (!pending_.empty() && nowMs - pendingSinceMs_ > kStaleFrameMs) {
        out.push_back(ModelExchange{pending_, std::nullopt});  // never completed
        pending_.clear();
    }
    const bool frameStart = bytes.size() >= 4 && bytes.compare(0, 4, "HDRV") == 0;
    if (pending_.empty() && !frameStart) {
        out.push_back(ModelExchange{bytes, Answer(bytes)});
        return out;
    }
    if (pending_.empty()) pendingSinceMs_ = nowMs;
    pending_ += bytes;
    // The length sits in bytes 8 and 9, so nothing can be decided before 10 bytes are in.
    if (pending_.size() < 10) return out;
    const std::size_t total = ReadLe16(reinterpret_cast<const std::uint8_t*>(pending_.data()) + 8);
    if (total < kFrameHeaderLength || total > kLargestFrame) {
        std::string frame;
        frame.swap(pending_);
        std::optional<std::string> reply;
        // Only a FirmwareNumber() of 305 or more answers a bad length; older firmware stays
        // silent.
        if (FirmwareNumber() >= 305) reply = ErrorFrame(0, 3);
        out.push_back(ModelExchange{frame, reply});
        return out;
    }
    if (pending_.size() < total) return out;
    // Bytes beyond the announced length belong to no frame and are dropped.
    const std::string frame = pending_.substr(0, total);
    pending_.clear();
    out.push_back(ModelExchange{frame, AnswerFrame(frame)});
    return out;
}

// Example: overrides for "SET_" and "SET_OUT:" both match "SET_OUT:1,0;", and "SET_OUT:" answers.
// With replies {A, ""}, the first match gets A and every later one no answer. True is returned
// even with no answer, so the model is then never asked.
bool TrackerModel::Overridden(const std::string& command, std::optional<std::string>& reply) {
    // A test's override wins over the model; the longest matching beginning counts.
    auto over = overrides_.end();
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
        if (command.compare(0, it->first.size(), it->first) == 0 &&
            (over == overrides_.end() || it->first.size() > over->first.size())) {
            over = it;
        }
    }
    if (over == overrides_.end()) return false;
    Override& o = over->second;
    const std::string& next = o.replies[std::min(o.next, o.replies.size() - 1)];
    if (o.next < o.replies.size()) ++o.next;
    reply = next.empty() ? std::nullopt : std::optional<std::string>(next);
    return true;
}

// Checks in order: override, FirmwareNumber() below 305 (no answer), frame sum 0xFFFF (else code
// 1), the word at offset 10 equal to the header length (else code 3), then only a header-only
// kCommandReadOwConfig request is served (else code 2), with owConfig_ as the reply payload.
std::optional<std::string> TrackerModel::AnswerFrame(const std::string& frame) {
    if (std::optional<std::string> reply; Overridden(frame, reply)) return reply;
    if (FirmwareNumber() < 305) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.data());
    const std::uint16_t command = ReadLe16(bytes + 12);
    if (FrameSum(bytes, frame.size()) != 0xFFFF) return ErrorFrame(command, 1);
    if (ReadLe16(bytes + 10) != kFrameHeaderLength) return ErrorFrame(command, 3);
    if (command != kCommandReadOwConfig || frame.size() != kFrameHeaderLength) return ErrorFrame(command, 2);
    const std::vector<std::uint8_t> reply = BuildFrame(kCommandReadOwConfig, owConfig_);
    return std::string(reply.begin(), reply.end());
}

// Commands match exactly, except SET_OUT:, LLS_SET_ADDR: and the two 1-Wire prefixes, which carry
// arguments. FirmwareNumber() gates GET_HVERSION from 309, START_TEST and GPS_CONTROL from 307,
// START_CONTROL below 307, 1-Wire from 305 and CAN from 300; anything unmatched gets no answer.
std::optional<std::string> TrackerModel::Answer(const std::string& command) {
    if (std::optional<std::string> reply; Overridden(command, reply)) return reply;

    const int firmware = FirmwareNumber();
    if (command == "FL_READ_VERSION$") {
        char text[32];
        // Example: firmware 3.9 gives "KTVR-3.09", since the minor number is zero-padded to two
        // digits.
        std::snprintf(text, sizeof text, "KTVR-%d.%02d", config_.firmwareMajor, config_.firmwareMinor);
        return std::string(text);
    }
    if (command == "GET_HVERSION") {
        if (firmware < 309) return std::nullopt;
        // Sent as one raw byte, not as text.
        return std::string(1, static_cast<char>(config_.hardwareVersion));
    }
    if (command == "START_TEST")
        return firmware >= 307 ? std::optional<std::string>("TEST_STARTED") : std::nullopt;
    if (command == "START_CONTROL") {
        return firmware < 307 ? std::optional<std::string>("CONTROL_STARTED") : std::nullopt;
    }
    if (command == "STOP_CONTROL") return std::string("CONTROL_STOPPED");
    if (command == "MMA_CALIBRATE") return std::string("STARTED");
    if (command == "INPUTS_TEST") {
        const TrackerState s = State();
        std::vector<long long> v(s.inputs.begin(), s.inputs.end());
        v.insert(v.end(), {s.analog1, s.analog2, s.supply, s.backup});
        // Eight inputs, then analog 1, analog 2, supply and backup, in that order.
        return Format("INPUTS_STATE:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d;", v);
    }
    if (command.rfind("SET_OUT:", 0) == 0) {
        const auto numbers = ParseNumberList(command.substr(8), 2);
        if (!numbers) return std::nullopt;
        // Any nonzero number switches that output on; a malformed list gets no answer and leaves
        // the outputs as they were.
        outputs_ = {(*numbers)[0] != 0, (*numbers)[1] != 0};
        return std::string("SET_OK");
    }
    if (command == "COUNTERS_TEST") return Counters();
    if (command.rfind("LLS_SET_ADDR:", 0) == 0) {
        const auto numbers = ParseNumberList(command.substr(13), 8);
        if (!numbers) return std::nullopt;
        std::array<int, 8> addresses{};
        for (int i = 0; i < 8; ++i) addresses[i] = (*numbers)[i];
        // All eight slots are replaced; a slot set to 0 reports no sensor in LLS_TEST.
        llsAddresses_ = addresses;
        return std::string("SET_OK");
    }
    if (command == "LLS_TEST") return Lls();
    if (firmware >= 305 && command.rfind("1WIRE_SEARCH_", 0) == 0) return OneWireSearch(command.substr(13));
    if (firmware >= 305 && command.rfind("1WIRE_READ_TEMP_", 0) == 0)
        return OneWireTemperature(command.substr(16));
    if (firmware >= 307 && command == "GPS_CONTROL") {
        const GpsState g = State().gps;
        return Format("GPS_STATE:%d,%d,%d,%d,%d,%d;",
                      {g.latitude, g.longitude, g.valid ? 1 : 0, g.time, g.satellites, g.antenna});
    }
    if (firmware >= 300) {
        if (command == "CAN_TEST") return Can();
        if (command == "START_CAN_SEARCH") {
            searching_ = true;
            searchSinceMs_ = ScenarioTimeMs();
            return std::string("SEARCH_STARTED");
        }
        if (command == "STOP_CAN_SEARCH") {
            searching_ = false;
            return std::string("SEARCH_STOPPED");
        }
        if (command == "CAN_CLEAR_SEARCH") {
            searchSinceMs_ = ScenarioTimeMs();
            return std::string("SEARCH_CLEARED");
        }
    }
    return std::nullopt;
}

std::optional<std::string> TrackerModel::Counters() {
    const TrackerState s = State();
    std::vector<long long> v;
    for (int i = 0; i < 8; ++i) {
        // Counts since the previous request, on the tracker's wrapping 32-bit counter.
        v.push_back(static_cast<std::int32_t>(s.counterTotals[i] - countersRead_[i]));
        v.push_back(s.counterFrequencies[i]);
    }
    // The baseline moves on every request, so an immediate second request reports 0 for an
    // unchanged counter.
    countersRead_ = s.counterTotals;
    return Format("COUNTERS_STATE:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d;", v);
}

// Before LLS_SET_ADDR every slot reports -1,-1; when several sensors share an address, the first
// one listed is used.
std::optional<std::string> TrackerModel::Lls() {
    const TrackerState s = State();
    std::vector<long long> v;
    for (int slot = 0; slot < 8; ++slot) {
        // A slot without a sensor at its address reports -1 for level and temperature.
        long long level = -1, temperature = -1;
        if (llsAddresses_ && (*llsAddresses_)[slot] != 0) {
            for (const LlsSensor& sensor : s.lls) {
                if (sensor.address == (*llsAddresses_)[slot]) {
                    level = sensor.level;
                    temperature = sensor.temperature;
                    break;
                }
            }
        }
        v.push_back(level);
        v.push_back(temperature);
    }
    return Format("LLS_STATE:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d;", v);
}

// The family is decimal text of 1 to 3 digits compared with each address's first byte. Family 1
// lists the keys on the reader and any other family lists matching sensors. Example:
// "1WIRE_SEARCH_40" lists sensors whose first byte is 40 (0x28); no match leaves the bare prefix.
std::optional<std::string> TrackerModel::OneWireSearch(const std::string& family) {
    if (family.empty() || family.size() > 3 || family.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int code = std::stoi(family);
    const TrackerState s = State();
    std::string reply = "1WARE_ADDR:";
    if (code == 0x01) {
        for (const OneWireAddress& key : s.iButtons) reply += AddressListText(key) + ";";
    } else {
        for (const OneWireSensor& sensor : s.sensors) {
            if (sensor.address[0] == code) reply += AddressListText(sensor.address) + ";";
        }
    }
    return reply;
}

// The tail must be 16 hex digits and ';'; with duplicate addresses the last matching sensor's
// reading wins.
std::optional<std::string> TrackerModel::OneWireTemperature(const std::string& tail) {
    if (tail.size() != 17 || tail[16] != ';') return std::nullopt;
    const auto address = ParseAddressHex(tail.substr(0, 16));
    if (!address) return std::nullopt;
    // A sensor that does not answer on the bus reads as 0.
    long long reading = 0;
    for (const OneWireSensor& sensor : State().sensors) {
        if (sensor.address == *address) reading = sensor.reading;
    }
    return Format("1WARE_TEMP:%d;", {reading});
}

// Without a running search the reply is "CAN_STATE:;"; each record prints as three 8-digit
// uppercase hex words, and records are separated by commas.
std::optional<std::string> TrackerModel::Can() {
    std::string reply = "CAN_STATE:";
    std::vector<CanRecord> records;
    if (searching_) {
        if (static_) {
            records = static_->can;
        } else {
            // The search collects the groups broadcast since it was started or last cleared.
            const std::int64_t now = ScenarioTimeMs();
            for (const BroadcastGroup& g : scenario_.CanGroups(now)) {
                // Numbers the broadcast period that t falls in, counted from the group's phase.
                auto slot = [&g](std::int64_t t) {
                    return (t - static_cast<std::int64_t>(g.phaseMs)) / g.periodMs;
                };
                // A group is reported once a full period has passed since the search began or a
                // period boundary was crossed. Example: period 1000, phase 200, search from 1100:
                // at 1150 both slots are 0, so not yet; at 1250 slot 1 > 0, so reported.
                if (now - searchSinceMs_ >= g.periodMs || slot(now) > slot(searchSinceMs_))
                    records.push_back(g.record);
            }
        }
    }
    char text[32];
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::snprintf(text, sizeof text, "%s%08X,%08X,%08X", i ? "," : "", records[i].identifier,
                      records[i].dataA, records[i].dataB);
        reply += text;
    }
    return reply + ";";
}

}  // namespace sim
