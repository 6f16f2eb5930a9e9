// The reply parsers and pure decoders of the small groups, each on a reply as the simulated vehicle gives it.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "device/firmware_reply.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_reply.h"
#include "groups/gps/gps_decoder.h"
#include "groups/gps/gps_reply.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_reply.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_reply.h"

namespace {

// Each constant is a complete reply, end mark included, in the form the parsers and decoders
// expect.
constexpr char kFirmware[] = "KTVR-3.09";
constexpr char kInputs[] = "INPUTS_STATE:1,0,0,0,1,0,0,0,315,517,797,181;";
constexpr char kCounters[] = "COUNTERS_STATE:43,86,1966,4602,1934,2612,1,0,0,0,0,0,0,0,0,0;";
constexpr char kLls[] = "LLS_STATE:2914,9,2265,11,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;";
constexpr char kGps[] = "GPS_STATE:55751244,37618423,1,1765872001,11,988;";

void Firmware(benchmark::State& state) {
    // Each call reads the same constant text, so only the parse itself is timed.
    for (auto _ : state) benchmark::DoNotOptimize(ParseFirmwareReply(kFirmware));
}
BENCHMARK(Firmware);

void InputsParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseInputsReply(kInputs));
}
BENCHMARK(InputsParse);

void InputsDecode(benchmark::State& state) {
    // The decoders take the reply text rather than a parsed result, so each decode timing includes
    // reading the reply; subtracting the matching Parse benchmark leaves the decoding alone.
    for (auto _ : state) benchmark::DoNotOptimize(DecodeInputs(kInputs, 4, 1.0, 1.0));
}
BENCHMARK(InputsDecode);

void CountersParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseCountersReply(kCounters));
}
BENCHMARK(CountersParse);

void CountersDecode(benchmark::State& state) {
    // Built once outside the loop, so every iteration decodes the same reply against the same
    // totals.
    const CounterTotals totals{100, 200, 300, 400, 500, 600, 700, 800};
    for (auto _ : state) benchmark::DoNotOptimize(DecodeCounters(kCounters, totals));
}
BENCHMARK(CountersDecode);

void LlsParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseLlsReply(kLls));
}
BENCHMARK(LlsParse);

void LlsDecode(benchmark::State& state) {
    // Most of the fields in kLls are -1, so this decode mostly runs on those values.
    for (auto _ : state) benchmark::DoNotOptimize(DecodeLls(kLls));
}
BENCHMARK(LlsDecode);

void GpsParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseGpsReply(kGps));
}
BENCHMARK(GpsParse);

void GpsDecode(benchmark::State& state) {
    // MapBase is called once before the loop, so its cost is left out of the timing.
    const QString base = MapBase();
    for (auto _ : state) benchmark::DoNotOptimize(DecodeGps(kGps, base));
}
BENCHMARK(GpsDecode);

}  // namespace
