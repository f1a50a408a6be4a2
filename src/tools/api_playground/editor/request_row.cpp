/*
 * Builds one editable row: a check box, name and value fields and a remove button in a horizontal
 * strip. User changes come out as edited() and the button as removeRequested(). setEntry() writes
 * values in with showing_ set, so that a check box toggled by the code is not reported as the
 * user's edit. The look is split: the list holds one shared style sheet from fieldsStyleSheet(),
 * while setDark() sets the palette and icon colours on each row.
 */
#include "tools/api_playground/editor/request_row.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "theme/app_colors.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/row_text_field.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

RequestRow::RequestRow(const RowEntry& entry, const RowTips& tips, QWidget* parent)
    : QWidget(parent),
      mark_(new MaterialCheckBox(this)),
      name_(rowTextField(QStringLiteral("Name"), QStringLiteral("RowName"),
                         RequestRow::rowHeight - 2, this)),
      value_(rowTextField(QStringLiteral("Value"), QStringLiteral("RowValue"),
                          RequestRow::rowHeight - 2, this)),
      remove_(new IconButton(MaterialIcons::close, 16, this)) {
    setObjectName(QStringLiteral("RequestRow"));
    // The list's height arithmetic counts on every row being exactly rowHeight high.
    setFixedHeight(rowHeight);
    mark_->setObjectName(QStringLiteral("RowEnabled"));
    mark_->setToolTip(tips.mark);
    remove_->setObjectName(QStringLiteral("RowRemove"));
    remove_->setToolTip(tips.remove);
    mark_->setAccessibleName(tips.mark);
    remove_->setFixedSize(24, 24);
    setEntry(entry);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(mark_);
    row->addWidget(name_, 2);
    row->addWidget(value_, 3);
    row->addWidget(remove_);

    // toggled also fires for setChecked(), unlike textEdited, which Qt sends only for typing; so
    // only the mark needs the showing_ guard.
    connect(mark_, &MaterialCheckBox::toggled, this, [this] {
        if (!showing_) {
            emit edited();
        }
    });
    connect(name_, &QLineEdit::textEdited, this, &RequestRow::edited);
    connect(value_, &QLineEdit::textEdited, this, &RequestRow::edited);
    connect(remove_, &IconButton::clicked, this, &RequestRow::removeRequested);
}

RowEntry RequestRow::entry() const {
    return RowEntry{name_->text(), value_->text(), mark_->isChecked()};
}

bool RequestRow::isBlank() const {
    return name_->text().isEmpty() && value_->text().isEmpty();
}

void RequestRow::setEntry(const RowEntry& entry) {
    showing_ = true;
    mark_->setChecked(entry.enabled);
    // Only a text that changed: setText() moves the caret to the end.
    if (name_->text() != entry.name) {
        name_->setText(entry.name);
    }
    if (value_->text() != entry.value) {
        value_->setText(entry.value);
    }
    showing_ = false;
}

QString RequestRow::fieldsStyleSheet(bool dark) {
    const QColor text(dark ? AppColors::grey200 : AppColors::grey800);
    // The object-name selectors match only the name and value fields, so a sheet set on the widget
    // that holds the rows styles these fields and nothing else in it.
    return QStringLiteral(
               "QLineEdit#RowName, QLineEdit#RowValue { background: transparent; color: %1;"
               " border: 1px solid #9E9E9E; border-radius: 3px; padding: 0 4px; }"
               "QLineEdit#RowName:focus, QLineEdit#RowValue:focus { border-color: #2196F3; }")
        .arg(text.name());
}

void RequestRow::setDark(bool dark) {
    const QColor muted(dark ? AppColors::grey500 : AppColors::grey600);
    // The placeholder colour goes through each field's palette, as the shared sheet gives only the
    // text, border and padding.
    for (QLineEdit* edit : {name_, value_}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::PlaceholderText, muted);
        edit->setPalette(p);
    }
    mark_->setOffColor(muted);
    remove_->setIconColor(muted);
}

void RequestRow::setRemovable(bool removable) {
    // Keeps its room, so that the fields of every row line up.
    QSizePolicy policy = remove_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    remove_->setSizePolicy(policy);
    remove_->setVisible(removable);
}
