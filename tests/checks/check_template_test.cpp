// Templates: the keys a template names readings by, the JSON kept on disk, and bad templates of every kind
// refused with a message that names the file and the problem, loading nothing.
#include "checks/check_template.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>

#include "checks/default_template.h"
#include "checks/reading_catalogue.h"
#include "groups/all/all_groups.h"
#include "groups/can/can_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"
#include "groups/onewire/onewire_readings.h"
#include "support/qt_printers.h"

namespace {

using checks::FindReading;
using checks::RuleKind;

// The declarations are built once, on first use, from every group's readings. All tests share
// them, so FindReading and ParseTemplate resolve keys against the same objects.
const ReadingDecls& Decls() {
    static const ReadingDecls decls = checks::Flatten(AllReadings());
    return decls;
}

// A null decl means the key must resolve to nothing. Otherwise any, instance and instanceKey are
// what the returned reference must hold. instanceKey is the text instance some CAN keys carry
// after the reading's name, with instance left at 0.
struct KeyCase {
    const char* key;
    const ReadingDecl* decl;  // nullptr: names nothing
    bool any = false;
    std::uint32_t instance = 0;
    const char* instanceKey = "";
};

// The key is printed in quotes, so an empty key still shows in the failure output.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << '"' << c.key << '"';
}

class ReadingKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadingKeys, AKeyNamesOneDeclaredReadingOrNone) {
    const KeyCase& c = GetParam();
    const auto ref = FindReading(Decls(), QString::fromLatin1(c.key));
    if (!c.decl) {
        EXPECT_FALSE(ref.has_value()) << ref->Key().toStdString();
        return;
    }
    // The assertion stops the test here, so the lines below never dereference an empty result.
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(ref->decl, c.decl) << ref->decl->key.toStdString();
    EXPECT_EQ(ref->anyInstance, c.any);
    EXPECT_EQ(ref->instance, c.instance);
    EXPECT_EQ(ref->instanceKey, QString::fromLatin1(c.instanceKey));
    // Key() must rebuild exactly the text that was parsed, so a template written back keeps its
    // keys unchanged.
    EXPECT_EQ(ref->Key(), QString::fromLatin1(c.key)) << "written back as it was read";
}

// Numbered LLS keys accept 1 to 8 written plainly. 0, 9, a leading zero, a plus sign or an empty
// number resolve to nothing. "*" selects any instance. A CAN key keeps its instance text as
// written, dots included, but a space in it makes the key unknown. An undeclared last part, a
// missing last part, empty text or "*" alone also resolve to nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadingKeys,
    ::testing::Values(
        KeyCase{"inputs.supply.v", &inputs::Readings().supplyVolts},
        KeyCase{"lls.3.level", &lls::Readings().level, false, 3},
        KeyCase{"lls.*.level", &lls::Readings().level, true},
        KeyCase{"lls.8.level", &lls::Readings().level, false, 8}, KeyCase{"lls.9.level", nullptr},
        KeyCase{"lls.0.level", nullptr}, KeyCase{"lls.03.level", nullptr}, KeyCase{"lls.+3.level", nullptr},
        KeyCase{"lls..level", nullptr},
        KeyCase{"can.fuel_level.18FEFC21", &can::Readings().fuelLevel, false, 0, "18FEFC21"},
        KeyCase{"can.fuel_level.18FEFC21.adc", &can::Readings().fuelLevelConverter, false, 0, "18FEFC21"},
        KeyCase{"can.fuel_level.*", &can::Readings().fuelLevel, true},
        KeyCase{"can.axle_load.1.3", &can::Readings().axleLoad, false, 0, "1.3"},
        KeyCase{"can.fuel_level.18FE FC21", nullptr},
        KeyCase{"onewire.ibutton", &onewire::Readings().iButton}, KeyCase{"inputs.supply.v2", nullptr},
        KeyCase{"inputs.supply", nullptr}, KeyCase{"", nullptr}, KeyCase{"*", nullptr}));

// Rules are compared field by field, with readings compared through their keys and the optional
// also condition included. Template name and time limit are left for the callers to check.
void ExpectSameRules(const checks::CheckTemplate& a, const checks::CheckTemplate& b) {
    ASSERT_EQ(a.rules.size(), b.rules.size());
    for (std::size_t i = 0; i < a.rules.size(); ++i) {
        const checks::CheckRule& x = a.rules[i];
        const checks::CheckRule& y = b.rules[i];
        EXPECT_EQ(x.kind, y.kind) << i;
        EXPECT_EQ(x.title, y.title) << i;
        EXPECT_EQ(x.condition.reading.Key(), y.condition.reading.Key()) << i;
        EXPECT_EQ(x.condition.limits.min, y.condition.limits.min) << i;
        EXPECT_EQ(x.condition.limits.max, y.condition.limits.max) << i;
        EXPECT_EQ(x.seconds, y.seconds) << i;
        EXPECT_EQ(x.code, y.code) << i;
        // The assertion stops the loop before dereferencing an also that only one side has.
        ASSERT_EQ(x.also.has_value(), y.also.has_value()) << i;
        if (x.also) {
            EXPECT_EQ(x.also->reading.Key(), y.also->reading.Key()) << i;
            EXPECT_EQ(x.also->limits.min, y.also->limits.min) << i;
            EXPECT_EQ(x.also->limits.max, y.also->limits.max) << i;
        }
    }
}

TEST(CheckTemplate, TheDefaultTemplateCoversACommonInstallation) {
    // The array holds one LLS address per slot. Slot 2 has address 2 and slot 8 has address 7, so
    // only lls.2.level and lls.8.level get range rules, and empty slots get none.
    const checks::CheckTemplate t = checks::DefaultTemplate({0, 2, 0, 0, 0, 0, 0, 7});
    QStringList keys;
    for (const checks::CheckRule& rule : t.rules) {
        keys << checks::KindKey(rule.kind) + QLatin1Char(' ') + rule.condition.reading.Key();
        // RuleProblem must return empty text for every rule the default template builds.
        EXPECT_TRUE(checks::RuleProblem(rule).isEmpty()) << checks::RuleProblem(rule).toStdString();
    }
    // Rules come in a fixed order: supply, backup, GPS antenna, held satellites, inputs 1 and 2,
    // the filled LLS slots in slot order, then the two CAN Seen rules.
    EXPECT_EQ(keys, (QStringList{"range inputs.supply.v", "range inputs.backup.v", "range gps.antenna",
                                 "held gps.satellites", "changed inputs.in.1", "changed inputs.in.2",
                                 "range lls.2.level", "range lls.8.level", "seen can.engine_speed",
                                 "seen can.fuel_level.*"}));
    // Rule 3 is the held satellites rule. Its second condition is the fix, and it must hold for 30
    // s.
    EXPECT_EQ(t.rules[3].also->reading.Key(), QStringLiteral("gps.fix"));
    EXPECT_EQ(t.rules[3].seconds, 30);
    EXPECT_EQ(t.timeLimitS, 120);
    // Rule 6 is the LLS rule for slot 2, and its title names the address from the array.
    EXPECT_TRUE(t.rules[6].title.contains(QStringLiteral("адрес 2")));
}

TEST(CheckTemplate, WrittenAndReadBackTheSame) {
    // One LLS sensor is set, in slot 1.
    checks::CheckTemplate t = checks::DefaultTemplate({1, 0, 0, 0, 0, 0, 0, 0});
    // The name has non-ASCII letters and typographic quotes, which the JSON round trip must keep
    // intact.
    t.name = QStringLiteral("Самосвал «Урал»");
    t.timeLimitS = 300;
    // The iButton rule with a code makes the code field go through writing and reading too.
    t.rules.push_back({.kind = RuleKind::IButton,
                       .condition = {{.decl = &onewire::Readings().iButton}, {}},
                       .code = QStringLiteral("01:5F:4E:3D:2C:1B:0A:B1")});
    // TemplateJson produces the bytes that ParseTemplate reads back against the same declarations.
    const checks::TemplateResult back = checks::ParseTemplate(checks::TemplateJson(t), Decls());
    ASSERT_TRUE(back.loaded) << back.problem.toStdString();
    EXPECT_EQ(back.loaded->name, t.name);
    EXPECT_EQ(back.loaded->timeLimitS, 300);
    ExpectSameRules(*back.loaded, t);
}

TEST(CheckTemplate, AnIButtonRuleWithoutAReadingListensToTheReaderAndMissingFieldsTakeTheirDefaults) {
    const checks::TemplateResult r = checks::ParseTemplate(
        R"({"schema": 1, "rules": [{"kind": "ibutton"}, {"kind": "seen", "reading": "onewire.3.seen"}]})",
        Decls());
    // The iButton rule names no reading, yet it is bound to the iButton declaration with an empty
    // code. The template gives no time limit and no name, so kDefaultTimeLimitS and an empty name
    // are used. The key onewire.3.seen is accepted as well.
    ASSERT_TRUE(r.loaded) << r.problem.toStdString();
    EXPECT_EQ(r.loaded->rules[0].condition.reading.decl, &onewire::Readings().iButton);
    EXPECT_TRUE(r.loaded->rules[0].code.isEmpty());
    EXPECT_EQ(r.loaded->timeLimitS, checks::kDefaultTimeLimitS);
    EXPECT_TRUE(r.loaded->name.isEmpty());
}

// The problem is matched as a substring, so the full message may carry more text around it.
struct BadCase {
    const char* name;
    const char* json;
    const char* problem;  // a part of the message that names the problem
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadTemplates : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTemplates, LoadNothingAndSayWhatIsWrong) {
    const BadCase& c = GetParam();
    const checks::TemplateResult r = checks::ParseTemplate(QByteArray(c.json), Decls());
    // No bad template loads anything; only the problem text says what was wrong.
    EXPECT_FALSE(r.loaded.has_value());
    EXPECT_TRUE(r.problem.contains(QString::fromUtf8(c.problem))) << r.problem.toStdString();
}

// The macro wraps literal rule text into a schema-1 template named "t". It relies on adjacent
// string literals being joined, so its argument must be a string literal.
#define RULES(x) R"({"schema": 1, "name": "t", "rules": [)" x "]}"

// The cases start with the document as a whole: text that is not JSON, a root that is not an
// object, and a missing, unsupported or textual schema. Then come missing or empty rule lists,
// then faults in single rules, numbered from 1 in the messages. Held rules need whole seconds and
// a single instance, Changed rules need 0/1 readings, and Range rules refuse events. An iButton
// code needs 16 hex digits, and time_limit_s of 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Problems, BadTemplates,
    ::testing::Values(
        BadCase{"NotJson", "supply 11.5 14.8", "это не JSON"},
        BadCase{"CutShort", R"({"schema": 1, "rules": [)", "это не JSON"},
        BadCase{"NotAnObject", "[1, 2]", "нужен объект JSON"},
        BadCase{"NoVersion", R"({"rules": []})", "не указана версия схемы"},
        BadCase{"WrongVersion", R"({"schema": 2, "rules": []})", "версия схемы 2 не поддерживается"},
        BadCase{"VersionAsText", R"({"schema": "1", "rules": []})", "должна быть числом"},
        BadCase{"NoRules", R"({"schema": 1})", "нет списка правил"},
        BadCase{"EmptyRules", RULES(""), "нет правил"},
        BadCase{"UnknownReading", RULES(R"({"kind": "seen", "reading": "inputs.supply.x"})"),
                "правило 1: неизвестное показание «inputs.supply.x»"},
        BadCase{"ReadingOutOfItsCount", RULES(R"({"kind": "seen", "reading": "inputs.in.9"})"),
                "неизвестное показание «inputs.in.9»"},
        BadCase{
            "MinAboveMax",
            RULES(
                R"({"kind": "seen", "reading": "can.engine_speed"}, {"kind": "range", "reading": "inputs.supply.v", "min": 15, "max": 12})"),
            "правило 2: минимум 15 больше максимума 12"},
        BadCase{"RangeWithoutLimits", RULES(R"({"kind": "range", "reading": "inputs.supply.v"})"),
                "не указаны границы"},
        BadCase{"LimitAsText", RULES(R"({"kind": "range", "reading": "inputs.supply.v", "min": "11"})"),
                "поле «min» должно быть числом"},
        BadCase{"NoKind", RULES(R"({"reading": "inputs.supply.v"})"), "не указан вид проверки"},
        BadCase{"UnknownKind", RULES(R"({"kind": "between", "reading": "inputs.supply.v"})"),
                "неизвестный вид проверки «between»"},
        BadCase{"NoReading", RULES(R"({"kind": "seen"})"), "не указано показание"},
        BadCase{"HeldWithoutSeconds", RULES(R"({"kind": "held", "reading": "gps.satellites", "min": 4})"),
                "не указано время удержания"},
        BadCase{"HeldWithFractionalSeconds",
                RULES(R"({"kind": "held", "reading": "gps.satellites", "min": 4, "seconds": 2.5})"),
                "поле «seconds» должно быть целым"},
        BadCase{"HeldOnAnyInstance",
                RULES(R"({"kind": "held", "reading": "lls.*.level", "min": 4, "seconds": 3})"),
                "нужно одно показание"},
        BadCase{
            "HeldAlsoMinAboveMax",
            RULES(
                R"({"kind": "held", "reading": "gps.satellites", "min": 4, "seconds": 3, "also": {"reading": "gps.fix", "min": 1, "max": 0}})"),
            "минимум 1 больше максимума 0"},
        BadCase{"ChangedOnANumber", RULES(R"({"kind": "changed", "reading": "inputs.supply.v"})"),
                "только у показаний 0/1"},
        BadCase{"RangeOnAnEvent", RULES(R"({"kind": "range", "reading": "onewire.ibutton", "min": 1})"),
                "событие"},
        BadCase{"KeyCodeTooShort", RULES(R"({"kind": "ibutton", "code": "0A1B2C"})"), "16 шестнадцатеричных"},
        BadCase{"KeyCodeNotHex", RULES(R"({"kind": "ibutton", "code": "01:5F:4E:3D:2C:1B:0A:ZZ"})"),
                "не шестнадцатеричный"},
        BadCase{"RuleNotAnObject", RULES(R"("inputs.supply.v")"), "правило должно быть объектом"},
        BadCase{"TimeLimitZero",
                R"({"schema": 1, "time_limit_s": 0, "rules": [{"kind": "seen", "reading": "gps.fix"}]})",
                "time_limit_s"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(CheckTemplate, TooManyRulesAreRefused) {
    QByteArray json = R"({"schema": 1, "rules": [)";
    // The loop runs from 0 to kMaxRules inclusive, producing kMaxRules + 1 rules, one over the
    // limit.
    for (int i = 0; i <= checks::kMaxRules; ++i)
        json += QByteArray(i ? "," : "") + R"({"kind": "seen", "reading": "gps.fix"})";
    json += "]}";
    const checks::TemplateResult r = checks::ParseTemplate(json, Decls());
    EXPECT_FALSE(r.loaded);
    // The refusal message must state the limit as 256.
    EXPECT_TRUE(r.problem.contains(QStringLiteral("не более 256"))) << r.problem.toStdString();
}

// Each test gets its own temporary directory, removed with the fixture. SetUp stops the test if
// the directory could not be made.
class TemplateFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
    // returning void. A failed open is reported, and the path is still returned.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(TemplateFiles, AHundredMegabyteFileIsRefusedUnreadWithItsNameAndSize) {
    const QString path = dir_.filePath(QStringLiteral("huge.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(100LL * 1024 * 1024));  // sparse: no disk space taken
    }
    qint64 bytesRead = -1;
    // The real bounded reader is wrapped so the test can record the size of what it returned. -1
    // means the reader was never called.
    const checks::BoundedReader counting = [&bytesRead](const QString& p, qint64 limit) {
        checks::FileBytes file = checks::ReadBoundedFile(p, limit);
        bytesRead = file.bytes.size();
        return file;
    };
    // The reader is passed in as a parameter, so the test can observe what loading actually read.
    const checks::TemplateResult r = checks::LoadTemplateFile(path, Decls(), counting);
    EXPECT_FALSE(r.loaded);
    EXPECT_TRUE(r.problem.contains(path)) << r.problem.toStdString();
    // The message gives the exact size: 100 × 1024 × 1024 = 104857600 bytes.
    EXPECT_TRUE(r.problem.contains(QStringLiteral("слишком велик (104857600 байт")))
        << r.problem.toStdString();
    // Zero bytes means the file was refused on its size before any content came back.
    EXPECT_EQ(bytesRead, 0);
}

TEST_F(TemplateFiles, FileProblemsNameTheFile) {
    const QString missing = dir_.filePath(QStringLiteral("missing.json"));
    const QString folder = dir_.path();
    const QString notJson = Write("bad.json", "not json");
    // Each case pairs a path with the reader to use and a part of the expected message.
    const struct {
        QString path;
        checks::BoundedReader reader;
        const char* problem;
    } cases[] = {
        {missing, checks::ReadBoundedFile, "файла нет"},
        {folder, checks::ReadBoundedFile, "не обычный файл"},
        {notJson, checks::ReadBoundedFile, "это не JSON"},
        // Root reads any file: a refused read comes through the seam.
        {notJson,
         [](const QString&, qint64) { return checks::FileBytes{checks::FileBytes::Status::Unreadable}; },
         "не читается"},
    };
    for (const auto& c : cases) {
        const checks::TemplateResult r = checks::LoadTemplateFile(c.path, Decls(), c.reader);
        EXPECT_FALSE(r.loaded);
        // Every message starts with the same prefix naming the file's path, whatever the cause.
        EXPECT_TRUE(r.problem.startsWith(QStringLiteral("Шаблон «%1» не загружен: ").arg(c.path)))
            << r.problem.toStdString();
        EXPECT_TRUE(r.problem.contains(QString::fromUtf8(c.problem))) << r.problem.toStdString();
    }
}

TEST_F(TemplateFiles, SavedOwnerOnlyAndLoadedWithTheFileNameForAMissingName) {
    // This is the default template with no LLS sensors. Its name is cleared so the loaded name has
    // to come from the file.
    checks::CheckTemplate t = checks::DefaultTemplate({});
    t.name.clear();
    const QString path = dir_.filePath(QStringLiteral("Газель.json"));
    // An empty return means the save succeeded.
    ASSERT_TRUE(checks::SaveTemplateFile(path, t).isEmpty());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // Only the permission bits are compared: 0600 means read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const checks::TemplateResult back = checks::LoadTemplateFile(path, Decls());
    ASSERT_TRUE(back.loaded) << back.problem.toStdString();
    // With no name in the file, the loaded name is the file name without its .json suffix.
    EXPECT_EQ(back.loaded->name, QStringLiteral("Газель"));
    ExpectSameRules(*back.loaded, t);
}

TEST_F(TemplateFiles, AFileLongerThanItsListedSizeIsCutAtTheLimitAndRefused) {
    // The kernel lists its own files with size 0, whatever they hold.
    const QString path = QStringLiteral("/proc/self/maps");
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0) GTEST_SKIP() << "no /proc to read";
    // With a 50-byte limit, the reader cannot rely on the listed size of 0. It must notice the
    // excess while reading, report TooLarge and keep none of the bytes.
    const checks::FileBytes file = checks::ReadBoundedFile(path, 50);
    EXPECT_EQ(file.status, checks::FileBytes::Status::TooLarge);
    EXPECT_TRUE(file.bytes.isEmpty());
    // With a 1 MiB limit the same file reads normally.
    EXPECT_EQ(checks::ReadBoundedFile(path, 1024 * 1024).status, checks::FileBytes::Status::Read);
}

}  // namespace
