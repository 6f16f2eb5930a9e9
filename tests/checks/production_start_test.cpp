// Before the production line's window opens: its template read (the built-in one by name), its report
// folder made; a bad template or a folder that cannot be made stops it with the reason.
#include "app/production_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace {

TEST(ProductionStart, TheBuiltInTemplateByNameAndTheReportFolderMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString reports = dir.filePath(QStringLiteral("a/b/reports"));
    // The name "default" selects the built-in template, signalled by an empty checkTemplate rather
    // than a parsed copy.
    const ProductionStart start = PrepareProductionLine(QStringLiteral("default"), reports);
    EXPECT_TRUE(start.problem.isEmpty()) << start.problem.toStdString();
    EXPECT_FALSE(start.checkTemplate.has_value());
    // Missing parent folders a/b are created along with the report folder itself.
    EXPECT_TRUE(QFileInfo(reports).isDir());
    // The returned folder is absolute, whatever form of path was passed in.
    EXPECT_EQ(start.reportDir, QFileInfo(reports).absoluteFilePath());
}

TEST(ProductionStart, ATemplateFileIsReadAndABadOneStopsTheStartWithItsProblem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.json"));
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    // Both files differ only in the reading: "gps.fix" is in the catalogue, "gps.fixed" is not.
    for (const auto& [path, text] :
         {std::pair{
              good,
              QByteArray(
                  R"({"schema": 1, "name": "Линия", "rules": [{"kind": "seen", "reading": "gps.fix"}]})")},
          std::pair{bad,
                    QByteArray(R"({"schema": 1, "rules": [{"kind": "seen", "reading": "gps.fixed"}]})")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const ProductionStart read = PrepareProductionLine(good, dir.path());
    ASSERT_TRUE(read.checkTemplate.has_value()) << read.problem.toStdString();
    EXPECT_EQ(read.checkTemplate->name, "Линия");
    const ProductionStart refused = PrepareProductionLine(bad, dir.path());
    EXPECT_FALSE(refused.checkTemplate.has_value());
    // The problem names both the template file and the unknown reading, so the operator can tell
    // which file to correct.
    EXPECT_TRUE(refused.problem.contains(bad)) << refused.problem.toStdString();
    EXPECT_TRUE(refused.problem.contains(QStringLiteral("неизвестное показание «gps.fixed»")));
}

TEST(ProductionStart, AReportFolderThatCannotBeMadeStopsTheStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where a parent folder should be makes creating the report folder under it
    // impossible.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ProductionStart start =
        PrepareProductionLine(QStringLiteral("default"), blocker.fileName() + "/reports");
    EXPECT_TRUE(start.problem.contains(QStringLiteral("Папка отчётов"))) << start.problem.toStdString();
    // On failure no report folder is returned, only the problem text.
    EXPECT_TRUE(start.reportDir.isEmpty());
}

}  // namespace
