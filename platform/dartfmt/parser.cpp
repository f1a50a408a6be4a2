#include "parser.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "format_failure.h"
#include "lexer.h"

namespace dartfmt {

namespace {

const std::set<std::string_view> kReserved = {
    "assert", "break", "case",    "catch",   "class",  "const",   "continue", "default", "do",
    "else",   "enum",  "extends", "false",   "final",  "finally", "for",      "if",      "in",
    "is",     "new",   "null",    "rethrow", "return", "super",   "switch",   "this",    "throw",
    "true",   "try",   "var",     "void",    "while",  "with"};

// Usable as ordinary identifiers but not as the name of a type.
const std::set<std::string_view> kBuiltIn = {
    "abstract",  "as",        "covariant", "deferred", "dynamic", "export",
    "extension", "external",  "factory",   "Function", "get",     "implements",
    "import",    "interface", "late",      "library",  "mixin",   "operator",
    "part",      "required",  "set",       "static",   "typedef"};

const std::set<std::string_view> kAssignmentOperators = {
    "=", "+=", "-=", "*=", "/=", "~/=", "%=", "<<=", "&=", "^=", "|=", "?\?="};

struct DepthGuard {
    explicit DepthGuard(int& depth, const Token& token) : depth_(depth) {
        if (++depth_ > 1000)
            throw FormatFailure(token.line, token.column, "Nesting is too deep");
    }
    ~DepthGuard() { --depth_; }
    int& depth_;
};

}  // namespace

Parser::Parser(std::vector<Token>& tokens)
    : tokens_(tokens), commentsTaken_(tokens.size(), false) {}

const Token& Parser::peekAt(size_t ahead) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

bool Parser::atIdentifier() const {
    return cur().kind == TokenKind::Identifier && !kReserved.count(cur().text);
}

const Token& Parser::next() {
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size())
        ++pos_;
    return t;
}

std::string Parser::describe(const Token& token) const {
    if (token.kind == TokenKind::Eof)
        return "the end of the text";
    if (token.kind == TokenKind::Identifier && kReserved.count(token.text))
        return "the reserved word '" + std::string(token.text) + "'";
    return "'" + std::string(token.text) + "'";
}

void Parser::fail(const Token& token, const std::string& message) const {
    throw FormatFailure(token.line, token.column, message);
}

void Parser::unsupported(const Token& token, const std::string& what) const {
    fail(token, what + " is not supported by this formatter");
}

const Token& Parser::expect(std::string_view text) {
    if (!at(text))
        fail(cur(), "Expected '" + std::string(text) + "' but found " + describe(cur()));
    return next();
}

std::string_view Parser::expectIdentifier(std::string_view what, bool allowBuiltIn) {
    const Token& t = cur();
    if (t.kind != TokenKind::Identifier || kReserved.count(t.text) ||
        (!allowBuiltIn && kBuiltIn.count(t.text))) {
        if (t.kind == TokenKind::Identifier && kBuiltIn.count(t.text))
            fail(t, "Expected " + std::string(what) + " but found the built-in identifier '" +
                        std::string(t.text) + "', which can't name a type");
        fail(t, "Expected " + std::string(what) + " but found " + describe(t));
    }
    next();
    return t.text;
}

std::string_view Parser::join(std::initializer_list<std::string_view> parts) {
    // Parts that stand side by side in the source are that stretch of it.
    const char* begin = parts.begin()->data();
    const char* end = begin;
    bool contiguous = true;
    for (std::string_view part : parts) {
        contiguous = contiguous && part.data() == end;
        end = part.data() + part.size();
    }
    if (contiguous)
        return std::string_view(begin, static_cast<size_t>(end - begin));
    std::string& joined = joinedTexts_.emplace_back();
    for (std::string_view part : parts)
        joined += part;
    return joined;
}

Node* Parser::make(NodeKind kind, const Token& at) {
    constexpr size_t kBlockSize = 256;
    if (nodeBlocks_.empty() || nodesInLastBlock_ == kBlockSize) {
        nodeBlocks_.push_back(std::make_unique<Node[]>(kBlockSize));
        nodesInLastBlock_ = 0;
    }
    Node* n = &nodeBlocks_.back()[nodesInLastBlock_++];
    n->kind = kind;
    n->line = at.line;
    n->column = at.column;
    n->newlinesBefore =
        at.comments.empty() ? at.newlinesBefore : at.comments.front().newlinesBefore;
    return n;
}

bool Parser::adjacent(size_t first) const {
    const Token& a = peekAt(first);
    const Token& b = peekAt(first + 1);
    return b.comments.empty() && b.line == a.line &&
           b.column == a.column + static_cast<int>(a.text.size());
}

// Comments are written back only where they stand on lines of their own in front of a member,
// statement or closing brace; the caller says which token's comments it takes.
void Parser::takeComments(Node* node, size_t tokenIndex, bool closing) {
    const Token& t = tokens_[tokenIndex];
    if (t.comments.empty())
        return;
    for (size_t i = 0; i < t.comments.size(); ++i) {
        const Comment& c = t.comments[i];
        if (c.newlinesBefore == 0 && tokenIndex > 0)
            throw FormatFailure(c.line, c.column,
                                "A comment after code on the same line is not supported by this "
                                "formatter");
        Node* cn = make(NodeKind::Comment, t);
        cn->line = c.line;
        cn->column = c.column;
        cn->newlinesBefore = c.newlinesBefore;
        cn->flag = c.isLine;
        cn->text = c.isLine ? Lexer::trimTrailingWhitespace(c.text) : c.text;
        (closing ? node->closingComments : node->comments).push_back(cn);
    }
    if (t.newlinesBefore == 0)
        fail(t, "Code after a comment on the same line is not supported by this formatter");
    commentsTaken_[tokenIndex] = true;
}

void Parser::checkAllCommentsTaken() const {
    for (size_t i = 0; i < tokens_.size(); ++i) {
        if (!tokens_[i].comments.empty() && !commentsTaken_[i]) {
            const Comment& c = tokens_[i].comments.front();
            throw FormatFailure(c.line, c.column,
                                "Comments are supported only on lines of their own between "
                                "declarations and statements");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Declarations.

Node* Parser::parseCompilationUnit() {
    Node* unit = make(NodeKind::CompilationUnit, cur());
    while (!atEof())
        unit->list.push_back(parseTopLevel());
    takeComments(unit, pos_, true);  // comments at the end of the file
    checkAllCommentsTaken();
    return unit;
}

Node* Parser::parseSingleStatement() {
    Node* s = parseStatement();
    if (!atEof())
        fail(cur(), "Expected the end of the statement but found " + describe(cur()));
    if (!cur().comments.empty()) {
        const Comment& c = cur().comments.front();
        throw FormatFailure(c.line, c.column, "A comment after the statement is not supported");
    }
    checkAllCommentsTaken();
    return s;
}

std::vector<std::string_view> Parser::parseModifiers(
    std::initializer_list<std::string_view> allowed) {
    std::vector<std::string_view> words;
    while (cur().kind == TokenKind::Identifier &&
           std::find(allowed.begin(), allowed.end(), cur().text) != allowed.end()) {
        // A modifier word directly followed by something that ends a declaration is a name.
        const Token& after = peekAt(1);
        if (after.is("(") || after.is(";") || after.is("=") || after.is(",") || after.is("<") ||
            after.is(".") || after.is("?"))
            break;
        words.emplace_back(next().text);
    }
    return words;
}

Node* Parser::parseTopLevel() {
    size_t start = pos_;
    Node* node = nullptr;
    const Token& t = cur();
    if (t.is("import") || t.is("export")) {
        node = parseDirective();
    } else if (t.is("library") || t.is("part") || t.is("typedef") || t.is("enum") ||
               t.is("extension") || (t.is("mixin") && !atAhead(1, "class")) || t.is("@")) {
        unsupported(t, "'" + std::string(t.text) + "'");
    } else {
        size_t save = pos_;
        auto words = parseModifiers({"abstract", "base", "interface", "final", "sealed", "mixin"});
        if (at("class")) {
            node = parseClass();
            node->words = words;
        } else {
            pos_ = save;
            Node* decl = make(NodeKind::Function, cur());
            decl->words = parseModifiers({"external", "late", "final", "const", "var"});
            bool variable =
                std::any_of(decl->words.begin(), decl->words.end(), [](std::string_view w) {
                    return w == "late" || w == "final" || w == "const" || w == "var";
                });
            if (!variable) {
                size_t s2 = pos_;
                Node* type = tryParseType();
                bool getSet = (at("get") || at("set")) && peekAt(1).kind == TokenKind::Identifier;
                if (type && !atIdentifier() && !getSet) {
                    pos_ = s2;
                    type = nullptr;
                }
                decl->a = type;
                if (at("get") || at("set")) {
                    if (peekAt(1).kind == TokenKind::Identifier)
                        decl->text2 = next().text;
                }
                size_t nameAt = pos_;
                std::string_view name = expectIdentifier("a declaration name");
                if (!decl->text2.empty() || at("(") || at("<")) {
                    decl->text = name;
                    node = parseMethodRest(decl);
                } else {
                    pos_ = nameAt;
                    decl->kind = NodeKind::TopLevelVariable;
                    node = parseFieldRest(decl);
                }
            } else {
                decl->kind = NodeKind::TopLevelVariable;
                size_t s2 = pos_;
                Node* type = tryParseType();
                if (type && !atIdentifier()) {
                    pos_ = s2;
                    type = nullptr;
                }
                decl->a = type;
                node = parseFieldRest(decl);
            }
        }
    }
    node->line = tokens_[start].line;
    node->column = tokens_[start].column;
    const Token& st = tokens_[start];
    node->newlinesBefore =
        st.comments.empty() ? st.newlinesBefore : st.comments.front().newlinesBefore;
    takeComments(node, start);
    return node;
}

Node* Parser::parseDirective() {
    Node* d = make(NodeKind::Directive, cur());
    d->text = next().text;
    if (cur().kind != TokenKind::String)
        fail(cur(), "Expected a URI string but found " + describe(cur()));
    Node* uri = make(NodeKind::Literal, cur());
    uri->text = next().text;
    d->a = uri;
    if (!at(";"))
        unsupported(cur(), "A directive with '" + std::string(cur().text) + "'");
    next();
    return d;
}

Node* Parser::parseClass() {
    Node* cls = make(NodeKind::Class, cur());
    expect("class");
    cls->text = expectIdentifier("a class name", false);
    if (at("<"))
        cls->b = parseTypeParameters();
    if (at("(") || at(";"))
        unsupported(cur(), "A primary constructor or class without body");
    if (at("native") && peekAt(1).kind == TokenKind::String) {
        next();
        cls->text2 = join({"native ", next().text});
    }
    if (at("extends") || at("with") || at("implements") || at("native"))
        unsupported(cur(), "'" + std::string(cur().text) + "' in a class declaration");
    if (!at("{"))
        fail(cur(), "Expected '{' after the class name but found " + describe(cur()));
    next();
    while (!at("}")) {
        if (atEof())
            fail(cur(), "Expected '}' to close the class body");
        cls->list.push_back(parseMember(cls->text));
    }
    takeComments(cls, pos_, true);  // comments before the closing brace
    next();
    return cls;
}

Node* Parser::parseMember(std::string_view className) {
    size_t start = pos_;
    Node* node = make(NodeKind::Method, cur());
    if (at("@"))
        unsupported(cur(), "Metadata");
    node->words = parseModifiers({"static", "external", "abstract", "covariant", "late", "final",
                                  "const", "var", "factory"});
    const Token& t = cur();
    bool isConstructorName = t.kind == TokenKind::Identifier && t.text == className &&
                             (atAhead(1, "(") || (atAhead(1, ".") && atAhead(3, "(")));
    if (isConstructorName) {
        parseConstructor(node);
    } else if (at("operator") || (peekAt(1).is("operator"))) {
        unsupported(cur(), "An operator declaration");
    } else {
        bool fieldWords =
            std::any_of(node->words.begin(), node->words.end(), [](std::string_view w) {
                return w == "var" || w == "final" || w == "const" || w == "late" ||
                       w == "covariant";
            });
        size_t save = pos_;
        Node* type = nullptr;
        if (!(at("get") || at("set")) || !(peekAt(1).kind == TokenKind::Identifier)) {
            type = tryParseType();
            // "int? class;": a reserved word where the member's name belongs.
            if (type && cur().kind == TokenKind::Identifier && !atIdentifier())
                fail(cur(), "Expected a member name but found " + describe(cur()));
            if (type && !(atIdentifier() ||
                          ((at("get") || at("set")) && peekAt(1).kind == TokenKind::Identifier))) {
                pos_ = save;
                type = nullptr;
            }
        }
        node->a = type;
        if ((at("get") || at("set")) && peekAt(1).kind == TokenKind::Identifier)
            node->text2 = next().text;
        size_t nameAt = pos_;
        std::string_view name = expectIdentifier("a member name");
        if (!node->text2.empty() || ((at("(") || at("<")) && !fieldWords)) {
            node->text = name;
            parseMethodRest(node);
        } else {
            pos_ = nameAt;
            node->kind = NodeKind::Field;
            parseFieldRest(node);
        }
    }
    const Token& st = tokens_[start];
    node->line = st.line;
    node->column = st.column;
    node->newlinesBefore =
        st.comments.empty() ? st.newlinesBefore : st.comments.front().newlinesBefore;
    takeComments(node, start);
    return node;
}

Node* Parser::parseConstructor(Node* node) {
    node->kind = NodeKind::Constructor;
    node->text = next().text;
    if (at(".")) {
        std::string_view dot = next().text;
        node->text = join({node->text, dot, expectIdentifier("a constructor name")});
    }
    node->b = parseParameters();
    if (at(":")) {
        next();
        while (true) {
            Node* init = make(NodeKind::Initializer, cur());
            if (at("this") || at("super")) {
                init->text = next().text;
                if (at(".")) {
                    std::string_view dot = next().text;
                    init->text = join({init->text, dot, expectIdentifier("a name")});
                    if (at("=")) {
                        next();
                        init->b = parseConditional();
                    } else {
                        init->a = parseArguments();
                    }
                } else {
                    init->a = parseArguments();
                }
            } else if (at("assert")) {
                unsupported(cur(), "An assert initializer");
            } else {
                init->text = expectIdentifier("a field name");
                expect("=");
                init->b = parseConditional();
            }
            node->list.push_back(init);
            if (!at(","))
                break;
            next();
        }
    }
    node->c = parseFunctionBody(true);
    return node;
}

Node* Parser::parseMethodRest(Node* node) {
    if (at("<"))
        node->d = parseTypeParameters();
    if (node->text2 != "get")
        node->b = parseParameters();
    node->c = parseFunctionBody(false);
    return node;
}

Node* Parser::parseFieldRest(Node* node) {
    while (true) {
        Node* v = make(NodeKind::VariableDeclarator, cur());
        v->text = expectIdentifier("a variable name");
        if (at("=")) {
            next();
            v->a = parseExpression();
        }
        node->list.push_back(v);
        if (!at(","))
            break;
        next();
    }
    expect(";");
    return node;
}

std::string_view Parser::parseAsyncMarker() {
    if ((at("async") || at("sync")) && (atAhead(1, "*") || at("async"))) {
        std::string_view marker = next().text;
        if (at("*")) {
            next();
            return marker == "async" ? "async*" : "sync*";
        }
        if (marker == "sync")
            fail(cur(), "Expected '*' after 'sync'");
        return marker;
    }
    return "";
}

Node* Parser::parseFunctionBody(bool allowRedirect) {
    const Token& t = cur();
    if (at(";")) {
        next();
        return make(NodeKind::EmptyBody, t);
    }
    if (allowRedirect && at("=")) {
        Node* body = make(NodeKind::RedirectBody, t);
        next();
        body->a = parseType();
        if (at(".")) {
            std::string_view dot = next().text;
            body->a->text = join({body->a->text, dot, expectIdentifier("a constructor name")});
        }
        expect(";");
        return body;
    }
    std::string_view marker = parseAsyncMarker();
    if (at("=>")) {
        Node* body = make(NodeKind::ExpressionBody, t);
        body->text = marker;
        next();
        body->a = parseExpression();
        expect(";");
        return body;
    }
    if (at("{")) {
        Node* body = make(NodeKind::BlockBody, t);
        body->text = marker;
        body->a = parseBlock();
        return body;
    }
    fail(cur(), "Expected a function body but found " + describe(cur()));
}

Node* Parser::parseParameters() {
    Node* params = make(NodeKind::Parameters, cur());
    expect("(");
    while (!at(")")) {
        if (at("[") || at("{")) {
            if (params->optStart >= 0)
                fail(cur(), "Only one group of optional parameters is allowed");
            params->text = cur().text;
            std::string close = at("[") ? "]" : "}";
            next();
            params->optStart = static_cast<int>(params->list.size());
            while (!at(close)) {
                params->list.push_back(parseParameter());
                if (!at(","))
                    break;
                next();
            }
            expect(close);
            break;
        }
        params->list.push_back(parseParameter());
        if (!at(","))
            break;
        next();
    }
    expect(")");
    return params;
}

Node* Parser::parseParameter() {
    DepthGuard guard(depth_, cur());
    Node* p = make(NodeKind::Parameter, cur());
    if (at("@"))
        unsupported(cur(), "Metadata");
    p->words = parseModifiers({"required", "covariant", "final", "var"});
    auto fieldName = [this](Node* param) {
        std::string_view prefix = next().text;
        std::string_view dot = expect(".").text;
        param->text = join({prefix, dot, expectIdentifier("a field name")});
    };
    if ((at("this") || at("super")) && atAhead(1, ".")) {
        fieldName(p);
    } else {
        size_t save = pos_;
        Node* type = tryParseType();
        if (type && (atIdentifier() || ((at("this") || at("super")) && atAhead(1, ".")))) {
            p->a = type;
        } else {
            pos_ = save;
        }
        if ((at("this") || at("super")) && atAhead(1, "."))
            fieldName(p);
        else
            p->text = expectIdentifier("a parameter name");
    }
    if (at("<") || at("(")) {
        if (at("<"))
            p->d = parseTypeParameters();
        p->c = parseParameters();
        if (at("?")) {
            next();
            p->flag = true;
        }
    }
    if (at("=")) {
        next();
        p->b = parseExpression();
    } else if (at(":")) {
        unsupported(cur(), "A ':' before a default value");
    }
    return p;
}

Node* Parser::parseTypeParameters() {
    Node* tp = make(NodeKind::TypeParameters, cur());
    expect("<");
    while (true) {
        Node* p = make(NodeKind::TypeParameter, cur());
        p->text = expectIdentifier("a type parameter name", false);
        if (at("extends")) {
            next();
            p->a = parseType();
        }
        tp->list.push_back(p);
        if (!at(","))
            break;
        next();
    }
    expect(">");
    return tp;
}

Node* Parser::parseType(bool inExpression) {
    DepthGuard guard(depth_, cur());
    Node* type = make(NodeKind::Type, cur());
    if (at("("))
        unsupported(cur(), "A record type");
    if (at("void")) {
        type->text = next().text;
        return type;
    }
    if (at("Function"))
        unsupported(cur(), "A function type");
    type->text = expectIdentifier("a type name");
    if (at(".") && peekAt(1).kind == TokenKind::Identifier && !inExpression) {
        std::string_view dot = next().text;
        type->text = join({type->text, dot, expectIdentifier("a type name")});
    }
    if (at("<")) {
        Node* args = parseTypeArguments();
        type->list = args->list;
    }
    if (at("?")) {
        // In an expression ("x as T?") the '?' may start a conditional instead.
        const Token& after = peekAt(1);
        bool nullable = !inExpression || after.is(")") || after.is(",") || after.is(";") ||
                        after.is("]") || after.is("}") || after.is(":") || after.is("?") ||
                        after.kind == TokenKind::Eof;
        if (nullable) {
            next();
            type->flag = true;
        }
    }
    return type;
}

Node* Parser::tryParseType() {
    size_t save = pos_;
    try {
        return parseType();
    } catch (const FormatFailure&) {
        pos_ = save;
        return nullptr;
    }
}

Node* Parser::parseTypeArguments() {
    Node* args = make(NodeKind::TypeArguments, cur());
    expect("<");
    while (true) {
        args->list.push_back(parseType());
        if (!at(","))
            break;
        next();
    }
    expect(">");
    return args;
}

Node* Parser::tryParseTypeArgumentsBeforeParen() {
    size_t save = pos_;
    try {
        Node* args = parseTypeArguments();
        if (at("("))
            return args;
    } catch (const FormatFailure&) {
    }
    pos_ = save;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Statements.

Node* Parser::parseBlock() {
    Node* block = make(NodeKind::Block, cur());
    expect("{");
    while (!at("}")) {
        if (atEof())
            fail(cur(), "Expected '}' to close the block");
        size_t start = pos_;
        Node* s = parseStatement();
        const Token& st = tokens_[start];
        s->newlinesBefore =
            st.comments.empty() ? st.newlinesBefore : st.comments.front().newlinesBefore;
        takeComments(s, start);
        block->list.push_back(s);
    }
    takeComments(block, pos_, true);
    next();
    return block;
}

bool Parser::looksLikeVariableDeclaration() {
    if (at("var") || at("final") || at("late"))
        return true;
    if (at("const"))
        return peekAt(1).kind == TokenKind::Identifier && !atAhead(2, "(") && !atAhead(2, ".");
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
    node->kind = NodeKind::VariableStatement;
    node->words = parseModifiers({"late", "final", "const", "var"});
    size_t save = pos_;
    Node* type = tryParseType();
    if (type && !atIdentifier()) {
        pos_ = save;
        type = nullptr;
    }
    node->a = type;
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
        if (!at(";"))
            r->a = parseExpression();
        expect(";");
        return r;
    }
    if (at("if")) {
        Node* s = make(NodeKind::If, t);
        next();
        expect("(");
        s->a = parseExpression();
        expect(")");
        s->b = parseStatement();
        if (at("else")) {
            next();
            s->c = parseStatement();
        }
        return s;
    }
    if (t.kind == TokenKind::Identifier && atAhead(1, ":") && !kReserved.count(t.text)) {
        Node* s = make(NodeKind::Labeled, t);
        while (atIdentifier() && atAhead(1, ":")) {
            Node* label = make(NodeKind::Identifier, cur());
            label->text = next().text;
            next();
            s->list.push_back(label);
        }
        size_t start = pos_;
        s->a = parseStatement();
        s->a->newlinesBefore = tokens_[start].newlinesBefore;
        return s;
    }
    static const std::set<std::string_view> kUnsupported = {"for",    "while", "do",     "switch",
                                                            "try",    "throw", "break",  "continue",
                                                            "assert", "yield", "rethrow"};
    if (t.kind == TokenKind::Identifier && kUnsupported.count(t.text))
        unsupported(t, "A '" + std::string(t.text) + "' statement");
    if (t.kind == TokenKind::Identifier && atAhead(1, "(") && peekAt(1).match > 0) {
        // A local function: "name(...) {" or "name(...) =>".
        const Token& after = tokens_[static_cast<size_t>(peekAt(1).match) + 1];
        if (after.is("{") || after.is("=>") || after.is("async") || after.is("sync")) {
            Node* f = make(NodeKind::Function, t);
            f->text = next().text;
            return parseMethodRest(f);
        }
    }
    if (looksLikeVariableDeclaration())
        return parseVariableStatement(make(NodeKind::VariableStatement, t));
    Node* s = make(NodeKind::ExpressionStatement, t);
    s->a = parseExpression();
    expect(";");
    return s;
}

// ---------------------------------------------------------------------------------------------
// Expressions.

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
    Node* a = make(NodeKind::Assignment, start);
    a->text = op;
    a->a = left;
    a->b = parseExpression();
    return a;
}

Node* Parser::parseConditional() {
    const Token& start = cur();
    Node* cond = parseBinary(0);
    if (!at("?"))
        return cond;
    next();
    Node* c = make(NodeKind::Conditional, start);
    c->a = cond;
    c->b = parseExpression();
    expect(":");
    c->c = parseExpression();
    return c;
}

// Precedence levels, lowest first: ?? || && equality relational | ^ & shift additive
// multiplicative. Returns -1 when the current token is not a binary operator.
int Parser::binaryOperator(std::string_view& op, size_t& tokenCount) const {
    const Token& t = cur();
    tokenCount = 1;
    op = t.text;
    if (t.kind == TokenKind::Identifier) {
        if (t.text == "as")
            return 4;
        if (t.text == "is") {
            if (atAhead(1, "!")) {
                op = "is!";
                tokenCount = 2;
            }
            return 4;
        }
        return -1;
    }
    if (t.kind != TokenKind::Punct)
        return -1;
    if (t.text == ">") {
        if (atAhead(1, ">") && adjacent(0)) {
            if (atAhead(2, ">") && adjacent(1)) {
                if (atAhead(3, ">=") && adjacent(2))
                    return -1;
                op = ">>>";
                tokenCount = 3;
                return 8;
            }
            if (atAhead(2, ">=") && adjacent(1))
                return -1;
            op = ">>";
            tokenCount = 2;
            return 8;
        }
        if (atAhead(1, ">=") && adjacent(0))
            return -1;
        return 4;
    }
    static const std::pair<std::string_view, int> kTable[] = {
        {"??", 0}, {"||", 1}, {"&&", 2}, {"==", 3}, {"!=", 3},  {"<", 4},
        {"<=", 4}, {">=", 4}, {"|", 5},  {"^", 6},  {"&", 7},   {"<<", 8},
        {"+", 9},  {"-", 9},  {"*", 10}, {"/", 10}, {"~/", 10}, {"%", 10}};
    for (const auto& [text, precedence] : kTable)
        if (t.text == text)
            return precedence;
    return -1;
}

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
        for (size_t i = 0; i < count; ++i)
            next();
        Node* b = make(NodeKind::Binary, start);
        b->text = op;
        b->a = left;
        if (op == "as" || op == "is" || op == "is!")
            b->b = parseType(true);
        else
            b->b = parseBinary(precedence + 1);
        left = b;
    }
}

Node* Parser::parseUnary() {
    DepthGuard guard(depth_, cur());
    const Token& t = cur();
    if (at("-") || at("!") || at("~") || at("await")) {
        if (at("await") &&
            !(peekAt(1).kind == TokenKind::Identifier || peekAt(1).kind != TokenKind::Punct ||
              atAhead(1, "(") || atAhead(1, "[") || atAhead(1, "{")))
            return parsePostfix();
        Node* u = make(NodeKind::Prefix, t);
        u->text = next().text;
        u->a = parseUnary();
        return u;
    }
    if (at("++") || at("--"))
        unsupported(t, "A prefix increment");
    return parsePostfix();
}

Node* Parser::parsePostfix() {
    const Token& start = cur();
    Node* primary = parsePrimary();
    Node* post = nullptr;
    while (true) {
        const Token& t = cur();
        Node* sel = nullptr;
        if (at(".") || at("?.")) {
            sel = make(NodeKind::Selector, t);
            std::string_view dot = next().text;
            if (cur().kind != TokenKind::Identifier)
                fail(cur(), "Expected a member name after '" + std::string(dot) + "' but found " +
                                describe(cur()));
            sel->text = join({dot, next().text});
            if (at("<"))
                sel->b = tryParseTypeArgumentsBeforeParen();
            if (at("("))
                sel->c = parseArguments();
        } else if (at("(")) {
            sel = make(NodeKind::Selector, t);
            sel->c = parseArguments();
        } else if (at("<")) {
            Node* typeArgs = tryParseTypeArgumentsBeforeParen();
            if (!typeArgs)
                break;
            sel = make(NodeKind::Selector, t);
            sel->b = typeArgs;
            sel->c = parseArguments();
        } else if (at("[")) {
            sel = make(NodeKind::Selector, t);
            sel->text2 = "[";
            next();
            sel->a = parseExpression();
            expect("]");
        } else if (at("!")) {
            sel = make(NodeKind::Selector, t);
            sel->text2 = "!";
            next();
        } else if (at("..") || at("?..")) {
            unsupported(t, "A cascade");
        } else if (at("++") || at("--")) {
            unsupported(t, "A postfix increment");
        } else {
            break;
        }
        if (!post) {
            post = make(NodeKind::Postfix, start);
            post->a = primary;
        }
        post->list.push_back(sel);
    }
    return post ? post : primary;
}

bool Parser::isFunctionExpressionAhead() const {
    if (!at("(") || cur().match < 0)
        return false;
    const Token& after = tokens_[static_cast<size_t>(cur().match) + 1 < tokens_.size()
                                     ? static_cast<size_t>(cur().match) + 1
                                     : tokens_.size() - 1];
    return after.is("=>") || after.is("{") || after.is("async") || after.is("sync");
}

Node* Parser::parseFunctionExpression(Node* typeParams) {
    Node* f = make(NodeKind::FunctionExpression, cur());
    f->d = typeParams;
    f->b = parseParameters();
    std::string_view marker = parseAsyncMarker();
    const Token& t = cur();
    if (at("=>")) {
        next();
        Node* body = make(NodeKind::ExpressionBody, t);
        body->text = marker;
        body->a = parseExpression();
        f->c = body;
    } else if (at("{")) {
        Node* body = make(NodeKind::BlockBody, t);
        body->text = marker;
        body->a = parseBlock();
        f->c = body;
    } else {
        fail(t, "Expected '=>' or '{' after the parameters but found " + describe(t));
    }
    return f;
}

Node* Parser::parsePrimary() {
    DepthGuard guard(depth_, cur());
    const Token& t = cur();
    if (t.kind == TokenKind::Number) {
        Node* n = make(NodeKind::Literal, t);
        n->text = next().text;
        return n;
    }
    if (t.kind == TokenKind::String) {
        Node* n = make(NodeKind::Literal, t);
        n->text = next().text;
        if (cur().kind == TokenKind::String)
            unsupported(cur(), "Adjacent string literals");
        return n;
    }
    if (t.kind == TokenKind::Identifier) {
        if (t.is("true") || t.is("false") || t.is("null") || t.is("this") || t.is("super")) {
            Node* n = make(NodeKind::Literal, t);
            n->text = next().text;
            return n;
        }
        if (t.is("const")) {
            next();
            std::vector<std::string_view> words{"const"};
            Node* typeArgs = at("<") ? parseTypeArguments() : nullptr;
            if (at("["))
                return parseListLiteral(words, typeArgs, t);
            if (at("{"))
                return parseSetOrMapLiteral(words, typeArgs, t);
            if (typeArgs)
                fail(cur(), "Expected '[' or '{' after the type arguments");
            Node* u = make(NodeKind::Prefix, t);
            u->text = "const";
            u->a = parsePostfix();
            return u;
        }
        if (t.is("new"))
            unsupported(t, "'new'");
        if (kReserved.count(t.text))
            fail(t, "Expected an expression but found " + describe(t));
        Node* n = make(NodeKind::Identifier, t);
        n->text = next().text;
        return n;
    }
    if (at("(")) {
        if (isFunctionExpressionAhead())
            return parseFunctionExpression(nullptr);
        Node* p = make(NodeKind::Paren, t);
        next();
        if (at(")"))
            unsupported(cur(), "A record");
        p->a = parseExpression();
        if (at(","))
            unsupported(cur(), "A record");
        expect(")");
        return p;
    }
    if (at("["))
        return parseListLiteral({}, nullptr, t);
    if (at("{"))
        return parseSetOrMapLiteral({}, nullptr, t);
    if (at("<")) {
        size_t save = pos_;
        Node* typeParams = nullptr;
        try {
            typeParams = parseTypeParameters();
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

Node* Parser::parseArguments() {
    Node* args = make(NodeKind::Arguments, cur());
    expect("(");
    while (!at(")")) {
        const Token& t = cur();
        Node* arg;
        if (t.kind == TokenKind::Identifier && atAhead(1, ":")) {
            arg = make(NodeKind::NamedArgument, t);
            arg->text = next().text;
            next();
            arg->a = parseExpression();
        } else {
            arg = parseExpression();
        }
        arg->newlinesBefore = t.newlinesBefore;
        args->list.push_back(arg);
        if (!at(","))
            break;
        next();
    }
    expect(")");
    return args;
}

Node* Parser::parseListLiteral(std::vector<std::string_view> words, Node* typeArgs,
                               const Token& start) {
    Node* list = make(NodeKind::ListLiteral, start);
    list->words = std::move(words);
    list->b = typeArgs;
    expect("[");
    while (!at("]")) {
        const Token& t = cur();
        if (at("...") || at("...?") || at("if") || at("for") || at("?"))
            unsupported(t, "A spread, 'if', 'for' or null-aware element");
        Node* e = parseExpression();
        e->newlinesBefore = t.newlinesBefore;
        list->list.push_back(e);
        if (!at(","))
            break;
        next();
    }
    expect("]");
    return list;
}

Node* Parser::parseSetOrMapLiteral(std::vector<std::string_view> words, Node* typeArgs,
                                   const Token& start) {
    Node* lit = make(NodeKind::SetOrMapLiteral, start);
    lit->words = std::move(words);
    lit->b = typeArgs;
    expect("{");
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
            entry->a = e;
            entry->b = parseExpression();
            e = entry;
            sawEntry = true;
        } else {
            sawElement = true;
        }
        if (sawEntry && sawElement)
            fail(t, "A literal can't mix map entries and set elements");
        e->newlinesBefore = t.newlinesBefore;
        lit->list.push_back(e);
        if (!at(","))
            break;
        next();
    }
    expect("}");
    return lit;
}

}  // namespace dartfmt
