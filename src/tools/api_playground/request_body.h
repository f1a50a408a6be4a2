#pragma once

#include <QWidget>
#include <functional>

namespace codeview {
class CodeView;
}

// The body editor: an editable JSON code view in a 1 px blue border. Every
// change the user makes (keystroke, paste, cut) calls the action with the
// whole text.
class RequestBody : public QWidget {
    Q_OBJECT

  public:
    explicit RequestBody(std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // The text and the colours of a build; the same text keeps caret and selection.
    void showText(bool dark, const QString& text);

    codeview::CodeView* codeView() const { return view_; }

  private:
    codeview::CodeView* view_;
};
