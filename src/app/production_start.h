#pragma once
// What the command line's production line needs before the window opens: its template read and its report
// folder made, or the reason it cannot start.

#include <QString>
#include <optional>

#include "checks/check_template.h"

struct ProductionStart {
    std::optional<checks::CheckTemplate> checkTemplate;  // none: the built-in template
    QString reportDir;
    QString problem;  // not empty: the production line cannot start
};

// templateArg: a template file, or "default"; reportDir is made when it is missing.
ProductionStart PrepareProductionLine(const QString& templateArg, const QString& reportDir);
