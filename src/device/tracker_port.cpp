// The binary request in a frame with a 16-byte header and a checksum, with retries.
#include "device/tracker_port.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint16_t kHeaderLength = 16;
constexpr int kAttempts = 8;
constexpr std::uint32_t kPieceSize = 64;
constexpr std::uint32_t kPiecePauseMs = 2;
constexpr std::uint32_t kAttemptLeadMs = 5;
constexpr std::uint32_t kRetryPauseMs = 100;
// The tracker's short refusal: a bare 20-byte frame with this command code.
constexpr std::uint32_t kRefusalLength = 20;
constexpr std::uint16_t kRefusalCommand = 192;

constexpr std::size_t kTotalLengthAt = 8;
constexpr std::size_t kHeaderLengthAt = 10;
constexpr std::size_t kCommandAt = 12;
constexpr std::size_t kChecksumAt = 14;

std::uint16_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (static_cast<unsigned>(at[1]) << 8));
}

void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::uint16_t length) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    auto add = [&sum](std::uint32_t word) {
        sum += word;
        if (sum > 0xFFFF) sum = (sum & 0xFFFF) + 1;  // end-around carry
    };
    for (; i + 1 < length; i += 2) add(Get16(bytes + i));
    if (i < length) add(bytes[i]);  // an odd last byte is the low byte of a word with a zero high byte
    return static_cast<std::uint16_t>(sum);
}

bool TrackerPort::FramedRequest(std::uint8_t* buffer, std::uint16_t command, std::uint32_t replyPayloadLength,
                                std::uint16_t requestPayloadLength) {
    // The length fields are 16-bit: a frame that cannot state its own length is not sent.
    if (buffer == nullptr || requestPayloadLength > 0xFFFFu - kHeaderLength ||
        replyPayloadLength > 0xFFFFu - kHeaderLength) {
        return false;
    }
    const auto requestLength = static_cast<std::uint16_t>(requestPayloadLength + kHeaderLength);
    const auto expected = static_cast<std::uint32_t>(replyPayloadLength + kHeaderLength);

    std::memcpy(buffer, "HDRV1.0", 8);  // the signature with its terminating zero
    Put16(buffer + kTotalLengthAt, requestLength);
    Put16(buffer + kHeaderLengthAt, kHeaderLength);
    Put16(buffer + kCommandAt, command);
    Put16(buffer + kChecksumAt, 0);
    Put16(buffer + kChecksumAt, static_cast<std::uint16_t>(~FrameChecksum(buffer, requestLength)));
    // Each reply is read into the buffer, over the request: every attempt sends this copy.
    const std::vector<std::uint8_t> frame(buffer, buffer + requestLength);

    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (Aborted()) return false;
        clock_.Sleep(kAttemptLeadMs);

        for (std::uint32_t sent = 0; sent < requestLength;) {
            if (sent > 0) clock_.Sleep(kPiecePauseMs);
            const std::uint32_t piece = std::min(kPieceSize, requestLength - sent);
            SendCommand(frame.data() + sent, piece);
            sent += piece;
        }

        std::memset(buffer, 0, expected);
        const std::uint32_t got = ReadRaw(buffer, expected);
        const bool refusal = got == kRefusalLength && Get16(buffer + kCommandAt) == kRefusalCommand;
        if (got == expected || refusal) {
            const std::uint16_t total = Get16(buffer + kTotalLengthAt);
            if (total > got) {
                // The rest of an over-long frame is read and dropped so that it does not meet the next
                // command.
                std::vector<std::uint8_t> rest(total - got);
                ReadRaw(rest.data(), static_cast<std::uint32_t>(rest.size()));
            }
            return total == expected && Get16(buffer + kHeaderLengthAt) == kHeaderLength &&
                   Get16(buffer + kCommandAt) == command && FrameChecksum(buffer, total) == 0xFFFF;
        }
        clock_.Sleep(kRetryPauseMs);
    }
    return false;
}
