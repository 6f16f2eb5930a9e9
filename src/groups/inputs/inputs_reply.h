#pragma once
// The tracker's reply to "INPUTS_TEST" and the conversions shown on the inputs tab. Pure: no I/O, no widgets.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/reply_end.h"

inline constexpr char kInputsCommand[] = "INPUTS_TEST";
inline constexpr std::string_view kInputsReplyPrefix = "INPUTS_STATE:";
inline constexpr ReplyEnd kInputsReplyEnd = ReplyEnd::Semicolon;
// "SET_OUT:%d,%d;" is acknowledged by "SET_OK", read as an acknowledgement (no end mark, a known text).
inline constexpr char kOutputsAcknowledgement[] = "SET_OK";
inline constexpr std::uint32_t kInputsMinReplyLength = 37;  // prefix, twelve one-digit numbers, commas, ";"
inline constexpr int kInputsFieldCount = 12;

struct InputsReply {
    int converted = 0;  // numbers read before the first mismatch; the reply is usable only with all twelve
    std::array<std::int32_t, kInputsFieldCount> fields{};

    bool complete() const { return converted == kInputsFieldCount; }
    std::int32_t discrete(int input) const { return fields[static_cast<std::size_t>(input - 1)]; }  // 1..8
    std::int32_t analog1() const { return fields[8]; }
    std::int32_t analog2() const { return fields[9]; }
    std::int32_t supply() const { return fields[10]; }
    std::int32_t backup() const { return fields[11]; }
};

// "INPUTS_STATE:%d,...;" with twelve numbers, read by scanf rules (see ScanFields).
InputsReply ParseInputsReply(std::string_view text);

// Volts per raw step of the two analog inputs.
inline constexpr double kAnalog1Factor = 0.0081302;
inline constexpr double kAnalog2Factor = 0.023451;

// Supply voltage from a raw reading: the linear factor of hardware 4 and later, or the polynomial of
// hardware 3 and earlier (which also always converts the backup battery). Extended precision.
long double SupplyVoltage(long double raw, bool polynomial);

// Hardware versions up to 3 measure the supply through the polynomial.
inline bool SupplyUsesPolynomial(std::uint8_t hardwareVersion) {
    return hardwareVersion <= 3;
}

// The output states a "SET_OUT:%d,%d;" command asks for (a recorded one, when it is replayed); none when
// the command is not one.
std::optional<std::array<bool, 2>> ParseOutputsCommand(std::string_view command);
