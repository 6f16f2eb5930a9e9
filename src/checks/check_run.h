#pragma once
// One run of a check list: each rule's verdict as the readings of the applied views decide it. Time is the
// readings' own (the reply's time, or the recording's in playback), never a clock of its own, so a run on a
// recording or in a test with a hand-set time decides exactly as one on a tracker.

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "base/decoded_view.h"
#include "base/readings.h"
#include "checks/check_template.h"

namespace checks {

enum class Verdict { Waiting, Pass, Fail };

// "ожидание", "норма", "нарушение"; in capitals for the overall verdict ("НАРУШЕНИЕ"); and as report files
// write them: "waiting", "pass", "fail".
QString VerdictText(Verdict verdict);
QString VerdictCapitals(Verdict verdict);
QString VerdictKey(Verdict verdict);

// A value as the list and the report show it, kept in its parts so that it is put into the language in use
// where it is shown: a number with its unit ("27.9 В"), a state's text or an event's code, with the
// instance named for a rule on any ("Уровень топлива, ID 18FEFC21: 45.5 %"); or a sentence of the check's
// own ("не выполнено за время проверки").
struct ValueWords {
    QString name{};  // the instance's name, for a rule on any
    QString text{};  // the number, or the text as it stands
    QString unit{};

    QString Russian() const;
    // Each part in the language in use.
    QString Shown() const;
    bool operator==(const ValueWords&) const = default;
};

// Two samples of a held condition further apart than this are a break: nothing is known of the time between
// (polling was off, or the tracker did not answer). The slowest group is read every 10 s.
inline constexpr ReadingTime kHeldBreakMs = 15000;

struct RuleOutcome {
    Verdict verdict = Verdict::Waiting;
    std::optional<double> value;  // the value that decided it, when it has one
    ValueWords valueWords;        // with its unit ("27.9 В"), the key's code, or why it failed without one
    QString valueText;            // valueWords in Russian
    ReadingTime time = 0;         // when it was decided
    ValueWords lastWords;         // the latest value of its reading, for the live list
    QString lastText;             // lastWords in Russian
    std::optional<ReadingTime> heldSince;  // held: since when the condition holds
};

class CheckRun {
  public:
    explicit CheckRun(CheckTemplate checkTemplate = {});

    // Every rule waiting again, nothing seen.
    void Restart();
    // Takes the view's readings at time; true when something a list shows changed. A finished run takes
    // nothing.
    bool Apply(const DecodedView& view, ReadingTime time);
    // The check ends at time: rules still waiting fail ("не выполнено").
    void Finish(ReadingTime time);

    bool Finished() const { return finished_; }
    bool Decided() const;     // no rule waits
    Verdict Overall() const;  // norm when all pass, violation when one fails, else waiting
    const CheckTemplate& Template() const { return template_; }
    const std::vector<RuleOutcome>& Outcomes() const { return outcomes_; }
    std::optional<ReadingTime> FirstTime() const { return first_; }
    std::optional<ReadingTime> LastTime() const { return last_; }

  private:
    // What a rule remembers between views beyond its outcome.
    struct Memory {
        std::map<std::uint32_t, bool> sawOne;  // changed: the instances seen at 1
        std::optional<double> main;            // held: the latest value of each reading (none: a gap)
        std::optional<double> also;
        bool mainSeen = false, alsoSeen = false;
        std::optional<ReadingTime> lastSample;
    };
    bool Take(std::size_t index, const Reading& reading, ReadingTime time);
    bool Evaluate(std::size_t index, ReadingTime time);  // held, once per view

    CheckTemplate template_;
    std::vector<RuleOutcome> outcomes_;
    std::vector<Memory> memory_;
    std::optional<ReadingTime> first_, last_;
    bool finished_ = false;
};

// A reading's value as the list and the report show it: the number with its unit, a state's text, an
// event's code; the instance named for a rule on any.
ValueWords WordsOf(const Reading& reading, bool nameInstance = false);
// The same in Russian.
QString ValueText(const Reading& reading, bool nameInstance = false);

}  // namespace checks
