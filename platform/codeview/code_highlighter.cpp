#include "codeview/code_highlighter.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "codeview/soft_break_map.h"

namespace codeview {

CodeHighlighter::CodeHighlighter(std::unique_ptr<Lexer> lexer, const CodeStyle& style,
                                 QTextDocument* document, int windowLast)
    : QObject(document), doc_(document), lexer_(std::move(lexer)), windowLast_(windowLast) {
    blockCount_ = doc_->blockCount();
    known_ = 0;
    changedThrough_ = blockCount_ - 1;
    setCodeStyle(style);
    connect(doc_, &QTextDocument::contentsChange, this, &CodeHighlighter::onContentsChange);
}

void CodeHighlighter::setCodeStyle(const CodeStyle& style) {
    formats_ = tokenFormats(style);
    colourRange(windowFirst_, windowLast_);
}

void CodeHighlighter::setWindow(int first, int last) {
    windowFirst_ = std::max(first, 0);
    windowLast_ = last;
    colourRange(windowFirst_, windowLast_);
}

void CodeHighlighter::onContentsChange(int from, int /*removed*/, int added) {
    const int count = doc_->blockCount();
    const int delta = count - blockCount_;
    blockCount_ = count;
    const QTextBlock first = doc_->findBlock(from);
    QTextBlock last = doc_->findBlock(from + added);
    if (!last.isValid()) {
        last = doc_->lastBlock();
    }
    const int firstNumber = first.isValid() ? first.blockNumber() : 0;
    const int lastNumber = std::max(last.blockNumber(), firstNumber);
    // Blocks after the changed ones moved by `delta`; those changed before
    // are still to be checked.
    changedThrough_ =
        changedThrough_ >= firstNumber ? std::max(changedThrough_ + delta, lastNumber) : lastNumber;
    known_ = std::min(known_, firstNumber);
    // Later blocks may change colour too (an opened comment): the window
    // from the change on is coloured again, as far as the lexer states after
    // the change differ from those before it. Where blocks came or went,
    // others moved into the window uncoloured: all of it then.
    colourRange(std::max(firstNumber, windowFirst_), windowLast_, delta == 0 ? lastNumber : -1);
}

void CodeHighlighter::colourRange(int first, int last, int settledAfter) {
    last = std::min(last, blockCount_ - 1);
    if (first > last) {
        return;
    }
    QTextBlock block = doc_->findBlockByNumber(first);
    int state = stateBefore(block);
    QList<QTextLayout::FormatRange> formats;
    for (int number = first; block.isValid() && number <= last; ++number) {
        formats.clear();
        const bool coloured = block.length() <= kMaxColouredBlockChars;
        state = lexBlock(block, state, coloured ? &formats : nullptr);
        applyFormats(block, formats);
        recordState(block, number, state);
        if (settledAfter >= 0 && number >= settledAfter && known_ >= blockCount_) {
            break;  // the states from here on are what they were: so are the colours
        }
        block = block.next();
    }
}

int CodeHighlighter::stateBefore(const QTextBlock& block) {
    const int number = block.blockNumber();
    if (number <= 0) {
        return 0;
    }
    if (known_ < number) {
        QTextBlock b = doc_->findBlockByNumber(known_);
        int state = known_ == 0 ? 0 : std::max(b.previous().userState(), 0);
        while (b.isValid() && known_ < number) {
            state = lexBlock(b, state, nullptr);
            recordState(b, known_, state);
            b = b.next();
        }
    }
    return std::max(block.previous().userState(), 0);
}

int CodeHighlighter::lexBlock(const QTextBlock& block, int state,
                              QList<QTextLayout::FormatRange>* formats) {
    const QString text = block.text();
    const QStringView view(text);
    qsizetype lineStart = 0;
    for (;;) {
        qsizetype end = text.indexOf(QChar::LineSeparator, lineStart);
        if (end < 0) {
            end = text.size();
        }
        tokens_.clear();
        // The last line of a block goes on into the next one past a soft break.
        const bool goesOn = end == text.size() && SoftBreakMap::continuesLine(block.next());
        state = lexer_->lexPiece(view.sliced(lineStart, end - lineStart), state, goesOn, tokens_);
        if (formats != nullptr) {
            for (const Token& t : tokens_) {
                if (const auto& format = formats_[static_cast<int>(t.cls)]) {
                    formats->append({static_cast<int>(lineStart) + t.start, t.length, *format});
                }
            }
        }
        if (end == text.size()) {
            return state;
        }
        lineStart = end + 1;
    }
}

void CodeHighlighter::recordState(QTextBlock& block, int number, int state) {
    if (number != known_) {
        return;  // before known_ the state is right already
    }
    if (number > changedThrough_ && block.userState() == state) {
        // Past every change the chain of states agrees again.
        known_ = blockCount_;
        changedThrough_ = -1;
        return;
    }
    block.setUserState(state);
    ++known_;
    if (known_ >= blockCount_) {
        changedThrough_ = -1;
    }
}

void CodeHighlighter::applyFormats(const QTextBlock& block,
                                   const QList<QTextLayout::FormatRange>& formats) {
    QTextLayout* layout = block.layout();
    if (layout->formats() == formats) {
        return;
    }
    layout->setFormats(formats);
    doc_->markContentsDirty(block.position(), block.length());
}

}  // namespace codeview
