// The GPS reply, decoded with the map service the program was built with.
#include "fuzz_input.h"
#include "groups/gps/gps_decoder.h"
#include "groups/gps/gps_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const GpsReply reply = ParseGpsReply(text);
    FUZZ_CHECK(reply.converted >= 0 && reply.converted <= kGpsFieldCount);
    const DecodedView view = DecodeGps(text, MapBase());
    // Fewer than six numbers show nothing.
    FUZZ_CHECK(reply.complete() || view.Empty());
    // The one link the view keeps leads to the map service's search, whatever the reply's numbers.
    for (const ControlView& control : view.controls) {
        for (const auto& [key, value] : control.properties)
            FUZZ_CHECK(value.startsWith(MapBase() + QStringLiteral("/maps?")));
    }
    return 0;
}
