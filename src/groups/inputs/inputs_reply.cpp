/*
 * Pure conversions for the inputs reply: reading the twelve numbers of a reply, turning a raw
 * supply reading into volts, and reading the output states back out of a "SET_OUT" command.
 */
#include "groups/inputs/inputs_reply.h"

#include "base/scan_fields.h"

InputsReply ParseInputsReply(std::string_view text) {
    InputsReply reply;
    reply.converted = ScanFields(text, "INPUTS_STATE:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d;", reply.fields);
    return reply;
}

long double SupplyVoltage(long double raw, bool polynomial) {
    // Linear case: raw 400 gives 0.035 × 400 = 14 V, while the polynomial below gives about 9.29 V
    // for the same reading.
    if (!polynomial) return 0.035L * raw;
    const long double c4 = 8.3166445L * 1e-11L;
    const long double c3 = 1.0739501L * 1e-7L;
    const long double c2 = 4.4630191L * 1e-5L;
    const long double c1 = 0.0172257L;
    const long double x2 = raw * raw;
    return c4 * x2 * x2 - c3 * x2 * raw + c2 * x2 + c1 * raw;
}

std::optional<std::array<bool, 2>> ParseOutputsCommand(std::string_view command) {
    std::array<std::int32_t, 2> outputs{};
    // Fewer than two numbers gives none; any non-zero number counts as on, so "SET_OUT:2,0;" gives
    // {true, false}.
    if (ScanFields(command, "SET_OUT:%d,%d;", outputs) != 2) return std::nullopt;
    return std::array<bool, 2>{outputs[0] != 0, outputs[1] != 0};
}
