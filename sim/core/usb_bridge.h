#pragma once
// The FTDI bridge between the tracker's serial line and the host (FTDI AN232B-04): the bytes the tracker
// writes wait in the chip until 62 of them fill a USB packet, which goes at once, or until the latency timer
// expires, counted from the last packet sent, when whatever waits goes as a partial packet. With nothing to
// send the chip still sends a status packet at every expiry, so the timer keeps its beat while the line is
// quiet. First in, first out, across replies. With the model off, every piece is readable as it is written.
// Not thread-safe: the bus serialises every call.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

class UsbBridge {
  public:
    static constexpr std::size_t kPacketData = 62;
    static constexpr std::uint32_t kDefaultLatencyMs = 16;

    // Bytes the tracker writes at atMs (never earlier than bytes entered before).
    void Enter(std::string_view bytes, std::int64_t atMs, std::uint32_t latencyMs, bool modelled);
    // Bytes the host can read at nowMs.
    std::size_t Ready(std::int64_t nowMs) const;
    // Moves up to count of the readable bytes to out, oldest first; returns how many moved.
    std::size_t Take(char* out, std::size_t count, std::int64_t nowMs);
    // When bytes not yet readable at nowMs become readable; nothing when none are on their way.
    std::optional<std::int64_t> NextReadyAfter(std::int64_t nowMs) const;
    // Forgets every byte in the chip and on its way (open, close, purge, unplug).
    void Clear();

  private:
    struct Packet {
        std::int64_t readyAtMs;
        std::string bytes;
    };

    std::deque<Packet> queue_;
    bool filling_ = false;  // the last packet still takes bytes until it is sent
    std::int64_t lastPacketAtMs_ = 0;
};

}  // namespace sim
