#pragma once

#include <QWidget>

#include "tools/api_playground/record/environment.h"

class IconButton;
class MaterialCheckBox;
class QLabel;
class QLineEdit;

// One variable in the environments editor: name, value, the "Secret" mark,
// and for a secret a control that reveals its value, which is otherwise
// shown masked; then a mark that removes the row.
class VariableRow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 30;

    explicit VariableRow(const EnvironmentVariable& variable, QWidget* parent = nullptr);

    EnvironmentVariable variable() const;
    bool isBlank() const;
    // Whether a secret's value is shown in the clear now.
    bool isRevealed() const { return revealed_; }
    void setRevealed(bool revealed);
    void setDark(bool dark);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* valueField() const { return value_; }
    MaterialCheckBox* secretMark() const { return secret_; }
    IconButton* revealButton() const { return reveal_; }
    IconButton* removeButton() const { return remove_; }

  signals:
    void edited();
    void removeRequested();

  private:
    // Masks or shows the value by the mark and the reveal control.
    void showValue();

    QLineEdit* name_;
    QLineEdit* value_;
    MaterialCheckBox* secret_;
    QLabel* secretLabel_;
    IconButton* reveal_;
    IconButton* remove_;
    bool revealed_ = false;
};
