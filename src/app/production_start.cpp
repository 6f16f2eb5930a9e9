/*
 * Gets the production line ready. It loads the template file unless the default name is given,
 * then creates and checks the report folder. It returns either the first problem it meets, or the
 * template and the folder's absolute path.
 */
#include "app/production_start.h"

#include <QDir>
#include <QFileInfo>

#include "base/phrase.h"
#include "checks/default_template.h"
#include "checks/reading_catalogue.h"
#include "groups/all/all_groups.h"

ProductionStart PrepareProductionLine(const QString& templateArg, const QString& reportDir) {
    ProductionStart start;
    // A failed load returns at once with the loader's problem, before the report folder is
    // touched.
    if (templateArg != checks::kDefaultTemplateName) {
        checks::TemplateResult loaded = checks::LoadTemplateFile(templateArg, checks::Flatten(AllReadings()));
        if (!loaded.loaded) {
            start.problem = loaded.problem;
            return start;
        }
        start.checkTemplate = std::move(loaded.loaded);
    }
    const QFileInfo dir(reportDir);
    if (!dir.exists()) QDir().mkpath(reportDir);
    // The folder is queried again after mkpath, so an existing file with that name, or a folder
    // that cannot be written, also ends here.
    if (!QFileInfo(reportDir).isDir() || !QFileInfo(reportDir).isWritable()) {
        start.problem = Phrase("window", "Папка отчётов «%1» недоступна для записи.").arg(reportDir);
        return start;
    }
    start.reportDir = QFileInfo(reportDir).absoluteFilePath();
    return start;
}
