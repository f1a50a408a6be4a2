#pragma once

#include <QLineEdit>
#include <functional>

struct ActiveVariables;
class VariableHighlighter;

// The URL field: one line, text size 12, an outline that is grey and turns
// blue with the focus, square on the left and rounded (5 px) on the right.
// Typing changes only the text it shows; Enter does nothing.
//
// Pasted text (the paste keys, the context menu's Paste, the middle button)
// is first offered to the paste handler: when it takes the text, the field is
// left as it is; otherwise the text is pasted as usual.
//
// Its `{{name}}` references are coloured by whether the active variables
// give the name a value, and show the value when the pointer rests on them.
class UrlInput : public QLineEdit {
    Q_OBJECT

  public:
    explicit UrlInput(QWidget* parent = nullptr);

    void setDark(bool dark);
    // The variables a send would use now.
    void setVariables(const ActiveVariables& variables);
    VariableHighlighter* variableHighlighter() const { return highlighter_; }
    // Returns whether it took the text. Sees the text as pasted, line breaks
    // and all, before the field would flatten it.
    void setPasteHandler(std::function<bool(const QString&)> handler);

    // Pastes `text` as the paste keys would: offered to the handler first.
    void pasteText(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<bool(const QString&)> pasteHandler_;
    VariableHighlighter* highlighter_;
};
