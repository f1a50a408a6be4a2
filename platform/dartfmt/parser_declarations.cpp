// The parser's declarations: directives, classes and their members, functions, variables,
// parameters and types.

#include <algorithm>
#include <set>

#include "format_failure.h"
#include "parser.h"

namespace dartfmt {

Node* Parser::nextDeclaration() {
    return atEof() ? nullptr : parseTopLevel();
}

Node* Parser::endOfUnit() {
    Node* unit = make(NodeKind::CompilationUnit, cur());
    takeComments(unit, pos_, true);  // comments at the end of the file
    checkAllCommentsTaken();
    return unit;
}

Node* Parser::parseSingleStatement() {
    Node* s = parseStatement();
    if (!atEof())
        fail(cur(), "Expected the end of the statement but found " + describe(cur()));
    if (cur().hasComments()) {
        const Comment& c = list_.commentsBefore(cur()).front();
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
        unsupported(t, quoted(t.text));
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
    node->newlinesBefore = list_.newlinesBeforeLeading(st);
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
    if (d->text == "import" && at("as")) {
        next();
        d->text2 = expectIdentifier("an import prefix");
    }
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
        unsupported(cur(), quoted(cur().text) + " in a class declaration");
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
    node->newlinesBefore = list_.newlinesBeforeLeading(st);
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

}  // namespace dartfmt
