// The parser's statements: blocks, expression statements, return, if, labels, local
// variables and functions.

#include <algorithm>
#include <set>

#include "dart_reserved_words.h"
#include "format_failure.h"
#include "parser.h"

namespace dartfmt {

// Parses statements recursively: parseStatement chooses a construct from the current token and
// recurses for nested statements, while parseBlock collects statements up to the closing brace.
// looksLikeVariableDeclaration tells declarations apart from expressions by parsing a type ahead
// and then restoring pos_, so it consumes nothing. Labels, local functions and unsupported
// keywords are recognized before that check, and expression statements are the fallback. Each
// statement in a block takes its newline count and leading comments from the token where it began.
Node* Parser::parseBlock() {
    Node* block = make(NodeKind::Block, cur());
    expect("{");
    Collector<Node*> statements = collectNodes();
    while (!at("}")) {
        if (atEof())
            fail(cur(), "Expected '}' to close the block");
        // The start position is kept so that the newlines and comments before the statement's
        // first token can be attached once it is parsed.
        size_t start = pos_;
        Node* s = parseStatement();
        s->newlinesBefore = tokens_.newlinesBeforeLeading(tokens_.at(start));
        takeComments(s, start);
        statements.add(s);
    }
    block->setItems(statements.finish());
    // Comments left between the last statement and '}' go to the block itself, taken before next()
    // steps past the brace.
    takeComments(block, pos_, true);
    next();
    return block;
}

bool Parser::looksLikeVariableDeclaration() {
    if (at("var") || at("final") || at("late"))
        return true;
    // For 'const', only 'const name' counts as a declaration: 'const x = 1;' gives true, while
    // 'const Foo(' and 'const Foo.' are constructor call expressions.
    if (at("const"))
        return peekAt(1).kind == TokenKind::Identifier && !atAhead(2, "(") && !atAhead(2, ".");
    // Speculative check: a type, then an identifier, then '=', ';' or ',' marks a declaration, as
    // in 'int x = 0;'. pos_ is restored on every path.
    size_t save = pos_;
    bool result = false;
    if (tryParseType() && atIdentifier()) {
        const Token& after = peekAt(1);
        result = after.is("=") || after.is(";") || after.is(",");
    }
    pos_ = save;
    return result;
}

Node* Parser::parseVariableStatement(Node* node) {
    node->setModifiers(parseModifiers({"late", "final", "const", "var"}));
    size_t save = pos_;
    Node* type = tryParseType();
    // A type with no name after it was really the variable's name, as in 'final x = 1;', so the
    // type parse is undone.
    if (type && !atIdentifier()) {
        pos_ = save;
        type = nullptr;
    }
    node->setType(type);
    return parseFieldRest(node);
}

Node* Parser::parseStatement() {
    DepthGuard guard(depth_, cur());
    const Token& t = cur();
    if (at("{"))
        return parseBlock();
    if (at(";")) {
        next();
        return make(NodeKind::EmptyStatement, t);
    }
    if (at("return")) {
        Node* r = make(NodeKind::Return, t);
        next();
        // A bare 'return;' leaves the expression unset.
        if (!at(";"))
            r->setExpression(parseExpression());
        expect(";");
        return r;
    }
    if (at("if")) {
        Node* s = make(NodeKind::If, t);
        next();
        expect("(");
        s->setCondition(parseExpression());
        expect(")");
        s->setThenBranch(parseStatement());
        // An 'else' binds to the innermost 'if', because the recursive call for the then-branch
        // takes any 'else' first.
        if (at("else")) {
            next();
            s->setElseBranch(parseStatement());
        }
        return s;
    }
    // A label is a non-reserved identifier followed by ':'. Several labels may stack before one
    // statement and are collected into one Labeled node.
    if (t.kind == TokenKind::Identifier && atAhead(1, ":") && !isReservedWord(t.text)) {
        Node* s = make(NodeKind::Labeled, t);
        Collector<Node*> labels = collectNodes();
        while (atIdentifier() && atAhead(1, ":")) {
            Node* label = make(NodeKind::Identifier, cur());
            label->setName(next().text);
            next();
            labels.add(label);
        }
        s->setItems(labels.finish());
        size_t start = pos_;
        Node* statement = parseStatement();
        // The labeled statement takes its newline count directly from its first token rather than
        // from newlinesBeforeLeading.
        statement->newlinesBefore = tokens_.at(start).newlinesBefore;
        s->setStatement(statement);
        return s;
    }
    static const std::set<std::string_view> kUnsupported = {"for",    "while", "do",     "switch",
                                                            "try",    "throw", "break",  "continue",
                                                            "assert", "yield", "rethrow"};
    // These keywords arrive as identifiers, so they are reported here before they could be parsed
    // as calls or declarations.
    if (t.kind == TokenKind::Identifier && kUnsupported.count(t.text))
        unsupported(t, "A '" + std::string(t.text) + "' statement");
    if (t.kind == TokenKind::Identifier && atAhead(1, "(")) {
        // A local function: "name(...) {" or "name(...) =>".
        const Token& after = tokens_.at(tokens_.closerOf(pos_ + 1) + 1);
        if (after.is("{") || after.is("=>") || after.is("async") || after.is("sync")) {
            Node* f = make(NodeKind::Function, t);
            // next() returns the name token and advances, so parseMethodRest starts at '('.
            f->setName(next().text);
            return parseMethodRest(f);
        }
    }
    if (looksLikeVariableDeclaration())
        return parseVariableStatement(make(NodeKind::VariableStatement, t));
    Node* s = make(NodeKind::ExpressionStatement, t);
    s->setExpression(parseExpression());
    expect(";");
    return s;
}

}  // namespace dartfmt
