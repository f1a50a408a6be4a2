#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QString>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "codeview/code_style.h"
#include "codeview/lexer.h"

class QPlainTextEdit;

namespace codeview {

class CodeHighlighter;

// A code view: a plain-text editor in a monospaced font (JetBrains Mono, 12
// pixels) with syntax highlighting, no gutter, filling its area. Read-only
// (select and copy, with the usual context menu and shortcuts) or editable
// with a change callback.
//
// Texts of any size keep the window responsive: a text is put into the
// document and coloured in slices of about kSliceBudgetMs, one per turn of
// the event loop, the first slice at once; small texts fit in that first
// slice. A new style re-colours visible lines at once and the rest in slices.
class CodeView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSliceBudgetMs = 16;

    explicit CodeView(Grammar grammar, QWidget* parent = nullptr);
    ~CodeView() override;

    // Read-only views can be selected and copied from, not changed.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    // Called with the whole text after every change the user makes (typing,
    // paste, cut, undo); never for setText().
    void setOnChanged(std::function<void(const QString&)> onChanged);

    // Shows `text`. The same text as now changes nothing: the caret, the
    // selection and the scroll position stay. Another text keeps the scroll
    // position where the new text is long enough. Never takes the focus.
    void setText(const QString& text);
    // The text shown (the whole text, also while a large one is still going in).
    const QString& text() const;

    void setCodeStyle(const CodeStyle& style);
    const CodeStyle& codeStyle() const { return style_; }

    // A border of `width` pixels around the editor; width 0 for none.
    void setBorder(const QColor& color, int width);

    QPlainTextEdit* editor() const { return editor_; }

    // True while a text is still being put in or re-coloured in slices.
    bool isBusy() const { return job_ != Job::None; }

  signals:
    // The whole text is in the document and coloured.
    void settled();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Job { None, Load, Recolour };

    void applyStyle();
    void applyEditable();
    void startLoad();
    void runSlice();
    void loadSlice(const QElapsedTimer& clock);
    void recolourSlice(const QElapsedTimer& clock);
    void recolourVisible();
    void finishJob();
    void restoreScroll(bool final);
    void onEditorTextChanged();

    QPlainTextEdit* editor_;
    CodeHighlighter* highlighter_;
    CodeStyle style_;
    mutable QString text_;
    mutable bool textStale_ = false;  // the user changed the document since text_ was taken
    bool editable_ = false;
    std::function<void(const QString&)> onChanged_;
    QColor borderColor_;
    int borderWidth_ = 0;

    // Our own changes to the document are not the user's edits.
    bool programmatic_ = false;

    // Sliced work.
    Job job_ = Job::None;
    QTimer sliceTimer_;
    QString loadText_;                // the text being put in, line breaks normalised
    qsizetype loadPos_ = 0;           // how much of it is in
    bool clearing_ = false;           // the previous text is still being taken out
    double charsPerMs_ = 2000;        // measured speed of putting text in and colouring it
    double removeCharsPerMs_ = 4000;  // measured speed of taking text out
    QTextCursor recolourCursor_;      // start of the next block to re-colour
    double blocksPerMs_ = 50;         // measured speed of re-colouring
    int keepScroll_ = -1;             // scroll position to restore once the text is long enough
};

}  // namespace codeview
