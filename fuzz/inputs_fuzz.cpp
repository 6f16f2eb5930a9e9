// The inputs reply with the hardware version and the two multipliers the operator typed.
// Input: one byte of hardware version, then the reply, then optionally a line feed and each multiplier's
// text.
#include <QString>

#include "fuzz_input.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/inputs_reply.h"
#include "replay/replay_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t hardwareVersion = data[0];
    const auto parts = fuzz::Lines(fuzz::Text(data + 1, size - 1), 3);

    ReplayScreen screen(nullptr);
    DecodedView typed;
    typed.Text(inputs::kAin1Mult, parts.size() > 1 ? QString::fromUtf8(parts[1]) : QStringLiteral("1"));
    typed.Text(inputs::kAin2Mult, parts.size() > 2 ? QString::fromUtf8(parts[2]) : QStringLiteral("1"));
    screen.Show(typed);

    const InputsReply reply = ParseInputsReply(parts[0]);
    FUZZ_CHECK(reply.converted >= 0 && reply.converted <= kInputsFieldCount);
    const DecodedView view = InputsView(parts[0], hardwareVersion, screen);
    // Whatever the reply, the twelve indicators light.
    FUZZ_CHECK(view.lit.size() == 12);
    screen.Show(view);
    return 0;
}
