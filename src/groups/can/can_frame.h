#pragma once
// One CAN record as the tracker reports it: the frame's identifier and its eight data bytes, with the J1939
// fields the display reads. Data bytes are numbered 1 to 8, bits of a byte 1 to 8 from the least
// significant.

#include <cstdint>

struct CanFrame {
    std::uint32_t identifier = 0;
    std::uint32_t dataA = 0;  // bytes 1..4, byte 1 lowest
    std::uint32_t dataB = 0;  // bytes 5..8, byte 5 lowest

    // Data byte n, 1..8.
    std::uint8_t Byte(int n) const {
        const std::uint32_t word = n <= 4 ? dataA : dataB;
        return static_cast<std::uint8_t>(word >> (8 * ((n - 1) % 4)));
    }
    // Bytes n and n + 1 as one number, byte n the low one.
    std::uint16_t Word(int n) const {
        return static_cast<std::uint16_t>(Byte(n) | (static_cast<unsigned>(Byte(n + 1)) << 8));
    }
    // Bits first and first + 1 of byte n (a J1939 two-bit state).
    unsigned State(int n, int first) const { return (Byte(n) >> (first - 1)) & 3u; }

    // The parameter group: bits 8 to 23 of the identifier. Priority, data page and source play no part.
    std::uint16_t Group() const { return static_cast<std::uint16_t>((identifier >> 8) & 0xFFFF); }
    std::uint8_t Source() const { return static_cast<std::uint8_t>(identifier & 0xFF); }

    bool operator==(const CanFrame&) const = default;
};
