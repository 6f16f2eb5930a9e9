/*
 * Reads check templates from JSON and writes them back, turning the first fault found into one
 * sentence. LoadTemplateFile takes size-capped bytes from a reader, ParseTemplate checks the
 * schema, name, time limit and rule list, and RuleOf builds each rule through a Fields reader
 * whose problem string it shares with ConditionOf, so after the first fault every later read
 * yields nothing. Each rule read without a fault then goes through RuleProblem, the check the
 * editor's rules use as well. TemplateJson writes the keys ParseTemplate reads, and
 * SaveTemplateFile writes through QSaveFile.
 */
#include "checks/check_template.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

#include "base/phrase.h"
#include "checks/reading_catalogue.h"

namespace checks {
namespace {

// The reading an iButton rule falls back to when its object names none.
const QString kOnewireKey = QStringLiteral("onewire.ibutton");

// The text is cut to kMaxTextLength characters, so a long key taken from a file cannot swell a
// message.
QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text.left(kMaxTextLength));
}

// Reads the fields of one object; the first problem stops it (later reads give nothing).
class Fields {
  public:
    // Both are kept by reference: the object must outlive the reader, and every Fields built over
    // one problem string sees and sets the same first problem.
    Fields(const QJsonObject& object, QString& problem) : object_(object), problem_(problem) {}

    // An absent or null field gives an empty string and no problem, so an absent optional text and
    // an empty one read alike; a value that is not a string, or one over kMaxTextLength
    // characters, fails.
    QString Text(const char* field) {
        const QJsonValue value = object_.value(QLatin1String(field));
        if (!problem_.isEmpty() || value.isUndefined() || value.isNull()) return {};
        if (!value.isString()) {
            Fail(Phrase("checks", "поле «%1» должно быть строкой").arg(field));
            return {};
        }
        if (value.toString().size() > kMaxTextLength) {
            Fail(Phrase("checks", "поле «%1» длиннее %2 знаков").arg(field).arg(kMaxTextLength));
            return {};
        }
        return value.toString();
    }

    std::optional<double> Number(const char* field) {
        const QJsonValue value = object_.value(QLatin1String(field));
        if (!problem_.isEmpty() || value.isUndefined() || value.isNull()) return std::nullopt;
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            Fail(Phrase("checks", "поле «%1» должно быть числом").arg(field));
            return std::nullopt;
        }
        return value.toDouble();
    }

    // An absent field gives nothing and no problem, which leaves the default to the caller. With
    // the range 1..86400: 2.5 fails as not whole, 0 fails as too low, and 120 gives 120.
    std::optional<int> Whole(const char* field, int low, int high) {
        const std::optional<double> number = Number(field);
        if (!number) return std::nullopt;
        if (*number != std::floor(*number) || *number < low || *number > high) {
            Fail(Phrase("checks", "поле «%1» должно быть целым числом от %2 до %3")
                     .arg(field)
                     .arg(low)
                     .arg(high));
            return std::nullopt;
        }
        return static_cast<int>(*number);
    }

    // An unknown key sets the problem and yields an empty reference with no declaration.
    ReadingRef Reading(const QString& key, const ReadingDecls& decls) {
        if (!problem_.isEmpty()) return {};
        const std::optional<ReadingRef> ref = FindReading(decls, key);
        if (!ref) Fail(Phrase("checks", "неизвестное показание %1").arg(Quoted(key)));
        return ref.value_or(ReadingRef{});
    }

    // Only the first problem is kept and later ones are dropped, so the message names the earliest
    // fault.
    void Fail(const QString& problem) {
        if (problem_.isEmpty()) problem_ = problem;
    }
    bool Failed() const { return !problem_.isEmpty(); }

  private:
    const QJsonObject& object_;
    QString& problem_;
};

// The reading may be left out only where readingRequired is false, as for iButton rules. The
// limits are read for every kind; whether they fit the kind is left to ConditionProblem.
Condition ConditionOf(const QJsonObject& object, const ReadingDecls& decls, bool readingRequired,
                      QString& problem) {
    Fields fields(object, problem);
    Condition condition;
    const QString key = fields.Text("reading");
    if (key.isEmpty() && readingRequired)
        fields.Fail(Phrase("checks", "не указано показание (поле «reading»)"));
    if (!key.isEmpty()) condition.reading = fields.Reading(key, decls);
    condition.limits.min = fields.Number("min");
    condition.limits.max = fields.Number("max");
    return condition;
}

// The kind is read first because the fields that follow depend on it; without a known kind nothing
// else is read.
CheckRule RuleOf(const QJsonValue& value, const ReadingDecls& decls, QString& problem) {
    CheckRule rule;
    // The problem is set directly here because no Fields exists yet.
    if (!value.isObject()) {
        problem = Phrase("checks", "правило должно быть объектом JSON");
        return rule;
    }
    const QJsonObject object = value.toObject();
    Fields fields(object, problem);
    const QString kindKey = fields.Text("kind");
    const std::optional<RuleKind> kind = KindFromKey(kindKey);
    if (kindKey.isEmpty()) fields.Fail(Phrase("checks", "не указан вид проверки (поле «kind»)"));
    if (!kind) {
        fields.Fail(Phrase("checks", "неизвестный вид проверки %1 (range, seen, changed, held, ibutton)")
                        .arg(Quoted(kindKey)));
        return rule;
    }
    rule.kind = *kind;
    rule.title = fields.Text("title");
    rule.condition = ConditionOf(object, decls, rule.kind != RuleKind::IButton, problem);
    // If the fallback key is not declared, Reading reports it as an unknown reading.
    if (rule.kind == RuleKind::IButton && !rule.condition.reading.decl)
        rule.condition.reading = fields.Reading(kOnewireKey, decls);
    if (rule.kind == RuleKind::Held) {
        // A missing seconds field gives the missing message; an out-of-range one has already set
        // its own, which Fail keeps.
        const std::optional<int> seconds = fields.Whole("seconds", 1, kMaxHeldSeconds);
        if (!seconds) fields.Fail(Phrase("checks", "не указано время удержания (поле «seconds»)"));
        rule.seconds = seconds.value_or(0);
        const QJsonValue also = object.value(QLatin1String("also"));
        if (!also.isUndefined() && !also.isNull()) {
            if (!also.isObject()) fields.Fail(Phrase("checks", "поле «also» должно быть объектом JSON"));
            // The also condition is read only when nothing has failed, so a value that is not an
            // object is never turned into an empty condition.
            if (!fields.Failed()) rule.also = ConditionOf(also.toObject(), decls, true, problem);
        }
    }
    if (rule.kind == RuleKind::IButton) rule.code = fields.Text("code");
    // RuleProblem runs only on a rule whose fields read without a fault, so its message never
    // hides a parsing one; it checks combinations the fields alone do not, such as changed on a
    // reading that is not 0/1.
    if (!fields.Failed()) fields.Fail(RuleProblem(rule));
    return rule;
}

// The checks come in this order: a declaration, no limits on an event, at least one limit, finite
// limits, and min not above max. One side alone is allowed: min 4 reads "не менее 4", while min 30
// with max 11.5 gives "минимум 30 больше максимума 11.5".
QString ConditionProblem(const Condition& condition, bool limitsNeeded) {
    const ReadingDecl* decl = condition.reading.decl;
    if (!decl) return Phrase("checks", "не указано показание");
    const QString key = Quoted(condition.reading.Key());
    if (limitsNeeded && decl->kind == ReadingKind::Event)
        return Phrase("checks", "показание %1 - событие, у него нет значения для границ").arg(key);
    const Limits& limits = condition.limits;
    if (limitsNeeded && !limits.min && !limits.max)
        return Phrase("checks", "для показания %1 не указаны границы (поля «min», «max»)").arg(key);
    if ((limits.min && !std::isfinite(*limits.min)) || (limits.max && !std::isfinite(*limits.max)))
        return Phrase("checks", "границы показания %1 должны быть числами").arg(key);
    if (limits.min && limits.max && *limits.min > *limits.max)
        return Phrase("checks", "минимум %1 больше максимума %2")
            .arg(NumberText(*limits.min), NumberText(*limits.max));
    return {};
}

// Only the limits that are set are written, so an absent side reads back as absent.
QJsonObject ConditionJson(const Condition& condition) {
    QJsonObject object;
    object.insert(QStringLiteral("reading"), condition.reading.Key());
    if (condition.limits.min) object.insert(QStringLiteral("min"), *condition.limits.min);
    if (condition.limits.max) object.insert(QStringLiteral("max"), *condition.limits.max);
    return object;
}

QString FileProblem(const FileBytes& file) {
    switch (file.status) {
        case FileBytes::Status::Read:
            return {};
        case FileBytes::Status::Missing:
            return Phrase("checks", "файла нет");
        case FileBytes::Status::NotAFile:
            return Phrase("checks", "это не обычный файл");
        case FileBytes::Status::Unreadable:
            return Phrase("checks", "файл не читается");
        case FileBytes::Status::TooLarge:
            return Phrase("checks", "файл слишком велик (%1 байт; шаблон занимает не более %2 байт)")
                .arg(file.size)
                .arg(kTemplateSizeLimit);
    }
    return {};
}

}  // namespace

// The same checks serve file rules and the editor's; the title length matters for the editor's,
// since Fields already caps the texts read from a file. Seen takes any reading, on one instance or
// on any, while changed and held refuse "*".
QString RuleProblem(const CheckRule& rule) {
    const ReadingDecl* decl = rule.condition.reading.decl;
    if (!decl) return Phrase("checks", "не указано показание");
    const QString key = Quoted(rule.condition.reading.Key());
    if (rule.title.size() > kMaxTextLength)
        return Phrase("checks", "название длиннее %1 знаков").arg(kMaxTextLength);
    const bool any = rule.condition.reading.anyInstance;
    switch (rule.kind) {
        case RuleKind::Range:
            return ConditionProblem(rule.condition, true);
        case RuleKind::Seen:
            return {};
        case RuleKind::Changed:
            if (decl->kind != ReadingKind::State)
                return Phrase("checks", "переключение проверяется только у показаний 0/1, %1 не такое")
                    .arg(key);
            if (any) return Phrase("checks", "для переключения нужен один вход, а не «*»");
            return {};
        case RuleKind::Held: {
            if (any) return Phrase("checks", "для удержания нужно одно показание, а не «*»");
            if (rule.seconds < 1 || rule.seconds > kMaxHeldSeconds)
                return Phrase("checks", "время удержания должно быть от 1 до %1 с").arg(kMaxHeldSeconds);
            const QString problem = ConditionProblem(rule.condition, true);
            if (!problem.isEmpty() || !rule.also) return problem;
            if (rule.also->reading.anyInstance)
                return Phrase("checks", "для удержания нужно одно показание, а не «*»");
            return ConditionProblem(*rule.also, true);
        }
        case RuleKind::IButton: {
            if (decl->kind != ReadingKind::Event)
                return Phrase("checks", "ключ iButton проверяется по событию, %1 не событие").arg(key);
            if (rule.code.isEmpty()) return {};
            // Each character is checked before the count, so a stray letter gets its own message;
            // lower case and the separators ':', ' ' and '-' pass. Example: "01:5F:..." with
            // sixteen digits passes, while "01-5F" has four and fails.
            for (QChar c : rule.code) {
                const char16_t u = c.toUpper().unicode();
                const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || u == u':' ||
                                u == u' ' || u == u'-';
                if (!ok) return Phrase("checks", "код ключа %1 не шестнадцатеричный").arg(Quoted(rule.code));
            }
            if (KeyDigits(rule.code).size() != 16)
                return Phrase("checks", "код ключа %1 должен состоять из 16 шестнадцатеричных цифр")
                    .arg(Quoted(rule.code));
            return {};
        }
    }
    return {};
}

// The checks run in a fixed order and stop at the first fault: JSON syntax, an object, the schema,
// the name and time limit, then the rule list. A missing time_limit_s gives 120 seconds; rule
// problems are numbered from 1, as "правило 3: ...".
TemplateResult ParseTemplate(const QByteArray& json, const ReadingDecls& decls) {
    const auto failed = [](const QString& problem) { return TemplateResult{std::nullopt, problem}; };
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return failed(
            Phrase("checks", "это не JSON (знак %1: %2)").arg(error.offset).arg(error.errorString()));
    if (!document.isObject()) return failed(Phrase("checks", "это не шаблон: нужен объект JSON"));
    const QJsonObject object = document.object();
    // The schema is read before Fields so that each of its faults gets its own message; it must
    // equal kTemplateSchema, so 1.0 passes and 2 does not.
    const QJsonValue schema = object.value(QLatin1String("schema"));
    if (schema.isUndefined()) return failed(Phrase("checks", "не указана версия схемы (поле «schema»)"));
    if (!schema.isDouble())
        return failed(Phrase("checks", "версия схемы (поле «schema») должна быть числом"));
    if (schema.toDouble() != kTemplateSchema) {
        return failed(Phrase("checks", "версия схемы %1 не поддерживается (читается версия %2)")
                          .arg(NumberText(schema.toDouble()))
                          .arg(kTemplateSchema));
    }
    QString problem;
    Fields fields(object, problem);
    CheckTemplate result;
    result.name = fields.Text("name");
    result.timeLimitS = fields.Whole("time_limit_s", 1, kMaxTimeLimitS).value_or(kDefaultTimeLimitS);
    if (fields.Failed()) return failed(problem);
    const QJsonValue rules = object.value(QLatin1String("rules"));
    if (!rules.isArray()) return failed(Phrase("checks", "нет списка правил (поле «rules»)"));
    const QJsonArray list = rules.toArray();
    if (list.isEmpty()) return failed(Phrase("checks", "в шаблоне нет правил"));
    if (list.size() > kMaxRules)
        return failed(
            Phrase("checks", "в шаблоне %1 правил, допускается не более %2").arg(list.size()).arg(kMaxRules));
    for (qsizetype i = 0; i < list.size(); ++i) {
        CheckRule rule = RuleOf(list.at(i), decls, problem);
        // problem is shared with RuleOf, so the first rule with a fault ends the parse.
        if (!problem.isEmpty()) return failed(Phrase("checks", "правило %1: %2").arg(i + 1).arg(problem));
        result.rules.push_back(std::move(rule));
    }
    return {std::move(result), QString()};
}

// Keys are written only where ParseTemplate reads them: title when it is set, seconds and also
// only for held rules, and code only for an iButton rule that has a code. The name is written even
// when it is empty.
QByteArray TemplateJson(const CheckTemplate& checkTemplate) {
    QJsonArray rules;
    for (const CheckRule& rule : checkTemplate.rules) {
        QJsonObject object = ConditionJson(rule.condition);
        object.insert(QStringLiteral("kind"), KindKey(rule.kind));
        if (!rule.title.isEmpty()) object.insert(QStringLiteral("title"), rule.title);
        if (rule.kind == RuleKind::Held) {
            object.insert(QStringLiteral("seconds"), rule.seconds);
            if (rule.also) object.insert(QStringLiteral("also"), ConditionJson(*rule.also));
        }
        if (rule.kind == RuleKind::IButton && !rule.code.isEmpty())
            object.insert(QStringLiteral("code"), rule.code);
        rules.append(object);
    }
    QJsonObject object;
    object.insert(QStringLiteral("schema"), kTemplateSchema);
    object.insert(QStringLiteral("name"), checkTemplate.name);
    object.insert(QStringLiteral("time_limit_s"), checkTemplate.timeLimitS);
    object.insert(QStringLiteral("rules"), rules);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// A path that does not exist keeps the default Missing status, and a directory or other non-file
// is NotAFile. The size is checked before the file is opened, so an oversize file is never read.
FileBytes ReadBoundedFile(const QString& path, qint64 limit) {
    FileBytes result;
    const QFileInfo info(path);
    if (!info.exists()) return result;
    if (!info.isFile()) {
        result.status = FileBytes::Status::NotAFile;
        return result;
    }
    result.size = info.size();
    if (result.size > limit) {
        result.status = FileBytes::Status::TooLarge;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = FileBytes::Status::Unreadable;
        return result;
    }
    // The file may have grown since it was looked at: one byte past the limit tells.
    result.bytes = file.read(limit + 1);
    // Example with the 1048576 limit: a file that grew past it after the size check yields 1048577
    // bytes, so it becomes TooLarge, reports the larger of the two sizes, and the bytes are
    // dropped.
    if (result.bytes.size() > limit) {
        result.status = FileBytes::Status::TooLarge;
        result.size = qMax(result.size, static_cast<qint64>(result.bytes.size()));
        result.bytes.clear();
        return result;
    }
    result.status = FileBytes::Status::Read;
    return result;
}

// The reader is a parameter, with ReadBoundedFile as its default, so tests can hand in bytes
// without a file. Every failure is wrapped as "Шаблон «path» не загружен: problem."; a template
// without a name read from "bus.v2.json" is named "bus.v2".
TemplateResult LoadTemplateFile(const QString& path, const ReadingDecls& decls, const BoundedReader& reader) {
    const auto failed = [&path](const QString& problem) {
        return TemplateResult{std::nullopt,
                              Phrase("checks", "Шаблон «%1» не загружен: %2.").arg(path, problem)};
    };
    const FileBytes file = reader(path, kTemplateSizeLimit);
    if (file.status != FileBytes::Status::Read) return failed(FileProblem(file));
    TemplateResult result = ParseTemplate(file.bytes, decls);
    if (!result.loaded) return failed(result.problem);
    if (result.loaded->name.isEmpty()) result.loaded->name = QFileInfo(path).completeBaseName();
    return result;
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed write or
// commit leaves any earlier file as it was.
QString SaveTemplateFile(const QString& path, const CheckTemplate& checkTemplate) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Phrase("checks", "Шаблон «%1» не сохранён: %2.").arg(path, file.errorString());
    }
    // Before anything is written: the file is its owner's alone from the start.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = TemplateJson(checkTemplate);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Phrase("checks", "Шаблон «%1» не сохранён: %2.").arg(path, file.errorString());
    return {};
}

}  // namespace checks
