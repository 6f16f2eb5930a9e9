// The floor: the least a client can do to poll the simulated tracker the way the program polls it with every
// group selected. Same commands, same reply buffers and deadlines, same intervals, the bridge's latency timer
// set to 2 ms as the program sets it; it sleeps until the next request is due and keeps nothing but the
// bytes. The simulator runs in this process, as the drop-in runs in the program's.
// Usage: orv-floor-client --seconds N [--log FILE] [--bridge off]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/sim_api.h"

namespace {

using Clock = std::chrono::steady_clock;

const D2xxApi& Api() {
    return sim::Table();
}

void SleepMs(double ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

void Send(d2xx::Handle handle, std::string bytes) {
    d2xx::Dword written = 0;
    Api().FT_Write(handle, bytes.data(), static_cast<d2xx::Dword>(bytes.size()), &written);
}

// A reply: the queue is looked at twenty times within the deadline, and once bytes are there the reply is
// taken 5 ms later, as the tracker's replies are framed by time.
std::string Receive(d2xx::Handle handle, std::uint32_t capacity, std::uint32_t timeoutMs) {
    const double start = NowMs();
    while (NowMs() - start <= timeoutMs) {
        d2xx::Dword queued = 0, outgoing = 0, events = 0;
        if (Api().FT_GetStatus(handle, &queued, &outgoing, &events) != d2xx::kOk) return {};
        if (queued == 0) {
            SleepMs(timeoutMs / 20);
            continue;
        }
        SleepMs(5);
        Api().FT_GetStatus(handle, &queued, &outgoing, &events);
        if (queued == 0 || queued > capacity) return {};
        std::string reply(queued, '\0');
        d2xx::Dword got = 0;
        Api().FT_Read(handle, reply.data(), queued, &got);
        reply.resize(std::min<std::size_t>(got, queued));
        return reply;
    }
    return {};
}

std::string Exchange(d2xx::Handle handle, const std::string& command, std::uint32_t capacity,
                     std::uint32_t timeoutMs) {
    Send(handle, command);
    return Receive(handle, capacity, timeoutMs);
}

// The framed read of the 1-Wire configuration (command 6, a 476-byte record after a 16-byte header).
void ReadOwConfig(d2xx::Handle handle) {
    std::uint8_t frame[16] = {'H', 'D', 'R', 'V', '1', '.', '0', 0, 16, 0, 16, 0, 6, 0, 0, 0};
    std::uint32_t sum = 0;
    for (int i = 0; i < 16; i += 2) {
        sum += static_cast<std::uint32_t>(frame[i] | (frame[i + 1] << 8));
        if (sum > 0xFFFF) sum = (sum & 0xFFFF) + 1;
    }
    const auto check = static_cast<std::uint16_t>(~sum);
    frame[14] = static_cast<std::uint8_t>(check & 0xFF);
    frame[15] = static_cast<std::uint8_t>(check >> 8);
    SleepMs(5);
    d2xx::Dword written = 0;
    Api().FT_Write(handle, frame, sizeof frame, &written);
    std::vector<std::uint8_t> reply(16 + 476);
    d2xx::Dword got = 0;
    Api().FT_Read(handle, reply.data(), static_cast<d2xx::Dword>(reply.size()), &got);
}

// The sensors a temperature search listed: "28:71:9A:...;" entries become "28719A...".
std::vector<std::string> SensorAddresses(const std::string& reply) {
    std::vector<std::string> addresses;
    const std::string prefix = "1WARE_ADDR:";
    if (reply.compare(0, prefix.size(), prefix) != 0) return addresses;
    std::size_t at = prefix.size();
    while (reply.size() - at > 16) {
        const std::size_t end = reply.find(';', at);
        if (end == std::string::npos) break;
        std::string address;
        for (char c : reply.substr(at, end - at))
            if (c != ':') address += c;
        addresses.push_back(address);
        at = end + 1;
    }
    return addresses;
}

struct Step {
    double intervalMs;
    double last;
    bool Due(double now) const { return now - last > intervalMs; }
    double NextAt() const { return last + intervalMs + 1; }
};

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    std::string log;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--log") == 0) log = argv[i + 1];
        // The replies in one piece, as without the bridge: the cadence to compare with.
        if (std::strcmp(argv[i], "--bridge") == 0 && std::strcmp(argv[i + 1], "off") == 0)
            sim::SetBridgeModel(false);
    }
    const sim::DeviceId tracker = sim::AddTracker();
    d2xx::Handle handle = nullptr;
    if (Api().FT_Open(0, &handle) != d2xx::kOk) {
        std::fprintf(stderr, "orv-floor-client: the simulated tracker does not open\n");
        return 1;
    }
    Api().FT_SetLatencyTimer(handle, 2);
    Api().FT_SetTimeouts(handle, 1000, 200);
    Exchange(handle, "FL_READ_VERSION$", 1024, 100);
    Exchange(handle, "GET_HVERSION", 1024, 100);

    Exchange(handle, "START_TEST", 1024, 200);
    Exchange(handle, "LLS_SET_ADDR:0,0,0,0,0,0,0,0;", 1024, 100);
    ReadOwConfig(handle);
    Exchange(handle, "START_CAN_SEARCH", 30, 200);

    const double begin = NowMs();
    const double end = begin + 1000.0 * seconds;
    Step inputs{250, 0}, counters{10000, 0}, lls{2000, begin}, iButtons{200, 0}, temperatures{5000, 0},
        can{500, 0}, gps{1000, 0};
    for (double now = NowMs(); now < end; now = NowMs()) {
        if (inputs.Due(now)) {
            Exchange(handle, "INPUTS_TEST", 1024, 100);
            inputs.last = NowMs();
        }
        if (counters.Due(NowMs())) {
            counters.last = NowMs();
            Exchange(handle, "COUNTERS_TEST", 1024, 100);
        }
        if (lls.Due(NowMs())) {
            lls.last = NowMs();
            Exchange(handle, "LLS_TEST", 1024, 100);
        }
        if (iButtons.Due(NowMs())) {
            Exchange(handle, "1WIRE_SEARCH_1", 1000, 1500);
            iButtons.last = NowMs();
        }
        if (temperatures.Due(NowMs())) {
            for (const std::string& address :
                 SensorAddresses(Exchange(handle, "1WIRE_SEARCH_40", 1000, 1500))) {
                Send(handle, "1WIRE_READ_TEMP_" + address + ";");
                SleepMs(2);
                Receive(handle, 1000, 1000);
            }
            temperatures.last = NowMs();
        }
        if (can.Due(NowMs())) {
            Exchange(handle, "CAN_TEST", 5000, 200);
            Exchange(handle, "CAN_CLEAR_SEARCH", 30, 200);
            can.last = NowMs();
        }
        if (gps.Due(NowMs())) {
            gps.last = NowMs();
            Exchange(handle, "GPS_CONTROL", 1024, 100);
        }
        double next = end;
        for (const Step* step : {&inputs, &counters, &lls, &iButtons, &temperatures, &can, &gps})
            next = std::min(next, step->NextAt());
        SleepMs(next - NowMs());
    }
    Exchange(handle, "STOP_CAN_SEARCH", 30, 200);
    Exchange(handle, "STOP_CONTROL", 1024, 100);
    Api().FT_Close(handle);

    if (!log.empty()) {
        if (std::FILE* file = std::fopen(log.c_str(), "w")) {
            for (const sim::LogEntry& entry : sim::CommandLog(tracker))
                std::fprintf(file, "%d %u %s\n", tracker, entry.timeMs, entry.command.c_str());
            std::fclose(file);
        }
    }
    return 0;
}
