// The tracker's firmware reply, read as the device link reads it: the bytes up to the first zero.
#include <string>

#include "device/firmware_reply.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(fuzz::Text(data, size));  // c_str() ends it with a zero, as the link's buffer
    const auto numbers = ParseFirmwareReply(reply.c_str());
    if (!numbers) return 0;
    FUZZ_CHECK(reply.rfind("KTVR-", 0) == 0);
    // The window shows the version with this pattern.
    char shown[32];
    std::snprintf(shown, sizeof shown, "%d.%02d", numbers->major, numbers->minor);
    (void)FirmwareVersionNumber(*numbers);
    return 0;
}
