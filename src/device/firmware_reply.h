#pragma once
// Reading the tracker's identification replies. Pure: bytes in, values out.

#include <cstdint>
#include <optional>

struct FirmwareNumbers {
    int major = 0;
    int minor = 0;
};

// The firmware reply "KTVR-<major>.<minor>", read the way scanf reads "KTVR-%d.%d" from a NUL-terminated
// text: the literal "KTVR-" exactly, then two signed decimal numbers (leading blanks and a sign allowed)
// separated by a point. Anything after the second number is ignored. A number that does not fit 32 bits is
// not converted.
std::optional<FirmwareNumbers> ParseFirmwareReply(const char* text);

// major * 100 + minor on the unsigned 32-bit counter (negative numbers wrap, as in the comparisons made with
// it).
std::uint32_t FirmwareVersionNumber(const FirmwareNumbers& numbers);
