#pragma once

#include <QColor>
#include <QString>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "codeview/code_style.h"
#include "codeview/lexer.h"
#include "codeview/read_only_document.h"
#include "codeview/row_source.h"
#include "common/text_edit.h"

class QPlainTextEdit;

namespace codeview {

class CodeHighlighter;
class LongLineEditor;
class RowView;

// A code view: a plain-text editor in a monospaced font (JetBrains Mono, 12
// pixels) with syntax highlighting, no gutter, filling its area. Read-only
// (select and copy, with the usual context menu and shortcuts) or editable
// with a change callback.
//
// Texts of any size keep the window responsive. A text goes into the
// document in one operation that also drops the previous one; a large text
// does so on the next turn of the event loop, so that the work that produced
// it and this one are two shorter pauses. Only the lines on screen and a
// margin around them are coloured, again as the view scrolls. A long
// read-only text keeps kLinesPerBlock lines in each document block, joined
// by line separators: a QTextDocument pays per block, and a megabyte of
// JSON is a hundred thousand lines. A read-only text can also come as a
// document built on another thread (ReadOnlyDocument), which the view takes
// over whole. A long editable text keeps a block per
// line for editing and goes in kLinesPerSlice lines a turn of the event
// loop, read-only until the last slice is in, so that the window keeps
// drawing and answering meanwhile. A paste (or drop) of more than
// kPackFromLines lines into an editable view goes in the same way, at the
// caret, and counts as one change once it is all in: one undo step, one
// edit and one change callback then.
//
// An editable view tells of the user's changes in two ways. The edit
// callback gets each change as an edit of the text (what changed, where): its
// cost is the edited characters, whatever the size of the text. The change
// callback gets the whole text; for it the view keeps its own copy of the
// text in step with each edit, so that the document is not copied out on
// every keystroke. A view with only the edit callback keeps no such copy:
// text() copies the document when asked.
//
// An editable view shows a line longer than LongLineEditor::kPieceChars in
// pieces joined by soft breaks, so that a keystroke lays out one piece, not
// the whole line; the text, the edit and change callbacks and copies leave
// them out.
//
// A read-only text too large for a document at all (hundreds of megabytes)
// can come as a RowSource instead: the view then draws it a row at a time
// (RowView) in the editor's place, until another text comes.
class CodeView : public QWidget {
    Q_OBJECT

  public:
    // Texts longer than this go in on the next turn of the event loop.
    static constexpr qsizetype kDeferFromChars = 256 * 1024;
    // Read-only texts of more lines than this share blocks, kLinesPerBlock each.
    static constexpr int kPackFromLines = 4096;
    static constexpr int kLinesPerBlock = 64;
    // Editable texts of more lines than kPackFromLines go in this many lines
    // a turn, after a first slice of kFirstSliceLines: a screen's worth, soon
    // drawn, with the old text dropped in the same edit.
    static constexpr int kFirstSliceLines = 256;
    static constexpr int kLinesPerSlice = 4096;

    explicit CodeView(Grammar grammar, QWidget* parent = nullptr);
    ~CodeView() override;

    // Read-only views can be selected and copied from, not changed.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    // Called with the whole text after every change the user makes (typing,
    // paste, cut, undo); never for setText().
    void setOnChanged(std::function<void(const QString&)> onChanged);
    // Called with every change the user makes, as an edit of the text as
    // text() gives it back (readBack() of what went into setText(), with the
    // edits before this one made); never for setText(). Applied in order to
    // readBack(text) they give text(). Comes before the change callback.
    void setOnEdited(std::function<void(const common::TextEdit&)> onEdited);

    // `text` as text() gives it back once the user has edited it: every line
    // break (also "\r\n" and a lone "\r") as "\n", no-break spaces as blanks.
    // The positions of edits count in this form. The same string, not a
    // copy, when there is nothing to change.
    static QString readBack(QString text);

    // Shows `text`. The same text as now changes nothing: the caret, the
    // selection and the scroll position stay. Another text keeps the scroll
    // position where the new text is long enough. Never takes the focus.
    void setText(QString text);
    // The text shown (the whole text, also while a large one is still going in).
    QString text() const;

    // How this view lays its text out, for a ReadOnlyDocument built for it.
    DocumentFormat documentFormat() const;
    // Shows the text of a document built for this view, as setText() would
    // show it read-only, but at once: the document becomes the view's own.
    // The document shown before is deleted. An editable view takes the text
    // from it instead; a null document empties the view.
    void showDocument(ReadOnlyDocument document);
    // Shows the text `rows` gives, read-only, in a RowView; the document's
    // text is dropped. setText() and showDocument() show the editor again.
    void showRows(std::shared_ptr<const RowSource> rows);
    // The view of the rows while they are shown; null otherwise.
    RowView* rowView() const;

    void setCodeStyle(const CodeStyle& style);
    const CodeStyle& codeStyle() const { return style_; }

    // A border of `width` pixels around the editor; width 0 for none.
    void setBorder(const QColor& color, int width);

    QPlainTextEdit* editor() const;

    // True while a text, or the rest of one, waits to go into the document.
    bool isBusy() const {
        return loadTimer_.isActive() || sliceTimer_.isActive() || pasteTimer_.isActive();
    }

  signals:
    // The whole text is in the document and what is on screen is coloured.
    void settled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyStyle();
    void applyEditable();
    bool shows(const QString& text) const;
    // A long editable text goes in by slices unless `inSlices` is false.
    void load(bool inSlices = true);
    void appendSlice();
    void finishLoad();
    // A long paste into an editable view: started, one slice a turn, ended.
    bool startPaste(const QString& text);
    void appendPasteSlice();
    void finishPaste();
    void dropPaste();
    void setPackedLineCounts();
    // Makes highlighter_ for the editor's document, colouring nothing yet.
    void attachHighlighter();
    void colourWindow();
    void restoreScroll();
    void onEditorTextChanged();
    void followEdit(int from, int removed, int added);

    // Puts the editor back in the row view's place.
    void leaveRows();

    LongLineEditor* editor_;
    RowView* rowView_ = nullptr;  // made for the first rows shown
    bool rowsShown_ = false;
    Grammar grammar_;
    CodeHighlighter* highlighter_ = nullptr;
    CodeStyle style_;
    mutable QString text_;
    mutable bool textStale_ = false;  // the user changed the document since text_ was taken
    // text_ is what the document reads back, and each edit is patched into
    // it: an edit then costs the edited characters, not a copy of the whole
    // text. Only for the change callback.
    mutable bool textMirrored_ = false;
    // text_ is not kept: the document gives the text back as it went in.
    bool textInDocument_ = false;
    bool editable_ = false;
    std::function<void(const QString&)> onChanged_;
    std::function<void(const common::TextEdit&)> onEdited_;
    // The document's length in characters as toPlainText() counts them,
    // after the last change it reported.
    qsizetype documentLength_ = 0;
    QColor borderColor_;
    int borderWidth_ = 0;

    // Our own changes to the document are not the user's edits.
    bool programmatic_ = false;

    QTimer loadTimer_;         // a large text goes in when it fires
    QTimer windowTimer_;       // the coloured window follows a resize
    QTimer sliceTimer_;        // the next slice of a long editable text goes in
    QString slicedText_;       // that text, as it goes into the document
    qsizetype sliceFrom_ = 0;  // where the next slice starts: at a line break
    bool packed_ = false;      // lines share blocks
    int packedLines_ = 0;      // the number of lines then
    // The lines of each block when they are not simply kLinesPerBlock a
    // block (a text with line separators of its own).
    std::vector<int> packedBlockLines_;
    QTimer pasteTimer_;           // the next slice of a long paste goes in
    QString pastedText_;          // that paste, as it goes in
    qsizetype pasteFrom_ = -1;    // where its next slice starts: at a line break
    QTextCursor pasteCursor_;     // where it goes: the end of what is in
    common::TextEdit pasteEdit_;  // what it replaces, in plain positions
    int scrollBeforeResize_ = 0;
    int keepScroll_ = -1;  // scroll position to restore once the text is in
};

}  // namespace codeview
