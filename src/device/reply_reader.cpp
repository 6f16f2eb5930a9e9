/*
 * Replies are read through ReplySource and Clock alone. ReadWholeReply polls Waiting until bytes
 * appear and sleeps kReplySettleMs. It then keeps taking bytes into the caller's buffer every
 * kFollowMs, asking ReplyComplete after each look whether the rule's end is met. WaitForQuietLine
 * and DrainQueue prepare the line before a request: the first watches the queued count without
 * reading, the second reads the queue empty.
 */
#include "device/reply_reader.h"

#include <algorithm>
#include <vector>

namespace {

// How often the queue is looked at while a begun reply is completed, and while the line is watched.
constexpr std::uint32_t kFollowMs = 1;
constexpr std::uint32_t kWatchMs = 2;
// One read of the drain at most.
constexpr std::uint32_t kDrainPiece = 4096;

}  // namespace

bool ReplyComplete(const ReplyRule& rule, std::string_view text, std::uint32_t quietMs,
                   std::uint32_t latencyMs) {
    switch (rule.end) {
        case ReplyEnd::NoEndMark:
            return true;
        case ReplyEnd::Semicolon:
            return !text.empty() && text.back() == ';';
        // With the power-on latency of 16 ms, the line must have been quiet for more than 20 ms.
        case ReplyEnd::QuietLine:
            return quietMs > latencyMs + kQuietMarginMs;
        // The wait goes on only while text is a proper prefix of the expected text: with "OK"
        // expected, "O" keeps waiting, while "OK", "OKX" and "X" all end it.
        case ReplyEnd::Acknowledgement: {
            const std::string_view want = rule.acknowledgement;
            return text.size() >= want.size() || want.substr(0, text.size()) != text;
        }
    }
    return true;
}

ReplyRead ReadWholeReply(ReplySource& source, Clock& clock, char* buffer, const ReplyWait& wait) {
    const std::uint32_t start = clock.Now();
    const auto late = [&] { return Elapsed(start, clock.Now()) > wait.timeoutMs; };
    ReplyRead read;

    // Takes what waits now into the buffer; false ends the read with its outcome set.
    const auto take = [&](bool first) {
        const std::optional<std::uint32_t> waiting = source.Waiting();
        if (!waiting) {
            read.outcome = ReplyOutcome::Failed;
            return false;
        }
        if (*waiting == 0) {
            if (first) read.outcome = ReplyOutcome::Silent;  // seen, then gone: the driver's queue was reset
            // In later looks, an empty queue just means nothing new has come yet, and the follow
            // loop goes on.
            return !first;
        }
        // The check comes before reading, so nothing beyond capacity is taken and the rest stays
        // queued; length stays at most capacity because each read asks for no more than the room
        // left.
        if (*waiting > wait.capacity - read.length) {
            read.outcome = ReplyOutcome::TooLong;
            return false;
        }
        const std::optional<std::uint32_t> got = source.Read(buffer + read.length, *waiting);
        if (!got || *got > *waiting) {
            read.outcome = ReplyOutcome::Failed;
            return false;
        }
        read.length += *got;
        if (!first && *got > 0) read.waitedLonger = true;
        return true;
    };

    // With a 500 ms timeout, the first bytes are looked for every 25 ms.
    const std::uint32_t pause = wait.timeoutMs / 20;
    for (;;) {
        if (late() || source.Aborted()) return read;  // Silent
        const std::optional<std::uint32_t> waiting = source.Waiting();
        if (!waiting) {
            read.outcome = ReplyOutcome::Failed;
            return read;
        }
        if (*waiting > 0) break;
        clock.Sleep(pause);
    }
    // The bytes seen may be only the start of a reply; the settle pause lets more of it join the
    // first take.
    clock.Sleep(kReplySettleMs);
    if (!take(true)) return read;

    // For QuietLine, quiet time is counted from the last take that added bytes, and that moment
    // moves forward at each growth below.
    std::uint32_t lastBytesAt = clock.Now();
    for (;;) {
        const std::string_view text(buffer, read.length);
        // The rule is checked before the deadline, so a reply that became whole by the last take
        // counts as Whole even when the deadline has just passed.
        if (ReplyComplete(wait.rule, text, Elapsed(lastBytesAt, clock.Now()), wait.latencyMs)) {
            read.outcome = ReplyOutcome::Whole;
            return read;
        }
        if (late() || source.Aborted()) {
            read.outcome = ReplyOutcome::Cut;
            read.waitedLonger = true;
            return read;
        }
        clock.Sleep(kFollowMs);
        const std::uint32_t before = read.length;
        if (!take(false)) return read;
        if (read.length > before) lastBytesAt = clock.Now();
    }
}

// Besides quietMs of unchanged count, the wait also ends when Waiting turns to nothing (device
// gone), when boundMs has passed, or on Aborted.
void WaitForQuietLine(ReplySource& source, Clock& clock, std::uint32_t quietMs, std::uint32_t boundMs) {
    const std::uint32_t start = clock.Now();
    std::optional<std::uint32_t> count = source.Waiting();
    std::uint32_t changedAt = start;
    while (count && Elapsed(changedAt, clock.Now()) < quietMs && Elapsed(start, clock.Now()) < boundMs &&
           !source.Aborted()) {
        clock.Sleep(kWatchMs);
        const std::optional<std::uint32_t> now = source.Waiting();
        // Any change of the count, up or down, starts the quiet period again.
        if (now != count) changedAt = clock.Now();
        count = now;
    }
}

// Reading stops at the limit, on an empty or gone queue, or on a failed, empty or overlong read;
// whatever was taken before stays in the result.
std::string DrainQueue(ReplySource& source, std::uint32_t limit) {
    std::string drained;
    std::vector<char> piece(kDrainPiece);
    while (drained.size() < limit) {
        const std::optional<std::uint32_t> waiting = source.Waiting();
        if (!waiting || *waiting == 0) break;
        // Each read is bounded by what waits, what the limit still allows and the 4096-byte piece:
        // a limit of 5000 with 6000 waiting reads 4096, then 904.
        const auto want = static_cast<std::uint32_t>(
            std::min<std::size_t>({*waiting, limit - drained.size(), piece.size()}));
        const std::optional<std::uint32_t> got = source.Read(piece.data(), want);
        if (!got || *got == 0 || *got > want) break;
        drained.append(piece.data(), *got);
    }
    return drained;
}
