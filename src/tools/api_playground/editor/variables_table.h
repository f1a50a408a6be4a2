#pragma once

#include <QList>
#include <QWidget>

#include "tools/api_playground/record/environment.h"

class FlatButton;
class QVBoxLayout;
class VariableRow;

// The variables of one environment (or the globals) in the environments
// editor: a row each, and "Add variable" under them.
class VariablesTable : public QWidget {
    Q_OBJECT

  public:
    explicit VariablesTable(QWidget* parent = nullptr);

    void setVariables(const EnvironmentVariables& variables);
    // The rows as edited, blank rows left out.
    EnvironmentVariables variables() const;
    void setDark(bool dark);

    const QList<VariableRow*>& rows() const { return rows_; }
    FlatButton* addButton() const { return add_; }
    VariableRow* addRow(const EnvironmentVariable& variable);

  private:
    void removeRow(VariableRow* row);

    QVBoxLayout* rowsLayout_;
    QList<VariableRow*> rows_;
    FlatButton* add_;
    bool dark_ = true;
};
