#pragma once

#include <QWidget>

#include "tools/api_playground/record/request_header.h"

class IconButton;
class MaterialCheckBox;
class QLineEdit;

// One row of the headers section: the on/off mark, the name and the value,
// and a mark that removes the row (hidden on the empty row at the end).
class RequestHeaderRow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 28;

    explicit RequestHeaderRow(const RequestHeader& header, QWidget* parent = nullptr);

    RequestHeader header() const;
    // Neither a name nor a value typed.
    bool isBlank() const;

    // The look of the name and value fields in the mode, for the widget that
    // holds the rows: one style sheet there, not one in each of hundreds of
    // fields, each of which Qt would parse and polish on its own.
    static QString fieldsStyleSheet(bool dark);
    // The colours that a style sheet does not give: placeholders and marks.
    void setDark(bool dark);
    void setRemovable(bool removable);

    MaterialCheckBox* mark() const { return mark_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* valueField() const { return value_; }
    IconButton* removeButton() const { return remove_; }

  signals:
    // The user changed the name, the value or the mark.
    void edited();
    void removeRequested();

  private:
    MaterialCheckBox* mark_;
    QLineEdit* name_;
    QLineEdit* value_;
    IconButton* remove_;
};
