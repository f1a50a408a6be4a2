/*
 * Renders a piece tree as text for one assignment of piece states and measures it: columns past
 * the page width, newlines written where a rule forbids them, and the first unbound splittable
 * piece worth splitting. Pieces call format on their children, which tracks each splittable piece
 * on the active stack, while pieces push and pop indents and newline rules around their children
 * in matching order. Pieces that start their own lines go through formatSeparately, solved by a
 * nested Solver once per piece and column and cached in the shared SolveContext, which also pools
 * the writers' buffers.
 */
#include "code_writer.h"

#include "lexer.h"
#include "piece.h"
#include "solver.h"

namespace dartfmt {

// Takes a pooled buffer set when one exists; the destructor that returned it cleared its contents,
// so only allocated capacity carries over.
CodeWriter::CodeWriter(SolveContext& context, int indent, bool atLineStart)
    : context_(context), atLineStart_(atLineStart), lineIndent_(indent) {
    if (!context_.spareBuffers.empty()) {
        buffers_ = std::move(context_.spareBuffers.back());
        context_.spareBuffers.pop_back();
    }
    // The base indent stays at the bottom of the stack, since popIndent never removes the last
    // entry, so indents_.back() is always valid.
    indents_.push_back(indent);
    column_ = indent;
}

// Empties every container before handing it back so the next writer starts empty.
CodeWriter::~CodeWriter() {
    text_.clear();
    indents_.clear();
    rules_.clear();
    active_.clear();
    lineTouched_.clear();
    context_.spareBuffers.push_back(std::move(buffers_));
}

void CodeWriter::write(std::string_view text) {
    if (!text.empty())
        write(text, Lexer::displayWidth(text));
}

void CodeWriter::write(std::string_view text, int width) {
    if (text.empty())
        return;
    // The pending indentation is written only with the first text of a line, so empty lines carry
    // no trailing blanks.
    if (atLineStart_) {
        text_.append(static_cast<size_t>(lineIndent_), ' ');
        column_ = lineIndent_;
        atLineStart_ = false;
    }
    text_.append(text);
    column_ += width;
}

void CodeWriter::writeRaw(std::string_view text) {
    size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) {
        write(text);
        return;
    }
    write(text.substr(0, text.find('\n')));
    endLine();
    // Appended from the first line break on, so the following lines are not indented by the
    // writer.
    text_.append(text.substr(text.find('\n')));
    column_ = Lexer::displayWidth(text.substr(lastBreak + 1));
    // The last line began inside the raw text, so only the pieces still open have touched it.
    lineTouched_ = active_;
}

bool CodeWriter::isUnboundSplittable(const Piece* piece) const {
    return piece->splittable && context_.states[static_cast<size_t>(piece->id)] < 0;
}

// The limit never falls below countedColumn_, the part of the line a nested solver already
// charged. E.g. page width 80, a separately formatted piece ending at 90, line ending at 95: limit
// 90, overflow grows by 5.
void CodeWriter::endLine() {
    int limit = std::max(context_.pageWidth, countedColumn_);
    if (column_ > limit) {
        overflow_ += column_ - limit;
        // Only the first overflowing line picks a candidate: the first touched piece that is
        // unbound and did not begin where newlines are forbidden.
        if (!expand_) {
            for (const Touched& t : lineTouched_) {
                if (!t.forbidden && isUnboundSplittable(t.piece)) {
                    expand_ = t.piece;
                    break;
                }
            }
        }
    }
    countedColumn_ = 0;
}

// lineIndent_ is fixed here from the stack top, so an indent must be pushed before the newline it
// should apply to.
void CodeWriter::newline(bool blankLine) {
    if (newlineForbidden())
        forbiddenNewline();
    endLine();
    text_ += '\n';
    if (blankLine)
        text_ += '\n';
    atLineStart_ = true;
    lineIndent_ = indents_.back();
    column_ = lineIndent_;
    // Pieces still open continue onto the new line, so they begin its touched list.
    lineTouched_ = active_;
}

void CodeWriter::pushIndent(int columns) {
    indents_.push_back(indents_.back() + columns);
}

void CodeWriter::popIndent() {
    if (indents_.size() > 1)
        indents_.pop_back();
}

void CodeWriter::forbiddenNewline() {
    // The layout is kept (it is still complete text) but can never be chosen over a valid one.
    if (valid_ && !expand_) {
        // The innermost rule in force is the one to relax.
        for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
            // Rules that allow newlines, or are lifted because the writer is inside their exempt
            // piece, are not the ones broken.
            if (it->allowed || it->lifted)
                continue;
            if (it->owner && isUnboundSplittable(it->owner))
                expand_ = it->owner;
            // Stops at the innermost forbidding rule even when its owner cannot be offered; outer
            // rules are never tried.
            break;
        }
    }
    valid_ = false;
}

void CodeWriter::format(const Piece* piece) {
    NewlineRule* exempt = nullptr;
    // Only the innermost rule is checked for an exemption, so entering a rule's exempt piece lifts
    // it just while that rule is on top.
    if (!rules_.empty() && rules_.back().exempt == piece && !rules_.back().lifted) {
        exempt = &rules_.back();
        exempt->lifted = true;
        if (!exempt->allowed)
            --forbidding_;
    }
    // rules_ may reallocate while the child formats, so the rule is found again by index
    // afterwards; children pop what they push, leaving it at depth - 1.
    size_t depth = rules_.size();
    if (piece->splittable) {
        active_.push_back({piece, forbidding_ > 0});
        lineTouched_.push_back(active_.back());
        int state = context_.states[static_cast<size_t>(piece->id)];
        // An unbound piece is written in state 0 until the solver binds it.
        piece->format(*this, state < 0 ? 0 : state);
        active_.pop_back();
    } else {
        // Never a candidate to split, so not tracked among the pieces touched (most are text).
        piece->format(*this, 0);
    }
    if (exempt) {
        exempt = &rules_[depth - 1];
        exempt->lifted = false;
        if (!exempt->allowed)
            ++forbidding_;
    }
}

void CodeWriter::formatSeparately(const Piece* piece, std::string_view suffix) {
    // The indentation is written first because the cached layout is keyed by the column it starts
    // at.
    if (atLineStart_) {
        text_.append(static_cast<size_t>(lineIndent_), ' ');
        column_ = lineIndent_;
        atLineStart_ = false;
    }
    int indent = column_;
    auto key = std::make_pair(piece, indent);
    auto it = context_.cache.find(key);
    if (it == context_.cache.end()) {
        Solver solver(context_, piece, indent, suffix, true);
        Layout layout = solver.solve();
        size_t lastBreak = layout.text.rfind('\n');
        layout.multiline = lastBreak != std::string::npos;
        layout.lastLineWidth = Lexer::displayWidth(
            std::string_view(layout.text).substr(layout.multiline ? lastBreak + 1 : 0));
        it = context_.cache.emplace(key, std::move(layout)).first;
    }
    const Layout& layout = it->second;
    // A multi-line layout ends the current line: endLine measures the columns before the nested
    // text, and the column becomes the width of the nested last line.
    if (layout.multiline) {
        if (newlineForbidden())
            forbiddenNewline();
        endLine();
        text_ += layout.text;
        column_ = layout.lastLineWidth;
        lineTouched_ = active_;
    } else {
        text_ += layout.text;
        column_ += layout.lastLineWidth;
    }
    // The nested solver already charged overflow up to here, so endLine counts only columns beyond
    // this on the rest of the line.
    countedColumn_ = column_;
    overflow_ += layout.overflow;
    nestedCost_ += layout.cost;
    if (!layout.valid)
        valid_ = false;
    if (layout.unknown)
        markUnknown(layout.unknown);
}

bool CodeWriter::containsNewlineSince(size_t mark) const {
    return text_.find('\n', mark) != std::string::npos;
}

void CodeWriter::pushNewlineRule(bool allowed, const Piece* owner, const Piece* exempt) {
    rules_.push_back({allowed, owner, exempt, false});
    if (!allowed)
        ++forbidding_;
}

void CodeWriter::popNewlineRule() {
    if (rules_.empty())
        return;
    // A lifted forbidding rule was already subtracted from forbidding_ when its exempt piece was
    // entered.
    if (!rules_.back().allowed && !rules_.back().lifted)
        --forbidding_;
    rules_.pop_back();
}

Layout CodeWriter::finish() {
    // Closes the last line so its overflow counts; all pieces must be written before this.
    endLine();
    Layout layout;
    layout.text = text_;  // a copy: the buffer goes back for the next writer
    layout.overflow = overflow_;
    layout.cost = nestedCost_;
    layout.valid = valid_;
    layout.unknown = unknown_;
    return layout;
}

}  // namespace dartfmt
