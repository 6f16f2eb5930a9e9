/*
 * Decides when the bytes the tracker writes become readable by the host. Enter packs the bytes
 * into packets with a due time. Ready, Take and NextReadyAfter look only at packets due at the
 * moment given. Enter expects times that never go backwards. Clear empties the queue but keeps the
 * timer's beat in lastPacketAtMs_.
 */
#include "core/usb_bridge.h"

#include <algorithm>
#include <cstring>

namespace sim {

void UsbBridge::Enter(std::string_view bytes, std::int64_t atMs, std::uint32_t latencyMs, bool modelled) {
    if (bytes.empty()) return;
    // Unmodelled bytes are readable at atMs. Ending the fill means later modelled bytes start a
    // fresh packet rather than join this one.
    if (!modelled) {
        queue_.push_back(Packet{atMs, std::string(bytes)});
        filling_ = false;
        return;
    }
    // At least 1 ms, so the division below never divides by zero.
    const std::int64_t latency = std::max<std::uint32_t>(latencyMs, 1);
    while (!bytes.empty()) {
        if (filling_ && atMs >= queue_.back().readyAtMs) {
            // The partial packet went when its timer expired, before these bytes came.
            lastPacketAtMs_ = queue_.back().readyAtMs;
            filling_ = false;
        }
        if (!filling_) {
            // Status packets kept the beat while the line was quiet: the timer runs from the last of them.
            if (atMs >= lastPacketAtMs_ + latency)
                lastPacketAtMs_ += (atMs - lastPacketAtMs_) / latency * latency;
            queue_.push_back(Packet{lastPacketAtMs_ + latency, std::string()});
            filling_ = true;
        }
        Packet& packet = queue_.back();
        const std::size_t take = std::min(kPacketData - packet.bytes.size(), bytes.size());
        packet.bytes.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (packet.bytes.size() == kPacketData) {
            packet.readyAtMs = atMs;  // a full packet goes at once
            lastPacketAtMs_ = atMs;
            filling_ = false;
        }
    }
}

std::size_t UsbBridge::Ready(std::int64_t nowMs) const {
    std::size_t n = 0;
    for (const Packet& packet : queue_) {
        // Stops at the first packet not yet due, so later bytes never overtake earlier ones.
        if (packet.readyAtMs > nowMs) break;
        n += packet.bytes.size();
    }
    return n;
}

std::size_t UsbBridge::Take(char* out, std::size_t count, std::int64_t nowMs) {
    std::size_t done = 0;
    while (done < count && !queue_.empty() && queue_.front().readyAtMs <= nowMs) {
        Packet& packet = queue_.front();
        const std::size_t n = std::min(packet.bytes.size(), count - done);
        std::memcpy(out + done, packet.bytes.data(), n);
        done += n;
        // A short buffer leaves the rest of the packet at the front for the next Take.
        if (n < packet.bytes.size()) {
            packet.bytes.erase(0, n);
            break;
        }
        queue_.pop_front();
        // The packet taken may have been the one still filling, and the next Enter must not append
        // to a packet that is gone.
        if (queue_.empty()) filling_ = false;
    }
    return done;
}

std::optional<std::int64_t> UsbBridge::NextReadyAfter(std::int64_t nowMs) const {
    for (const Packet& packet : queue_) {
        if (packet.readyAtMs > nowMs) return packet.readyAtMs;
    }
    return std::nullopt;
}

void UsbBridge::Clear() {
    queue_.clear();
    filling_ = false;
}

}  // namespace sim
