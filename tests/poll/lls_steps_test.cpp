// The LLS steps against a scripted tracker: the request's acceptance and the address command.
#include "groups/lls/lls_steps.h"

#include <gtest/gtest.h>

#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "support/recording_screen.h"
#include "support/scripted_port.h"
#include "support/test_clocks.h"

namespace {

// The run is given a callable that calls each routine at once, so anything the steps hand to it
// happens inside the step's own call and the test can check the screen straight after.
class LlsSteps : public ::testing::Test {
  protected:
    ManualClock clock{1000};
    ScriptedPort port{clock};
    PollState state;
    RecordingScreen screen;
    // After what it refers to.
    PollRun run{port, state, screen, clock, [](const std::function<void()>& routine) { routine(); }};
};

TEST_F(LlsSteps, ReplyIsKeptFromFortyTwoBytes) {
    // "LLS_STATE:" is 10 bytes, the sixteen one-digit numbers 16, their fifteen commas 15 and the
    // semicolon 1: 10 + 16 + 15 + 1 = 42.
    const std::string shortest = "LLS_STATE:1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6;";
    ASSERT_EQ(shortest.size(), 42u);
    // The replies come in this order, one for each LLS_TEST sent: 41 bytes is refused, 42 is kept
    // and an empty reply is refused.
    port.Answer("LLS_TEST", {shortest.substr(0, 41), shortest, ""});
    state.ReplyText = "old";
    // The step clears ReplyText before it asks, so a refused reply leaves it empty and never
    // leaves the older text.
    EXPECT_FALSE(RequestLls(run));
    EXPECT_EQ(state.ReplyText, "") << "emptied before the request";
    EXPECT_TRUE(RequestLls(run));
    EXPECT_EQ(state.ReplyText, shortest);
    EXPECT_FALSE(RequestLls(run));
    EXPECT_EQ(port.Commands(), (std::vector<std::string>(3, "LLS_TEST")));

    port.Answer("LLS_TEST", {shortest});
    ASSERT_TRUE(RequestLls(run));
    ShowLls(run);
    // Slot 8 shows the last pair of the sixteen numbers, 5 then 6, as its level and temperature;
    // eight indicators are lit.
    EXPECT_EQ(screen.Text("lblLLSLevel8"), QStringLiteral("5"));
    EXPECT_EQ(screen.Text("lblLLSTemp8"), QStringLiteral("6 °"));
    EXPECT_EQ(screen.lit.size(), 8);
}

TEST_F(LlsSteps, AddressesAreSentAndAcknowledgedBySetOk) {
    // The addresses go out in slot order, joined by commas, in decimal ("12") and ending with a
    // semicolon.
    state.LLSAddress = {1, 2, 3, 12, 5, 6, 7, 0};
    struct {
        const char* reply;
        bool acknowledged;
    } cases[] = {{"SET_OK", true}, {"SET_OK;more", true}, {"SET_O", false}, {"ERROR!", false}, {"", false}};
    for (const auto& c : cases) {
        port.Answer("LLS_SET_ADDR:", {c.reply});
        EXPECT_EQ(SendLlsAddresses(run), c.acknowledged) << c.reply;
        // The command is sent whatever the reply turns out to be.
        EXPECT_EQ(port.sent.back().command, "LLS_SET_ADDR:1,2,3,12,5,6,7,0;");
    }
}

}  // namespace
