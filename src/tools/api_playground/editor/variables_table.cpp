/*
 * Holds the editable list of VariableRow widgets for one set of variables, with an add button
 * below them. rows_ mirrors the rows in rowsLayout_ in display order, and addRow, setVariables and
 * removeRow keep the two in step. setDark stores the theme so that rows made later get it too.
 * variables() reads the rows back and skips blank ones.
 */
#include "tools/api_playground/editor/variables_table.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/variable_row.h"
#include "widgets/flat_button.h"

VariablesTable::VariablesTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VariablesTable"));
    // Created without a parent; it is adopted when it is added to the column layout below.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    add_ = new FlatButton(this);
    add_->setObjectName(QStringLiteral("AddVariable"));
    add_->setText(QStringLiteral("Add variable"));
    add_->setIconGlyph(MaterialIcons::add, 18);
    add_->setLabelFont(AppFonts::text(12));
    add_->setPadding({6, 4, 8, 4});
    add_->setGap(4);
    // A new row starts empty and takes focus in its name field, ready for typing.
    connect(add_, &QAbstractButton::clicked, this, [this] { addRow({})->nameField()->setFocus(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addLayout(rowsLayout_);
    column->addWidget(add_, 0, Qt::AlignLeft);
    // The stretch keeps the rows and the button packed at the top.
    column->addStretch(1);
}

void VariablesTable::setVariables(const EnvironmentVariables& variables) {
    // Old rows are deleted at once; deleting a widget also takes it out of its layout.
    for (VariableRow* row : rows_) {
        delete row;
    }
    rows_.clear();
    for (const EnvironmentVariable& variable : variables) {
        addRow(variable);
    }
}

VariableRow* VariablesTable::addRow(const EnvironmentVariable& variable) {
    auto* row = new VariableRow(variable, this);
    // The row gets the current theme, dark by default, because setDark only reaches rows that
    // exist when it runs.
    row->setDark(dark_);
    rowsLayout_->addWidget(row);
    rows_ << row;
    connect(row, &VariableRow::removeRequested, this, [this, row] { removeRow(row); });
    return row;
}

void VariablesTable::removeRow(VariableRow* row) {
    rows_.removeOne(row);
    // deleteLater is used because this runs from the row's own removeRequested signal. The row
    // leaves rows_ at once, so variables() no longer sees it.
    row->deleteLater();
}

EnvironmentVariables VariablesTable::variables() const {
    EnvironmentVariables variables;
    for (const VariableRow* row : rows_) {
        if (!row->isBlank()) {
            variables << row->variable();
        }
    }
    return variables;
}

void VariablesTable::setDark(bool dark) {
    dark_ = dark;
    const QColor text(dark ? AppColors::grey200 : AppColors::grey800);
    // Because this sheet is set on the table and matches by object name, it reaches every row's
    // name and value field, including rows added later.
    setStyleSheet(QStringLiteral("QLineEdit#VariableName, QLineEdit#VariableValue {"
                                 " background: transparent; color: %1; border: 1px solid #9E9E9E;"
                                 " border-radius: 3px; padding: 0 4px; }"
                                 "QLineEdit#VariableName:focus, QLineEdit#VariableValue:focus {"
                                 " border-color: #2196F3; }")
                      .arg(text.name()));
    add_->setIconColor(QColor(AppColors::blue));
    add_->setLabelColor(QColor(AppColors::blue));
    for (VariableRow* row : rows_) {
        row->setDark(dark);
    }
}
