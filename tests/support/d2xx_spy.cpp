#include "support/d2xx_spy.h"

#include "core/sim_api.h"

namespace spy {
namespace {

std::mutex g_mutex;
Record g_record;
D2xxApi g_inner;
D2xxApi g_table;

extern "C" {
d2xx::Status SpyOpen(int index, d2xx::Handle* handle) {
    const d2xx::Status status = g_inner.FT_Open(index, handle);
    std::lock_guard guard(g_mutex);
    g_record.opens.push_back(index);
    g_record.openResults.push_back(status);
    return status;
}
d2xx::Status SpyClose(d2xx::Handle handle) {
    {
        std::lock_guard guard(g_mutex);
        ++g_record.closes;
        g_record.calls.push_back("close");
    }
    return g_inner.FT_Close(handle);
}
d2xx::Status SpyReset(d2xx::Handle handle) {
    {
        std::lock_guard guard(g_mutex);
        ++g_record.resets;
        g_record.calls.push_back("reset");
    }
    return g_inner.FT_ResetDevice(handle);
}
d2xx::Status SpyWrite(d2xx::Handle handle, void* buffer, d2xx::Dword n, d2xx::Dword* written) {
    {
        std::lock_guard guard(g_mutex);
        g_record.writes.emplace_back(static_cast<const char*>(buffer), n);
        g_record.calls.push_back("write:" + g_record.writes.back());
    }
    return g_inner.FT_Write(handle, buffer, n, written);
}
d2xx::Status SpyRead(d2xx::Handle handle, void* buffer, d2xx::Dword n, d2xx::Dword* got) {
    {
        std::lock_guard guard(g_mutex);
        g_record.reads.push_back(n);
    }
    const d2xx::Status status = g_inner.FT_Read(handle, buffer, n, got);
    const d2xx::Dword delivered = got && buffer && *got <= n ? *got : 0;
    std::lock_guard guard(g_mutex);
    g_record.calls.push_back("read:" + std::string(static_cast<const char*>(buffer), delivered));
    return status;
}
d2xx::Status SpyList(void* arg1, void* arg2, d2xx::Dword flags) {
    if (flags & d2xx::kListNumberOnly) {
        std::lock_guard guard(g_mutex);
        ++g_record.counts;
    }
    return g_inner.FT_ListDevices(arg1, arg2, flags);
}
d2xx::Status SpyTimeouts(d2xx::Handle handle, d2xx::Dword readMs, d2xx::Dword writeMs) {
    {
        std::lock_guard guard(g_mutex);
        g_record.timeouts.emplace_back(readMs, writeMs);
    }
    return g_inner.FT_SetTimeouts(handle, readMs, writeMs);
}
}

}  // namespace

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
    g_record = {};
    return g_table;
}

Record Snapshot() {
    std::lock_guard guard(g_mutex);
    return g_record;
}

void Clear() {
    std::lock_guard guard(g_mutex);
    g_record = {};
}

}  // namespace spy
