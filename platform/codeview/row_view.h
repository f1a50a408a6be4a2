#pragma once

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "codeview/code_style.h"
#include "codeview/lexer.h"
#include "codeview/row_source.h"
#include "codeview/token.h"
#include "codeview/token_formats.h"

namespace codeview {

// A read-only view of a RowSource: draws and colours only the rows on
// screen, each laid out when drawn, so that what it costs does not grow
// with the text. Select with the mouse (a double click selects a word,
// Shift extends), Ctrl+A selects all, Ctrl+C and the context menu's "Copy"
// copy the selection; the arrow and page keys scroll.
class RowView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // A place in the text: a row, and a column in UTF-16 units of its text.
    struct Place {
        qint64 row = 0;
        int column = 0;
        auto operator<=>(const Place&) const = default;
    };

    RowView(Grammar grammar, QWidget* parent = nullptr);
    ~RowView() override;

    void setSource(std::shared_ptr<const RowSource> source);
    const std::shared_ptr<const RowSource>& source() const { return source_; }
    void setCodeStyle(const CodeStyle& style);

    void selectAll();
    void select(Place anchor, Place caret);
    bool hasSelection() const { return anchor_ != caret_; }
    QString selectedText() const;
    QString text() const;
    void copy() const;
    // The place drawn at `point` of the viewport.
    Place placeAt(QPoint point) const;
    // The first row on screen.
    qint64 firstRow() const { return verticalScrollBar()->value(); }
    void scrollToRow(qint64 row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

  private:
    struct ShownRow {
        QString text;
        std::vector<Token> tokens;
    };

    void measureFont();
    int rowsOnScreen() const;
    void updateScrollBars();
    // The rows from `first` on, read from the source when not at hand.
    const ShownRow* shownRow(qint64 row) const;
    void laidOut(QTextLayout& layout, const ShownRow& row, qint64 number) const;
    QString textOf(Place from, Place to) const;
    Place lastPlace() const;

    std::shared_ptr<const RowSource> source_;
    std::unique_ptr<Lexer> lexer_;
    CodeStyle style_;
    TokenFormats formats_;
    qreal rowHeight_ = 1;
    qreal charWidth_ = 1;
    Place anchor_;
    Place caret_;
    bool dragging_ = false;
    // The rows read last: those on screen and a screen around them.
    mutable qint64 cachedFirst_ = 0;
    mutable std::vector<ShownRow> cached_;
};

}  // namespace codeview
