/*
 * Gives a check rule its texts and its matching. ReadingRef picks a declared reading and either
 * one instance or any instance, and turns that choice into a key, a name and a test against a
 * decoded reading. Limits test a value against optional inclusive bounds, and the text helpers
 * build the requirement, the kind keys and names, and the number formats. Words for people go
 * through Phrase in the "checks" context; kind keys stay fixed for files.
 */
#include "checks/check_rule.h"

#include <cmath>

#include "base/phrase.h"

namespace checks {
namespace {

// The instance text of a rule on any instance, in keys and in names.
const QString kAnyKey = QStringLiteral("*");
// Keys write "*" whatever the language; only the name goes through Phrase.
QString AnyName() {
    return Phrase("checks", "любой");
}

// A pattern without "%1", such as a single reading's key, comes back unchanged.
QString WithInstance(const QString& pattern, const QString& instance) {
    return pattern.contains(QLatin1String("%1")) ? pattern.arg(instance) : pattern;
}

}  // namespace

QString ReadingRef::Key() const {
    if (!decl) return {};
    // Any instance puts "*" in place of the instance: "lls.%1.level" becomes "lls.*.level".
    if (anyInstance) return WithInstance(decl->key, kAnyKey);
    // A dynamic reference holds its instance as text in instanceKey, so the key uses that text
    // directly.
    if (decl->Dynamic()) return WithInstance(decl->key, instanceKey);
    return decl->Key(instance);
}

QString ReadingRef::Name() const {
    if (!decl) return {};
    if (anyInstance) return WithInstance(decl->name, AnyName());
    if (decl->Dynamic()) return WithInstance(decl->name, instanceKey);
    return decl->Name(instance);
}

bool ReadingRef::Matches(const Reading& reading) const {
    if (!decl || reading.decl != decl) return false;
    // Any instance, or a declaration without instances, matches on the declaration alone.
    if (anyInstance || (!decl->Numbered() && !decl->Dynamic())) return true;
    if (decl->Numbered()) return reading.instance == instance;
    // The reading's instance number is turned into text by the declaration and compared with the
    // stored instanceKey.
    return decl->instanceText(reading.instance) == instanceKey;
}

bool Limits::Holds(double value) const {
    // NaN and infinities fail, even when no bound is set.
    if (!std::isfinite(value)) return false;
    // Bounds are inclusive and either may be absent: min 10 alone accepts both 10 and 1e9.
    return (!min || value >= *min) && (!max || value <= *max);
}

QString CheckRule::Title() const {
    // An empty title falls back to the reading's name.
    return title.isEmpty() ? condition.reading.Name() : title;
}

QString CheckRule::Requirement() const {
    // A rule without a declaration has no unit, and its limits print bare.
    const QString unit = condition.reading.decl ? condition.reading.decl->unit : QString();
    switch (kind) {
        case RuleKind::Range:
            return LimitsText(condition.limits, unit);
        case RuleKind::Seen:
            return Phrase("checks", "показание получено");
        case RuleKind::Changed:
            return Phrase("checks", "1, затем 0");
        case RuleKind::Held: {
            const QString limits = LimitsText(condition.limits, unit);
            const QString held = QString::number(seconds);
            // Limits 10 to 20 in "В" held 5 s give "от 10 до 20 В, 5 с без перерыва".
            if (!also) return Phrase("checks", "%1, %2 с без перерыва").arg(limits, held);
            const QString alsoUnit = also->reading.decl ? also->reading.decl->unit : QString();
            // The second reading's name and limits, with its own unit, join the phrase before the
            // seconds.
            return Phrase("checks", "%1 при «%2» %3, %4 с без перерыва")
                .arg(limits, also->reading.Name(), LimitsText(also->limits, alsoUnit), held);
        }
        case RuleKind::IButton:
            // An empty code accepts any key.
            return code.isEmpty() ? Phrase("checks", "любой ключ") : Phrase("checks", "ключ %1").arg(code);
    }
    return {};
}

QString KindKey(RuleKind kind) {
    switch (kind) {
        case RuleKind::Range:
            return QStringLiteral("range");
        case RuleKind::Seen:
            return QStringLiteral("seen");
        case RuleKind::Changed:
            return QStringLiteral("changed");
        case RuleKind::Held:
            return QStringLiteral("held");
        case RuleKind::IButton:
            return QStringLiteral("ibutton");
    }
    return {};
}

// The reverse of KindKey, found by trying each kind; an unknown key gives no kind.
std::optional<RuleKind> KindFromKey(const QString& key) {
    for (RuleKind kind :
         {RuleKind::Range, RuleKind::Seen, RuleKind::Changed, RuleKind::Held, RuleKind::IButton}) {
        if (KindKey(kind) == key) return kind;
    }
    return std::nullopt;
}

QString KindName(RuleKind kind) {
    switch (kind) {
        case RuleKind::Range:
            return Phrase("checks", "диапазон");
        case RuleKind::Seen:
            return Phrase("checks", "появление");
        case RuleKind::Changed:
            return Phrase("checks", "переключение");
        case RuleKind::Held:
            return Phrase("checks", "удержание");
        case RuleKind::IButton:
            return Phrase("checks", "ключ iButton");
    }
    return {};
}

QString NumberText(double value) {
    // Otherwise up to ten significant digits: 12.5 gives "12.5", 1e12 gives "1e+12".
    if (value == 0) return QStringLiteral("0");  // also -0
    return QString::number(value, 'g', 10);
}

QString MeasuredText(double value) {
    // Infinities and NaN skip the fixed-point formatting.
    if (!std::isfinite(value)) return NumberText(value);
    // Three decimals, then trailing zeros and a bare point are chopped: 2.5 gives "2.5", 3.0004
    // gives "3", and -0.0004 gives "-0", returned as "0".
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString LimitsText(const Limits& limits, const QString& unit) {
    // The unit is a filling of its own: it is put into words where the text is shown.
    const bool withUnit = !unit.isEmpty();
    // Equal bounds print as one value: min and max both 5 give "равно 5".
    if (limits.min && limits.max && *limits.min == *limits.max) {
        const QString value = NumberText(*limits.min);
        return withUnit ? Phrase("checks", "равно %1 %2").arg(value, unit)
                        : Phrase("checks", "равно %1").arg(value);
    }
    if (limits.min && limits.max) {
        const QString min = NumberText(*limits.min), max = NumberText(*limits.max);
        return withUnit ? Phrase("checks", "от %1 до %2 %3").arg(min, max, unit)
                        : Phrase("checks", "от %1 до %2").arg(min, max);
    }
    if (limits.min) {
        const QString min = NumberText(*limits.min);
        return withUnit ? Phrase("checks", "не менее %1 %2").arg(min, unit)
                        : Phrase("checks", "не менее %1").arg(min);
    }
    if (limits.max) {
        const QString max = NumberText(*limits.max);
        return withUnit ? Phrase("checks", "не более %1 %2").arg(max, unit)
                        : Phrase("checks", "не более %1").arg(max);
    }
    // No bound at all gives empty text.
    return {};
}

// Keeps only hex digits, upper-cased, and drops everything else: "01:a2-ff" gives "01A2FF".
QString KeyDigits(const QString& code) {
    QString digits;
    for (QChar c : code) {
        const char16_t u = c.toUpper().unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')) digits += QChar(u);
    }
    return digits;
}

}  // namespace checks
