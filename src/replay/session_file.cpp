/*
 * Reads recorded exchanges from a caller's list or from a stream. SessionStream::Next pulls lines
 * through ReadLine one byte at a time, skips blank lines and passes comment lines to the handler.
 * It turns each other line into an entry through ParseExchangeLine and records each line that
 * fails. ReadLine stops the stream for good at an over-long line, and ReadSession collects a whole
 * stream, then appends the stop reason after the line errors.
 */
#include "replay/session_file.h"

#include <charconv>

#include "device/byte_trace.h"

namespace {

constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kNone = "(none)";

// The trace escapes every byte outside printable ASCII.
bool Printable(std::string_view text) {
    // A tab or any other control byte counts as unprintable, so a line holding one is rejected
    // whole.
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}

}  // namespace

std::optional<SessionEntry> ListSource::Next() {
    // Each call returns a copy of the next entry; the caller's list must outlive the source.
    if (next_ >= entries_.size()) return std::nullopt;
    return entries_[next_++];
}

std::optional<SessionEntry> ParseExchangeLine(std::string_view line, int number) {
    SessionEntry entry;
    entry.line = number;
    if (!Printable(line)) return std::nullopt;
    const char* begin = line.data();
    const char* end = begin + line.size();
    // The line must start with the time's digits followed directly by one space. "1500 AB -> CD"
    // gives ms 1500, command "AB" and reply "CD"; "1500" alone or "-5 AB" fails.
    const auto [stop, error] = std::from_chars(begin, end, entry.ms);
    const std::size_t space = static_cast<std::size_t>(stop - begin);
    if (error != std::errc() || space >= line.size() || line[space] != ' ') return std::nullopt;
    // The first " -> " after the time ends the command.
    const std::size_t arrow = line.find(kArrow, space);
    if (arrow == std::string_view::npos) return std::nullopt;
    entry.command = UnescapeBytes(line.substr(space + 1, arrow - space - 1));
    const std::string_view reply = line.substr(arrow + kArrow.size());
    // A reply of exactly "(none)" means no reply and leaves reply empty.
    if (reply != kNone) entry.reply = UnescapeBytes(reply);
    return entry;
}

bool SessionStream::ReadLine() {
    text_.clear();
    std::streambuf* buffer = in_.rdbuf();
    // Once stopped_ is set every later call returns false, so an over-long line ends the stream
    // rather than being split.
    if (buffer == nullptr || !stopped_.empty()) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        // The limit counts the bytes before the line end: a line of exactly kMaxSessionLine bytes
        // is read, and one more byte stops the reading.
        if (text_.size() >= kMaxSessionLine) {
            stopped_ = "line " + std::to_string(line_ + 1) + ": longer than 1 MiB";
            text_.clear();
            return false;
        }
        text_ += static_cast<char>(c);
    }
    // A last line without a newline is still returned; only a read that got no byte at all means
    // the end.
    if (!any) return false;
    ++line_;
    // A CRLF line end leaves just the text.
    if (!text_.empty() && text_.back() == '\r') text_.pop_back();
    return true;
}

void SessionStream::AddError(const std::string& error) {
    ++errorCount_;
    // Every error is counted, but only the first kMaxErrors are kept.
    if (errors_.size() < kMaxErrors) errors_.push_back(error);
}

std::optional<SessionEntry> SessionStream::Next() {
    while (ReadLine()) {
        if (text_.empty()) continue;
        if (text_[0] == '#') {
            // The comment text views text_, so it is valid only during the call.
            if (onComment_) onComment_(line_, std::string_view(text_).substr(1));
            continue;
        }
        if (auto entry = ParseExchangeLine(text_, line_)) return entry;
        AddError("line " + std::to_string(line_) + ": not an exchange");
    }
    return std::nullopt;
}

SessionRead ReadSession(std::istream& in) {
    SessionRead result;
    SessionStream stream(in);
    while (auto entry = stream.Next()) result.entries.push_back(std::move(*entry));
    result.errors = stream.Errors();
    // The stop reason, if there is one, goes last.
    if (!stream.Stopped().empty()) result.errors.push_back(stream.Stopped());
    return result;
}
