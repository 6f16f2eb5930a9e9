#pragma once
// Test helpers that talk to the simulated bus through the D2XX table, as the program would.

#include <chrono>
#include <string>
#include <thread>

#include "core/sim_api.h"

namespace simtest {

inline const D2xxApi& Api() {
    return sim::Table();
}

inline std::string Description(int index) {
    char buffer[64] = {};
    if (Api().FT_ListDevices(reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)), buffer,
                             d2xx::kListByIndex | d2xx::kOpenByDescription) != d2xx::kOk) {
        return "<failed>";
    }
    return buffer;
}

inline d2xx::Dword Count() {
    d2xx::Dword n = 999;
    Api().FT_ListDevices(&n, nullptr, d2xx::kListNumberOnly);
    return n;
}

inline void Send(d2xx::Handle h, const std::string& command) {
    d2xx::Dword written = 0;
    Api().FT_Write(h, const_cast<char*>(command.data()), static_cast<d2xx::Dword>(command.size()), &written);
}

// Waits for the first bytes, lets the reply settle for settleMs, then reads what is waiting.
inline std::string Collect(d2xx::Handle h, int waitMs = 500, int settleMs = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    d2xx::Dword rx = 0, tx = 0, ev = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (Api().FT_GetStatus(h, &rx, &tx, &ev) != d2xx::kOk) return "<status failed>";
        if (rx > 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (rx == 0) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    Api().FT_GetStatus(h, &rx, &tx, &ev);
    std::string reply(rx, '\0');
    d2xx::Dword got = 0;
    Api().FT_Read(h, reply.data(), rx, &got);
    reply.resize(got);
    return reply;
}

inline std::string Ask(d2xx::Handle h, const std::string& command, int waitMs = 500) {
    Send(h, command);
    return Collect(h, waitMs);
}

}  // namespace simtest
