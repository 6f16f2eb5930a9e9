#pragma once
// A simple table editor for a check template: one row per rule (reading, kind, limits, seconds, key code,
// and for a held rule a second reading with its limits), the template's name and time limit. OK takes the
// rows only when every one passes the checks a template file's rule goes through.

#include <QDialog>
#include <optional>

#include "checks/check_template.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace checks {

class TemplateEditor : public QDialog {
    Q_OBJECT
  public:
    TemplateEditor(const CheckTemplate& checkTemplate, const ReadingDecls& decls, QWidget* parent = nullptr);

    // The template as the table stands; nothing and the problem ("строка 2: ...") when a row is wrong.
    std::optional<CheckTemplate> Edited(QString* problem) const;
    // The template taken by OK.
    const CheckTemplate& Result() const { return result_; }

    enum Column {
        kTitle,
        kReading,
        kKind,
        kMin,
        kMax,
        kSeconds,
        kCode,
        kAlsoReading,
        kAlsoMin,
        kAlsoMax,
        kColumns
    };
    QTableWidget* Table() const { return table_; }
    // Appends a row for rule (an empty row: a new rule to fill in).
    void AddRow(const CheckRule& rule);

  public slots:
    void accept() override;
    void AddClick();
    void RemoveClick();
    void UpClick();
    void DownClick();

  private:
    void MoveRow(int from, int to);
    void SetRow(int row, const CheckRule& rule);
    CheckRule RowRule(int row) const;

    const ReadingDecls& decls_;
    CheckTemplate result_;
    QLineEdit* edName_ = nullptr;
    QSpinBox* edTimeLimit_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* lblProblem_ = nullptr;
};

}  // namespace checks
