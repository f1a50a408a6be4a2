#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTableWidget>

// The response headers as a read-only list of name and value, in the order
// the server sent them; the text can be selected and copied, not changed.
// It opens with no cell current or selected, also when it takes the focus
// from the keyboard: nothing looks chosen before the user chooses it.
//
// Every row it shows is whole. The list is as high as its rows, up to
// kMostRowsShown and never more than half the area it sits in (the response
// below keeps the rest); past that it scrolls a row at a time. A text too
// long for its cell ends in an ellipsis; its tooltip shows it whole, and a
// copy of the cell gives it whole.
class ResponseHeadersList : public QTableWidget {
    Q_OBJECT

  public:
    static constexpr int kMostRowsShown = 6;
    // Tooltip lines of a long text break after this many characters.
    static constexpr int kToolTipLineChars = 100;

    explicit ResponseHeadersList(QWidget* parent = nullptr);

    void setHeaders(const QList<QPair<QByteArray, QByteArray>>& headers);
    void setDark(bool dark);

    // The shown rows as "name: value" lines, for checks and copying.
    QStringList rowTexts() const;

    // The height of one row; every row has it.
    int rowPixels() const;
    // How many rows the list has room for now.
    int rowsShown() const;
    // The tooltip of a cell: its whole text in lines when the cell cuts it
    // short, nothing when it shows all of it.
    QString toolTipOf(const QModelIndex& index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clearCurrentCell();
    void fitNameColumn();
    int heightFor(int rows) const;
};
