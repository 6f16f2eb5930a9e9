/*
 * Simulates a USB bus of serial-bridge devices behind a d2xx-style driver interface: devices are
 * added, plugged and unplugged, opened through handles, written to and read from. A write to a
 * device that has a tracker model yields commands and replies; each reply passes through at most
 * one injected fault and then enters the device's bridge buffer with a time stamp, paced by the
 * write rate and latency. Read waits on the condition variable until enough bytes are ready, the
 * timeout passes, or the device goes. All state sits under one mutex, and methods ending in Locked
 * expect it already held. Each handle records the device's generation, so unplugging invalidates
 * every handle opened before it.
 */
#include "core/bus.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/sim_clock.h"

namespace sim {

namespace {

// Each device's command log keeps only the newest this many entries; Write drops the oldest from
// the front.
constexpr std::size_t kLogLimit = 20000;
constexpr d2xx::Dword kListBySerial = 0x00000001u;
// GetDeviceInfo reports this type and vendor/product pair for every device, tracker or not.
constexpr d2xx::Dword kDeviceType232R = 5;
constexpr d2xx::Dword kVendorProduct = 0x04036001;
// Returned by SetLatencyTimer while a bridge latency is forced.
constexpr d2xx::Status kNotSupported = 17;

// Copies at most size - 1 bytes and always writes the terminating zero, so size must be at least
// 1. Example: size 16 and a 20-character text give 15 characters and a zero.
void CopyText(char* to, std::size_t size, const std::string& text) {
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

// In a one-byte reply, index 0 and size / 2 are the same byte, so it is flipped by 0x5A and then
// by 0x21, a net XOR of 0x7B.
std::string Garbled(std::string reply) {
    // Flip bits in the first byte and in the middle, so that neither the prefix nor a checksum survives.
    if (reply.empty()) return reply;
    reply[0] = static_cast<char>(reply[0] ^ 0x5A);
    reply[reply.size() / 2] = static_cast<char>(reply[reply.size() / 2] ^ 0x21);
    return reply;
}

}  // namespace

// The function-local static is created on the first call, and its initialisation is thread-safe.
Bus& Bus::Instance() {
    // Never destroyed: driver calls may still arrive from other threads while the process exits.
    static Bus* bus = new Bus();
    return *bus;
}

// Removes every device and handle and restores the defaults; ids restart at 1, but nextHandle_
// keeps counting, so an old handle value never matches a new device. The notify wakes readers
// blocked in Read, whose next Resolve then fails.
void Bus::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.clear();
    handles_.clear();
    nextId_ = 1;
    latencyMs_ = 3;
    bridgeModelled_ = true;
    forcedLatencyMs_.reset();
    writeRateBytesPerMs_ = 0;
    defaultReadTimeoutMs_ = 0;
    listFailure_ = 0;
    openUnnamed_ = false;
    changed_.notify_all();
}

// The model is built before the lock is taken, so its construction does not hold up other bus
// calls.
DeviceId Bus::AddTracker(const TrackerConfig& config) {
    auto model = std::make_unique<TrackerModel>(config);
    std::lock_guard<std::mutex> lock(mutex_);
    auto d = std::make_unique<Device>();
    d->id = nextId_++;
    d->description = config.description;
    d->serial = config.serial;
    d->model = std::move(model);
    devices_.push_back(std::move(d));
    return devices_.back()->id;
}

// A device without a model logs whatever is written to it and never sends a reply.
DeviceId Bus::AddDevice(const std::string& description, const std::string& serial) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto d = std::make_unique<Device>();
    d->id = nextId_++;
    d->description = description;
    d->serial = serial;
    devices_.push_back(std::move(d));
    return devices_.back()->id;
}

// Linear search; callers must already hold mutex_.
Bus::Device* Bus::Find(DeviceId id) {
    for (auto& d : devices_) {
        if (d->id == id) return d.get();
    }
    return nullptr;
}

// Keeps the order in which devices were added, so the index used by ListDevices and Open shifts
// when an earlier device is unplugged.
std::vector<Bus::Device*> Bus::PluggedDevices() {
    std::vector<Device*> list;
    for (auto& d : devices_) {
        if (d->plugged) list.push_back(d.get());
    }
    return list;
}

// Drops the bridge's buffered bytes and lets the tracker's next write start at its own time
// instead of after earlier output.
void Bus::ClearLocked(Device& d) {
    d.bridge.Clear();
    d.writerFreeAtMs = 0;
}

// Increasing the generation makes every existing handle resolve to kIoError. Dropping the partial
// frame discards a half-received command, and the notify wakes any Read waiting on this device.
void Bus::UnplugLocked(Device& d) {
    d.plugged = false;
    ++d.generation;
    d.open = false;
    ClearLocked(d);
    d.latencyTimerMs = UsbBridge::kDefaultLatencyMs;  // the chip loses its settings with its power
    if (d.model) d.model->DropPartialFrame();
    changed_.notify_all();
}

// Returns false only for an unknown id. A pending serial is applied only when the device goes from
// unplugged to plugged; unplugging a device that is already out does nothing.
bool Bus::Plug(DeviceId id, bool plugged) {
    std::lock_guard<std::mutex> lock(mutex_);
    Device* d = Find(id);
    if (!d) return false;
    if (!plugged && d->plugged) UnplugLocked(*d);
    if (plugged && !d->plugged && d->nextSerial) {
        d->serial = *d->nextSerial;
        d->nextSerial.reset();
    }
    if (plugged) d->plugged = true;
    return true;
}

void Bus::SetNextSerial(DeviceId id, const std::string& serial) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Device* d = Find(id)) d->nextSerial = serial;
}

// nullopt separates an unknown id from a device that is merely unplugged.
std::optional<bool> Bus::IsPlugged(DeviceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Device* d = Find(id);
    if (!d) return std::nullopt;
    return d->plugged;
}

// A nonzero status makes Open by index fail with it (OpenAsPort ignores it), and kDeviceNotOpened
// also hides the description in ListDevices; ClearFaults resets it to 0.
void Bus::SetOpenFailure(DeviceId id, d2xx::Status status) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Device* d = Find(id)) d->openFailure = status;
}

void Bus::SetListFailure(d2xx::Status status) {
    std::lock_guard<std::mutex> lock(mutex_);
    listFailure_ = status;
}

void Bus::SetListOpenWithoutDescription(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    openUnnamed_ = on;
}

void Bus::SetReplyLatencyMs(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    latencyMs_ = ms;
}

void Bus::SetBridgeModel(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    bridgeModelled_ = on;
}

// While set, this overrides every device's own timer in LatencyLocked and makes SetLatencyTimer
// refuse changes.
void Bus::SetBridgeLatencyOverride(std::optional<std::uint32_t> ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    forcedLatencyMs_ = ms;
}

// 0 makes each reply piece enter the bridge at once; otherwise TrackerWrites spreads it over
// milliseconds.
void Bus::SetBridgeWriteRate(std::uint32_t bytesPerMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeRateBytesPerMs_ = bytesPerMs;
}

std::optional<std::uint32_t> Bus::BridgeLatencyMs(DeviceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Device* d = Find(id);
    if (!d) return std::nullopt;
    return LatencyLocked(*d);
}

std::uint32_t Bus::LatencyLocked(const Device& d) const {
    return forcedLatencyMs_.value_or(d.latencyTimerMs);
}

void Bus::SetDefaultReadTimeoutMs(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    defaultReadTimeoutMs_ = ms;
}

std::vector<DeviceId> Bus::Devices() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<DeviceId> ids;
    for (auto& d : devices_) ids.push_back(d->id);
    return ids;
}

std::optional<DeviceInfo> Bus::Describe(DeviceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Device* d = Find(id);
    if (!d) return std::nullopt;
    return DeviceInfo{d->description, d->serial, d->plugged, d->model != nullptr, d->openFailure};
}

// A fault with count 0 is ignored. Deliver counts down only a remaining count that is above zero,
// so any other count keeps the fault active until ClearFaults.
void Bus::InjectFault(DeviceId id, const Fault& fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Device* d = Find(id); d && fault.count != 0) d->faults.push_back(ActiveFault{fault, fault.count});
}

void Bus::ClearFaults(DeviceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Device* d = Find(id)) {
        d->faults.clear();
        d->openFailure = 0;
    }
}

// Returns a copy, oldest first, so the caller can use it after the lock is released.
std::vector<LogEntry> Bus::CommandLog(DeviceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Device* d = Find(id);
    if (!d) return {};
    return std::vector<LogEntry>(d->log.begin(), d->log.end());
}

void Bus::ClearCommandLog(DeviceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Device* d = Find(id)) d->log.clear();
}

// An unknown handle gives kInvalidHandle. A known handle whose device is gone, unplugged, or
// replugged since the open (generation differs) gives kIoError. *open points into handles_ and
// stays valid only while the lock is held and the entry is not erased.
Bus::Device* Bus::Resolve(d2xx::Handle handle, OpenHandle** open, d2xx::Status& status) {
    const auto it = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == handles_.end()) {
        status = d2xx::kInvalidHandle;
        return nullptr;
    }
    Device* d = Find(it->second.device);
    if (!d || !d->plugged || d->generation != it->second.generation) {
        status = d2xx::kIoError;
        return nullptr;
    }
    if (open) *open = &it->second;
    status = d2xx::kOk;
    return d;
}

// The tracker cannot start writing before its previous output has ended. Example: at 4 bytes/ms,
// 10 bytes at 100 ms enter as 4 at 100, 4 at 101 and 2 at 102, and writerFreeAtMs becomes 103.
void Bus::TrackerWrites(Device& d, std::string_view bytes, std::int64_t atMs) {
    atMs = std::max(atMs, d.writerFreeAtMs);
    const std::uint32_t latency = LatencyLocked(d);
    if (writeRateBytesPerMs_ == 0) {
        d.bridge.Enter(bytes, atMs, latency, bridgeModelled_);
        d.writerFreeAtMs = atMs;
        return;
    }
    // The bytes of one millisecond enter together.
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(writeRateBytesPerMs_, bytes.size());
        d.bridge.Enter(bytes.substr(0, n), atMs++, latency, bridgeModelled_);
        bytes.remove_prefix(n);
    }
    d.writerFreeAtMs = atMs;
}

// Only the first fault whose command is a prefix of this command applies, and an empty command
// matches everything. The fault is copied into f before a possible erase, because erase
// invalidates the iterator; the break after the switch keeps the loop from using it again.
// Truncate with bytes 0 keeps half, so 11 bytes become 5. Oversize pads with '#' only a reply
// shorter than the target.
void Bus::Deliver(Device& d, const std::string& command, std::string reply, std::int64_t now) {
    std::int64_t writeAt = now + latencyMs_;
    std::uint32_t gapMs = 0;
    int pieces = 1;
    for (auto it = d.faults.begin(); it != d.faults.end(); ++it) {
        if (command.compare(0, it->fault.command.size(), it->fault.command) != 0) continue;
        const Fault f = it->fault;
        if (it->remaining > 0 && --it->remaining == 0) d.faults.erase(it);
        switch (f.kind) {
            case FaultKind::Silence:
                return;
            case FaultKind::RemoveMidExchange:
                UnplugLocked(d);
                return;
            case FaultKind::Late:
                writeAt += f.delayMs;
                break;
            case FaultKind::Split:
                pieces = std::max(2, f.pieces);
                gapMs = f.gapMs;
                break;
            case FaultKind::Truncate:
                reply.resize(std::min<std::size_t>(reply.size(), f.bytes ? f.bytes : reply.size() / 2));
                break;
            case FaultKind::Garble:
                reply = Garbled(reply);
                break;
            case FaultKind::Oversize:
                if (reply.size() < (f.bytes ? f.bytes : 2048)) reply.resize(f.bytes ? f.bytes : 2048, '#');
                break;
        }
        break;
    }
    // An empty reply, including one truncated to nothing, enters no bytes and wakes no reader.
    if (reply.empty()) return;
    // Piece ends are size * (i + 1) / pieces: 10 bytes in 3 pieces end at 3, 6 and 10, entering at
    // writeAt, writeAt + gap and writeAt + 2 * gap.
    pieces = std::min<int>(pieces, static_cast<int>(reply.size()));
    const std::size_t size = reply.size();
    std::size_t from = 0;
    for (int i = 0; i < pieces; ++i) {
        const std::size_t to = size * static_cast<std::size_t>(i + 1) / static_cast<std::size_t>(pieces);
        TrackerWrites(d, std::string_view(reply).substr(from, to - from),
                      writeAt + static_cast<std::int64_t>(i) * gapMs);
        from = to;
    }
    changed_.notify_all();
}

// A list failure overrides every request. In index mode, arg1 carries the index itself as a
// pointer value and arg2 is the text buffer. Any flag combination not handled here gives
// kInvalidParameter.
d2xx::Status Bus::ListDevices(void* arg1, void* arg2, d2xx::Dword flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (listFailure_ != 0) return listFailure_;
    const std::vector<Device*> list = PluggedDevices();
    if (flags & d2xx::kListNumberOnly) {
        if (!arg1) return d2xx::kInvalidParameter;
        *static_cast<d2xx::Dword*>(arg1) = static_cast<d2xx::Dword>(list.size());
        return d2xx::kOk;
    }
    if (flags & d2xx::kListByIndex) {
        if (!arg2) return d2xx::kInvalidParameter;
        const auto index = reinterpret_cast<std::uintptr_t>(arg1);
        if (index >= list.size()) return d2xx::kDeviceNotFound;
        const Device& d = *list[index];
        if (flags & d2xx::kOpenByDescription) {
            // A device held by the kernel's serial driver lists without a description, and so may an open
            // one.
            const bool hidden = d.openFailure == d2xx::kDeviceNotOpened || (openUnnamed_ && d.open);
            CopyText(static_cast<char*>(arg2), d2xx::kDescriptionBufferSize,
                     hidden ? std::string() : d.description);
            return d2xx::kOk;
        }
        if (flags & kListBySerial) {
            CopyText(static_cast<char*>(arg2), d2xx::kSerialBufferSize, d.serial);
            return d2xx::kOk;
        }
    }
    return d2xx::kInvalidParameter;
}

// The index counts plugged devices only. The open failure is checked here and not in OpenAsPort.
d2xx::Status Bus::Open(int index, d2xx::Handle* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!handle) return d2xx::kInvalidParameter;
    const std::vector<Device*> list = PluggedDevices();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return d2xx::kDeviceNotFound;
    Device& d = *list[static_cast<std::size_t>(index)];
    if (d.openFailure != 0) return d.openFailure;
    return OpenLocked(d, handle);
}

d2xx::Status Bus::OpenAsPort(DeviceId id, d2xx::Handle* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!handle) return d2xx::kInvalidParameter;
    Device* d = Find(id);
    if (!d || !d->plugged) return d2xx::kDeviceNotFound;
    return OpenLocked(*d, handle);
}

// A second open of the same device fails until Close or unplug. Buffered bytes and any
// half-received command are dropped, so nothing from before the open can be read. The handle takes
// the default read timeout in force at this moment.
d2xx::Status Bus::OpenLocked(Device& d, d2xx::Handle* handle) {
    if (d.open) return d2xx::kDeviceNotOpened;  // the driver opens a device once
    d.open = true;
    ClearLocked(d);
    if (d.model) d.model->DropPartialFrame();
    const std::uintptr_t value = nextHandle_++;
    handles_[value] = OpenHandle{d.id, d.generation, defaultReadTimeoutMs_};
    *handle = reinterpret_cast<d2xx::Handle>(value);
    return d2xx::kOk;
}

// The entry is erased even when the device has gone (the status from Resolve is still returned),
// so a stale handle can be closed exactly once; a second Close gives kInvalidHandle.
d2xx::Status Bus::Close(d2xx::Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == handles_.end()) return d2xx::kInvalidHandle;
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    handles_.erase(it);
    if (!d) return status;
    d->open = false;
    ClearLocked(*d);
    changed_.notify_all();
    return d2xx::kOk;
}

d2xx::Status Bus::Touch(d2xx::Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    Resolve(handle, nullptr, status);
    return status;
}

// Only bit 0 of the mask clears the bridge, and it clears everything the bridge holds; other bits
// only validate the handle.
d2xx::Status Bus::Purge(d2xx::Handle handle, d2xx::Dword mask) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    if (d && (mask & 1)) ClearLocked(*d);
    return status;
}

// The write timeout is ignored. The read timeout is stored per handle for Read, where 0 means wait
// without limit.
d2xx::Status Bus::SetTimeouts(d2xx::Handle handle, d2xx::Dword readMs, d2xx::Dword /*writeMs*/) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    OpenHandle* open = nullptr;
    if (Resolve(handle, &open, status)) open->readTimeoutMs = readMs;
    return status;
}

d2xx::Status Bus::GetDeviceInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serial,
                                char* description) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    if (!d) return status;
    if (type) *type = kDeviceType232R;
    if (id) *id = kVendorProduct;
    if (serial) CopyText(serial, d2xx::kSerialBufferSize, d->serial);
    if (description) CopyText(description, d2xx::kDescriptionBufferSize, d->description);
    return d2xx::kOk;
}

d2xx::Status Bus::QueueStatus(d2xx::Handle handle, d2xx::Dword* rxBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    if (!d) return status;
    if (rxBytes) *rxBytes = static_cast<d2xx::Dword>(d->bridge.Ready(MonotonicMs()));
    return d2xx::kOk;
}

d2xx::Status Bus::SetLatencyTimer(d2xx::Handle handle, std::uint8_t ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    if (!d) return status;
    // This check comes before the zero check, so a forced latency answers kNotSupported even for
    // 0.
    if (forcedLatencyMs_) return kNotSupported;  // a driver that will not change it
    if (ms == 0) return d2xx::kInvalidParameter;
    d->latencyTimerMs = ms;
    return d2xx::kOk;
}

d2xx::Status Bus::GetLatencyTimer(d2xx::Handle handle, std::uint8_t* ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    if (!d) return status;
    if (!ms) return d2xx::kInvalidParameter;
    *ms = static_cast<std::uint8_t>(std::min<std::uint32_t>(LatencyLocked(*d), 255));
    return d2xx::kOk;
}

// Returns kOk once count bytes are ready or the timeout has passed, in the latter case with
// whatever is there. Example: timeout 50, count 10 and 4 bytes ready at the deadline give received
// 4. A timeout of 0 waits until count bytes arrive or the device goes.
d2xx::Status Bus::Read(d2xx::Handle handle, void* buffer, d2xx::Dword count, d2xx::Dword* received) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (received) *received = 0;
    if (!buffer && count > 0) return d2xx::kInvalidParameter;
    d2xx::Status status;
    OpenHandle* open = nullptr;
    if (!Resolve(handle, &open, status)) return status;
    const std::uint32_t timeout = open->readTimeoutMs;
    // The deadline is fixed once, so wakeups without data do not extend it.
    const std::int64_t deadline = MonotonicMs() + timeout;
    for (;;) {
        // Look the handle up again after every wait: the device may have gone meanwhile.
        Device* d = Resolve(handle, &open, status);
        if (!d) return status;
        const std::int64_t now = MonotonicMs();
        const std::size_t ready = d->bridge.Ready(now);
        if (ready >= count || (timeout != 0 && now >= deadline)) {
            const std::size_t done = d->bridge.Take(static_cast<char*>(buffer), count, now);
            if (received) *received = static_cast<d2xx::Dword>(done);
            return d2xx::kOk;
        }
        // Wakes at the deadline or at the next moment the bridge will hold more bytes, whichever
        // comes first.
        std::int64_t wake = timeout != 0 ? deadline : INT64_MAX;
        if (const auto next = d->bridge.NextReadyAfter(now)) wake = std::min(wake, *next);
        // With no deadline and no bytes due, only a notify from Deliver, unplugging, Close or
        // Reset ends the wait.
        if (wake == INT64_MAX) {
            changed_.wait(lock);
        } else {
            changed_.wait_for(lock, std::chrono::milliseconds(wake - now));
        }
    }
}

// Reports every byte as written even when nothing answers. For a tracker, the log gets each
// command the model recognised instead of the raw bytes.
d2xx::Status Bus::Write(d2xx::Handle handle, const void* buffer, d2xx::Dword count, d2xx::Dword* written) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (written) *written = 0;
    if (!buffer && count > 0) return d2xx::kInvalidParameter;
    d2xx::Status status;
    Device* d = Resolve(handle, nullptr, status);
    if (!d) return status;
    if (written) *written = count;
    // A null buffer is accepted when count is 0 and yields an empty write.
    const std::string bytes = count ? std::string(static_cast<const char*>(buffer), count) : std::string();
    const std::int64_t now = MonotonicMs();
    auto log = [d](const std::string& command) {
        d->log.push_back(LogEntry{TickMs(), command});
        if (d->log.size() > kLogLimit) d->log.pop_front();
    };
    if (!d->model) {
        log(bytes);  // an unrelated device takes the bytes and never answers
        return d2xx::kOk;
    }
    for (ModelExchange& e : d->model->Receive(bytes, now)) {
        log(e.command);
        if (e.reply) Deliver(*d, e.command, std::move(*e.reply), now);
        // A fault that unplugs the device mid-exchange stops the loop, so later commands in the
        // same write are neither logged nor answered.
        if (!d->plugged) break;
    }
    return d2xx::kOk;
}

}  // namespace sim
