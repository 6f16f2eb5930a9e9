#pragma once
// A port that answers from a recorded session: the bytes written since the last read are matched with the
// next recorded exchange of that command (exchanges in between that nobody asks for are passed over and
// counted), and reads serve that exchange's reply, as the tracker's bytes came in. Where the program took
// stale bytes out of the receive queue before a request, the recording has a "<stale>" line; the request's
// first write takes that line, so it is neither served nor counted as passed over.
//
// The recording is taken from its source as it is needed: the port holds at most kLookAhead exchanges, so a
// command is looked for that far ahead and no further (a command never recorded costs the same whatever
// the recording's length).

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/tracker_port.h"
#include "replay/session_file.h"

class ReplayPort : public TrackerPort {
  public:
    ReplayPort(EntrySource& source, Clock& clock);
    // The exchanges of a list that outlives the port.
    ReplayPort(const std::vector<SessionEntry>& entries, Clock& clock);

    bool Open() override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void SendCommand(const void* bytes, std::uint32_t length) override;
    using TrackerPort::SendCommand;
    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                            std::uint32_t timeoutMs, const ReplyRule& rule) override;
    using TrackerPort::ReadReply;
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count) override;

    // The next exchange not yet served, or nullptr at the end.
    const SessionEntry* Next();
    // Passes over the next exchange without serving it.
    void Skip();
    std::size_t Passed() const { return passed_; }
    // How many recorded "<stale>" lines a request took.
    std::size_t StaleTaken() const { return staleTaken_; }
    // How many exchanges have been served or passed over.
    std::size_t Position() const { return position_; }
    // The exchange being served (the last one matched), or nullptr.
    const SessionEntry* Current() const { return current_ ? &*current_ : nullptr; }

    static constexpr std::size_t kLookAhead = 64;

  private:
    // Tops the look-ahead up to count exchanges where the source has them.
    void Fill(std::size_t count);
    // Matches the bytes written since the last read, once, before the first read after them.
    void MatchWritten();
    std::string_view Remaining() const;

    std::unique_ptr<ListSource> ownSource_;
    EntrySource& source_;
    bool sourceEnded_ = false;
    std::deque<SessionEntry> ahead_;
    std::size_t position_ = 0;
    std::optional<SessionEntry> current_;
    std::size_t served_ = 0;  // reply bytes of the current exchange already read
    std::string written_;
    bool writing_ = false;
    std::size_t passed_ = 0;
    std::size_t staleTaken_ = 0;
};
