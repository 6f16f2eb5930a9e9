/*
 * Builds, checks and formats 8-byte 1-Wire addresses: a family byte, six serial bytes and a CRC
 * byte that DallasCrc8 computes over the first seven. MakeOneWireAddress and IButtonFromKey
 * produce addresses. AddressListText and AddressHex write them as text, and ParseAddressHex reads
 * the hex form back.
 */
#include "core/one_wire.h"

#include <cstdio>

namespace sim {

std::uint8_t DallasCrc8(const std::uint8_t* bytes, std::size_t length) {
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t byte = bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Bits are taken least significant first: the CRC shifts right and folds in 0x8C when
            // its outgoing bit differs from the data bit. An empty input returns 0.
            const bool mix = ((crc ^ byte) & 1) != 0;
            crc >>= 1;
            if (mix) crc ^= 0x8C;
            byte >>= 1;
        }
    }
    return crc;
}

OneWireAddress MakeOneWireAddress(std::uint8_t family, std::uint64_t serial) {
    OneWireAddress address{};
    address[0] = family;
    // Only the low 48 bits of serial are kept, low byte first, so serial 0x1234 gives bytes 34 12
    // 00 00 00 00.
    for (int i = 0; i < 6; ++i) address[1 + i] = static_cast<std::uint8_t>((serial >> (8 * i)) & 0xFF);
    address[7] = DallasCrc8(address.data(), 7);
    return address;
}

OneWireAddress IButtonFromKey(std::uint64_t key) {
    // A key that fits in six bytes becomes an 0x01-family address with its CRC. A larger key is
    // laid out most significant byte first over all eight bytes, with no CRC computed:
    // 0x28FF4C609116043E gives 28 FF 4C 60 91 16 04 3E.
    if (key < (std::uint64_t{1} << 48)) return MakeOneWireAddress(0x01, key);
    OneWireAddress address{};
    for (int i = 0; i < 8; ++i) address[i] = static_cast<std::uint8_t>((key >> (8 * (7 - i))) & 0xFF);
    return address;
}

std::string AddressListText(const OneWireAddress& address) {
    // Seven "XX:" groups plus a final "XX" take 23 characters, which leaves exactly one byte for
    // the terminator.
    char text[3 * 8];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1],
                  address[2], address[3], address[4], address[5], address[6], address[7]);
    return text;
}

std::string AddressHex(const OneWireAddress& address) {
    std::string text;
    char byte[3];
    for (std::uint8_t b : address) {
        std::snprintf(byte, sizeof byte, "%02X", b);
        text += byte;
    }
    return text;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<OneWireAddress> ParseAddressHex(const std::string& text) {
    if (text.size() != 16) return std::nullopt;
    OneWireAddress address{};
    for (int i = 0; i < 8; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        address[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return address;
}

}  // namespace sim
