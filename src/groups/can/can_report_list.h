#pragma once
// The report lists of the CAN tab: rows with a caption and cells, grid lines, read-only.

#include <QString>
#include <utility>
#include <vector>

class QTreeWidget;
class QWidget;

// A list named name with the given column captions and widths (none: the window makes the columns).
QTreeWidget* ReportList(QWidget* parent, const QString& name,
                        const std::vector<std::pair<QString, int>>& columns = {});
