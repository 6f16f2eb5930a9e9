#pragma once
// One line of the installation check list: a rule on the readings of the applied views (a value within
// limits, a reading that arrived, an input that went to 1 and back to 0, a condition held for a time, a key
// touched), with the texts the list, the editor and the report show for it.

#include <QString>
#include <cstdint>
#include <optional>

#include "base/readings.h"

namespace checks {

enum class RuleKind {
    Range,    // every value between min and max; a value outside turns the rule red for good
    Seen,     // a value arrived at least once
    Changed,  // a state went to 1 and later back to 0
    Held,     // the condition held for `seconds` without a break
    IButton,  // a key touched the reader: any, or the one of `code`
};

// The readings a rule looks at: one declared reading, of one instance or of any.
struct ReadingRef {
    const ReadingDecl* decl = nullptr;
    bool anyInstance = false;
    std::uint32_t instance = 0;  // numbered readings: 1..count
    QString instanceKey{};       // dynamic readings: the instance as the key writes it

    // The key as a template writes it: "lls.3.level", "lls.*.level".
    QString Key() const;
    // The display name; "любой" stands for the instance of a rule on any.
    QString Name() const;
    bool Matches(const Reading& reading) const;
};

struct Limits {
    std::optional<double> min{};
    std::optional<double> max{};
    bool Holds(double value) const;
};

struct Condition {
    ReadingRef reading{};
    Limits limits{};
};

struct CheckRule {
    RuleKind kind = RuleKind::Seen;
    QString title{};        // empty: the reading's name
    Condition condition{};  // the reading; its limits for range and held
    // Held: a second condition that must hold at the same moments (a valid fix beside the satellites).
    std::optional<Condition> also{};
    int seconds = 0;  // held
    QString code{};   // iButton: the key's sixteen hexadecimal digits; empty: any key

    QString Title() const;
    // What the rule asks for, in words: "от 11.5 до 30 В", "1, затем 0".
    QString Requirement() const;
};

// The kinds' names in templates ("range") and on screen ("диапазон").
QString KindKey(RuleKind kind);
std::optional<RuleKind> KindFromKey(const QString& key);
QString KindName(RuleKind kind);

// A number as rules and reports write it: a point as separator, no needless digits.
QString NumberText(double value);
// A measured value as the list and the report show it: at most three decimals, no trailing zeros.
QString MeasuredText(double value);
// "от 11.5 до 30 В", "не менее 4", "не более 110 °C"; empty without limits.
QString LimitsText(const Limits& limits, const QString& unit);
// A key's code as rules compare it: its hexadecimal digits in capitals ("01:5F:..." and "015f..." alike).
QString KeyDigits(const QString& code);

}  // namespace checks
