// CAN replies in a row (one a line) through the tab's display, the list rows of each display carried to the
// next as the window keeps them.
#include <QSet>
#include <algorithm>

#include "fuzz_input.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/can/can_reply.h"
#include "replay/replay_screen.h"

namespace {

// A reply cut short reads the same records as the whole up to the cut: the record the cut runs through is
// dropped, never read with a field of fewer digits.
void CheckCut(std::string_view text, const std::vector<CanFrame>& whole, std::size_t cut) {
    const std::vector<CanFrame> part = ParseCanReply(text.substr(0, cut));
    FUZZ_CHECK(part.size() <= whole.size());
    FUZZ_CHECK(std::equal(part.begin(), part.end(), whole.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReplayScreen screen(nullptr);
    for (const std::string_view text : fuzz::Lines(fuzz::Text(data, size), 8)) {
        const std::vector<CanFrame> records = ParseCanReply(text);
        for (std::size_t step = 1; step <= 8; ++step) CheckCut(text, records, text.size() * step / 9);

        const DecodedView view = CanView(records, screen);
        // A row is added only for a caption its list does not hold yet, and only once per display.
        for (const QString& list : {can::kFuelLevels, can::kAxleLoads, can::kUnknown}) {
            QSet<QString> keys;
            for (const QString& key : screen.ListKeys(list)) keys.insert(key);
            for (const RowView& row : view.rows) {
                if (row.list != list || !row.added) continue;
                FUZZ_CHECK(!keys.contains(row.key));
                keys.insert(row.key);
            }
        }
        screen.Show(view);
    }
    return 0;
}
