#pragma once
// Reading the tracker's data replies ("PREFIX:number,number,...;") the way scanf reads them.

#include <cstdint>
#include <span>
#include <string_view>

// Scans text against format and stores the converted numbers in out, in order; returns how many were
// converted. The text ends at its first zero byte, as a C string would.
//
// Format elements:
//   %d  optional white space, optional sign, decimal digits (at least one)
//   %x  optional white space, optional sign, optional "0x"/"0X", hexadecimal digits (at least one)
//   %X  the same as %x; a width between "%" and the letter ("%08X") limits the characters taken after
//       the white space
//   white space in the format matches any amount of white space in the text, also none
//   any other character must match the text byte for byte
// Scanning stops at the first mismatch, at the end of the text or when out is full; the count decides
// what the caller accepts, so nothing after the last wanted number (a closing ";") is required.
//
// Numbers beyond the 32-bit range do not wrap: a decimal field saturates at INT32_MIN or INT32_MAX, a
// hexadecimal field at 0xFFFFFFFF (stored as its bit pattern, -1), negated as unsigned when it has a
// minus sign.
int ScanFields(std::string_view text, std::string_view format, std::span<std::int32_t> out);
