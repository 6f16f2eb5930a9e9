// The framed request's pauses, by the order of what it sends and reads and by a clock that moves only when
// it sleeps: 5 ms before each attempt, 2 ms between two pieces, 100 ms after an attempt without a reply.
#include <gtest/gtest.h>

#include "support/scripted_port.h"
#include "support/test_clocks.h"

namespace {

TEST(FramedRequestPauses, LeadPiecesAndRetriesKeepTheirSpacing) {
    ManualClock clock{1000};
    ScriptedPort port{clock};  // a tracker that never answers
    std::uint8_t buffer[1024] = {};
    EXPECT_FALSE(port.FramedRequest(buffer, 6, 476, 134));  // 150 bytes: pieces of 64, 64 and 22

    ASSERT_EQ(port.sent.size(), 8u * 3u) << "eight attempts of three pieces";
    ASSERT_EQ(port.readsAt.size(), 8u) << "one plain read each";
    std::uint32_t attemptAt = 1000;
    for (std::size_t attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE(attempt + 1);
        const auto& pieces = port.sent;
        const std::size_t first = attempt * 3;
        EXPECT_EQ(pieces[first].at, attemptAt + 5) << "5 ms before the first piece";
        EXPECT_EQ(pieces[first + 1].at, pieces[first].at + 2) << "2 ms between pieces";
        EXPECT_EQ(pieces[first + 2].at, pieces[first + 1].at + 2);
        EXPECT_EQ(pieces[first].command.size(), 64u);
        EXPECT_EQ(pieces[first + 1].command.size(), 64u);
        EXPECT_EQ(pieces[first + 2].command.size(), 22u);
        EXPECT_EQ(port.readsAt[attempt], pieces[first + 2].at) << "the read follows the last piece at once";
        attemptAt = port.readsAt[attempt] + 100;  // the pause after an attempt without a reply
    }
    EXPECT_EQ(clock.Now(), attemptAt) << "after the eighth attempt the request gives up after its pause";
}

}  // namespace
