// The rule engine with a hand-set clock: each kind of rule passes, fails, and a held condition starts its
// time again after a break; the time a verdict carries is the reading's.
#include "checks/check_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "groups/can/can_readings.h"
#include "groups/gps/gps_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/onewire/onewire_readings.h"
#include "support/qt_printers.h"

namespace {

using checks::CheckRule;
using checks::CheckRun;
using checks::CheckTemplate;
using checks::Condition;
using checks::ReadingRef;
using checks::RuleKind;
using checks::Verdict;

// One reading in a view: its declaration, instance and value (none: a gap), and an event's code.
struct Sample {
    // The declaration is taken by address, and a rule only matches a sample whose declaration is
    // the one it names. RangeOfAnotherReadingWaits shows that a different declaration leaves the
    // rule waiting.
    const ReadingDecl* decl;
    // This is the instance the reading is stored under. A rule on a fixed instance ignores other
    // instances, as ChangedOfAnotherInputWaits shows for input 2 against a rule on input 1.
    std::uint32_t instance;
    // A reading present without a value is handled differently by each rule kind. A Range rule
    // skips it, a Seen rule still fails at the end, and a Held rule treats it as a break.
    std::optional<double> value;
    // Only the iButton cases set this. ViewOf copies it onto the reading as Latin-1 text.
    const char* code = "";
};

// A view applied at a moment of the hand-set clock.
struct Step {
    // Times are milliseconds: FixEverySecond steps by 1000 per second, and a 30 s Held rule passes
    // 30000 after it starts.
    ReadingTime at;
    // All samples of a step go into one view. So FixHeld's satellite and fix conditions are both
    // seen in a single Apply call.
    std::vector<Sample> samples;
};

// Rules and samples both take the address of these helpers' declarations, so a rule and its
// samples meet on the same object.
const ReadingDecl& Supply() {
    return inputs::Readings().supplyVolts;
}
const ReadingDecl& Input() {
    return inputs::Readings().discrete;
}
const ReadingDecl& Satellites() {
    return gps::Readings().satellites;
}
const ReadingDecl& Fix() {
    return gps::Readings().fix;
}
const ReadingDecl& EngineSpeed() {
    return can::Readings().engineSpeed;
}
const ReadingDecl& FuelLevel() {
    return can::Readings().fuelLevel;
}
const ReadingDecl& Key() {
    return onewire::Readings().iButton;
}

// The cases show that 11.5 and 30.0 themselves count as inside the range and 30.001 as outside.
// Only decl is set, so the reference keeps its default instance.
CheckRule SupplyRange() {
    return {.kind = RuleKind::Range, .condition = {{.decl = &Supply()}, {11.5, 30.0}}};
}
// With any set, the rule accepts the declaration under every instance, so SeenAnyInstance passes
// on a nonzero instance. Without it, only the default instance counts.
CheckRule Seen(const ReadingDecl& decl, bool any = false) {
    return {.kind = RuleKind::Seen, .condition = {{.decl = &decl, .anyInstance = any}, {}}};
}
// Only instance 1 of the discrete input is watched. The cases show a Pass when a 1 is followed by
// a 0. The sequence 0,1,0 passes at the final 0 (300) and 1,0 passes at 200. A rise with no fall
// fails at the end.
CheckRule InputOneChanged() {
    return {.kind = RuleKind::Changed, .condition = {{.decl = &Input(), .instance = 1}, {}}};
}
// At least 4 satellites with a valid fix, for 30 s.
CheckRule FixHeld() {
    // The satellite count needs at least 4 with no maximum, and the fix must be exactly 1. Both
    // must hold without a break for 30 s. The Pass is dated when the 30 s are reached, 30000 for a
    // hold starting at 0.
    return {.kind = RuleKind::Held,
            .condition = {{.decl = &Satellites()}, {4, std::nullopt}},
            .also = Condition{{.decl = &Fix()}, {1, 1}},
            .seconds = 30};
}
// An empty code accepts any key (AnyKeyPasses). GivenKeyInAnyWritingPasses shows that a code
// written in lower case without colons still matches the reading's colon-separated upper-case
// code.
CheckRule KeyTouched(const char* code) {
    return {
        .kind = RuleKind::IButton, .condition = {{.decl = &Key()}, {}}, .code = QString::fromLatin1(code)};
}

// A good fix (9 satellites, valid) or a bad one (2, not valid), once a second from `from` to `to` inclusive.
std::vector<Step> FixEverySecond(ReadingTime from, ReadingTime to, bool good) {
    std::vector<Step> steps;
    // The loop includes `to`, so from == to yields one step. HeldRestartsAfterABreak uses this for
    // its single bad second at 26000.
    for (ReadingTime t = from; t <= to; t += 1000) {
        // A bad step breaks both of FixHeld's conditions at once: 2 satellites is under 4, and fix
        // 0 is not 1.
        steps.push_back({t, {{&Satellites(), 0, good ? 9.0 : 2.0}, {&Fix(), 0, good ? 1.0 : 0.0}}});
    }
    return steps;
}
// Steps keep the order the parts are given in; nothing sorts them by time.
std::vector<Step> Joined(std::vector<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// A new view is built for each step, so a reading missing from a step is absent from that view
// rather than kept from the previous one.
DecodedView ViewOf(const Step& step) {
    DecodedView view;
    for (const Sample& s : step.samples) {
        // Every reading gets the same display text. The tests check values, verdicts and the texts
        // the run formats itself, never this text.
        Reading& reading = view.Read(*s.decl, s.instance, s.value, QStringLiteral("shown"));
        reading.code = QString::fromLatin1(s.code);
    }
    return view;
}

// Each case puts its rule alone in a template, applies the steps in order, optionally finishes the
// run, and states the outcome expected at index 0.
struct RuleCase {
    const char* name;
    CheckRule rule;
    std::vector<Step> steps;
    std::optional<ReadingTime> finishAt{};  // the check ends then
    // decidedAt is only checked for a decided verdict. value is always compared, so cases that
    // wait or fail at the end leave it unset and expect no value.
    Verdict verdict;
    ReadingTime decidedAt = 0;
    std::optional<double> value{};
};

// gtest prints a failing case by its name instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class RuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCases, VerdictValueAndTimeFollowTheReadings) {
    const RuleCase& c = GetParam();
    CheckRun run(CheckTemplate{.name = QStringLiteral("t"), .rules = {c.rule}});
    for (const Step& step : c.steps) run.Apply(ViewOf(step), step.at);
    // Without finishAt the run is never finished, which keeps the Waiting cases waiting.
    // Fail-at-the-end cases take their decision time from this Finish call.
    if (c.finishAt) run.Finish(*c.finishAt);
    const checks::RuleOutcome& outcome = run.Outcomes().at(0);
    EXPECT_EQ(outcome.verdict, c.verdict) << checks::VerdictText(outcome.verdict).toStdString();
    if (c.verdict != Verdict::Waiting) {
        // For a case decided by Finish, decidedAt equals finishAt, for example 120000 for
        // SeenNotAvailableFailsAtTheEnd.
        EXPECT_EQ(outcome.time, c.decidedAt);
    }
    EXPECT_EQ(outcome.value, c.value);
}

// HeldRestartsAfterABreak has a bad second at 26000 and holds again from 27000, so it passes at
// 27000 + 30000 = 57000. HeldSamplesTooFarApartAreABreak has no sample between 10000 and 30000, so
// the hold restarts at 30000 and passes at 60000. HeldShortOfItsTimeFailsAtTheEnd holds from 0 to
// 20000 only and fails at its finish, 21000. RangeSatisfiedThenBrokenStaysRed keeps its first
// failing time and value, 2000 and 9.0, after the supply returns to 27.9.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RuleCases,
    ::testing::Values(
        RuleCase{
            "RangePasses", SupplyRange(), {{1000, {{&Supply(), 0, 27.9}}}}, {}, Verdict::Pass, 1000, 27.9},
        RuleCase{"RangeFails", SupplyRange(), {{1000, {{&Supply(), 0, 9.0}}}}, {}, Verdict::Fail, 1000, 9.0},
        RuleCase{
            "RangeSatisfiedThenBrokenStaysRed",
            SupplyRange(),
            {{1000, {{&Supply(), 0, 27.9}}}, {2000, {{&Supply(), 0, 9.0}}}, {3000, {{&Supply(), 0, 27.9}}}},
            {},
            Verdict::Fail,
            2000,
            9.0},
        RuleCase{"RangeLimitsBelongToTheRange",
                 SupplyRange(),
                 {{1000, {{&Supply(), 0, 11.5}}}, {2000, {{&Supply(), 0, 30.0}}}},
                 {},
                 Verdict::Pass,
                 1000,
                 11.5},
        RuleCase{"RangeJustAboveTheMaximumFails",
                 SupplyRange(),
                 {{1000, {{&Supply(), 0, 12.0}}}, {2000, {{&Supply(), 0, 30.001}}}},
                 {},
                 Verdict::Fail,
                 2000,
                 30.001},
        RuleCase{"RangeTakesNoGapForAValue",
                 SupplyRange(),
                 {{1000, {{&Supply(), 0, std::nullopt}}}, {2000, {{&Supply(), 0, 12.0}}}},
                 {},
                 Verdict::Pass,
                 2000,
                 12.0},
        RuleCase{"RangeOfAnotherReadingWaits",
                 SupplyRange(),
                 {{1000, {{&inputs::Readings().backupVolts, 0, 2.0}}}},
                 {},
                 Verdict::Waiting},
        RuleCase{"SeenPasses",
                 Seen(EngineSpeed()),
                 {{500, {{&EngineSpeed(), 0, 800}}}},
                 {},
                 Verdict::Pass,
                 500,
                 800},
        RuleCase{"SeenNotAvailableFailsAtTheEnd",
                 Seen(EngineSpeed()),
                 {{500, {{&EngineSpeed(), 0, std::nullopt}}}},
                 120000,
                 Verdict::Fail,
                 120000},
        RuleCase{"SeenAnyInstance",
                 Seen(FuelLevel(), true),
                 {{700, {{&FuelLevel(), 0x18FEFC21, 45.5}}}},
                 {},
                 Verdict::Pass,
                 700,
                 45.5},
        RuleCase{"ChangedOnOffPasses",
                 InputOneChanged(),
                 {{100, {{&Input(), 1, 0}}}, {200, {{&Input(), 1, 1}}}, {300, {{&Input(), 1, 0}}}},
                 {},
                 Verdict::Pass,
                 300,
                 0},
        RuleCase{"ChangedFromOnPasses",
                 InputOneChanged(),
                 {{100, {{&Input(), 1, 1}}}, {200, {{&Input(), 1, 0}}}},
                 {},
                 Verdict::Pass,
                 200,
                 0},
        RuleCase{"ChangedOnlyOnFailsAtTheEnd",
                 InputOneChanged(),
                 {{100, {{&Input(), 1, 0}}}, {200, {{&Input(), 1, 1}}}, {300, {{&Input(), 1, 1}}}},
                 5000,
                 Verdict::Fail,
                 5000},
        RuleCase{"ChangedOfAnotherInputWaits",
                 InputOneChanged(),
                 {{100, {{&Input(), 2, 1}}}, {200, {{&Input(), 2, 0}}}},
                 {},
                 Verdict::Waiting},
        RuleCase{
            "HeldPassesAfterItsTime", FixHeld(), FixEverySecond(0, 40000, true), {}, Verdict::Pass, 30000, 9},
        RuleCase{"HeldRestartsAfterABreak",
                 FixHeld(),
                 Joined({FixEverySecond(0, 25000, true), FixEverySecond(26000, 26000, false),
                         FixEverySecond(27000, 70000, true)}),
                 {},
                 Verdict::Pass,
                 57000,
                 9},
        RuleCase{
            "HeldNeedsItsSecondCondition",
            FixHeld(),
            {{0, {{&Satellites(), 0, 9}, {&Fix(), 0, 0}}}, {40000, {{&Satellites(), 0, 9}, {&Fix(), 0, 0}}}},
            {},
            Verdict::Waiting},
        RuleCase{"HeldSamplesTooFarApartAreABreak",
                 FixHeld(),
                 Joined({FixEverySecond(0, 10000, true), FixEverySecond(30000, 70000, true)}),
                 {},
                 Verdict::Pass,
                 60000,
                 9},
        RuleCase{"HeldShortOfItsTimeFailsAtTheEnd", FixHeld(), FixEverySecond(0, 20000, true), 21000,
                 Verdict::Fail, 21000},
        RuleCase{"HeldWithAGapInItsReadingRestarts",
                 FixHeld(),
                 Joined({FixEverySecond(0, 25000, true),
                         {{26000, {{&Satellites(), 0, std::nullopt}}}},
                         FixEverySecond(27000, 60000, true)}),
                 {},
                 Verdict::Pass,
                 57000,
                 9},
        RuleCase{"AnyKeyPasses",
                 KeyTouched(""),
                 {{900, {{&Key(), 1, 1, "01:5F:4E:3D:2C:1B:0A:B1"}}}},
                 {},
                 Verdict::Pass,
                 900,
                 1},
        RuleCase{"GivenKeyInAnyWritingPasses",
                 KeyTouched("015f4e3d2c1b0ab1"),
                 {{900, {{&Key(), 1, 1, "01:AA:4E:3D:2C:1B:0A:B1"}}},
                  {1900, {{&Key(), 1, 1, "01:5F:4E:3D:2C:1B:0A:B1"}}}},
                 {},
                 Verdict::Pass,
                 1900,
                 1},
        RuleCase{"AnotherKeyFailsAtTheEnd",
                 KeyTouched("015F4E3D2C1B0AB1"),
                 {{900, {{&Key(), 1, 1, "01:AA:4E:3D:2C:1B:0A:B1"}}}},
                 60000,
                 Verdict::Fail,
                 60000}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The supply range rule sits at index 0 and the engine speed Seen rule at index 1. They are
// decided by different readings, so each can be decided without the other.
CheckTemplate TwoRules() {
    return CheckTemplate{.name = QStringLiteral("t"), .rules = {SupplyRange(), Seen(EngineSpeed())}};
}

TEST(CheckRun, OverallWaitsUntilEveryRuleIsDecidedAndFailsWithAnyViolation) {
    CheckRun run(TwoRules());
    // No view has been applied, so both rules are still waiting.
    EXPECT_EQ(run.Overall(), Verdict::Waiting);
    run.Apply(ViewOf({1000, {{&Supply(), 0, 13.0}}}), 1000);
    // The supply rule has passed, but the Seen rule is undecided, so the run is not decided and
    // the overall verdict still waits.
    EXPECT_FALSE(run.Decided());
    EXPECT_EQ(run.Overall(), Verdict::Waiting);
    run.Apply(ViewOf({1500, {{&EngineSpeed(), 0, 750}}}), 1500);
    EXPECT_TRUE(run.Decided());
    EXPECT_EQ(run.Overall(), Verdict::Pass);
    // 31.0 is above the 30 V maximum. A single failing rule turns the overall verdict to Fail even
    // though the Seen rule passed.
    run.Apply(ViewOf({2000, {{&Supply(), 0, 31.0}}}), 2000);
    EXPECT_EQ(run.Overall(), Verdict::Fail);
    // FirstTime and LastTime are the earliest and latest times given to Apply, here 1000 and 2000.
    EXPECT_EQ(run.FirstTime(), 1000);
    EXPECT_EQ(run.LastTime(), 2000);
}

TEST(CheckRun, AFinishedRunTakesNothingAndARestartForgetsEverything) {
    CheckRun run(TwoRules());
    run.Apply(ViewOf({1000, {{&Supply(), 0, 13.0}}}), 1000);
    // Finishing at 5000 fails the Seen rule, which never saw engine speed. The supply rule keeps
    // its Pass from 1000.
    run.Finish(5000);
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(run.Outcomes()[1].verdict, Verdict::Fail);
    // Once finished, Apply returns false and leaves every outcome as it was.
    EXPECT_FALSE(run.Apply(ViewOf({6000, {{&EngineSpeed(), 0, 750}}}), 6000));
    EXPECT_EQ(run.Outcomes()[1].verdict, Verdict::Fail);

    // Restart puts every rule back to Waiting and clears FirstTime. Applies are then accepted
    // again, as the Pass at 7000 shows.
    run.Restart();
    EXPECT_FALSE(run.Finished());
    EXPECT_EQ(run.Outcomes()[0].verdict, Verdict::Waiting);
    EXPECT_FALSE(run.FirstTime());
    run.Apply(ViewOf({7000, {{&EngineSpeed(), 0, 750}}}), 7000);
    EXPECT_EQ(run.Outcomes()[1].verdict, Verdict::Pass);
}

TEST(CheckRun, TheValueTextCarriesTheUnitTheInstanceOfARuleOnAnyAndTheLatestValue) {
    // The template is given rules only; its name stays default.
    CheckRun run(CheckTemplate{.rules = {SupplyRange(), Seen(FuelLevel(), true)}});
    run.Apply(ViewOf({1000, {{&Supply(), 0, 27.9}, {&FuelLevel(), 0x18FEFC21, 45.5}}}), 1000);
    run.Apply(ViewOf({2000, {{&Supply(), 0, 28.1}}}), 2000);
    // valueText keeps the value the verdict was decided on, 27.9 at 1000. lastText follows the
    // latest value, 28.1 at 2000. Both carry the declaration's unit.
    EXPECT_EQ(run.Outcomes()[0].valueText, QStringLiteral("27.9 В"));
    EXPECT_EQ(run.Outcomes()[0].lastText, QStringLiteral("28.1 В"));
    // For an any-instance rule the text puts the reading's title and its instance in hexadecimal
    // before the value and unit.
    EXPECT_EQ(run.Outcomes()[1].valueText, QStringLiteral("Уровень топлива, ID 18FEFC21: 45.5 %"));
}

// A measured value shows at most three decimals without trailing zeros; the verdict keeps it exact.
TEST(CheckRun, AMeasuredValueShowsAtMostThreeDecimals) {
    struct Case {
        double volts;
        const char* shown;
    };
    // 4.082026903 is cut to three decimals and 27.965 already has three. 12.0000004 rounds to 12
    // and drops its decimals. -0.0001 rounds to 0 with no minus sign.
    for (const Case& c : {Case{4.082026903, "4.082 В"}, Case{27.965, "27.965 В"}, Case{12.5, "12.5 В"},
                          Case{12.0000004, "12 В"}, Case{-0.0001, "0 В"}}) {
        // Each value gets a new run, so it is the only one the rule has seen.
        CheckRun run(CheckTemplate{.rules = {SupplyRange()}});
        run.Apply(ViewOf({1000, {{&Supply(), 0, c.volts}}}), 1000);
        EXPECT_EQ(run.Outcomes()[0].lastText, QString::fromUtf8(c.shown)) << c.volts;
        // The outcome's value is compared exactly with the double given, so rounding touches only
        // the text.
        EXPECT_EQ(run.Outcomes()[0].value, c.volts);
    }
}

TEST(CheckRun, AHeldRuleCutShortSaysHowLongItHeld) {
    CheckRun run(CheckTemplate{.rules = {FixHeld()}});
    // A good fix comes every second from 0 to 12000, so the hold has lasted 12 s when Finish comes
    // at 12500. The message reports those 12 s out of the 30 required.
    for (const Step& step : FixEverySecond(0, 12000, true)) run.Apply(ViewOf(step), step.at);
    run.Finish(12500);
    EXPECT_EQ(run.Outcomes()[0].valueText, QStringLiteral("не выполнено: условие держалось 12 с из 30"));
}

}  // namespace
