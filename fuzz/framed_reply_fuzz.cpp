// What the tracker sends back to the framed request for the 1-Wire configuration record, through the port's
// own framing, checks and retries; an accepted record goes on to the slots' display as the step sends it.
// Input: the reads in turn, each a 16-bit little-endian length and that many bytes (fewer at the end).
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "device/tracker_port.h"
#include "fuzz_input.h"
#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_decoder.h"

namespace {

class StillClock : public Clock {
  public:
    std::uint32_t Now() const override { return now_; }
    void Sleep(std::uint32_t ms) override { now_ += ms; }

  private:
    std::uint32_t now_ = 0;
};

class AnsweringPort : public TrackerPort {
  public:
    AnsweringPort(Clock& clock, std::string_view reads) : TrackerPort(clock), reads_(reads) {}
    bool Open() override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void SendCommand(const void*, std::uint32_t) override {}
    std::uint32_t ReadReply(void*, std::uint32_t, std::uint32_t& received, std::uint32_t,
                            const ReplyRule&) override {
        received = 0;
        return 0;
    }
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count) override {
        if (reads_.size() < 2) return 0;
        const std::size_t length = static_cast<std::uint8_t>(reads_[0]) | static_cast<std::uint8_t>(reads_[1])
                                                                              << 8;
        reads_.remove_prefix(2);
        const std::string_view read = reads_.substr(0, std::min(length, reads_.size()));
        reads_.remove_prefix(read.size());
        const std::size_t delivered = std::min<std::size_t>(count, read.size());
        std::memcpy(buffer, read.data(), delivered);
        return static_cast<std::uint32_t>(delivered);
    }

  private:
    std::string_view reads_;
};

std::uint16_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (static_cast<unsigned>(at[1]) << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StillClock clock;
    AnsweringPort port(clock, fuzz::Text(data, size));
    std::array<std::uint8_t, 1024> buffer{};  // as large as the step's
    if (!port.FramedRequest(buffer.data(), kOwConfigCommand, kOwConfigLength, 0)) return 0;

    // Accepted: a whole frame of this command, its header and checksum as they must be.
    constexpr std::uint16_t kTotal = 16 + kOwConfigLength;
    FUZZ_CHECK(Get16(buffer.data() + 8) == kTotal);
    FUZZ_CHECK(Get16(buffer.data() + 10) == 16);
    FUZZ_CHECK(Get16(buffer.data() + 12) == kOwConfigCommand);
    FUZZ_CHECK(FrameChecksum(buffer.data(), kTotal) == 0xFFFF);
    const DecodedView view = OwConfigView(std::span<const std::uint8_t>(buffer.data() + 16, kOwConfigLength));
    FUZZ_CHECK(!view.Empty());
    return 0;
}
