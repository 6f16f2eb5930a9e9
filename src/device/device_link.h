#pragma once
// The connection to the tracker: finding, identifying and supervising it, and every exchange with it.
// This is the only code that calls the D2XX table.
//
// Threads: the window's thread owns the link. While a poll thread runs, the link's handle belongs to it
// from its OpenDevice to its CloseDevice; the window's thread then touches the link only inside the poll
// thread's blocking display calls, and the device check does not open or close the handle.

#include <QString>
#include <cstdint>
#include <atomic>
#include <optional>

#include "device/d2xx_api.h"

// What the device link shows on the window. The main window implements it; tests may record it.
class DeviceView {
public:
    virtual ~DeviceView() = default;
    virtual void ShowSerialNumber(const QString& text) = 0;    // SerNum, normal colour
    virtual void ShowFirmwareVersion(const QString& text) = 0;  // FVersion, normal colour
    virtual void ShowHardwareVersion(const QString& text) = 0;  // HVersion, normal colour
    virtual void SetConnectedState() = 0;
    virtual void SetDisconnectedState() = 0;
    virtual void ShowStatus(const QString& text, bool isError) = 0;
    virtual bool PollThreadHoldsLink() const = 0;  // a poll thread is running (ActivePollThread set)
};

class DeviceLink {
public:
    // api must stay valid for the link's life.
    explicit DeviceLink(const D2xxApi* api);

    // Connection state.
    bool Connected = false;
    std::int32_t DeviceIndex = 0;
    d2xx::Handle DeviceHandle = nullptr;
    QString DescriptionPrefix;
    std::uint32_t FirmwareVersion = 200;
    std::uint8_t HardwareVersion = 0;

    // Supervision and identification (window's thread).
    void CheckDevice(DeviceView& view);
    bool FindDevice(DeviceView& view);
    bool IdentifyDevice(DeviceView& view);
    bool OpenDevice();
    void CloseDevice();

    // Exchanges on the open handle.
    void SendCommand(const void* bytes, std::uint32_t length);
    void SendCommand(const char* text);  // its characters, no terminator
    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received, std::uint32_t timeoutMs);
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count);
    bool FramedRequest(std::uint8_t* buffer, std::uint16_t command, std::uint32_t replyPayloadLength,
                       std::uint16_t requestPayloadLength);

    // Lets a blocking wait end early once the program is closing (checked between looks at the queue).
    void SetAbortFlag(const std::atomic<bool>* abort);

private:
    const D2xxApi* api_;
};

// RFC 1071 sum over little-endian 16-bit words, end-around carry; the sum itself, not its complement.
std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::uint16_t length);
