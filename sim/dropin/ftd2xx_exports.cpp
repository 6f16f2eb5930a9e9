// The simulator as a drop-in driver library: the unmodified program loads it under the driver's name.
// On first use it plugs a tracker and an unrelated FTDI device into the bus and opens the control socket
// through which orvantrix-sim reaches it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/control_server.h"
#include "core/d2xx_entry.h"
#include "core/sim_api.h"

#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class DropIn {
  public:
    DropIn() {
        if (sim::Devices().empty()) {
            const sim::DeviceId tracker = sim::AddTracker();
            sim::AddDevice("FT232R USB UART", "A50285BI");
            // As the driver library sees a tracker that the kernel's serial driver holds: listed without
            // its description, and it does not open.
            const char* held = std::getenv("ORV_SIM_HELD_BY_KERNEL");
            if (held && std::string(held) == "1") sim::SetOpenFailure(tracker, d2xx::kDeviceNotOpened);
        }
        // ORV_SIM_OPEN_UNNAMED=1: an open device lists without its description from the start.
        if (const char* unnamed = std::getenv("ORV_SIM_OPEN_UNNAMED");
            unnamed && std::string(unnamed) == "1") {
            sim::SetListOpenWithoutDescription(true);
        }
        std::string error;
        if (server_.Start(&error)) {
            std::fprintf(stderr, "Orvantrix tracker simulator: control it with orvantrix-sim (socket %s)\n",
                         server_.Path().c_str());
        } else {
            std::fprintf(stderr, "Orvantrix tracker simulator: no control channel: %s\n", error.c_str());
        }
    }

    // With ORV_SIM_LOG_AT_EXIT naming a file, the command log of every device is written there when the
    // process ends, one command a line with its millisecond stamp: what a program sent up to its last moment.
    ~DropIn() {
        const char* path = std::getenv("ORV_SIM_LOG_AT_EXIT");
        if (path == nullptr || *path == '\0') return;
        if (std::FILE* file = std::fopen(path, "w")) {
            for (const sim::DeviceId id : sim::Devices()) {
                for (const sim::LogEntry& entry : sim::CommandLog(id)) {
                    std::fprintf(file, "%d %u %s\n", id, entry.timeMs, entry.command.c_str());
                }
            }
            std::fclose(file);
        }
    }

  private:
    sim::ControlServer server_;  // stopped when the library is unloaded or the process exits
};

void Ensure() {
    static DropIn dropIn;
}

}  // namespace

using d2xx::Dword;
using d2xx::Handle;
using d2xx::Status;

ORV_EXPORT Status FT_ListDevices(void* arg1, void* arg2, Dword flags) {
    Ensure();
    return sim::entry::ListDevices(arg1, arg2, flags);
}
ORV_EXPORT Status FT_Open(int deviceNumber, Handle* handle) {
    Ensure();
    return sim::entry::Open(deviceNumber, handle);
}
ORV_EXPORT Status FT_Close(Handle handle) {
    return sim::entry::Close(handle);
}
ORV_EXPORT Status FT_ResetDevice(Handle handle) {
    return sim::entry::ResetDevice(handle);
}
ORV_EXPORT Status FT_Purge(Handle handle, Dword mask) {
    return sim::entry::Purge(handle, mask);
}
ORV_EXPORT Status FT_Read(Handle handle, void* buffer, Dword bytesToRead, Dword* bytesReturned) {
    return sim::entry::Read(handle, buffer, bytesToRead, bytesReturned);
}
ORV_EXPORT Status FT_Write(Handle handle, void* buffer, Dword bytesToWrite, Dword* bytesWritten) {
    return sim::entry::Write(handle, buffer, bytesToWrite, bytesWritten);
}
ORV_EXPORT Status FT_SetDivisor(Handle handle, std::uint16_t divisor) {
    return sim::entry::SetDivisor(handle, divisor);
}
ORV_EXPORT Status FT_SetTimeouts(Handle handle, Dword readTimeout, Dword writeTimeout) {
    return sim::entry::SetTimeouts(handle, readTimeout, writeTimeout);
}
ORV_EXPORT Status FT_SetBaudRate(Handle handle, Dword baudRate) {
    return sim::entry::SetBaudRate(handle, baudRate);
}
ORV_EXPORT Status FT_GetDeviceInfo(Handle handle, Dword* type, Dword* id, char* serialNumber,
                                   char* description, void* dummy) {
    return sim::entry::GetDeviceInfo(handle, type, id, serialNumber, description, dummy);
}
ORV_EXPORT Status FT_GetStatus(Handle handle, Dword* rxBytes, Dword* txBytes, Dword* eventDword) {
    return sim::entry::GetStatus(handle, rxBytes, txBytes, eventDword);
}
ORV_EXPORT Status FT_GetQueueStatus(Handle handle, Dword* rxBytes) {
    return sim::entry::GetQueueStatus(handle, rxBytes);
}
ORV_EXPORT Status FT_SetRts(Handle handle) {
    return sim::entry::SetRts(handle);
}
ORV_EXPORT Status FT_SetDataCharacteristics(Handle handle, std::uint8_t wordLength, std::uint8_t stopBits,
                                            std::uint8_t parity) {
    return sim::entry::SetDataCharacteristics(handle, wordLength, stopBits, parity);
}
ORV_EXPORT Status FT_SetFlowControl(Handle handle, std::uint16_t flowControl, std::uint8_t xon,
                                    std::uint8_t xoff) {
    return sim::entry::SetFlowControl(handle, flowControl, xon, xoff);
}
ORV_EXPORT Status FT_SetLatencyTimer(Handle handle, std::uint8_t latency) {
    return sim::entry::SetLatencyTimer(handle, latency);
}
ORV_EXPORT Status FT_GetLatencyTimer(Handle handle, std::uint8_t* latency) {
    return sim::entry::GetLatencyTimer(handle, latency);
}
