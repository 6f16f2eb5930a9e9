/*
 * Wraps the simulator's D2XX table: Install copies it and swaps chosen entries for spy functions
 * that note each call in one shared record under g_mutex, then forward to the saved copy. Snapshot
 * hands out a copy of the record and Clear empties it. A successful open arms g_justOpened, and
 * the next noted device call puts its name in firstAfterOpen and disarms it. Install must run
 * before the table is used, because every spy forwards through g_inner.
 */
#include "support/d2xx_spy.h"

#include "core/sim_api.h"

namespace spy {
namespace {

std::mutex g_mutex;
Record g_record;
// Set by a successful FT_Open and cleared by the first device call noted after it, or by Install
// and Clear.
bool g_justOpened = false;

// Called with g_mutex held by every spied call on a device.
void NoteCall(const char* name) {
    if (!g_justOpened) return;
    g_justOpened = false;
    g_record.firstAfterOpen.push_back(name);
}
D2xxApi g_inner;
D2xxApi g_table;

extern "C" {
d2xx::Status SpyOpen(int index, d2xx::Handle* handle) {
    // Forwards first, because the recorded status and the arming of g_justOpened both depend on
    // the result; the lock is not held during the inner call.
    const d2xx::Status status = g_inner.FT_Open(index, handle);
    std::lock_guard guard(g_mutex);
    g_record.opens.push_back(index);
    g_record.openResults.push_back(status);
    g_justOpened = status == d2xx::kOk;
    return status;
}
d2xx::Status SpyClose(d2xx::Handle handle) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_Close");
        ++g_record.closes;
        g_record.calls.push_back("close");
    }
    // Each spy forwards outside the lock, so a blocking driver call does not stall other threads'
    // spies or Snapshot.
    return g_inner.FT_Close(handle);
}
d2xx::Status SpyReset(d2xx::Handle handle) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_ResetDevice");
        ++g_record.resets;
        g_record.calls.push_back("reset");
    }
    return g_inner.FT_ResetDevice(handle);
}
d2xx::Status SpyWrite(d2xx::Handle handle, void* buffer, d2xx::Dword n, d2xx::Dword* written) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_Write");
        // One entry per call, built from exactly n bytes, so embedded NUL bytes are kept and a
        // command written in pieces shows as several entries.
        g_record.writes.emplace_back(static_cast<const char*>(buffer), n);
        g_record.calls.push_back("write:" + g_record.writes.back());
    }
    return g_inner.FT_Write(handle, buffer, n, written);
}
d2xx::Status SpyRead(d2xx::Handle handle, void* buffer, d2xx::Dword n, d2xx::Dword* got) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_Read");
        g_record.reads.push_back(n);
    }
    // The size asked for is recorded before the call and the delivered text after it; delivered
    // falls to 0 when got or buffer is null or got exceeds n, so the text never reaches past the
    // buffer.
    const d2xx::Status status = g_inner.FT_Read(handle, buffer, n, got);
    const d2xx::Dword delivered = got && buffer && *got <= n ? *got : 0;
    std::lock_guard guard(g_mutex);
    g_record.calls.push_back("read:" + std::string(static_cast<const char*>(buffer), delivered));
    return status;
}
d2xx::Status SpyList(void* arg1, void* arg2, d2xx::Dword flags) {
    // Only count queries are counted, and listing never calls NoteCall, so it never counts as the
    // first call after an open.
    if (flags & d2xx::kListNumberOnly) {
        std::lock_guard guard(g_mutex);
        ++g_record.counts;
    }
    return g_inner.FT_ListDevices(arg1, arg2, flags);
}
d2xx::Status SpyTimeouts(d2xx::Handle handle, d2xx::Dword readMs, d2xx::Dword writeMs) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_SetTimeouts");
        g_record.timeouts.emplace_back(readMs, writeMs);
    }
    return g_inner.FT_SetTimeouts(handle, readMs, writeMs);
}
d2xx::Status SpyLatency(d2xx::Handle handle, std::uint8_t ms) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_SetLatencyTimer");
        g_record.latencies.push_back(ms);
    }
    return g_inner.FT_SetLatencyTimer(handle, ms);
}
d2xx::Status SpyGetLatency(d2xx::Handle handle, std::uint8_t* ms) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_GetLatencyTimer");
    }
    return g_inner.FT_GetLatencyTimer(handle, ms);
}
d2xx::Status SpyStatus(d2xx::Handle handle, d2xx::Dword* rx, d2xx::Dword* tx, d2xx::Dword* events) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_GetStatus");
        ++g_record.statusLooks;
    }
    return g_inner.FT_GetStatus(handle, rx, tx, events);
}
d2xx::Status SpyInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serial, char* description,
                     void* dummy) {
    {
        std::lock_guard guard(g_mutex);
        NoteCall("FT_GetDeviceInfo");
    }
    return g_inner.FT_GetDeviceInfo(handle, type, id, serial, description, dummy);
}
}

}  // namespace

// The whole table is copied first, so entries that are not replaced pass straight through; the
// record and flag are reset, so calling Install again starts a fresh record.
const D2xxApi& Install() {
    std::lock_guard guard(g_mutex);
    g_inner = sim::Table();
    g_table = g_inner;
    g_table.FT_Open = SpyOpen;
    g_table.FT_Close = SpyClose;
    g_table.FT_ResetDevice = SpyReset;
    g_table.FT_Write = SpyWrite;
    g_table.FT_Read = SpyRead;
    g_table.FT_SetTimeouts = SpyTimeouts;
    g_table.FT_ListDevices = SpyList;
    g_table.FT_SetLatencyTimer = SpyLatency;
    g_table.FT_GetLatencyTimer = SpyGetLatency;
    g_table.FT_GetStatus = SpyStatus;
    g_table.FT_GetDeviceInfo = SpyInfo;
    g_record = {};
    g_justOpened = false;
    return g_table;
}

Record Snapshot() {
    std::lock_guard guard(g_mutex);
    // Returned by value under the lock, so the test thread reads a consistent copy while device
    // threads keep recording.
    return g_record;
}

void Clear() {
    std::lock_guard guard(g_mutex);
    g_record = {};
    g_justOpened = false;
}

}  // namespace spy
