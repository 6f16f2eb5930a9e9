#pragma once
// The one way bytes cross to the tracker: its open handle and every exchange with it. The device link owns
// the port to the real tracker (over the driver, with an optional byte trace); the replay tool stands in one
// that answers from a recorded session. The poll thread gets the port, not the link.

#include <atomic>
#include <cstdint>
#include <string_view>

#include "base/clock.h"
#include "base/reply_end.h"

class TrackerPort {
  public:
    explicit TrackerPort(Clock& clock) : clock_(clock) {}
    virtual ~TrackerPort() = default;
    TrackerPort(const TrackerPort&) = delete;
    TrackerPort& operator=(const TrackerPort&) = delete;

    // Opens the tracker the link has found; false when none is known or the open fails.
    virtual bool Open() = 0;
    // Resets and closes the device if it is open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // All bytes in one write; nothing when the port is closed. The result is not reported. The first write
    // of a request (after a read, or the open) first takes whatever still waits in the receive queue out of
    // the way, after a wait for a quiet line when the previous reply never came whole.
    virtual void SendCommand(const void* bytes, std::uint32_t length) = 0;
    void SendCommand(std::string_view text) {
        SendCommand(text.data(), static_cast<std::uint32_t>(text.size()));
    }
    // Zeroes capacity bytes of buffer and waits up to timeoutMs for a reply, whole by its rule: what has
    // arrived 5 ms after its first bytes were seen, and for a reply with an end mark or a known text what
    // follows until the mark or the text's length (reply_reader.h). Returns its length (also in received), 0
    // for none, for a closed port, for a reply longer than capacity (taken out of the queue) or a failed
    // read. A reply still without its end mark at the deadline is returned as it stands.
    virtual std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                                    std::uint32_t timeoutMs, const ReplyRule& rule) = 0;
    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                            std::uint32_t timeoutMs) {
        return ReadReply(buffer, capacity, received, timeoutMs, ReplyEnd::NoEndMark);
    }
    // One plain read of count bytes, bounded by the device's read time-out; returns the count delivered.
    virtual std::uint32_t ReadRaw(void* buffer, std::uint32_t count) = 0;

    // The binary request in a frame with a 16-byte header and a checksum, with up to 8 attempts. On entry
    // buffer holds the request payload at offset 16; on success it holds the reply frame. buffer must hold 16
    // bytes plus the larger payload.
    bool FramedRequest(std::uint8_t* buffer, std::uint16_t command, std::uint32_t replyPayloadLength,
                       std::uint16_t requestPayloadLength);

    Clock& clock() const { return clock_; }

    // Once the flag is set (the program is closing), the waits of the current step end early and the poll
    // cycle skips the rest of its pass.
    void SetAbortFlag(const std::atomic<bool>* abort) { abort_ = abort; }
    bool Aborting() const { return abort_ != nullptr && abort_->load(std::memory_order_relaxed); }
    // The closing exchanges are waited for in full even while the program closes, so that the tracker leaves
    // test mode: while false, the abort flag cuts no wait short (the poll thread, around its closing).
    void SetWaitsAbortable(bool abortable) { waitsAbortable_ = abortable; }

  protected:
    // True while waits should end early.
    bool Aborted() const { return waitsAbortable_.load(std::memory_order_relaxed) && Aborting(); }

  private:
    Clock& clock_;
    const std::atomic<bool>* abort_ = nullptr;
    std::atomic<bool> waitsAbortable_{true};
};

// RFC 1071 sum over little-endian 16-bit words, end-around carry; the sum itself, not its complement.
std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::uint16_t length);
