#pragma once
// The control tool's line protocol, executed on the process-wide bus. A request is one line of
// whitespace-separated words; the answer starts with "OK" or "ERR <reason>" on its own line, followed by
// any output lines. Every argument is checked; nothing in a request can crash the simulator.
//
//   [device ID] list | plug | unplug | serial TEXT | input N V | analog N RAW | release analog N |
//               gps fix on|off | release gps | touch KEY | fault KIND [name=value...] | clear |
//               log | firmware X.YY | hardware N | latency MS |
//               bridge on|off | bridge latency MS|off | bridge rate BYTES_PER_MS|off |
//               quirk open-unnamed on|off | quirk list-fails STATUS|off
//   fault kinds: silence late split truncate garble oversize remove open-fails
//   fault options: command=TEXT count=N delay=MS gap=MS pieces=N bytes=N status=N

#include <string>

namespace sim {

std::string ExecuteControlRequest(const std::string& line);

// Bytes as printable text: printable ASCII as is, everything else (and the backslash) as \xHH.
std::string Escaped(const std::string& bytes);

}  // namespace sim
