/*
 * Builds a D2xxApi table whose entries answer as the driver library would, on top of the kernel's
 * ftdi_sio serial ports. Device indexes refer to a fresh sysfs listing taken at each list or open
 * call, in name order. Open wraps a listed port in a SerialPort and registers it in
 * KernelSerialHandles. Every other entry finds it again through WithHandle, and Close removes it
 * and cancels pending I/O. Time-outs are stored in the handle and applied to each read or write.
 * Settings the kernel port cannot make report the library's not-supported status.
 */
#include "device/kernel_serial_table.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "device/ftdi_serial_ports.h"
#include "device/kernel_serial_handles.h"
#include "device/kernel_serial_roots.h"
#include "device/serial_port.h"

namespace {

using d2xx::Dword;
using d2xx::Handle;
using d2xx::Status;

// The driver library's values for what only this table's entries need.
constexpr Status kInvalidBaudRate = 7;
constexpr Status kNotSupported = 17;
constexpr Dword kListAll = 0x20000000u;
constexpr Dword kOpenBySerialNumber = 0x00000001u;
constexpr Dword kPurgeReceived = 1;
constexpr Dword kPurgeUnsent = 2;
constexpr Dword kDeviceTypeUnknown = 3;
constexpr std::uint16_t kFlowNone = 0x0000, kFlowRtsCts = 0x0100, kFlowDtrDsr = 0x0200, kFlowXonXoff = 0x0400;

struct ChipType {
    std::uint16_t productId;
    Dword type;
};
// Maps a USB product id to the library's device type; GetDeviceInfo leaves any id not listed here
// as kDeviceTypeUnknown.
constexpr ChipType kChipTypes[] = {{0x6001, 5}, {0x6010, 6}, {0x6011, 7}, {0x6014, 8}, {0x6015, 9}};

// Copies at most size - 1 bytes and always writes the terminating NUL, so longer text is cut off;
// size must be at least 1.
void CopyText(char* to, std::size_t size, const std::string& text) {
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

// Nothing is cached: each call reads sysfs again, so a port added or removed between two calls
// shifts the indexes.
std::vector<FtdiSerialPort> Ports() {
    return ListFtdiSerialPorts(KernelSysfsRoot());
}

// The caller chooses which status Unsupported becomes, for example kInvalidBaudRate for a rate;
// Failed, and any value not handled, ends in kIoError.
Status StatusOf(SerialPort::Setting setting, Status unsupported) {
    switch (setting) {
        case SerialPort::Setting::Done:
            return d2xx::kOk;
        case SerialPort::Setting::Unsupported:
            return unsupported;
        case SerialPort::Setting::Failed:
            break;
    }
    return d2xx::kIoError;
}

SerialPort::Timeout TimeoutOf(Dword ms) {
    // A time-out of 0 means wait without bound, matching a new handle of the driver library; 1000
    // becomes a one-second bound.
    if (ms == 0) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

// Runs f on the handle's port; a handle that is not open (never was, or closed) fails with 1.
template <typename F>
Status WithHandle(Handle handle, F f) {
    // The shared pointer keeps the port alive while f runs, even if Close removes the handle on
    // another thread.
    const std::shared_ptr<KernelSerialHandle> open = KernelSerialHandles::Instance().Find(handle);
    if (!open) return d2xx::kInvalidHandle;
    return f(*open);
}

Status ListDevices(void* arg1, void* arg2, Dword flags) {
    // In count-only mode arg1 receives the number of ports and arg2 is not used.
    if (flags & d2xx::kListNumberOnly) {
        if (!arg1) return d2xx::kInvalidParameter;
        *static_cast<Dword*>(arg1) = static_cast<Dword>(Ports().size());
        return d2xx::kOk;
    }
    const bool bySerial = flags & kOpenBySerialNumber;
    // Exactly one of by-serial and by-description must be set; both or neither is an invalid
    // parameter.
    if (bySerial == bool(flags & d2xx::kOpenByDescription)) return d2xx::kInvalidParameter;
    auto text = [bySerial](const FtdiSerialPort& port, char* buffer) {
        if (bySerial) {
            CopyText(buffer, d2xx::kSerialBufferSize, port.serial);
        } else {
            CopyText(buffer, d2xx::kDescriptionBufferSize, port.description);
        }
    };
    if (flags & d2xx::kListByIndex) {
        if (!arg2) return d2xx::kInvalidParameter;
        // In by-index mode the index travels in the pointer value of arg1 itself; with two ports,
        // index 2 gives kDeviceNotFound.
        const auto index = reinterpret_cast<std::uintptr_t>(arg1);
        const std::vector<FtdiSerialPort> ports = Ports();
        if (index >= ports.size()) return d2xx::kDeviceNotFound;
        text(ports[index], static_cast<char*>(arg2));
        return d2xx::kOk;
    }
    if (flags & kListAll) {
        // arg1: the caller's buffers, the list ended by a null pointer; arg2: the number of devices.
        if (!arg1 || !arg2) return d2xx::kInvalidParameter;
        char** buffers = static_cast<char**>(arg1);
        const std::vector<FtdiSerialPort> ports = Ports();
        // Filling stops at the end of the ports or at the caller's null buffer, whichever comes
        // first, while the count reports every port; five ports into three buffers fills three and
        // reports 5.
        for (std::size_t i = 0; i < ports.size() && buffers[i]; ++i) text(ports[i], buffers[i]);
        *static_cast<Dword*>(arg2) = static_cast<Dword>(ports.size());
        return d2xx::kOk;
    }
    return d2xx::kInvalidParameter;
}

Status Open(int deviceNumber, Handle* handle) {
    if (!handle) return d2xx::kInvalidParameter;
    const std::vector<FtdiSerialPort> ports = Ports();
    // The index is resolved against a listing taken now, not against the one a caller may have
    // counted earlier.
    if (deviceNumber < 0 || static_cast<std::size_t>(deviceNumber) >= ports.size())
        return d2xx::kDeviceNotFound;
    const FtdiSerialPort& port = ports[static_cast<std::size_t>(deviceNumber)];
    // The node path joins the device root and the tty name, for example /dev/ttyUSB0.
    SerialPort::Opened opened = SerialPort::Open(KernelDeviceRoot() + "/" + port.name);
    switch (opened.error) {
        case SerialPort::OpenError::None:
            break;
        case SerialPort::OpenError::NoAccess:
        case SerialPort::OpenError::Missing:
            return d2xx::kDeviceNotFound;  // what the driver library says to a user without rights
        case SerialPort::OpenError::Busy:
        case SerialPort::OpenError::Failed:
            return d2xx::kDeviceNotOpened;  // what it says of a device in use
    }
    *handle = KernelSerialHandles::Instance().Add(
        std::make_shared<KernelSerialHandle>(std::move(opened.port), port));
    return d2xx::kOk;
}

Status Close(Handle handle) {
    // The handle is removed first, so calls made from now on find nothing; only then is the port's
    // pending I/O cancelled.
    const std::shared_ptr<KernelSerialHandle> open = KernelSerialHandles::Instance().Remove(handle);
    if (!open) return d2xx::kInvalidHandle;
    open->port->Cancel();  // a read or write still waiting on another thread ends now
    return d2xx::kOk;
}

Status Purge(Handle handle, Dword mask) {
    return WithHandle(handle, [mask](KernelSerialHandle& open) {
        // Bit 1 flushes received data and bit 2 unsent data; a mask of 3 flushes both.
        return open.port->Flush(mask & kPurgeReceived, mask & kPurgeUnsent) ? d2xx::kOk : d2xx::kIoError;
    });
}

Status ResetDevice(Handle handle) {
    // The reset here only purges both directions of the port.
    return Purge(handle, kPurgeReceived | kPurgeUnsent);
}

Status Read(Handle handle, void* buffer, Dword bytesToRead, Dword* bytesReturned) {
    // The count is zeroed before the handle lookup, so the caller reads 0 even when the handle is
    // invalid.
    if (bytesReturned) *bytesReturned = 0;
    // A null buffer is accepted only for a zero-length request.
    if (!buffer && bytesToRead > 0) return d2xx::kInvalidParameter;
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        std::size_t count = 0;
        // The time-out is read at each call, so a SetTimeouts from another thread applies to the
        // next read. Any outcome other than Done becomes kIoError, but the count of bytes moved is
        // still reported.
        const SerialPort::Io io = open.port->Read(buffer, bytesToRead, TimeoutOf(open.readTimeoutMs), count);
        if (bytesReturned) *bytesReturned = static_cast<Dword>(count);
        return io == SerialPort::Io::Done ? d2xx::kOk : d2xx::kIoError;
    });
}

Status Write(Handle handle, void* buffer, Dword bytesToWrite, Dword* bytesWritten) {
    if (bytesWritten) *bytesWritten = 0;
    if (!buffer && bytesToWrite > 0) return d2xx::kInvalidParameter;
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        std::size_t count = 0;
        const SerialPort::Io io =
            open.port->Write(buffer, bytesToWrite, TimeoutOf(open.writeTimeoutMs), count);
        if (bytesWritten) *bytesWritten = static_cast<Dword>(count);
        return io == SerialPort::Io::Done ? d2xx::kOk : d2xx::kIoError;
    });
}

Status SetTimeouts(Handle handle, Dword readTimeout, Dword writeTimeout) {
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        // Both fields are atomic, so a read or write running meanwhile sees either the old or the
        // new value without a torn one.
        open.readTimeoutMs = readTimeout;
        open.writeTimeoutMs = writeTimeout;
        return d2xx::kOk;
    });
}

Status GetDeviceInfo(Handle handle, Dword* type, Dword* id, char* serialNumber, char* description, void*) {
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        if (type) {
            *type = kDeviceTypeUnknown;
            // Every table entry is checked, so a matching product id replaces the unknown type.
            for (const ChipType& chip : kChipTypes) {
                if (chip.productId == open.info.productId) *type = chip.type;
            }
        }
        // The vendor id fills the high 16 bits and the product id the low 16 bits: vendor 0x1234
        // with product 0x5678 gives 0x12345678.
        if (id) *id = (Dword{open.info.vendorId} << 16) | open.info.productId;
        if (serialNumber) CopyText(serialNumber, d2xx::kSerialBufferSize, open.info.serial);
        if (description) CopyText(description, d2xx::kDescriptionBufferSize, open.info.description);
        return d2xx::kOk;
    });
}

Status GetQueueStatus(Handle handle, Dword* rxBytes) {
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        const std::optional<std::uint32_t> waiting = open.port->BytesWaiting();
        // When the port cannot report its queue, the call fails and rxBytes is left untouched.
        if (!waiting) return d2xx::kIoError;
        if (rxBytes) *rxBytes = *waiting;
        return d2xx::kOk;
    });
}

Status GetStatus(Handle handle, Dword* rxBytes, Dword* txBytes, Dword* eventDword) {
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        const std::optional<std::uint32_t> waiting = open.port->BytesWaiting();
        if (!waiting) return d2xx::kIoError;
        if (rxBytes) *rxBytes = *waiting;
        if (txBytes) *txBytes = open.port->BytesUnsent();
        // No events are emulated, so the event word is always 0.
        if (eventDword) *eventDword = 0;
        return d2xx::kOk;
    });
}

Status SetBaudRate(Handle handle, Dword baudRate) {
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        // A rate the port cannot make is reported as an invalid baud rate rather than as not
        // supported.
        return StatusOf(open.port->SetBaudRate(baudRate), kInvalidBaudRate);
    });
}

Status SetDivisor(Handle handle, std::uint16_t) {
    // The chip's own divisor is the driver's business; a serial port offers only its rates.
    return WithHandle(handle, [](KernelSerialHandle&) { return kNotSupported; });
}

Status SetDataCharacteristics(Handle handle, std::uint8_t wordLength, std::uint8_t stopBits,
                              std::uint8_t parity) {
    // The driver library's codes: stop bits 0 for one, 2 for two; parity none, odd, even, mark, space.
    if ((wordLength != 7 && wordLength != 8) || (stopBits != 0 && stopBits != 2) || parity > 4) {
        // Bad values still go through WithHandle, so an unknown handle reports kInvalidHandle
        // before the parameters are judged.
        return WithHandle(handle, [](KernelSerialHandle&) { return d2xx::kInvalidParameter; });
    }
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        // Stop-bit code 2 means two stop bits and 0 means one. The parity code is passed as
        // SerialPort::Parity by its number.
        return StatusOf(open.port->SetDataFormat(wordLength, stopBits == 2 ? 2 : 1,
                                                 static_cast<SerialPort::Parity>(parity)),
                        kNotSupported);
    });
}

Status SetFlowControl(Handle handle, std::uint16_t flowControl, std::uint8_t xon, std::uint8_t xoff) {
    return WithHandle(handle, [&](KernelSerialHandle& open) {
        // Only the exact mode values are accepted; a combination such as 0x0300 is an invalid
        // parameter.
        switch (flowControl) {
            case kFlowNone:
                return StatusOf(open.port->SetFlowControl(SerialPort::Flow::None, xon, xoff), kNotSupported);
            case kFlowRtsCts:
                return StatusOf(open.port->SetFlowControl(SerialPort::Flow::RtsCts, xon, xoff),
                                kNotSupported);
            case kFlowXonXoff:
                return StatusOf(open.port->SetFlowControl(SerialPort::Flow::XonXoff, xon, xoff),
                                kNotSupported);
            case kFlowDtrDsr:
                return kNotSupported;  // a serial port of the kernel has no such mode
            default:
                return d2xx::kInvalidParameter;
        }
    });
}

Status SetRts(Handle handle) {
    // This only raises RTS; a port that cannot do so reports not supported.
    return WithHandle(
        handle, [](KernelSerialHandle& open) { return StatusOf(open.port->SetRts(true), kNotSupported); });
}

Status SetLatencyTimer(Handle handle, std::uint8_t) {
    // The port already runs in the driver's low-latency mode where it has one, the shortest there is;
    // without it the driver keeps its own timer.
    return WithHandle(
        handle, [](KernelSerialHandle& open) { return open.port->LowLatency() ? d2xx::kOk : kNotSupported; });
}

// The timer as ftdi_sio shows it: the usb-serial port's latency_timer attribute, in ms.
Status GetLatencyTimer(Handle handle, std::uint8_t* latency) {
    // The pointer is checked before the handle is looked up, so a null pointer with a bad handle
    // gives kInvalidParameter.
    if (!latency) return d2xx::kInvalidParameter;
    return WithHandle(handle, [latency](KernelSerialHandle& open) {
        // The attribute sits under the current sysfs root, for example
        // <root>/class/tty/ttyUSB0/device/latency_timer.
        std::ifstream in(KernelSysfsRoot() + "/class/tty/" + open.info.name + "/device/latency_timer");
        std::string text;
        if (!std::getline(in, text)) return kNotSupported;
        unsigned ms = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
        // The value must start with a number no greater than 255, the largest that fits the byte:
        // "16" gives 16, while "300" or an empty line gives not supported.
        if (ec != std::errc() || end == text.data() || ms > 255) return kNotSupported;
        *latency = static_cast<std::uint8_t>(ms);
        return d2xx::kOk;
    });
}

}  // namespace

bool KernelSerialTableAvailable() {
    // The table can serve devices only where the platform lists ftdi_sio ports; elsewhere the
    // listing is always empty.
    return FtdiSerialPortsListable();
}

const D2xxApi& KernelSerialTable() {
    // The table is built once, on the first call; C++ static initialization makes concurrent first
    // calls wait for it.
    static const D2xxApi table = [] {
        D2xxApi api;
        api.FT_ListDevices = &ListDevices;
        api.FT_Open = &Open;
        api.FT_Close = &Close;
        api.FT_ResetDevice = &ResetDevice;
        api.FT_Purge = &Purge;
        api.FT_Read = &Read;
        api.FT_Write = &Write;
        api.FT_SetDivisor = &SetDivisor;
        api.FT_SetTimeouts = &SetTimeouts;
        api.FT_SetBaudRate = &SetBaudRate;
        api.FT_GetDeviceInfo = &GetDeviceInfo;
        api.FT_GetStatus = &GetStatus;
        api.FT_GetQueueStatus = &GetQueueStatus;
        api.FT_SetRts = &SetRts;
        api.FT_SetDataCharacteristics = &SetDataCharacteristics;
        api.FT_SetFlowControl = &SetFlowControl;
        api.FT_SetLatencyTimer = &SetLatencyTimer;
        api.FT_GetLatencyTimer = &GetLatencyTimer;
        return api;
    }();
    return table;
}
