#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class IconButton;
class MaterialCheckBox;
class QLineEdit;

// What one editable row holds: a header row or a params row.
struct RowEntry {
    QString name;
    QString value;
    bool enabled = true;

    bool operator==(const RowEntry&) const = default;
};

using RowEntries = QList<RowEntry>;

// Rows of any {name, value, enabled} type as entries and back.
template <class Row>
RowEntries rowEntriesOf(const QList<Row>& rows) {
    RowEntries entries;
    entries.reserve(rows.size());
    for (const Row& row : rows) {
        entries << RowEntry{row.name, row.value, row.enabled};
    }
    return entries;
}

template <class Row>
QList<Row> rowsOf(const RowEntries& entries) {
    QList<Row> rows;
    rows.reserve(entries.size());
    for (const RowEntry& entry : entries) {
        rows << Row{entry.name, entry.value, entry.enabled};
    }
    return rows;
}

// What a row says of itself in its tool tips, by what it holds.
struct RowTips {
    QString mark;    // "Send this header"
    QString remove;  // "Remove this header"
};

// One row of the headers or params section: the on/off mark, the name and
// the value, and a mark that removes the row (hidden on the empty row at
// the end).
class RequestRow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 28;

    RequestRow(const RowEntry& entry, const RowTips& tips, QWidget* parent = nullptr);

    RowEntry entry() const;
    // Neither a name nor a value typed.
    bool isBlank() const;
    // Shows `entry` without telling anybody (the text being typed elsewhere
    // changed it); a field being typed in keeps its caret.
    void setEntry(const RowEntry& entry);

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
    bool showing_ = false;  // setEntry() at work: its changes are not the user's
};
