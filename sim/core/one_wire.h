#pragma once
// 1-Wire addresses: Dallas CRC-8, keys from numbers, and the tracker's text forms.

#include <cstdint>
#include <optional>
#include <string>

#include "core/sim_api.h"

namespace sim {

std::uint8_t DallasCrc8(const std::uint8_t* bytes, std::size_t length);
// Family code, six serial bytes (least significant first, as the bus sends them) and the CRC.
OneWireAddress MakeOneWireAddress(std::uint8_t family, std::uint64_t serial);
// See TouchIButton.
OneWireAddress IButtonFromKey(std::uint64_t key);
// "28:FF:4C:60:91:16:04:3E"
std::string AddressListText(const OneWireAddress& address);
// "28FF4C609116043E"
std::string AddressHex(const OneWireAddress& address);
// 16 hexadecimal digits (either case) into an address.
std::optional<OneWireAddress> ParseAddressHex(const std::string& text);

}  // namespace sim
