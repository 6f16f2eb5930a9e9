// LLS replies in a row (one a line), each also read as an address the operator typed, and the address command
// built from them read back.
#include <QString>

#include "base/scan_fields.h"
#include "fuzz_input.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LlsAddresses addresses{};
    std::size_t sensor = 0;
    for (const std::string_view text : fuzz::Lines(fuzz::Text(data, size), 16)) {
        const LlsReply reply = ParseLlsReply(text);
        FUZZ_CHECK(reply.converted >= 0 && reply.converted <= 2 * kLlsSensorCount);
        const DecodedView view = DecodeLls(text);
        FUZZ_CHECK(view.lit.size() == kLlsSensorCount);
        addresses[sensor++ % addresses.size()] = LlsAddressFromText(QString::fromUtf8(text));
    }
    // The command carries every address as it was, whatever its value.
    const std::string command = LlsAddressCommand(addresses);
    std::array<std::int32_t, kLlsSensorCount> sent{};
    FUZZ_CHECK(ScanFields(command, "LLS_SET_ADDR:%d,%d,%d,%d,%d,%d,%d,%d;", sent) == kLlsSensorCount);
    FUZZ_CHECK(sent == addresses);
    return 0;
}
