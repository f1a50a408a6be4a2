#include "dart_formatter.h"

#include <exception>
#include <string>
#include <string_view>

#include "code_writer.h"
#include "format_failure.h"
#include "guard_piece.h"
#include "lexer.h"
#include "parser.h"
#include "piece_builder.h"
#include "solver.h"
#include "token_check.h"
#include "token_stream.h"

namespace dartfmt {

std::string FormatError::toString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace {

bool usesCrLf(std::string_view source) {
    size_t n = source.find('\n');
    return n != std::string_view::npos && n > 0 && source[n - 1] == '\r';
}

// Lays out one piece tree and appends its text to `out`, or refuses when the layout split
// something whose layouts are not built. `context` is reused from one tree to the next for its
// buffers; nothing else carries over.
void layOut(PieceBuilder& builder, SolveContext& context, Piece* root, const FormatOptions& options,
            std::string& out) {
    PieceBuilder::numberPieces(root);
    context.pageWidth = options.pageWidth;
    context.states.assign(static_cast<size_t>(builder.pieceCount()), -1);
    // Keyed by pieces, whose memory the next tree reuses. A fresh table rather than clear(), which
    // would wipe every bucket the largest tree so far needed.
    context.cache = decltype(context.cache)();
    Solver solver(context, root, options.indent);
    Layout layout = solver.solve();
    if (layout.unknown)
        throw FormatFailure(layout.unknown->line, layout.unknown->column, layout.unknown->message);
    out += layout.text;
}

// The formatter only moves whitespace and commas: makes sure of it for the tokens [from, to)
// and the text laid out for them (the whole text, a part at a time, before it is handed back).
void checkTokensKept(TokenStream& tokens, size_t from, size_t to, std::string_view text) {
    std::string mismatch = compareTokens(tokens, from, to, text);
    if (!mismatch.empty())
        throw FormatFailure(1, 1, "Internal formatter error: " + mismatch);
}

// The page width a "// dart format width=N" line comment before the first token sets, exactly
// so spelled (the first such comment wins), or `pageWidth` when there is none.
int pageWidthFromComments(TokenStream& tokens, int pageWidth) {
    constexpr std::string_view kPrefix = "// dart format width=";
    for (const Comment& c : tokens.commentsBefore(tokens.at(0))) {
        if (!c.isLine)
            continue;
        std::string_view text = Lexer::trimTrailingWhitespace(c.text);
        if (!text.starts_with(kPrefix))
            continue;
        std::string_view digits = text.substr(kPrefix.size());
        if (digits.empty() || digits.size() > 4 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        int width = std::stoi(std::string(digits));
        if (width < 1)
            throw FormatFailure(c.line, c.column, "Invalid page width in '// dart format width'");
        return width;
    }
    return pageWidth;
}

// A unit goes one top-level declaration at a time: read, built, laid out, checked and released
// before the next, so that memory holds the text and one declaration with its tokens, however
// long the unit. Declarations are laid out on lines of their own, so this changes no layout.
std::string formatUnit(TokenStream& tokens, std::string_view source,
                       const FormatOptions& requested) {
    FormatOptions options = requested;
    options.pageWidth = pageWidthFromComments(tokens, options.pageWidth);
    Parser parser(tokens);
    PieceBuilder builder;
    SolveContext context;
    std::string text;
    text.reserve(source.size() + source.size() / 4);
    bool first = true;
    bool previousHasBlockBody = false;
    while (true) {
        const size_t start = parser.position();
        const Node* decl = parser.nextDeclaration();
        if (!decl)
            break;
        if (!first)
            text += PieceBuilder::blankLineBefore(decl, previousHasBlockBody) ? "\n\n" : "\n";
        previousHasBlockBody = PieceBuilder::hasBlockBody(decl);
        const size_t mark = text.size();
        layOut(builder, context, builder.buildDeclaration(decl), options, text);
        checkTokensKept(tokens, start, parser.position(), std::string_view(text).substr(mark));
        builder.clear();
        parser.releaseNodes();
        first = false;
    }
    const Node* unit = parser.endOfUnit();
    if (!unit->closingComments().empty()) {
        if (!first)
            text += unit->closingComments().front()->newlinesBefore >= 2 ||
                            PieceBuilder::isDocComment(unit->closingComments().front())
                        ? "\n\n"
                        : "\n";
        const size_t mark = text.size();
        layOut(builder, context, builder.buildClosingComments(unit), options, text);
        // The comments before the end of the text are the Eof token's.
        checkTokensKept(tokens, parser.position(), parser.position() + 1,
                        std::string_view(text).substr(mark));
    }
    text += '\n';
    return text;
}

std::string formatOneStatement(TokenStream& tokens, const FormatOptions& options) {
    Parser parser(tokens);
    PieceBuilder builder;
    SolveContext context;
    std::string text;
    const Node* statement = parser.parseSingleStatement();
    layOut(builder, context, builder.buildStatement(statement), options, text);
    checkTokensKept(tokens, 0, parser.position() + 1, text);
    return text;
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
        TokenStream tokens(source);
        std::string text =
            unit ? formatUnit(tokens, source, options) : formatOneStatement(tokens, options);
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
