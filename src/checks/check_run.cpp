#include "checks/check_run.h"

namespace checks {
namespace {

const QString kNoValue = QStringLiteral("нет данных");

QString WithUnit(double value, const ReadingDecl* decl) {
    const QString number = MeasuredText(value);
    return decl && !decl->unit.isEmpty() ? number + QLatin1Char(' ') + decl->unit : number;
}

}  // namespace

QString VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Waiting:
            break;
        case Verdict::Pass:
            return QStringLiteral("норма");
        case Verdict::Fail:
            return QStringLiteral("нарушение");
    }
    return QStringLiteral("ожидание");
}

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

QString ValueText(const Reading& reading, bool nameInstance) {
    QString text;
    if (!reading.decl) return text;
    switch (reading.decl->kind) {
        case ReadingKind::Event:
            text = reading.code.isEmpty() ? reading.shown : reading.code;
            break;
        case ReadingKind::TextCode:
            text = reading.shown;
            break;
        case ReadingKind::Number:
        case ReadingKind::State:
            text = reading.value ? WithUnit(*reading.value, reading.decl) : kNoValue;
            break;
    }
    return nameInstance ? reading.decl->Name(reading.instance) + QStringLiteral(": ") + text : text;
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
                changed = Take(i, reading, time) || changed;
                continue;
            }
            // A held condition is looked at once the whole view is in: its readings come together.
            Memory& memory = memory_[i];
            if (main) {
                memory.main = reading.value;
                memory.mainSeen = true;
                outcomes_[i].lastText = ValueText(reading);
            }
            if (also) {
                memory.also = reading.value;
                memory.alsoSeen = true;
            }
            heldTouched[i] = true;
            changed = true;
        }
    }
    for (std::size_t i = 0; i < heldTouched.size(); ++i) {
        if (heldTouched[i]) changed = Evaluate(i, time) || changed;
    }
    return changed;
}

bool CheckRun::Take(std::size_t index, const Reading& reading, ReadingTime time) {
    const CheckRule& rule = template_.rules[index];
    RuleOutcome& outcome = outcomes_[index];
    const bool any = rule.condition.reading.anyInstance;
    const QString text = ValueText(reading, any);
    const bool shownChanged = outcome.lastText != text;
    outcome.lastText = text;
    if (!reading.value || outcome.verdict == Verdict::Fail) return shownChanged;
    const double value = *reading.value;
    const auto decide = [&](Verdict verdict) {
        outcome.verdict = verdict;
        outcome.value = value;
        outcome.valueText = text;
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
            bool& sawOne = memory_[index].sawOne[reading.instance];
            if (value != 0) {
                sawOne = true;
            } else if (sawOne && outcome.verdict == Verdict::Waiting) {
                return decide(Verdict::Pass);
            }
            break;
        }
        case RuleKind::IButton:
            if (outcome.verdict == Verdict::Waiting &&
                (rule.code.isEmpty() || KeyDigits(rule.code) == KeyDigits(reading.code)))
                return decide(Verdict::Pass);
            break;
        case RuleKind::Held:
            break;
    }
    return shownChanged;
}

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
    if (time - *outcome.heldSince < static_cast<ReadingTime>(rule.seconds) * 1000) return true;
    outcome.verdict = Verdict::Pass;
    outcome.value = memory.main;
    outcome.valueText = outcome.lastText;
    outcome.time = time;
    return true;
}

void CheckRun::Finish(ReadingTime time) {
    if (finished_) return;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        RuleOutcome& outcome = outcomes_[i];
        if (outcome.verdict != Verdict::Waiting) continue;
        outcome.verdict = Verdict::Fail;
        outcome.value.reset();
        if (outcome.heldSince) {
            outcome.valueText = QStringLiteral("не выполнено: условие держалось %1 с из %2")
                                    .arg((time - *outcome.heldSince) / 1000)
                                    .arg(template_.rules[i].seconds);
        } else {
            outcome.valueText = QStringLiteral("не выполнено за время проверки");
        }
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

Verdict CheckRun::Overall() const {
    bool allPass = !outcomes_.empty();
    for (const RuleOutcome& outcome : outcomes_) {
        if (outcome.verdict == Verdict::Fail) return Verdict::Fail;
        if (outcome.verdict != Verdict::Pass) allPass = false;
    }
    return allPass ? Verdict::Pass : Verdict::Waiting;
}

}  // namespace checks
