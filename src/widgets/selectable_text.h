#pragma once

#include <QClipboard>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <array>
#include <optional>

class QMenu;

// Plain text that the user can select and copy, with the mouse (drag, or
// double-click for a word) and the keyboard (arrows and Home/End with Shift,
// Select All, Copy), and from its context menu. It takes the same place in
// a layout as a selectable label with the same text and font would, but lays
// its text out once per width instead of the label's many document layouts
// per size question, which for a wrapped paragraph is most of what first
// showing a screen costs. Text in the palette's window-text colour.
class SelectableText : public QWidget {
    Q_OBJECT

  public:
    SelectableText(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool wrap);

    bool hasSelectedText() const { return anchor_ != cursor_; }
    // The selection as it stands in the text (line feeds as line feeds).
    QString selectedText() const;
    void selectAll();
    // The menu the context menu shows: Copy (while something is selected)
    // and Select All. The caller owns it.
    QMenu* createContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wrap_; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct KnownHeight {
        int width = 0;
        int height = -1;
    };

    // Drops every size and layout worked out for the old text or font.
    void textLayoutChanged();
    // The layout drawn and hit-tested, laid out at the widget's width.
    QTextLayout& shownLayout() const;
    QPointF layoutOrigin() const;
    int positionAt(const QPointF& point) const;
    void moveCursor(int position, bool keepAnchor);
    void copySelection(QClipboard::Mode mode) const;

    QString text_;
    bool wrap_ = false;
    int anchor_ = 0;
    int cursor_ = 0;
    bool selecting_ = false;

    mutable QTextLayout shown_;
    mutable int shownWidth_ = -1;
    mutable qreal shownHeight_ = 0;
    mutable std::optional<QSize> sizeHint_;
    mutable std::optional<QSize> minimumSizeHint_;
    // The layouts ask for a handful of widths: the one in use and the ones
    // they try while they settle.
    mutable std::array<KnownHeight, 4> heights_{};
    mutable std::size_t nextHeightSlot_ = 0;
};
