#pragma once

#include <QWidget>
#include <functional>

#include "common/text_edit.h"

namespace codeview {
class CodeView;
}

// The body editor: an editable JSON code view in a 1 px blue border. Every
// change the user makes (keystroke, paste, cut, undo) calls the action with
// that change as an edit of the text, never with the whole text: its cost
// does not grow with the body. The whole text is taken when asked (text()).
class RequestBody : public QWidget {
    Q_OBJECT

  public:
    explicit RequestBody(std::function<void(const common::TextEdit&)> onEdited,
                         QWidget* parent = nullptr);

    // The colours of a build.
    void setDark(bool dark);
    // Shows `text`; the same text keeps caret and selection. Yields the text
    // as the edits that follow count their positions (CodeView::readBack).
    QString showText(const QString& text);
    // The text as edited: a copy out of the editor, made on each call.
    QString text() const;

    codeview::CodeView* codeView() const { return view_; }

  private:
    codeview::CodeView* view_;
};
