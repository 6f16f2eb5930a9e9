/*
 * Turns the readings of applied views into a verdict for each rule of a template, along with the
 * words the list and the report show. Apply offers every reading to every rule: rules other than
 * held are judged at once in Take, while held rules only store their latest values and are judged
 * once per view in Evaluate. Outcomes and memory are vectors parallel to the template's rules,
 * sized by Restart, which the constructor calls. Finish turns every rule still waiting into a
 * failure, and after it Apply does nothing.
 */
#include "checks/check_run.h"

#include "base/phrase.h"

namespace checks {
namespace {

// The parts put together: the same order in every language the program shows, so the layout is no text
// of its own to translate.
QString Joined(const QString& name, const QString& text, const QString& unit) {
    // Example: an empty name, the text "27.9" and the unit "В" give "27.9 В"; with the name
    // "Уровень топлива" they give "Уровень топлива: 27.9 В"; an empty unit leaves the text alone.
    const QString value = unit.isEmpty() ? text : QStringLiteral("%1 %2").arg(text, unit);
    return name.isEmpty() ? value : QStringLiteral("%1: %2").arg(name, value);
}

}  // namespace

QString VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Waiting:
            break;
        case Verdict::Pass:
            return Phrase("checks", "норма");
        case Verdict::Fail:
            return Phrase("checks", "нарушение");
    }
    return Phrase("checks", "ожидание");
}

QString VerdictCapitals(Verdict verdict) {
    switch (verdict) {
        case Verdict::Waiting:
            break;
        case Verdict::Pass:
            return Phrase("checks", "НОРМА");
        case Verdict::Fail:
            return Phrase("checks", "НАРУШЕНИЕ");
    }
    return Phrase("checks", "ОЖИДАНИЕ");
}

// These are plain literals, not passed through Phrase, so report files write the same keys in
// every language.
QString VerdictKey(Verdict verdict) {
    switch (verdict) {
        case Verdict::Waiting:
            break;
        case Verdict::Pass:
            return QStringLiteral("pass");
        case Verdict::Fail:
            return QStringLiteral("fail");
    }
    return QStringLiteral("waiting");
}

QString ValueWords::Russian() const {
    return Joined(name, text, unit);
}

// Each part is translated on its own before the joining, whereas Russian joins the stored parts as
// they are.
QString ValueWords::Shown() const {
    return Joined(Translated(name), Translated(text), Translated(unit));
}

// Without a declaration the words stay empty. A number or state without a value reads "нет данных"
// and gets no unit; an event shows its code, or its shown text when it has no code.
ValueWords WordsOf(const Reading& reading, bool nameInstance) {
    ValueWords words;
    if (!reading.decl) return words;
    switch (reading.decl->kind) {
        case ReadingKind::Event:
            words.text = reading.code.isEmpty() ? reading.shown : reading.code;
            break;
        case ReadingKind::TextCode:
            words.text = reading.shown;
            break;
        case ReadingKind::Number:
        case ReadingKind::State:
            if (reading.value) {
                words.text = MeasuredText(*reading.value);
                words.unit = reading.decl->unit;
            } else {
                words.text = Phrase("checks", "нет данных");
            }
            break;
    }
    if (nameInstance) words.name = reading.decl->Name(reading.instance);
    return words;
}

QString ValueText(const Reading& reading, bool nameInstance) {
    return WordsOf(reading, nameInstance).Russian();
}

CheckRun::CheckRun(CheckTemplate checkTemplate) : template_(std::move(checkTemplate)) {
    Restart();
}

void CheckRun::Restart() {
    outcomes_.assign(template_.rules.size(), RuleOutcome{});
    memory_.assign(template_.rules.size(), Memory{});
    first_.reset();
    last_.reset();
    finished_ = false;
}

// For an empty view nothing moves, not even first_ and last_. One reading can feed several rules,
// and a rule on any instance receives each instance's reading in turn.
bool CheckRun::Apply(const DecodedView& view, ReadingTime time) {
    if (finished_ || view.readings.empty()) return false;
    if (!first_) first_ = time;
    last_ = time;
    bool changed = false;
    std::vector<bool> heldTouched(template_.rules.size(), false);
    for (const Reading& reading : view.readings) {
        for (std::size_t i = 0; i < template_.rules.size(); ++i) {
            const CheckRule& rule = template_.rules[i];
            const bool main = rule.condition.reading.Matches(reading);
            const bool also = rule.also && rule.also->reading.Matches(reading);
            if (!main && !also) continue;
            if (rule.kind != RuleKind::Held) {
                // Take is called first so that it still runs when changed is already true; the
                // other order would short-circuit it.
                changed = Take(i, reading, time) || changed;
                continue;
            }
            // A held condition is looked at once the whole view is in: its readings come together.
            Memory& memory = memory_[i];
            if (main) {
                memory.main = reading.value;
                memory.mainSeen = true;
                outcomes_[i].lastWords = WordsOf(reading);
                outcomes_[i].lastText = outcomes_[i].lastWords.Russian();
            }
            if (also) {
                memory.also = reading.value;
                memory.alsoSeen = true;
            }
            // Changed is set for any matching held reading, even one that repeats its value;
            // Evaluate runs for this rule after the loop.
            heldTouched[i] = true;
            changed = true;
        }
    }
    for (std::size_t i = 0; i < heldTouched.size(); ++i) {
        if (heldTouched[i]) changed = Evaluate(i, time) || changed;
    }
    return changed;
}

// The last words update on every matching reading, even after a verdict. The verdict is only set
// from Waiting, except that Range can go from Pass to Fail, and a failed rule never moves again.
// Example with limits 11.5..30: 27.9 passes, a later 10.2 fails and keeps 10.2 as its value, and a
// still later 27.9 changes only the last words.
bool CheckRun::Take(std::size_t index, const Reading& reading, ReadingTime time) {
    const CheckRule& rule = template_.rules[index];
    RuleOutcome& outcome = outcomes_[index];
    const bool any = rule.condition.reading.anyInstance;
    const ValueWords words = WordsOf(reading, any);
    const bool shownChanged = outcome.lastWords != words;
    outcome.lastWords = words;
    outcome.lastText = words.Russian();
    if (!reading.value || outcome.verdict == Verdict::Fail) return shownChanged;
    const double value = *reading.value;
    const auto decide = [&](Verdict verdict) {
        outcome.verdict = verdict;
        outcome.value = value;
        outcome.valueWords = words;
        outcome.valueText = outcome.lastText;
        outcome.time = time;
        return true;
    };
    switch (rule.kind) {
        case RuleKind::Range:
            // Satisfied once is not enough: a value outside later turns it red, and it stays so.
            if (!rule.condition.limits.Holds(value)) return decide(Verdict::Fail);
            if (outcome.verdict == Verdict::Waiting) return decide(Verdict::Pass);
            break;
        case RuleKind::Seen:
            if (outcome.verdict == Verdict::Waiting) return decide(Verdict::Pass);
            break;
        case RuleKind::Changed: {
            // operator[] adds a false entry for a new instance. Values 0, 1, 1, 0 on one instance:
            // the first 0 does nothing, the 1 sets the flag, and the last 0 passes.
            bool& sawOne = memory_[index].sawOne[reading.instance];
            if (value != 0) {
                sawOne = true;
            } else if (sawOne && outcome.verdict == Verdict::Waiting) {
                return decide(Verdict::Pass);
            }
            break;
        }
        case RuleKind::IButton:
            // Both codes go through KeyDigits, so "01:5F:..." matches "015f..."; a rule without a
            // code passes on the first matching reading that has a value.
            if (outcome.verdict == Verdict::Waiting &&
                (rule.code.isEmpty() || KeyDigits(rule.code) == KeyDigits(reading.code)))
                return decide(Verdict::Pass);
            break;
        case RuleKind::Held:
            break;
    }
    return shownChanged;
}

// The break test compares with the previous sample before that sample is replaced, and it runs on
// decided rules too. With seconds 60 and samples every 10 s that hold from time 0, the rule passes
// at 60000; a 20 s gap, which is past kHeldBreakMs, restarts the count at the sample after it.
bool CheckRun::Evaluate(std::size_t index, ReadingTime time) {
    const CheckRule& rule = template_.rules[index];
    RuleOutcome& outcome = outcomes_[index];
    Memory& memory = memory_[index];
    const bool broken = memory.lastSample && time - *memory.lastSample > kHeldBreakMs;
    memory.lastSample = time;
    if (outcome.verdict != Verdict::Waiting) return false;
    const bool holds =
        memory.mainSeen && memory.main && rule.condition.limits.Holds(*memory.main) &&
        (!rule.also || (memory.alsoSeen && memory.also && rule.also->limits.Holds(*memory.also)));
    if (!holds || broken) outcome.heldSince.reset();
    if (!holds) return true;
    if (!outcome.heldSince) outcome.heldSince = time;
    // The cast comes before the product, so the product is worked out in ReadingTime's type.
    if (time - *outcome.heldSince < static_cast<ReadingTime>(rule.seconds) * 1000) return true;
    outcome.verdict = Verdict::Pass;
    outcome.value = memory.main;
    outcome.valueWords = outcome.lastWords;
    outcome.valueText = outcome.lastText;
    outcome.time = time;
    return true;
}

// A second call does nothing. A held rule that was holding tells for how long: heldSince 30000,
// time 75000 and seconds 60 give "45 с из 60", the milliseconds divided by 1000.
void CheckRun::Finish(ReadingTime time) {
    if (finished_) return;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        RuleOutcome& outcome = outcomes_[i];
        if (outcome.verdict != Verdict::Waiting) continue;
        outcome.verdict = Verdict::Fail;
        outcome.value.reset();
        outcome.valueWords = ValueWords{};
        if (outcome.heldSince) {
            outcome.valueWords.text = Phrase("checks", "не выполнено: условие держалось %1 с из %2")
                                          .arg((time - *outcome.heldSince) / 1000)
                                          .arg(template_.rules[i].seconds);
        } else {
            outcome.valueWords.text = Phrase("checks", "не выполнено за время проверки");
        }
        outcome.valueText = outcome.valueWords.Russian();
        outcome.time = time;
    }
    finished_ = true;
}

bool CheckRun::Decided() const {
    for (const RuleOutcome& outcome : outcomes_) {
        if (outcome.verdict == Verdict::Waiting) return false;
    }
    return true;
}

// A single failure decides it. With no rules, or with a rule still waiting and none failed, the
// result is Waiting.
Verdict CheckRun::Overall() const {
    bool allPass = !outcomes_.empty();
    for (const RuleOutcome& outcome : outcomes_) {
        if (outcome.verdict == Verdict::Fail) return Verdict::Fail;
        if (outcome.verdict != Verdict::Pass) allPass = false;
    }
    return allPass ? Verdict::Pass : Verdict::Waiting;
}

}  // namespace checks
