// The parser's expressions, by precedence from assignment down to primaries, with argument
// lists and collection literals.

#include <algorithm>
#include <set>

#include "binary_operators.h"
#include "dart_reserved_words.h"
#include "format_failure.h"
#include "parser.h"

namespace dartfmt {

namespace {

// ">>=" and ">>>=" are not in this set. The lexer splits them into single ">" tokens and ">=", and
// parseExpression rebuilds them below.
const std::set<std::string_view> kAssignmentOperators = {
    "=", "+=", "-=", "*=", "/=", "~/=", "%=", "<<=", "&=", "^=", "|=", "?\?="};

}  // namespace

// Reads a conditional expression, then an optional assignment operator. The right side recurses
// into parseExpression, so "a = b = c" groups as a = (b = c).
Node* Parser::parseExpression() {
    DepthGuard guard(depth_, cur());
    const Token& start = cur();
    Node* left = parseConditional();
    std::string_view op;
    if (cur().kind == TokenKind::Punct) {
        if (kAssignmentOperators.count(cur().text)) {
            op = cur().text;
            next();
        } else if (at(">") && atAhead(1, ">=") && adjacent(0)) {
            op = ">>=";
            next();
            next();
        } else if (at(">") && atAhead(1, ">") && atAhead(2, ">=") && adjacent(0) && adjacent(1)) {
            op = ">>>=";
            next();
            next();
            next();
        }
    }
    if (op.empty())
        return left;
    Node* assignment = make(NodeKind::Assignment, start);
    assignment->setOp(op);
    assignment->setLeft(left);
    assignment->setRight(parseExpression());
    return assignment;
}

// The condition is a binary expression at the lowest precedence. Both branches are full
// expressions, so "a ? b : c ? d : e" nests to the right, in the else branch.
Node* Parser::parseConditional() {
    const Token& start = cur();
    Node* cond = parseBinary(0);
    if (!at("?"))
        return cond;
    next();
    Node* c = make(NodeKind::Conditional, start);
    c->setCondition(cond);
    c->setThenBranch(parseExpression());
    expect(":");
    c->setElseBranch(parseExpression());
    return c;
}

// The binary operator at the current token, with its precedence and the number of tokens it
// spans; -1 when there is none.
int Parser::binaryOperator(std::string_view& op, size_t& tokenCount) const {
    // An identifier counts as an operator only when isTypeTest accepts it. "is" followed by "!" is
    // taken as "is!" over two tokens. Any other word returns -1, so "a b" ends the expression
    // after "a".
    const Token& t = cur();
    tokenCount = 1;
    op = t.text;
    if (t.kind == TokenKind::Identifier) {
        if (t.text == "is" && atAhead(1, "!")) {
            op = "is!";
            tokenCount = 2;
        }
        return isTypeTest(op) ? binaryPrecedence(op) : -1;
    }
    if (t.kind != TokenKind::Punct)
        return -1;
    // The lexer leaves ">>" and ">>>" as single '>' tokens (for nested type arguments); joined
    // here when they stand side by side, and not at all when they start ">>=" or ">>>=".
    if (t.text == ">") {
        // Traces: "a >> b" gives ">>" over 2 tokens. "a >>> b" gives ">>>" over 3 tokens. "a >>=
        // b" returns -1, so parseBinary stops and parseExpression takes the assignment.
        if (atAhead(1, ">") && adjacent(0)) {
            if (atAhead(2, ">") && adjacent(1)) {
                if (atAhead(3, ">=") && adjacent(2))
                    return -1;
                op = ">>>";
                tokenCount = 3;
            } else if (atAhead(2, ">=") && adjacent(1)) {
                return -1;
            } else {
                op = ">>";
                tokenCount = 2;
            }
        } else if (atAhead(1, ">=") && adjacent(0)) {
            return -1;
        }
    }
    return binaryPrecedence(op);
}

// This uses precedence climbing. Each right operand is read at one level above the operator's own
// precedence, so "a - b - c" returns b to the loop before the second "-", which gives (a - b) - c.
// The right side of a type test is a type, read in expression mode.
Node* Parser::parseBinary(int minPrecedence) {
    DepthGuard guard(depth_, cur());
    const Token& start = cur();
    Node* left = parseUnary();
    while (true) {
        std::string_view op;
        size_t count = 0;
        int precedence = binaryOperator(op, count);
        if (precedence < minPrecedence || precedence < 0)
            return left;
        // Equality and relational operators take one operator each: "a < b > c" is no
        // expression (as a statement it is a declaration with type arguments).
        const bool comparison = (precedence == 3 || precedence == 4) && !isTypeTest(op);
        // For example, in "a == b == c" the first pass builds a == b. On the second "==", the left
        // side is a Binary at the same precedence, so the run fails. "(a == b) == c" passes,
        // because the left side is a Paren.
        if (comparison && left->kind == NodeKind::Binary &&
            binaryPrecedence(left->op()) == precedence)
            fail(cur(), "Expected an end of the expression but found '" + std::string(op) + "'");
        // An operator spans up to three tokens; ">>>" is three single ">" tokens.
        for (size_t i = 0; i < count; ++i)
            next();
        Node* b = make(NodeKind::Binary, start);
        b->setOp(op);
        b->setLeft(left);
        if (isTypeTest(op))
            b->setRight(parseType(true));
        else
            b->setRight(parseBinary(precedence + 1));
        left = b;
    }
}

// Prefix operators recurse, so "- -x" and "!await f()" nest. Prefix increments are refused.
Node* Parser::parseUnary() {
    DepthGuard guard(depth_, cur());
    const Token& t = cur();
    if (at("-") || at("!") || at("~") || at("await")) {
        // "await" is a prefix when the next token is not punctuation, or is an opening bracket.
        // Otherwise, as in "await;" or "await + 1", it goes through parsePostfix like any other
        // word.
        if (at("await") &&
            !(peekAt(1).kind == TokenKind::Identifier || peekAt(1).kind != TokenKind::Punct ||
              atAhead(1, "(") || atAhead(1, "[") || atAhead(1, "{")))
            return parsePostfix();
        Node* u = make(NodeKind::Prefix, t);
        u->setOp(next().text);
        u->setExpression(parseUnary());
        return u;
    }
    if (at("++") || at("--"))
        unsupported(t, "A prefix increment");
    return parsePostfix();
}

// After the primary, selectors are collected: member access with "." or "?." (with optional type
// arguments and a call), a bare call, generic call, index, or "!". For example, "a.b(c)[0]!" gives
// target a with the selectors ".b(c)", "[0]" and "!". With no selectors, the primary is returned
// alone.
Node* Parser::parsePostfix() {
    const Token& start = cur();
    Node* primary = parsePrimary();
    Collector<Node*> selectors = collectNodes();
    while (true) {
        const Token& t = cur();
        Node* sel = nullptr;
        if (at(".") || at("?.")) {
            sel = make(NodeKind::Selector, t);
            std::string_view dot = next().text;
            if (cur().kind != TokenKind::Identifier)
                fail(cur(), "Expected a member name after '" + std::string(dot) + "' but found " +
                                describe(cur()));
            sel->setMember(join({dot, next().text}));
            // If the type arguments do not lead to a call, "<" is left alone, so "a.b < c" stays a
            // comparison with the selector ".b".
            if (at("<"))
                sel->setTypeArguments(tryParseTypeArgumentsBeforeParen());
            if (at("("))
                sel->setArguments(parseArguments());
        } else if (at("(")) {
            sel = make(NodeKind::Selector, t);
            sel->setArguments(parseArguments());
        } else if (at("<")) {
            // "f<int>(1)" becomes a generic call, while in "x < y" the loop ends and parseBinary
            // reads the "<".
            Node* typeArgs = tryParseTypeArgumentsBeforeParen();
            if (!typeArgs)
                break;
            sel = make(NodeKind::Selector, t);
            sel->setTypeArguments(typeArgs);
            sel->setArguments(parseArguments());
        } else if (at("[")) {
            sel = make(NodeKind::Selector, t);
            next();
            sel->setIndex(parseExpression());
            expect("]");
        } else if (at("!")) {
            sel = make(NodeKind::Selector, t);
            sel->setNullCheck();
            next();
        } else if (at("..") || at("?..")) {
            unsupported(t, "A cascade");
        } else if (at("++") || at("--")) {
            unsupported(t, "A postfix increment");
        } else {
            break;
        }
        selectors.add(sel);
    }
    if (selectors.size() == 0)
        return primary;
    Node* post = make(NodeKind::Postfix, start);
    post->setTarget(primary);
    post->setItems(selectors.finish());
    return post;
}

// "Foo(...)", "Foo.named(...)", "prefix.Foo(...)" or "prefix.Foo.named(...)", with type
// arguments before the call, and any chain after it.
bool Parser::isConstructorCall(const Node* node) {
    // The target must be a plain identifier. At most the first two selectors are checked. One that
    // isCall accepts gives true. Before it, only selectors whose member starts with "." and that
    // have no type arguments may stand, so "?.x" or "[i]" gives false.
    if (node->kind != NodeKind::Postfix || node->target()->kind != NodeKind::Identifier)
        return false;
    const NodeList selectors = node->items();
    for (size_t i = 0; i < selectors.size() && i < 2; ++i) {
        const Node* s = selectors[i];
        if (s->isCall())
            return true;
        bool plainName = s->member().size() > 1 && s->member()[0] == '.' && !s->typeArguments();
        if (!plainName)
            return false;
    }
    return false;
}

bool Parser::isFunctionExpressionAhead() const {
    if (!at("("))
        return false;
    // closerOf jumps to the matching ")", and the token after it decides the answer. "(a) => a" is
    // a function expression, while "(a) + 1" is not.
    const Token& after = tokens_.at(tokens_.closerOf(pos_) + 1);
    return after.is("=>") || after.is("{") || after.is("async") || after.is("sync");
}

// Unlike a declaration's body, an "=>" body here takes no ";", because the expression is part of a
// larger one.
Node* Parser::parseFunctionExpression(Node* typeParams) {
    Node* f = make(NodeKind::FunctionExpression, cur());
    f->setTypeParameters(typeParams);
    f->setParameters(parseParameters());
    std::string_view marker = parseAsyncMarker();
    const Token& t = cur();
    if (at("=>")) {
        next();
        Node* body = make(NodeKind::ExpressionBody, t);
        body->setAsyncMarker(marker);
        body->setExpression(parseExpression());
        f->setBody(body);
    } else if (at("{")) {
        Node* body = make(NodeKind::BlockBody, t);
        body->setAsyncMarker(marker);
        body->setBlock(parseBlock());
        f->setBody(body);
    } else {
        fail(t, "Expected '=>' or '{' after the parameters but found " + describe(t));
    }
    return f;
}

Node* Parser::parsePrimary() {
    DepthGuard guard(depth_, cur());
    const Token& t = cur();
    // Number and string literals keep their source text as it is.
    if (t.kind == TokenKind::Number) {
        Node* n = make(NodeKind::Literal, t);
        n->setSource(next().text);
        return n;
    }
    if (t.kind == TokenKind::String) {
        Node* n = make(NodeKind::Literal, t);
        n->setSource(next().text);
        if (cur().kind == TokenKind::String)
            unsupported(cur(), "Adjacent string literals");
        return n;
    }
    if (t.kind == TokenKind::Identifier) {
        if (t.is("true") || t.is("false") || t.is("null") || t.is("this") || t.is("super")) {
            Node* n = make(NodeKind::Literal, t);
            n->setSource(next().text);
            return n;
        }
        // Before "[" or "{", with optional type arguments, "const" becomes the collection's
        // modifier. Otherwise it becomes a Prefix with the op "const" over a postfix expression,
        // as in "const Foo(1)".
        if (t.is("const")) {
            next();
            WordList words(&t.text, 1);
            Node* typeArgs = at("<") ? parseTypeArguments() : nullptr;
            if (at("["))
                return parseListLiteral(words, typeArgs, t);
            if (at("{"))
                return parseSetOrMapLiteral(words, typeArgs, t);
            if (typeArgs)
                fail(cur(), "Expected '[' or '{' after the type arguments");
            Node* u = make(NodeKind::Prefix, t);
            u->setOp(t.text);
            u->setExpression(parsePostfix());
            return u;
        }
        // The created expression must pass isConstructorCall, so "new x" or "new a.b" fails at
        // "new".
        if (t.is("new")) {
            // Laid out like "const" before a constructor call; anything else after it is no
            // instance creation.
            next();
            Node* created = parsePostfix();
            if (!isConstructorCall(created))
                fail(t, "Expected a constructor call after 'new'");
            Node* u = make(NodeKind::Prefix, t);
            u->setOp(t.text);
            u->setExpression(created);
            return u;
        }
        // A reserved word that is not handled above cannot start an expression.
        if (isReservedWord(t.text))
            fail(t, "Expected an expression but found " + describe(t));
        Node* n = make(NodeKind::Identifier, t);
        n->setName(next().text);
        return n;
    }
    // "(" opens a function expression when its closer is followed by a body. Otherwise it is a
    // parenthesised expression; "()" and "(a, b)" are refused as records.
    if (at("(")) {
        if (isFunctionExpressionAhead())
            return parseFunctionExpression(nullptr);
        Node* p = make(NodeKind::Paren, t);
        next();
        if (at(")"))
            unsupported(cur(), "A record");
        p->setExpression(parseExpression());
        if (at(","))
            unsupported(cur(), "A record");
        expect(")");
        return p;
    }
    if (at("["))
        return parseListLiteral({}, nullptr, t);
    if (at("{"))
        return parseSetOrMapLiteral({}, nullptr, t);
    // First "<T>(T x) => x" is tried as a generic function expression. If no function expression
    // follows, the position rewinds and the same tokens are read as type arguments for a typed
    // collection. For example, "<int>[1]" ends up as a list literal.
    if (at("<")) {
        size_t save = pos_;
        Node* typeParams = nullptr;
        try {
            typeParams = parseTypeParameters();
        } catch (const TextFailure&) {
            throw;
        } catch (const FormatFailure&) {
            typeParams = nullptr;
        }
        if (typeParams && isFunctionExpressionAhead())
            return parseFunctionExpression(typeParams);
        pos_ = save;
        Node* typeArgs = parseTypeArguments();
        if (at("["))
            return parseListLiteral({}, typeArgs, t);
        if (at("{"))
            return parseSetOrMapLiteral({}, typeArgs, t);
        fail(cur(), "Expected '[' or '{' after the type arguments but found " + describe(cur()));
    }
    if (at("#"))
        unsupported(t, "A symbol literal");
    fail(t, "Expected an expression but found " + describe(t));
}

// An identifier followed by ":" starts a named argument. A trailing comma is accepted. Each
// argument keeps the newline count before its first token, even when its node was made elsewhere.
Node* Parser::parseArguments() {
    Node* args = make(NodeKind::Arguments, cur());
    expect("(");
    Collector<Node*> items = collectNodes();
    while (!at(")")) {
        const Token& t = cur();
        Node* arg;
        if (t.kind == TokenKind::Identifier && atAhead(1, ":")) {
            arg = make(NodeKind::NamedArgument, t);
            arg->setName(next().text);
            next();
            arg->setValue(parseExpression());
        } else {
            arg = parseExpression();
        }
        arg->newlinesBefore = t.newlinesBefore;
        items.add(arg);
        if (!at(","))
            break;
        next();
    }
    expect(")");
    args->setItems(items.finish());
    return args;
}

// Elements are plain expressions. A spread, collection "if" or "for", or a "?" element is refused
// at its first token. Each element keeps the newline count before its first token.
Node* Parser::parseListLiteral(WordList words, Node* typeArgs, const Token& start) {
    Node* list = make(NodeKind::ListLiteral, start);
    list->setModifiers(words);
    list->setTypeArguments(typeArgs);
    expect("[");
    Collector<Node*> elements = collectNodes();
    while (!at("]")) {
        const Token& t = cur();
        if (at("...") || at("...?") || at("if") || at("for") || at("?"))
            unsupported(t, "A spread, 'if', 'for' or null-aware element");
        Node* e = parseExpression();
        e->newlinesBefore = t.newlinesBefore;
        elements.add(e);
        if (!at(","))
            break;
        next();
    }
    expect("]");
    list->setItems(elements.finish());
    return list;
}

// Each element becomes a MapEntry when ":" follows it. A mix fails at the element that causes it.
// For example, "{1: 2, 3}" fails at "3". For "{}", neither flag is set, so whether the literal is
// a set or a map is not decided here.
Node* Parser::parseSetOrMapLiteral(WordList words, Node* typeArgs, const Token& start) {
    Node* lit = make(NodeKind::SetOrMapLiteral, start);
    lit->setModifiers(words);
    lit->setTypeArguments(typeArgs);
    expect("{");
    Collector<Node*> elements = collectNodes();
    bool sawEntry = false;
    bool sawElement = false;
    while (!at("}")) {
        const Token& t = cur();
        if (at("...") || at("if") || at("for") || at("?"))
            unsupported(t, "A spread, 'if', 'for' or null-aware element");
        Node* e = parseExpression();
        if (at(":")) {
            Node* entry = make(NodeKind::MapEntry, t);
            next();
            entry->setKey(e);
            entry->setValue(parseExpression());
            e = entry;
            sawEntry = true;
        } else {
            sawElement = true;
        }
        if (sawEntry && sawElement)
            fail(t, "A literal can't mix map entries and set elements");
        e->newlinesBefore = t.newlinesBefore;
        elements.add(e);
        if (!at(","))
            break;
        next();
    }
    expect("}");
    lit->setItems(elements.finish());
    return lit;
}

}  // namespace dartfmt
