/*
 * Builds one editable row for an environment variable and keeps its value field masked or in the
 * clear. The constructor fills the name, value and secret mark from an EnvironmentVariable, lays
 * the widgets out on one line, and wires them up: typing or toggling the mark emits edited, and
 * the close button emits removeRequested. showValue is the one place that applies the mask and
 * sets the reveal button's visibility, glyph and tip; the constructor, the mark's toggle and
 * setRevealed all end by calling it. variable() reads the fields back as they currently stand.
 */
#include "tools/api_playground/editor/variable_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/row_text_field.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

namespace {

// Makes a 24 by 24 icon button with a 16 pixel glyph, with an object name and a hover tip.
IconButton* smallButton(char16_t glyph, const QString& name, const QString& tip, QWidget* parent) {
    auto* button = new IconButton(glyph, 16, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(24, 24);
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);  // the rows' fields line up
    button->setSizePolicy(policy);
    return button;
}

}  // namespace

// Text fields are rowHeight - 4 tall, which gives 26 pixels in a 30 pixel row.
VariableRow::VariableRow(const EnvironmentVariable& variable, QWidget* parent)
    : QWidget(parent),
      name_(rowTextField(QStringLiteral("Name"), QStringLiteral("VariableName"),
                         VariableRow::rowHeight - 4, this)),
      value_(rowTextField(QStringLiteral("Value"), QStringLiteral("VariableValue"),
                          VariableRow::rowHeight - 4, this)),
      secret_(new MaterialCheckBox(this)),
      secretLabel_(new QLabel(QStringLiteral("Secret"), this)),
      reveal_(smallButton(MaterialIcons::visibility, QStringLiteral("VariableReveal"),
                          QStringLiteral("Show the value"), this)),
      remove_(smallButton(MaterialIcons::close, QStringLiteral("VariableRemove"),
                          QStringLiteral("Remove this variable"), this)) {
    setObjectName(QStringLiteral("VariableRow"));
    setFixedHeight(rowHeight);
    name_->setText(variable.name);
    value_->setText(variable.value);
    secret_->setObjectName(QStringLiteral("VariableSecret"));
    secret_->setToolTip(
        QStringLiteral("Keep the value secret: masked here, never printed, "
                       "in the keyring when one runs"));
    secret_->setChecked(variable.secret);
    secretLabel_->setFont(AppFonts::text(12));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Stretch factors 2 and 3 split the width left by the fixed-size controls: two fifths to the
    // name and three fifths to the value.
    row->addWidget(name_, 2);
    row->addWidget(value_, 3);
    row->addWidget(reveal_);
    row->addWidget(secret_);
    row->addWidget(secretLabel_);
    row->addWidget(remove_);

    // textEdited fires only on user edits, not on setText, so filling the fields above emits
    // nothing.
    connect(name_, &QLineEdit::textEdited, this, &VariableRow::edited);
    connect(value_, &QLineEdit::textEdited, this, &VariableRow::edited);
    // Toggling the mark drops any reveal, so a value marked secret again starts masked; the toggle
    // also counts as an edit.
    connect(secret_, &MaterialCheckBox::toggled, this, [this] {
        revealed_ = false;
        showValue();
        emit edited();
    });
    // setRevealed refuses to reveal unless the mark is checked, so a click on an unmarked row has
    // no effect.
    connect(reveal_, &IconButton::clicked, this, [this] { setRevealed(!revealed_); });
    connect(remove_, &IconButton::clicked, this, &VariableRow::removeRequested);
    // Applies the initial state: a secret starts masked with its reveal button shown, and a plain
    // value starts in the clear with the button hidden.
    showValue();
}

EnvironmentVariable VariableRow::variable() const {
    return EnvironmentVariable{name_->text(), value_->text(), secret_->isChecked()};
}

// The secret mark does not count, so a row with both fields empty is blank even when marked.
bool VariableRow::isBlank() const {
    return name_->text().isEmpty() && value_->text().isEmpty();
}

void VariableRow::setRevealed(bool revealed) {
    // A reveal holds only for a secret: setRevealed(true) on an unmarked row leaves revealed_
    // false.
    revealed_ = revealed && secret_->isChecked();
    showValue();
}

void VariableRow::showValue() {
    const bool secret = secret_->isChecked();
    // The value is masked only when it is marked secret and not revealed.
    value_->setEchoMode(secret && !revealed_ ? QLineEdit::Password : QLineEdit::Normal);
    reveal_->setVisible(secret);
    // The glyph says what a click does.
    reveal_->setGlyph(revealed_ ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
    reveal_->setToolTip(revealed_ ? QStringLiteral("Hide the value")
                                  : QStringLiteral("Show the value"));
}

// Muted grey500 in dark and grey600 in light colours the placeholders, the mark's off state and
// both icons; the label gets grey300 or grey700 through a style sheet.
void VariableRow::setDark(bool dark) {
    const QColor muted(dark ? AppColors::grey500 : AppColors::grey600);
    for (QLineEdit* edit : {name_, value_}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::PlaceholderText, muted);
        edit->setPalette(p);
    }
    secret_->setOffColor(muted);
    reveal_->setIconColor(muted);
    remove_->setIconColor(muted);
    secretLabel_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor(dark ? AppColors::grey300 : AppColors::grey700).name()));
}
