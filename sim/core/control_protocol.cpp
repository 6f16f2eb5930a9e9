/*
 * Turns one text line of the control channel into words and carries it out through the sim API,
 * answering "OK\n" (followed by one line per entry for list and log) or a single "ERR reason\n"
 * line. An optional "device N" prefix picks the device; without it, device commands go to the
 * first tracker in Devices() order. The bus-wide commands (list, latency, quirk, bridge) are
 * handled before any device is looked up, so they work on an empty bus. Every number is
 * range-checked before a setter is called, so a rejected request changes nothing.
 */
#include "core/control_protocol.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "core/sim_api.h"

namespace sim {

namespace {

// Appended to the error for an empty request and for an unknown verb.
constexpr const char* kUsage =
    "commands: list, plug, unplug, serial TEXT, input N V, analog N RAW, release analog N, gps fix on|off, "
    "release gps, touch KEY, fault KIND [options], clear, log, firmware X.YY, hardware N, latency MS, "
    "bridge on|off, bridge latency MS|off, bridge rate BYTES_PER_MS|off, "
    "quirk open-unnamed on|off, quirk list-fails STATUS|off";

// Every failure reply is exactly one line, so a client can read replies line by line.
std::string Error(const std::string& reason) {
    return "ERR " + reason + "\n";
}

// The whole text must be one base-10 integer within [low, high]. from_chars accepts a leading '-'
// but not '+' or spaces, and ptr != end rejects trailing characters: "12x" fails, "-1" passes when
// low is -1. A value too large for long long sets ec and also fails.
std::optional<long long> Integer(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// At most 16 hex digits, so the key fits in 64 bits; "00000000000000001" is rejected on length
// alone. A "0x" prefix fails, because parsing stops at the 'x' and leaves ptr short of end.
std::optional<std::uint64_t> HexKey(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || text.size() > 16 || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Checks only the tracker flag, not plugged, so an unplugged tracker can still be picked as the
// default device.
std::optional<DeviceId> FirstTracker() {
    for (DeviceId id : Devices()) {
        const auto info = Describe(id);
        if (info && info->tracker) return id;
    }
    return std::nullopt;
}

// words[1] is the kind and each later word is a name=value option. The kind sets defaults first
// (late: 300 ms delay, oversize: 2048 bytes), and options applied afterwards override them.
// open-fails builds no Fault; it only sets the open failure status.
std::string FaultRequest(DeviceId id, const std::vector<std::string>& words) {
    if (words.size() < 2)
        return Error("fault needs a kind: silence late split truncate garble oversize remove open-fails");
    const std::string& kind = words[1];
    Fault fault;
    bool openFails = false;
    if (kind == "silence")
        fault.kind = FaultKind::Silence;
    else if (kind == "late")
        fault.kind = FaultKind::Late, fault.delayMs = 300;
    else if (kind == "split")
        fault.kind = FaultKind::Split;
    else if (kind == "truncate")
        fault.kind = FaultKind::Truncate;
    else if (kind == "garble")
        fault.kind = FaultKind::Garble;
    else if (kind == "oversize")
        fault.kind = FaultKind::Oversize, fault.bytes = 2048;
    else if (kind == "remove")
        fault.kind = FaultKind::RemoveMidExchange;
    else if (kind == "open-fails")
        openFails = true;
    else
        return Error("unknown fault kind: " + kind);
    // Used only by open-fails; status= can replace it, and other kinds ignore it.
    long long status = 3;
    for (std::size_t i = 2; i < words.size(); ++i) {
        // The split is at the first '=', so "command=a=b" gives the value "a=b".
        const std::size_t eq = words[i].find('=');
        if (eq == std::string::npos) return Error("fault option must be name=value: " + words[i]);
        const std::string name = words[i].substr(0, eq);
        const std::string value = words[i].substr(eq + 1);
        std::optional<long long> n;
        // The command is taken verbatim, checked for length only; continue skips the numeric
        // parsing below.
        if (name == "command") {
            if (value.empty() || value.size() > 64) return Error("command= needs 1 to 64 characters");
            fault.command = value;
            continue;
        }
        if (name == "count") {
            n = Integer(value, -1, 1000000);
            // The range 1 to 1000000 is widened to -1 to allow "until cleared", which lets 0 in,
            // so 0 is rejected here separately.
            if (!n || *n == 0) return Error("count must be -1 (until cleared) or 1 to 1000000");
            fault.count = static_cast<int>(*n);
        } else if (name == "delay") {
            if (!(n = Integer(value, 0, 60000))) return Error("delay must be 0 to 60000 ms");
            fault.delayMs = static_cast<std::uint32_t>(*n);
        } else if (name == "gap") {
            if (!(n = Integer(value, 0, 60000))) return Error("gap must be 0 to 60000 ms");
            fault.gapMs = static_cast<std::uint32_t>(*n);
        } else if (name == "pieces") {
            if (!(n = Integer(value, 2, 64))) return Error("pieces must be 2 to 64");
            fault.pieces = static_cast<int>(*n);
        } else if (name == "bytes") {
            if (!(n = Integer(value, 1, 1000000))) return Error("bytes must be 1 to 1000000");
            fault.bytes = static_cast<std::uint32_t>(*n);
        } else if (name == "status") {
            if (!(n = Integer(value, 1, 255))) return Error("status must be 1 to 255");
            status = *n;
        } else {
            return Error("unknown fault option: " + name);
        }
    }
    // The bus is changed only after every option has parsed.
    if (openFails) {
        SetOpenFailure(id, static_cast<d2xx::Status>(status));
    } else {
        InjectFault(id, fault);
    }
    return "OK\n";
}

// Analog channel 1 or 2, or the supply (3) and the backup battery (4), by number or by name.
std::optional<long long> AnalogChannel(const std::string& word) {
    // "supply" and "3" name the same channel, as do "backup" and "4".
    if (word == "supply") return 3;
    if (word == "backup") return 4;
    return Integer(word, 1, 4);
}

// A serial number as FTDI's bridge holds one: up to 15 printable characters.
bool SerialText(const std::string& text) {
    // The length must stay below d2xx::kSerialBufferSize so the terminator fits. The byte check
    // rejects space (0x20) and everything from DEL (0x7F) up, which keeps the serial a single word
    // in list output.
    if (text.empty() || text.size() >= d2xx::kSerialBufferSize) return false;
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

std::string ReleaseRequest(DeviceId id, const std::vector<std::string>& words) {
    // Word counts are matched exactly, so any extra word falls through to the error.
    if (words.size() == 3 && words[1] == "analog") {
        const auto channel = AnalogChannel(words[2]);
        if (!channel) return Error("release analog needs a channel 1 to 4 (3 supply, 4 backup)");
        SetAnalog(id, static_cast<int>(*channel), std::nullopt);
        return "OK\n";
    }
    if (words.size() == 2 && words[1] == "gps") {
        SetGpsFix(id, std::nullopt);
        return "OK\n";
    }
    return Error("release needs analog N or gps");
}

// Behaviours of the driver as a whole rather than of one device.
std::string QuirkRequest(const std::vector<std::string>& words) {
    if (words.size() != 3) {
        return Error("quirk needs a name and a value: open-unnamed on|off, list-fails STATUS|off");
    }
    const std::string& name = words[1];
    const std::string& value = words[2];
    if (name == "open-unnamed") {
        if (value != "on" && value != "off") return Error("open-unnamed needs on or off");
        SetListOpenWithoutDescription(value == "on");
        return "OK\n";
    }
    if (name == "list-fails") {
        // "off" maps to 0, which the bus treats as no list failure.
        const auto status = value == "off" ? std::optional<long long>(0) : Integer(value, 1, 255);
        if (!status) return Error("list-fails needs a status 1 to 255, or off");
        SetListFailure(static_cast<d2xx::Status>(*status));
        return "OK\n";
    }
    return Error("unknown quirk: " + name);
}

// The FTDI bridge of every device: the model on or off, a latency timer the program cannot change, the
// tracker's writing speed.
std::string BridgeRequest(const std::vector<std::string>& words) {
    if (words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        SetBridgeModel(words[1] == "on");
        return "OK\n";
    }
    if (words.size() == 3 && words[1] == "latency") {
        // "off" becomes 0 and then nullopt, which clears the override; 1 to 255 pins the chip's
        // latency.
        const auto ms = words[2] == "off" ? std::optional<long long>(0) : Integer(words[2], 1, 255);
        if (!ms) return Error("bridge latency needs 1 to 255 ms, or off");
        SetBridgeLatencyOverride(*ms ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*ms))
                                     : std::nullopt);
        return "OK\n";
    }
    if (words.size() == 3 && words[1] == "rate") {
        // "off" becomes 0, which the bus treats as writing a whole reply at once.
        const auto rate = words[2] == "off" ? std::optional<long long>(0) : Integer(words[2], 1, 1000000);
        if (!rate) return Error("bridge rate needs 1 to 1000000 bytes per ms, or off");
        SetBridgeWriteRate(static_cast<std::uint32_t>(*rate));
        return "OK\n";
    }
    return Error("bridge needs on, off, latency MS|off or rate BYTES_PER_MS|off");
}

}  // namespace

std::string ExecuteControlRequest(const std::string& line) {
    // Rejected before splitting, so an oversized line does no parsing work.
    if (line.size() > 1024) return Error("request too long");
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return Error(std::string("empty request; ") + kUsage);

    std::optional<DeviceId> id;
    // The id must be known to Describe, plugged or not. Both prefix words are then dropped, so the
    // remaining words are handled as if no prefix had been given.
    if (words[0] == "device") {
        if (words.size() < 3) return Error("device needs an id and a command");
        const auto n = Integer(words[1], 1, 1000000);
        if (!n || !Describe(static_cast<DeviceId>(*n))) return Error("no such device: " + words[1]);
        id = static_cast<DeviceId>(*n);
        words.erase(words.begin(), words.begin() + 2);
    }
    // "set input N V" and "touch ibutton KEY" read naturally; the extra words carry nothing.
    if (words[0] == "set" && words.size() > 1) words.erase(words.begin());
    // Only the three-word form "touch ibutton KEY" is shortened to "touch KEY".
    if (words[0] == "touch" && words.size() == 3 && (words[1] == "ibutton" || words[1] == "iButton")) {
        words.erase(words.begin() + 1);
    }
    const std::string verb = words[0];
    // Each device gives one tab-separated line: id, plugged state, tracker or device, serial,
    // description.
    if (verb == "list") {
        std::string out = "OK\n";
        for (DeviceId d : Devices()) {
            const auto info = Describe(d);
            if (!info) continue;
            out += std::to_string(d) + "\t" + (info->plugged ? "plugged" : "unplugged") + "\t" +
                   (info->tracker ? "tracker" : "device") + "\t" + info->serial + "\t" + info->description +
                   "\n";
        }
        return out;
    }
    // Bus-wide, so it needs no tracker.
    if (verb == "latency") {
        const auto n = words.size() == 2 ? Integer(words[1], 0, 10000) : std::nullopt;
        if (!n) return Error("latency needs milliseconds, 0 to 10000");
        SetReplyLatencyMs(static_cast<std::uint32_t>(*n));
        return "OK\n";
    }
    if (verb == "quirk") return QuirkRequest(words);
    if (verb == "bridge") return BridgeRequest(words);
    if (!id) id = FirstTracker();
    if (!id) return Error("no tracker on the bus");
    // Computed once; serial, plug, unplug, clear, log and fault below work on any device, and only
    // the later verbs need a tracker.
    const bool tracker = Describe(*id) && Describe(*id)->tracker;

    if (verb == "serial") {
        if (words.size() != 2 || !SerialText(words[1]))
            return Error("serial needs 1 to 15 printable characters without spaces");
        SetNextSerial(*id, words[1]);
        return "OK\n";
    }
    if (verb == "plug" || verb == "unplug") {
        if (words.size() != 1) return Error(verb + " takes no arguments");
        if (verb == "plug")
            Plug(*id);
        else
            Unplug(*id);
        return "OK\n";
    }
    if (verb == "clear") {
        ClearFaults(*id);
        return "OK\n";
    }
    if (verb == "log") {
        std::string out = "OK\n";
        for (const LogEntry& e : CommandLog(*id))
            out += std::to_string(e.timeMs) + "\t" + Escaped(e.command) + "\n";
        return out;
    }
    if (verb == "fault") return FaultRequest(*id, words);
    // Every verb from here on needs a tracker model.
    if (!tracker) return Error(verb + " needs a tracker");
    if (verb == "input") {
        std::optional<long long> n, v;
        if (words.size() == 3) {
            n = Integer(words[1], 1, 8);
            // The range fits in int, so the casts below cannot overflow.
            v = Integer(words[2], -2147483647LL, 2147483647LL);
        }
        if (!n || !v) return Error("input needs a number 1 to 8 and a value");
        SetInput(*id, static_cast<int>(*n), static_cast<int>(*v));
        return "OK\n";
    }
    if (verb == "analog") {
        std::optional<long long> channel, raw;
        if (words.size() == 3) {
            channel = AnalogChannel(words[1]);
            raw = Integer(words[2], -2147483647LL, 2147483647LL);
        }
        if (!channel || !raw)
            return Error("analog needs a channel 1 to 4 (3 supply, 4 backup) and a raw reading");
        SetAnalog(*id, static_cast<int>(*channel), static_cast<int>(*raw));
        return "OK\n";
    }
    if (verb == "gps") {
        if (words.size() != 3 || words[1] != "fix" || (words[2] != "on" && words[2] != "off"))
            return Error("gps needs fix on or fix off");
        SetGpsFix(*id, words[2] == "on");
        return "OK\n";
    }
    if (verb == "release") return ReleaseRequest(*id, words);
    if (verb == "touch") {
        const auto key = words.size() == 2 ? HexKey(words[1]) : std::nullopt;
        if (!key) return Error("touch needs a key of 1 to 16 hexadecimal digits");
        TouchIButton(*id, *key);
        return "OK\n";
    }
    if (verb == "firmware") {
        // Exactly two digits must follow the dot: "3.09" gives major 3 and minor 9, "3.9" is
        // rejected, and "3.1x" passes the length check but fails in Integer.
        const std::string& v = words.size() == 2 ? words[1] : std::string();
        const std::size_t dot = v.find('.');
        std::optional<long long> major, minor;
        if (dot != std::string::npos && v.size() - dot - 1 == 2) {
            major = Integer(v.substr(0, dot), 0, 99);
            minor = Integer(v.substr(dot + 1), 0, 99);
        }
        if (!major || !minor) return Error("firmware needs a version X.YY, for example 3.09");
        SetFirmware(*id, static_cast<int>(*major), static_cast<int>(*minor));
        return "OK\n";
    }
    if (verb == "hardware") {
        // The range 0 to 255 makes the cast to uint8_t lossless.
        const auto n = words.size() == 2 ? Integer(words[1], 0, 255) : std::nullopt;
        if (!n) return Error("hardware needs a number 0 to 255");
        SetHardwareVersion(*id, static_cast<std::uint8_t>(*n));
        return "OK\n";
    }
    // Reached by any verb not matched above, including "set" on its own.
    return Error("unknown command: " + verb + "; " + kUsage);
}

// Printable ASCII other than backslash is copied as is; every other byte becomes \xHH in
// uppercase. Because the backslash itself is escaped (as \x5C), the output can be decoded without
// ambiguity: "\r" becomes "\x0D". The hex buffer holds the four characters plus the terminator.
std::string Escaped(const std::string& bytes) {
    std::string out;
    char hex[5];
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace sim
