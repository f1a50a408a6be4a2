#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dartfmt {

class Piece;
struct UnknownLayout;

// The outcome of formatting one piece tree with one choice of states.
struct Layout {
    std::string text;
    int overflow = 0;  // columns beyond the page width, summed over all lines
    int cost = 0;
    bool valid = true;  // false when a newline fell where a piece forbade one
    // The first place where this layout splits a construct whose layouts are not built.
    const UnknownLayout* unknown = nullptr;
    // Measured once when the layout is cached for reuse.
    bool multiline = false;
    int lastLineWidth = 0;  // display width of the text after the last line break
};

// The working memory of a CodeWriter. A layout is found by many short-lived writers (one per
// evaluation, nested ones for separately formatted pieces), so finished writers hand theirs back
// to the SolveContext for the next one instead of each growing its own.
struct WriterBuffers {
    struct NewlineRule {
        bool allowed;
        const Piece* owner;
        const Piece* exempt;
        bool lifted;  // currently inside `exempt`
    };
    // A piece being formatted, or formatted on the current line, with whether it began where
    // newlines are forbidden.
    struct Touched {
        const Piece* piece;
        bool forbidden;
    };
    std::string text;
    std::vector<int> indents;
    std::vector<NewlineRule> rules;
    std::vector<Touched> active;
    std::vector<Touched> lineTouched;
};

// Shared by the solver of a whole text and the nested solvers of the pieces formatted on lines
// of their own (statements, members, elements of a split list).
struct SolveContext {
    int pageWidth = 80;
    std::vector<int> states;  // chosen state by piece id; -1 while unbound
    struct KeyHash {
        size_t operator()(const std::pair<const Piece*, int>& key) const {
            return std::hash<const void*>()(key.first) * 31 + static_cast<size_t>(key.second);
        }
    };
    // Separately formatted pieces by indentation.
    std::unordered_map<std::pair<const Piece*, int>, Layout, KeyHash> cache;
    int evaluationLimit = 2000;  // per solver: keeps the search linear in the text size
    std::vector<WriterBuffers> spareBuffers;
};

// Writes a piece tree as text for one assignment of states and measures the result: overflow,
// forbidden newlines, and the first unbound piece that could be split to help.
class CodeWriter {
  public:
    // `atLineStart`: nothing is written on the first line yet, so it gets the indentation; a
    // nested writer continues a line its parent has already indented.
    CodeWriter(SolveContext& context, int indent, bool atLineStart);
    ~CodeWriter();
    CodeWriter(const CodeWriter&) = delete;
    CodeWriter& operator=(const CodeWriter&) = delete;

    void write(std::string_view text);
    // `text` whose display width is already known.
    void write(std::string_view text, int width);
    // Text that may hold line breaks, written as it is (block comments).
    void writeRaw(std::string_view text);
    void space() { write(" ", 1); }
    void newline(bool blankLine = false);
    void pushIndent(int columns);
    // Lines that follow start at this absolute column until popped.
    void pushIndentAt(int column) { indents_.push_back(column); }
    // This layout breaks a piece's own rule; it can never be chosen over a valid one.
    void invalidate() { valid_ = false; }
    void popIndent();

    void format(const Piece* piece);
    // Formats a piece that starts its own line and ends before a line break with its own solver,
    // so that its layout is chosen once per indentation however often this tree is evaluated.
    void formatSeparately(const Piece* piece, std::string_view suffix = {});

    // Forbids newlines inside the following pieces until popped, except inside `exempt`.
    void pushNewlineRule(bool allowed, const Piece* owner, const Piece* exempt = nullptr);
    void popNewlineRule();

    // An assignment-like parent tells its right-hand side that it already indented it (so
    // operands and conditional branches line up) or that it stays on the parent's line.
    void markCollapsed(const Piece* piece) { collapsed_ = piece; }
    bool isCollapsed(const Piece* piece) const { return collapsed_ == piece; }
    void markHeadline(const Piece* piece) { headline_ = piece; }
    bool isHeadline(const Piece* piece) const { return headline_ == piece; }

    // This layout split something whose layouts are not built; the first such mark wins.
    void markUnknown(const UnknownLayout* unknown) {
        if (!unknown_)
            unknown_ = unknown;
    }

    int column() const { return column_; }
    int pageWidth() const { return context_.pageWidth; }
    bool containsNewlineSince(size_t mark) const;
    size_t mark() const { return text_.size(); }

    Layout finish();
    const Piece* expandCandidate() const { return expand_; }

  private:
    void endLine();
    void forbiddenNewline();
    bool isUnboundSplittable(const Piece* piece) const;

    using NewlineRule = WriterBuffers::NewlineRule;
    using Touched = WriterBuffers::Touched;
    bool newlineForbidden() const { return forbidding_ > 0; }

    SolveContext& context_;
    WriterBuffers buffers_;
    std::string& text_ = buffers_.text;
    std::vector<int>& indents_ = buffers_.indents;
    int column_ = 0;
    bool atLineStart_ = true;
    int lineIndent_ = 0;     // indentation of the current line, fixed when the line began
    int countedColumn_ = 0;  // columns of the current line whose overflow a nested solver counted
    int overflow_ = 0;
    int nestedCost_ = 0;
    bool valid_ = true;
    std::vector<NewlineRule>& rules_ = buffers_.rules;
    int forbidding_ = 0;  // rules that forbid newlines and are not lifted
    // Pieces being formatted, and those formatted on the current line, each with whether it
    // began where newlines are forbidden: splitting such a piece can never give a valid layout,
    // so it is not offered to the solver (this keeps the search from binding every element of a
    // long unsplit list one by one).
    std::vector<Touched>& active_ = buffers_.active;
    std::vector<Touched>& lineTouched_ = buffers_.lineTouched;
    const Piece* expand_ = nullptr;
    const Piece* collapsed_ = nullptr;
    const Piece* headline_ = nullptr;
    const UnknownLayout* unknown_ = nullptr;
};

}  // namespace dartfmt
