#pragma once
// How a reply is taken off the receive queue, in one place for every binding: wait for the first bytes,
// let them settle, then keep taking what comes until the reply's end rule says it is whole or its deadline
// has passed. Also the wait for a quiet line and the emptying of the queue before a request. Only the
// queue and the clock are touched, so tests drive it with a scripted queue and a clock of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/reply_end.h"

// The receive queue of the open device.
class ReplySource {
  public:
    virtual ~ReplySource() = default;
    // Bytes waiting; nothing when the device is gone.
    virtual std::optional<std::uint32_t> Waiting() = 0;
    // Reads up to count bytes into buffer; the count delivered, nothing when the read failed.
    virtual std::optional<std::uint32_t> Read(char* buffer, std::uint32_t count) = 0;
    // True when every wait should end now (the program is closing).
    virtual bool Aborted() const { return false; }
};

// After the first bytes are seen, what arrives within this time belongs to the same reply.
inline constexpr std::uint32_t kReplySettleMs = 5;
// The quiet a reply of entries needs beyond the bridge's latency timer.
inline constexpr std::uint32_t kQuietMarginMs = 4;
// The latency timer assumed when the bridge's is not known: FTDI's power-on value.
inline constexpr std::uint32_t kUnknownLatencyMs = 16;
// Before a request that follows a reply that never came whole, the line must be quiet this long.
inline constexpr std::uint32_t kQuietLineMs = 20;

// Whether text, taken quietMs ago, is a whole reply under rule.
bool ReplyComplete(const ReplyRule& rule, std::string_view text, std::uint32_t quietMs,
                   std::uint32_t latencyMs);

struct ReplyWait {
    std::uint32_t capacity = 0;
    std::uint32_t timeoutMs = 0;
    ReplyRule rule;
    std::uint32_t latencyMs = kUnknownLatencyMs;  // the bridge's latency timer
};

enum class ReplyOutcome {
    Whole,    // complete by its end rule
    Cut,      // bytes came, but the deadline passed before the end rule was met
    Silent,   // nothing came within the deadline, or the wait was aborted
    TooLong,  // more bytes came than capacity holds: the bytes read so far are in the buffer, the rest queued
    Failed,   // the device is gone or a read failed
};

struct ReplyRead {
    ReplyOutcome outcome = ReplyOutcome::Silent;
    std::uint32_t length = 0;   // bytes in the buffer
    bool waitedLonger = false;  // bytes came after the first read, or the reply stayed cut
};

// Reads one reply into buffer (wait.capacity bytes, not cleared here). The first look for bytes repeats
// every timeoutMs / 20; the first read comes kReplySettleMs after bytes were seen, also when that is past
// the deadline; later looks come every millisecond until the reply is whole or the deadline has passed.
ReplyRead ReadWholeReply(ReplySource& source, Clock& clock, char* buffer, const ReplyWait& wait);

// Waits until the queue's count has not changed for quietMs, at most boundMs; nothing is read.
void WaitForQuietLine(ReplySource& source, Clock& clock, std::uint32_t quietMs, std::uint32_t boundMs);

// Takes everything waiting, at most limit bytes, and returns it.
std::string DrainQueue(ReplySource& source, std::uint32_t limit);
