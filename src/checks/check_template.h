#pragma once
// A check template: the rules of one vehicle type, kept as a JSON file with a schema version. Files are read
// as untrusted input: the size is capped before anything is parsed, and every problem is reported in words
// that name the file and what is wrong; a template with a problem loads nothing.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "base/readings.h"
#include "checks/check_rule.h"

namespace checks {

inline constexpr int kTemplateSchema = 1;
inline constexpr int kDefaultTimeLimitS = 120;
inline constexpr int kMaxTimeLimitS = 24 * 3600;
inline constexpr int kMaxHeldSeconds = 24 * 3600;
inline constexpr int kMaxRules = 256;
inline constexpr int kMaxTextLength = 200;
// A template of the largest size still has room for every rule many times over.
inline constexpr qint64 kTemplateSizeLimit = 1024 * 1024;

struct CheckTemplate {
    QString name{};
    int timeLimitS = kDefaultTimeLimitS;  // the production line's limit for one tracker
    std::vector<CheckRule> rules{};
};

struct TemplateResult {
    std::optional<CheckTemplate> loaded{};
    QString problem{};  // empty when loaded
};

// The template in a JSON text; problems name the rule ("правило 3: ...").
TemplateResult ParseTemplate(const QByteArray& json, const ReadingDecls& decls);
// What is wrong with a rule, or empty: the checks a file's rule goes through, for the editor's rules too.
QString RuleProblem(const CheckRule& rule);
QByteArray TemplateJson(const CheckTemplate& checkTemplate);

// A file's bytes, read up to a limit.
struct FileBytes {
    enum class Status { Read, Missing, NotAFile, Unreadable, TooLarge };
    Status status = Status::Missing;
    QByteArray bytes{};
    qint64 size = 0;  // the file's size, also when it is too large to read
};
// Reads at most limit bytes: a larger file (or a stream that goes on) is TooLarge and not read further.
FileBytes ReadBoundedFile(const QString& path, qint64 limit);
using BoundedReader = std::function<FileBytes(const QString& path, qint64 limit)>;

// A template file; its problem reads "Шаблон «FILE» не загружен: ...". A template without a name takes the
// file's base name.
TemplateResult LoadTemplateFile(const QString& path, const ReadingDecls& decls,
                                const BoundedReader& reader = ReadBoundedFile);
// Writes the template to path in one piece, readable by its owner only; the problem in words, or empty.
QString SaveTemplateFile(const QString& path, const CheckTemplate& checkTemplate);

}  // namespace checks
