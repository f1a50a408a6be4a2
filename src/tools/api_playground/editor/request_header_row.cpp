/*
 * Builds one header row from a RequestHeader and reads it back from its widgets: header() takes
 * the mark and both fields afresh on each call rather than keeping a copy. Changes come out as the
 * edited signal and removal as removeRequested. The colours come partly from the holder's style
 * sheet and partly from setDark().
 */
#include "tools/api_playground/editor/request_header_row.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "theme/app_colors.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/row_text_field.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

RequestHeaderRow::RequestHeaderRow(const RequestHeader& header, QWidget* parent)
    : QWidget(parent),
      mark_(new MaterialCheckBox(this)),
      name_(rowTextField(QStringLiteral("Name"), QStringLiteral("HeaderName"),
                         RequestHeaderRow::rowHeight - 2, this)),
      value_(rowTextField(QStringLiteral("Value"), QStringLiteral("HeaderValue"),
                          RequestHeaderRow::rowHeight - 2, this)),
      remove_(new IconButton(MaterialIcons::close, 16, this)) {
    setObjectName(QStringLiteral("RequestHeaderRow"));
    setFixedHeight(rowHeight);
    mark_->setObjectName(QStringLiteral("HeaderEnabled"));
    mark_->setToolTip(QStringLiteral("Send this header"));
    // The initial values are set before the signals below are connected, so building a row raises
    // no edited.
    mark_->setChecked(header.enabled);
    name_->setText(header.name);
    value_->setText(header.value);
    remove_->setObjectName(QStringLiteral("HeaderRemove"));
    remove_->setToolTip(QStringLiteral("Remove this header"));
    remove_->setFixedSize(24, 24);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(mark_);
    row->addWidget(name_, 2);
    row->addWidget(value_, 3);
    row->addWidget(remove_);

    // toggled also fires on setChecked(), so a later change made in code counts as an edit; the
    // fields' textEdited fires only when the user types.
    connect(mark_, &MaterialCheckBox::toggled, this, &RequestHeaderRow::edited);
    connect(name_, &QLineEdit::textEdited, this, &RequestHeaderRow::edited);
    connect(value_, &QLineEdit::textEdited, this, &RequestHeaderRow::edited);
    connect(remove_, &IconButton::clicked, this, &RequestHeaderRow::removeRequested);
}

RequestHeader RequestHeaderRow::header() const {
    return RequestHeader{name_->text(), value_->text(), mark_->isChecked()};
}

bool RequestHeaderRow::isBlank() const {
    // The mark is ignored: a row that is switched off and has no text is still blank.
    return name_->text().isEmpty() && value_->text().isEmpty();
}

QString RequestHeaderRow::fieldsStyleSheet(bool dark) {
    const QColor text(dark ? AppColors::grey200 : AppColors::grey800);
    // The selectors match by the object names that rowTextField() gives the fields, so the sheet
    // styles only these two fields; %1 is the mode's text colour.
    return QStringLiteral(
               "QLineEdit#HeaderName, QLineEdit#HeaderValue { background: transparent; color: %1;"
               " border: 1px solid #9E9E9E; border-radius: 3px; padding: 0 4px; }"
               "QLineEdit#HeaderName:focus, QLineEdit#HeaderValue:focus { border-color: #2196F3; }")
        .arg(text.name());
}

void RequestHeaderRow::setDark(bool dark) {
    const QColor muted(dark ? AppColors::grey500 : AppColors::grey600);
    for (QLineEdit* edit : {name_, value_}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::PlaceholderText, muted);
        edit->setPalette(p);
    }
    mark_->setOffColor(muted);
    remove_->setIconColor(muted);
}

void RequestHeaderRow::setRemovable(bool removable) {
    // Keeps its room, so that the fields of every row line up.
    QSizePolicy policy = remove_->sizePolicy();
    // Without this, a hidden button frees its 24 px and the row's fields widen.
    policy.setRetainSizeWhenHidden(true);
    remove_->setSizePolicy(policy);
    remove_->setVisible(removable);
}
