/*
 * Serves a TrackerPort's reads from recorded exchanges. Writes collect in written_ until the next
 * read. That read calls MatchWritten, which looks in the look-ahead for the first exchange with
 * the same command, drops it and everything before it, and makes it current_. Reads then hand out
 * current_'s reply from served_ onward. Fill takes entries from the source only as far as needed,
 * at most kLookAhead.
 */
#include "replay/replay_port.h"

#include <algorithm>
#include <cstring>

#include "device/byte_trace.h"

ReplayPort::ReplayPort(EntrySource& source, Clock& clock) : TrackerPort(clock), source_(source) {}

// ownSource_ is declared before source_, so it exists when source_ is bound to it.
ReplayPort::ReplayPort(const std::vector<SessionEntry>& entries, Clock& clock)
    : TrackerPort(clock), ownSource_(std::make_unique<ListSource>(entries)), source_(*ownSource_) {}

void ReplayPort::Fill(std::size_t count) {
    while (!sourceEnded_ && ahead_.size() < count) {
        std::optional<SessionEntry> entry = source_.Next();
        if (!entry) {
            sourceEnded_ = true;
            break;
        }
        ahead_.push_back(std::move(*entry));
    }
}

void ReplayPort::SendCommand(const void* bytes, std::uint32_t length) {
    // Only the first write of a request clears written_ and may take a stale line.
    if (!writing_) {
        written_.clear();
        writing_ = true;
        // The queue emptied before the request: served from the line that recorded it.
        Fill(1);
        if (!ahead_.empty() && ahead_.front().command == kStaleCommand) {
            ahead_.pop_front();
            ++position_;
            ++staleTaken_;
        }
    }
    written_.append(static_cast<const char*>(bytes), length);
}

void ReplayPort::MatchWritten() {
    if (!writing_) return;
    writing_ = false;
    Fill(kLookAhead);
    const auto it = std::find_if(ahead_.begin(), ahead_.end(),
                                 [&](const SessionEntry& entry) { return entry.command == written_; });
    // With no match the look-ahead stays as it was, and reads serve nothing.
    if (it == ahead_.end()) {
        current_.reset();  // never recorded (within reach): the tracker stayed silent
        return;
    }
    // A match at index 2 passes over two exchanges and moves position_ on by 3.
    const auto skipped = static_cast<std::size_t>(it - ahead_.begin());
    passed_ += skipped;
    position_ += skipped + 1;
    current_ = std::move(*it);
    ahead_.erase(ahead_.begin(), it + 1);
    served_ = 0;
}

std::string_view ReplayPort::Remaining() const {
    if (!current_) return {};
    return std::string_view(current_->reply).substr(std::min(served_, current_->reply.size()));
}

std::uint32_t ReplayPort::ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                                    std::uint32_t, const ReplyRule&) {
    // The buffer is zeroed first, so a read that serves nothing leaves it empty.
    if (buffer != nullptr && capacity > 0) std::memset(buffer, 0, capacity);
    received = 0;
    MatchWritten();
    const std::string_view rest = Remaining();
    // A reply larger than capacity is not split: nothing is served, and the reply stays for a
    // later read.
    if (buffer == nullptr || rest.empty() || rest.size() > capacity) return 0;
    std::memcpy(buffer, rest.data(), rest.size());
    served_ += rest.size();
    received = static_cast<std::uint32_t>(rest.size());
    return received;
}

std::uint32_t ReplayPort::ReadRaw(void* buffer, std::uint32_t count) {
    MatchWritten();
    const std::string_view rest = Remaining();
    if (buffer == nullptr) return 0;
    // Serves at most count bytes and keeps the rest for the next call.
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(count, rest.size()));
    std::memcpy(buffer, rest.data(), n);
    served_ += n;
    return n;
}

const SessionEntry* ReplayPort::Next() {
    Fill(1);
    return ahead_.empty() ? nullptr : &ahead_.front();
}

void ReplayPort::Skip() {
    Fill(1);
    if (ahead_.empty()) return;
    ahead_.pop_front();
    ++position_;
}
