#include "replay/replay_port.h"

#include <algorithm>
#include <cstring>

ReplayPort::ReplayPort(const std::vector<SessionEntry>& entries, Clock& clock)
    : TrackerPort(clock), entries_(entries) {}

void ReplayPort::SendCommand(const void* bytes, std::uint32_t length) {
    if (!writing_) {
        written_.clear();
        writing_ = true;
    }
    written_.append(static_cast<const char*>(bytes), length);
}

void ReplayPort::MatchWritten() {
    if (!writing_) return;
    writing_ = false;
    for (std::size_t i = next_; i < entries_.size(); ++i) {
        if (entries_[i].command != written_) continue;
        passed_ += i - next_;
        current_ = static_cast<std::ptrdiff_t>(i);
        next_ = i + 1;
        served_ = 0;
        return;
    }
    current_ = -1;  // never recorded: the tracker stayed silent
}

std::string_view ReplayPort::Remaining() const {
    if (current_ < 0) return {};
    const std::string& reply = entries_[static_cast<std::size_t>(current_)].reply;
    return std::string_view(reply).substr(std::min(served_, reply.size()));
}

std::uint32_t ReplayPort::ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                                    std::uint32_t) {
    if (buffer != nullptr && capacity > 0) std::memset(buffer, 0, capacity);
    received = 0;
    MatchWritten();
    const std::string_view rest = Remaining();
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
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(count, rest.size()));
    std::memcpy(buffer, rest.data(), n);
    served_ += n;
    return n;
}

const SessionEntry* ReplayPort::Next() const {
    return next_ < entries_.size() ? &entries_[next_] : nullptr;
}

void ReplayPort::Skip() {
    if (next_ < entries_.size()) ++next_;
}

const SessionEntry* ReplayPort::Current() const {
    return current_ >= 0 ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}
