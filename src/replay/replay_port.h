#pragma once
// A port that answers from a recorded session: the bytes written since the last read are matched with the
// next recorded exchange of that command (exchanges in between that nobody asks for are passed over and
// counted), and reads serve that exchange's reply, as the tracker's bytes came in.

#include <cstddef>
#include <string>
#include <vector>

#include "device/tracker_port.h"
#include "replay/session_file.h"

class ReplayPort : public TrackerPort {
  public:
    ReplayPort(const std::vector<SessionEntry>& entries, Clock& clock);

    bool Open() override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void SendCommand(const void* bytes, std::uint32_t length) override;
    using TrackerPort::SendCommand;
    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                            std::uint32_t timeoutMs) override;
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count) override;

    // The next exchange not yet served, or nullptr at the end.
    const SessionEntry* Next() const;
    // Passes over the next exchange without serving it.
    void Skip();
    std::size_t Passed() const { return passed_; }
    // How many exchanges have been served or passed over.
    std::size_t Position() const { return next_; }
    // The exchange being served (the last one matched), or nullptr.
    const SessionEntry* Current() const;

  private:
    // Matches the bytes written since the last read, once, before the first read after them.
    void MatchWritten();
    std::string_view Remaining() const;

    const std::vector<SessionEntry>& entries_;
    std::size_t next_ = 0;
    std::ptrdiff_t current_ = -1;
    std::size_t served_ = 0;  // reply bytes of the current exchange already read
    std::string written_;
    bool writing_ = false;
    std::size_t passed_ = 0;
};
