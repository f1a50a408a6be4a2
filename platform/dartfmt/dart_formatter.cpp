#include "dart_formatter.h"

#include <deque>
#include <exception>

#include "code_writer.h"
#include "format_failure.h"
#include "guard_piece.h"
#include "lexer.h"
#include "parser.h"
#include "piece_builder.h"
#include "solver.h"
#include "token_check.h"

namespace dartfmt {

std::string FormatError::toString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace {

bool usesCrLf(std::string_view source) {
    size_t n = source.find('\n');
    return n != std::string_view::npos && n > 0 && source[n - 1] == '\r';
}

FormatResult run(std::string_view source, const FormatOptions& options, bool unit) {
    FormatResult result;
    try {
        if (options.pageWidth < 1 || options.indent < 0 || options.indent > 1000)
            throw FormatFailure(1, 1, "Invalid page width or indentation");
        // An empty text (a scalar JSON document gives one) stays empty; blank lines alone format
        // to one line break like any other unit.
        if (unit && source.empty()) {
            result.ok = true;
            return result;
        }
        PieceBuilder builder;
        Piece* root = nullptr;
        std::deque<std::string> joinedTexts;
        {
            // Each stage's input goes once the next stage has what it needs: the tokens after
            // parsing (the tree keeps no pointer into them), the tree after the pieces are built.
            std::vector<Token> tokens = Lexer(source).tokenize();
            Parser parser(tokens);
            const Node* tree = unit ? parser.parseCompilationUnit() : parser.parseSingleStatement();
            std::vector<Token>().swap(tokens);
            root = unit ? builder.buildCompilationUnit(tree) : builder.buildStatement(tree);
            joinedTexts = parser.takeJoinedTexts();
        }
        PieceBuilder::numberPieces(root);
        SolveContext context;
        context.pageWidth = options.pageWidth;
        context.states.assign(static_cast<size_t>(builder.pieceCount()), -1);
        Solver solver(context, root, options.indent);
        Layout layout = solver.solve();
        if (layout.unknown)
            throw FormatFailure(layout.unknown->line, layout.unknown->column,
                                layout.unknown->message);
        std::string text = std::move(layout.text);
        if (unit)
            text += '\n';
        // The formatter only moves whitespace and commas; make sure of it before handing the
        // text back.
        std::string mismatch = compareTokens(source, text);
        if (!mismatch.empty())
            throw FormatFailure(1, 1, "Internal formatter error: " + mismatch);
        if (usesCrLf(source)) {
            std::string crlf;
            crlf.reserve(text.size() + text.size() / 16);
            for (char c : text) {
                if (c == '\n')
                    crlf += '\r';
                crlf += c;
            }
            text = std::move(crlf);
        }
        result.ok = true;
        result.text = std::move(text);
    } catch (const FormatFailure& failure) {
        result.ok = false;
        result.error = FormatError{failure.line(), failure.column(), failure.what()};
    } catch (const std::bad_alloc&) {
        result.ok = false;
        result.error = FormatError{1, 1, "Out of memory"};
    }
    return result;
}

}  // namespace

FormatResult formatCompilationUnit(std::string_view source, const FormatOptions& options) {
    return run(source, options, true);
}

FormatResult formatStatement(std::string_view source, const FormatOptions& options) {
    return run(source, options, false);
}

}  // namespace dartfmt
