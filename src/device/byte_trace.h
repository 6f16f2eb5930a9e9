#pragma once
// A stamped record of the bytes that cross to the tracker, one exchange a line, in the session format:
//   <ms> <command> -> <reply>
// where ms counts from the moment the trace was opened, the command is every byte written since the last
// read (a frame sent in pieces is one command), the reply every byte read until the next write, "(none)"
// when nothing came back. Bytes are escaped: printable ASCII as it is, everything else and the backslash as
// \xHH. Bytes taken out of the receive queue that belong to no exchange (a late reply, a reply too long for
// its buffer) stand on a line of their own, "<ms> <stale> -> <bytes>"; what the port learns about the line
// (its latency timer) on comment lines, "# <text>". A trace taken at a customer's tracker is a test fixture
// as it stands.

#include <QFile>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

std::string EscapeBytes(std::string_view bytes);
// The bytes of an escaped text; a malformed escape is taken as it stands.
std::string UnescapeBytes(std::string_view text);

// The command field of a line of stale bytes.
inline constexpr std::string_view kStaleCommand = "<stale>";

class ByteTrace {
  public:
    ByteTrace() = default;
    ~ByteTrace();
    ByteTrace(const ByteTrace&) = delete;
    ByteTrace& operator=(const ByteTrace&) = delete;

    // Starts a new trace file at path, for the user alone (device/private_file.h: a file of the user's there
    // is emptied, anything else refused); false, with the reason in why, when it cannot be written.
    bool Open(const QString& path, std::uint32_t now, QString* why = nullptr);
    // Starts a trace in a file made for it: created with mode 0600, never over a file or through a link
    // that is there, beginning with head (comment lines). Nothing is opened when that fails; error tells why.
    bool OpenNew(const QString& path, std::uint32_t now, const std::string& head, QString* error = nullptr);
    bool IsOpen() const;
    void Close();

    // A comment line "# " text, after the exchange in progress if there is one.
    void Note(const std::string& text);
    // Milliseconds since the trace was opened, as its lines are stamped.
    std::uint32_t Stamp(std::uint32_t now) const;

    // A write that fails (a full disk) closes the trace; notice then runs once, on the thread that wrote.
    void SetFailureNotice(std::function<void()> notice);
    bool Failed() const { return failed_.load(); }
    // Tests: every write from now on fails as on a full disk.
    void FailWritesForTest() { failWrites_ = true; }
    // Bytes written to the file so far; any thread may read it.
    std::uint64_t Size() const { return size_.load(); }

    void Wrote(std::uint32_t now, const void* bytes, std::size_t length);
    // Every read, also one that got nothing (length 0): the next write begins a new exchange.
    void Read(const void* bytes, std::size_t length);
    // Writes the exchange in progress, if any.
    void Flush();
    // After the exchange in progress: stale bytes on a line of their own.
    void Stale(std::uint32_t now, std::string_view bytes);

  private:
    void FlushLocked();
    void WriteLocked(const std::string& line);

    mutable std::mutex mutex_;
    QFile file_;
    std::uint32_t origin_ = 0;
    bool pending_ = false;
    bool reading_ = false;  // the exchange in progress has had its reply bytes
    std::uint32_t stamp_ = 0;
    std::string command_;
    std::string reply_;
    std::string deferred_;  // notes that wait for the exchange in progress
    std::function<void()> failureNotice_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> failWrites_{false};
    std::atomic<std::uint64_t> size_{0};
};
