#pragma once
// Recorded sessions and traces: one exchange a line, "<ms> <command> -> <reply>", bytes escaped as the port's
// trace writes them, "(none)" for no reply. Blank lines and lines beginning with "#" are comments.
//
// A file may come from anywhere: it is read a line at a time and never held whole, a line longer than
// kMaxSessionLine ends the reading, and an exchange line with a byte the trace never writes unescaped is no
// exchange.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxSessionLine = std::size_t{1} << 20;

struct SessionEntry {
    std::uint64_t ms = 0;
    std::string command;
    std::string reply;  // empty: no reply
    int line = 0;       // in the file, for messages
};

// Where recorded exchanges come from, one at a time.
class EntrySource {
  public:
    virtual ~EntrySource() = default;
    // The next exchange, or nothing at the end.
    virtual std::optional<SessionEntry> Next() = 0;
};

// The exchanges of a list held by the caller.
class ListSource : public EntrySource {
  public:
    explicit ListSource(const std::vector<SessionEntry>& entries) : entries_(entries) {}
    std::optional<SessionEntry> Next() override;

  private:
    const std::vector<SessionEntry>& entries_;
    std::size_t next_ = 0;
};

// The exchanges of a stream, read as they are asked for.
class SessionStream : public EntrySource {
  public:
    // Gets each comment line as it is passed: its number and its text after the "#".
    using CommentHandler = std::function<void(int line, std::string_view text)>;

    explicit SessionStream(std::istream& in) : in_(in) {}
    void OnComment(CommentHandler handler) { onComment_ = std::move(handler); }

    // The next exchange; nothing at the end of the stream or once the reading has stopped.
    std::optional<SessionEntry> Next() override;

    // Lines that are no exchange, "line N: ...", the first kMaxErrors of them; ErrorCount counts them all.
    const std::vector<std::string>& Errors() const { return errors_; }
    std::size_t ErrorCount() const { return errorCount_; }
    // Why the reading stopped before the end ("line N: ..."), or empty.
    const std::string& Stopped() const { return stopped_; }
    // The number of the last line read.
    int Line() const { return line_; }

    static constexpr std::size_t kMaxErrors = 100;

  private:
    // The next line without its end into line_ text; false at the end or when it is too long.
    bool ReadLine();
    void AddError(const std::string& error);

    std::istream& in_;
    CommentHandler onComment_;
    std::string text_;
    int line_ = 0;
    std::vector<std::string> errors_;
    std::size_t errorCount_ = 0;
    std::string stopped_;
};

// One line read as an exchange; nothing when it is none.
std::optional<SessionEntry> ParseExchangeLine(std::string_view line, int number);

struct SessionRead {
    std::vector<SessionEntry> entries;
    std::vector<std::string> errors;  // lines that are no exchange, with their numbers, then why it stopped
};

// A whole session into memory: for the small files of tests and tools.
SessionRead ReadSession(std::istream& in);
