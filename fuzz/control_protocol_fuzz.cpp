// Requests to the simulator's control socket, one a line, on a bus with a tracker and an unrelated device.
#include <string>

#include "core/control_protocol.h"
#include "core/sim_api.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::ResetBus();
    sim::AddTracker();
    sim::AddDevice("USB <-> Serial", "FT000002");
    for (const std::string_view line : fuzz::Lines(fuzz::Text(data, size), 16)) {
        const std::string answer = sim::ExecuteControlRequest(std::string(line));
        FUZZ_CHECK(answer.rfind("OK\n", 0) == 0 || answer.rfind("ERR ", 0) == 0);
        FUZZ_CHECK(!answer.empty() && answer.back() == '\n');
    }
    (void)sim::Escaped(std::string(fuzz::Text(data, size)));
    return 0;
}
