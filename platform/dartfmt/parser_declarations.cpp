// The parser's declarations: directives, classes and their members, functions, variables,
// parameters and types.

#include <algorithm>
#include <set>

#include "format_failure.h"
#include "parser.h"

namespace dartfmt {

// Returns null once the end of the file is reached. Otherwise it reads one top-level declaration
// and then checks the tokens that declaration spanned, [start, pos_). Any comment in that span
// that no node took makes the run fail, so a comment is never silently dropped.
Node* Parser::nextDeclaration() {
    if (atEof())
        return nullptr;
    size_t start = pos_;
    Node* declaration = parseTopLevel();
    checkCommentsTaken(start, pos_);
    return declaration;
}

// Call this only after nextDeclaration() has given null. The unit node is made at the end-of-file
// token, so the comments lexed before that token are the ones left after the last declaration.
Node* Parser::endOfUnit() {
    Node* unit = make(NodeKind::CompilationUnit, cur());
    takeComments(unit, pos_, true);  // comments at the end of the file
    return unit;
}

// The statement must use up the whole input. Trailing tokens fail. A comment that comes only
// before the end-of-file token fails too, because no node would hold it. The comment check then
// covers every token from 0.
Node* Parser::parseSingleStatement() {
    Node* s = parseStatement();
    if (!atEof())
        fail(cur(), "Expected the end of the statement but found " + describe(cur()));
    if (cur().hasComments()) {
        // The first of those trailing comments gives the position that is reported.
        const Comment& c = tokens_.commentsBefore(cur()).front();
        throw FormatFailure(c.line, c.column, "A comment after the statement is not supported");
    }
    checkCommentsTaken(0, pos_);
    return s;
}

// Takes leading identifiers from the allowed set and stops at the first word that is not in it. A
// modifier word that is followed by one of the listed tokens is really being used as a name. For
// example, "final x;" takes "final", but for "late = 1;" the loop stops at once and leaves "late"
// to be read as the name.
WordList Parser::parseModifiers(std::initializer_list<std::string_view> allowed) {
    Collector<std::string_view> words = collectWords();
    while (cur().kind == TokenKind::Identifier &&
           std::find(allowed.begin(), allowed.end(), cur().text) != allowed.end()) {
        // A modifier word directly followed by something that ends a declaration is a name.
        const Token& after = peekAt(1);
        if (after.is("(") || after.is(";") || after.is("=") || after.is(",") || after.is("<") ||
            after.is(".") || after.is("?"))
            break;
        words.add(next().text);
    }
    // The words are copied into the arena. The Collector then drops them from the shared stack
    // when it goes out of scope.
    return words.finish();
}

Node* Parser::parseTopLevel() {
    size_t start = pos_;
    Node* node = nullptr;
    NodeList metadata = parseMetadata();
    const Token& t = cur();
    // "part 'x.dart';" is read like import and export, because a string follows "part". "part of
    // ..." fails that test and is refused among the keywords below.
    const bool partFile = t.is("part") && peekAt(1).kind == TokenKind::String;
    if (!metadata.empty() && (t.is("import") || t.is("export") || partFile)) {
        unsupported(tokens_.at(start), "Metadata on a directive");
    } else if (t.is("import") || t.is("export") || partFile) {
        node = parseDirective();
    } else if (t.is("library") || t.is("part") || t.is("typedef") || t.is("enum") ||
               t.is("extension") || (t.is("mixin") && !atAhead(1, "class"))) {
        unsupported(t, quoted(t.text));
    } else {
        // Class modifiers are tried first. If no "class" follows, the position rewinds and the
        // same words are read again against the function and variable set. For example, "final x =
        // 1;" takes "final" as a class modifier, finds no "class", rewinds, and takes "final"
        // again as a variable word.
        size_t save = pos_;
        auto words = parseModifiers({"abstract", "base", "interface", "final", "sealed", "mixin"});
        if (at("class")) {
            node = parseClass();
            node->setModifiers(words);
        } else {
            pos_ = save;
            const Token& first = cur();
            WordList modifiers = parseModifiers({"external", "late", "final", "const", "var"});
            // Any of these four words makes the declaration a variable. With only "external", or
            // no modifier at all, it may still be a function or a typed variable.
            bool variable = std::any_of(modifiers.begin(), modifiers.end(), [](std::string_view w) {
                return w == "late" || w == "final" || w == "const" || w == "var";
            });
            if (!variable) {
                // A type is tried first. It is dropped unless a name or a getter/setter keyword
                // follows it. In "main() {}", "main" parses as a type, then "(" follows, so the
                // position rewinds and "main" becomes the name.
                size_t s2 = pos_;
                Node* type = tryParseType();
                bool getSet = (at("get") || at("set")) && peekAt(1).kind == TokenKind::Identifier;
                if (type && !atIdentifier() && !getSet) {
                    pos_ = s2;
                    type = nullptr;
                }
                std::string_view keyword;
                // "get" or "set" is a property keyword only when an identifier follows it.
                // Otherwise it is left to be read as the name itself.
                if (at("get") || at("set")) {
                    if (peekAt(1).kind == TokenKind::Identifier)
                        keyword = next().text;
                }
                // The name is read only to see what follows it. For a variable, the position
                // returns here so that parseFieldRest reads the name again as its first
                // declarator.
                size_t nameAt = pos_;
                std::string_view name = expectIdentifier("a declaration name");
                // A property keyword, or a "(" or "<" after the name, means a function. Anything
                // else, such as "=", "," or ";", means a variable.
                if (!keyword.empty() || at("(") || at("<")) {
                    node = make(NodeKind::Function, first);
                    node->setPropertyKeyword(keyword);
                    node->setName(name);
                } else {
                    pos_ = nameAt;
                    node = make(NodeKind::TopLevelVariable, first);
                }
                node->setModifiers(modifiers);
                node->setType(type);
                // parseMethodRest reads what is left of a function: type parameters, the parameter
                // list (not for getters) and the body.
                if (node->kind == NodeKind::Function)
                    parseMethodRest(node);
                else
                    parseFieldRest(node);
            } else {
                // Same check as in the branch above. For "var x = 1;", "x" parses as a type, but
                // "=" follows it and not a name, so the position rewinds and "x" is the variable's
                // name.
                size_t s2 = pos_;
                Node* type = tryParseType();
                if (type && !atIdentifier()) {
                    pos_ = s2;
                    type = nullptr;
                }
                node = make(NodeKind::TopLevelVariable, first);
                node->setModifiers(modifiers);
                node->setType(type);
                parseFieldRest(node);
            }
        }
    }
    // The node's position and the blank lines before it come from the declaration's first token.
    // When there is metadata, that is the first "@", so the node's place covers its annotations.
    // Comments before that token go to the node as well.
    const Token& st = tokens_.at(start);
    node->line = st.line;
    node->column = st.column;
    node->newlinesBefore = tokens_.newlinesBeforeLeading(st);
    node->setMetadata(metadata);
    takeComments(node, start);
    return node;
}

// Each "@" and its name, including any dotted parts, are joined into one name text, and an
// argument list is read when one follows. For example, "@pkg.Foo(1)" gives the name "@pkg.Foo"
// with the arguments (1). The loop ends at the first token that is not "@".
NodeList Parser::parseMetadata() {
    Collector<Node*> annotations = collectNodes();
    while (at("@")) {
        Node* annotation = make(NodeKind::Annotation, cur());
        std::string_view sign = next().text;
        // When the parts touch in the source, the name is that stretch of source. "@ foo", with a
        // space, becomes the copied text "@foo".
        std::string_view name = join({sign, expectIdentifier("an annotation name")});
        // A dot is taken only when an identifier follows it, so a stray "." is left to fail later.
        while (at(".") && peekAt(1).kind == TokenKind::Identifier) {
            std::string_view dot = next().text;
            name = join({name, dot, expectIdentifier("an annotation name")});
        }
        annotation->setName(name);
        if (at("<"))
            unsupported(cur(), "An annotation with type arguments");
        if (at("("))
            annotation->setArguments(parseArguments());
        annotations.add(annotation);
    }
    return annotations.finish();
}

// The directive keyword is kept as the node's source, and the URI string becomes a literal. Only
// an import may have "as prefix". Any other clause, such as "show" or "deferred", is refused at
// its token, because after this only ";" may follow.
Node* Parser::parseDirective() {
    Node* d = make(NodeKind::Directive, cur());
    d->setSource(next().text);
    if (cur().kind != TokenKind::String)
        fail(cur(), "Expected a URI string but found " + describe(cur()));
    Node* uri = make(NodeKind::Literal, cur());
    uri->setSource(next().text);
    d->setUri(uri);
    if (d->source() == "import" && at("as")) {
        next();
        d->setImportPrefix(expectIdentifier("an import prefix"));
    }
    if (!at(";"))
        unsupported(cur(), "A directive with '" + std::string(cur().text) + "'");
    next();
    return d;
}

Node* Parser::parseClass() {
    Node* cls = make(NodeKind::Class, cur());
    expect("class");
    cls->setName(expectIdentifier("a class name", false));
    if (at("<"))
        cls->setTypeParameters(parseTypeParameters());
    if (at("(") || at(";"))
        unsupported(cur(), "A primary constructor or class without body");
    // "native" counts as a clause only when a string follows it. The keyword and the string are
    // kept together as one text.
    if (at("native") && peekAt(1).kind == TokenKind::String) {
        next();
        cls->setNativeClause(join({"native ", next().text}));
    }
    if (at("with") && !cls->typeParameters() && cls->nativeClause().empty()) {
        // One mixin: how a list of several splits, or type parameters with a clause, is not built.
        next();
        cls->setMixin(parseType());
        if (at(","))
            unsupported(cur(), "Several mixins in a 'with' clause");
    }
    if (at("extends") || at("with") || at("implements") || at("native"))
        unsupported(cur(), quoted(cur().text) + " in a class declaration");
    if (!at("{"))
        fail(cur(), "Expected '{' after the class name but found " + describe(cur()));
    next();
    Collector<Node*> members = collectNodes();
    // Members are read until "}". Reaching the end of the file first fails here instead of
    // looping. The class name is passed to each member so that constructors can be recognised by
    // their name.
    while (!at("}")) {
        if (atEof())
            fail(cur(), "Expected '}' to close the class body");
        members.add(parseMember(cls->name()));
    }
    cls->setItems(members.finish());
    // This runs before the "}" is consumed, so pos_ is the brace's own index, and the comments
    // just before the brace go to the class.
    takeComments(cls, pos_, true);  // comments before the closing brace
    next();
    return cls;
}

// A member is read in this order: metadata, member modifiers, then one of three paths. The member
// is a constructor if it starts with the class name, refused if it is an operator without a return
// type, and otherwise a method or field with an optional type and property keyword.
Node* Parser::parseMember(std::string_view className) {
    size_t start = pos_;
    NodeList metadata = parseMetadata();
    WordList modifiers = parseModifiers({"static", "external", "abstract", "covariant", "late",
                                         "final", "const", "var", "factory"});
    Node* node = nullptr;
    const Token& t = cur();
    // Matches "Foo(" and "Foo.named(", where the "(" is three tokens ahead. A field of the class's
    // own type, as in "Foo x;", does not match.
    bool isConstructorName = t.kind == TokenKind::Identifier && t.text == className &&
                             (atAhead(1, "(") || (atAhead(1, ".") && atAhead(3, "(")));
    if (isConstructorName) {
        node = make(NodeKind::Constructor, t);
        node->setModifiers(modifiers);
        parseConstructor(node);
    } else if (at("operator") && isOperatorToken(peekAt(1))) {
        unsupported(cur(), "An operator declaration without a return type");
    } else {
        // Any of these words makes the member a field even when "(" follows the name. "final f()
        // {}" is therefore read as a field and fails in parseFieldRest, where ";" is expected.
        bool fieldWords = std::any_of(modifiers.begin(), modifiers.end(), [](std::string_view w) {
            return w == "var" || w == "final" || w == "const" || w == "late" || w == "covariant";
        });
        size_t save = pos_;
        Node* type = nullptr;
        // No type is tried before "get x" or "set x", because there the word is the property
        // keyword.
        if (!(at("get") || at("set")) || !(peekAt(1).kind == TokenKind::Identifier)) {
            type = tryParseType();
            // "int? class;": a reserved word where the member's name belongs.
            if (type && cur().kind == TokenKind::Identifier && !atIdentifier())
                fail(cur(), "Expected a member name but found " + describe(cur()));
            // The type is kept only when a name or a property keyword follows it. For "foo() {}",
            // "foo" parses as a type, "(" follows, the position rewinds and "foo" becomes the
            // name.
            if (type && !(atIdentifier() ||
                          ((at("get") || at("set")) && peekAt(1).kind == TokenKind::Identifier))) {
                pos_ = save;
                type = nullptr;
            }
        }
        std::string_view keyword;
        if ((at("get") || at("set")) && peekAt(1).kind == TokenKind::Identifier)
            keyword = next().text;
        size_t nameAt = pos_;
        // An operator needs a return type and no property keyword or field word. For example,
        // "bool operator ==(Object o)" gets the name "operator ==", which is a copied text because
        // of the space that is joined in.
        const bool isOperator =
            type && keyword.empty() && !fieldWords && at("operator") && isOperatorToken(peekAt(1));
        std::string_view name = expectIdentifier("a member name");
        if (isOperator) {
            std::string_view symbol = next().text;
            name = join({name, " ", symbol});
            if (!at("("))
                fail(cur(), "Expected '(' after the operator but found " + describe(cur()));
        }
        // A getter or setter is always a method. Otherwise "(" or "<" after the name makes it a
        // method, unless a field word was seen.
        bool method = !keyword.empty() || ((at("(") || at("<")) && !fieldWords);
        node = make(method ? NodeKind::Method : NodeKind::Field, t);
        node->setModifiers(modifiers);
        node->setType(type);
        if (isOperator && node->kind == NodeKind::Method && at("<"))
            fail(cur(), "An operator cannot have type parameters");
        if (method) {
            node->setPropertyKeyword(keyword);
            node->setName(name);
            parseMethodRest(node);
        } else {
            // A field rewinds to its name so that the declarator list starts with it.
            pos_ = nameAt;
            parseFieldRest(node);
        }
    }
    // As for top-level declarations, the position, blank lines and comments are taken from the
    // member's first token, which includes its metadata.
    const Token& st = tokens_.at(start);
    node->line = st.line;
    node->column = st.column;
    node->newlinesBefore = tokens_.newlinesBeforeLeading(st);
    node->setMetadata(metadata);
    takeComments(node, start);
    return node;
}

bool Parser::isOperatorToken(const Token& token) {
    // The user-definable operators that are one token; "[]", "[]=" and "unary-" are not built.
    static constexpr std::string_view kOperators[] = {"==", "<", ">", "<=", ">=", "+",
                                                      "-",  "*", "/", "~/", "%",  "&",
                                                      "|",  "^", "~", "<<", ">>", ">>>"};
    // Only punctuation tokens whose text is in the table qualify, so an identifier such as
    // "operator" itself is never taken as the symbol.
    return token.kind == TokenKind::Punct && std::find(std::begin(kOperators), std::end(kOperators),
                                                       token.text) != std::end(kOperators);
}

// The name comes from the class-name token, with ".named" joined on when present. Initializers
// after ":" are separated by commas. They take the forms "this.x = v", "super(...)",
// "super.named(...)", "this(...)" and "field = v".
Node* Parser::parseConstructor(Node* node) {
    node->setName(next().text);
    if (at(".")) {
        std::string_view dot = next().text;
        node->setName(join({node->name(), dot, expectIdentifier("a constructor name")}));
    }
    node->setParameters(parseParameters());
    if (at(":")) {
        next();
        Collector<Node*> initializers = collectNodes();
        while (true) {
            Node* init = make(NodeKind::Initializer, cur());
            if (at("this") || at("super")) {
                init->setName(next().text);
                if (at(".")) {
                    std::string_view dot = next().text;
                    init->setName(join({init->name(), dot, expectIdentifier("a name")}));
                    if (at("=")) {
                        next();
                        init->setValue(parseConditional());
                    } else {
                        init->setArguments(parseArguments());
                    }
                } else {
                    init->setArguments(parseArguments());
                }
            } else if (at("assert")) {
                unsupported(cur(), "An assert initializer");
            } else {
                init->setName(expectIdentifier("a field name"));
                expect("=");
                init->setValue(parseConditional());
            }
            initializers.add(init);
            if (!at(","))
                break;
            next();
        }
        node->setItems(initializers.finish());
    }
    // A constructor body may also be a redirect such as "= Other.named;", which ordinary methods
    // may not have.
    node->setBody(parseFunctionBody(true));
    return node;
}

Node* Parser::parseMethodRest(Node* node) {
    if (at("<"))
        node->setTypeParameters(parseTypeParameters());
    // A getter has no parameter list, so "get x => 1" goes straight from the name to the body. A
    // setter still reads its "(value)".
    if (node->propertyKeyword() != "get")
        node->setParameters(parseParameters());
    node->setBody(parseFunctionBody(false));
    return node;
}

// Declarators such as "a = 1, b" are read until ";". Each initializer is a full expression, so it
// may contain an assignment.
Node* Parser::parseFieldRest(Node* node) {
    Collector<Node*> declarators = collectNodes();
    while (true) {
        Node* v = make(NodeKind::VariableDeclarator, cur());
        v->setName(expectIdentifier("a variable name"));
        if (at("=")) {
            next();
            v->setInitializer(parseExpression());
        }
        declarators.add(v);
        if (!at(","))
            break;
        next();
    }
    expect(";");
    node->setItems(declarators.finish());
    return node;
}

std::string_view Parser::parseAsyncMarker() {
    // A marker is taken only in the forms "async", "async*" and "sync*". A lone "sync" is not
    // taken. For example, "async* {" returns "async*" after two tokens, and without a marker the
    // result is the empty text.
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

// There are four body forms: ";" gives an empty body; "= Target;" is a redirect, allowed only for
// constructors; "=>" takes an expression and its ";"; and "{" takes a block. The token t is taken
// before the marker, so a body that has a marker is placed at the marker.
Node* Parser::parseFunctionBody(bool allowRedirect) {
    const Token& t = cur();
    if (at(";")) {
        next();
        return make(NodeKind::EmptyBody, t);
    }
    if (allowRedirect && at("=")) {
        Node* body = make(NodeKind::RedirectBody, t);
        next();
        // The target is read as a type, so "= p.Foo.named;" gives "p.Foo" from parseType, and then
        // ".named" is joined here. For "= Foo<int>.named;", the name becomes "Foo.named" and the
        // type arguments stay the type's items.
        Node* target = parseType();
        if (at(".")) {
            std::string_view dot = next().text;
            target->setName(join({target->name(), dot, expectIdentifier("a constructor name")}));
        }
        body->setRedirectTarget(target);
        expect(";");
        return body;
    }
    std::string_view marker = parseAsyncMarker();
    if (at("=>")) {
        Node* body = make(NodeKind::ExpressionBody, t);
        body->setAsyncMarker(marker);
        next();
        body->setExpression(parseExpression());
        expect(";");
        return body;
    }
    if (at("{")) {
        Node* body = make(NodeKind::BlockBody, t);
        body->setAsyncMarker(marker);
        body->setBlock(parseBlock());
        return body;
    }
    fail(cur(), "Expected a function body but found " + describe(cur()));
}

// Positional parameters come first, then at most one "[...]" or "{...}" group. setOptionalGroup
// records the bracket and the count of parameters before the group. For example, "(a, {b, c})"
// records "{" at 1. A trailing comma is accepted both in the list and in the group.
Node* Parser::parseParameters() {
    Node* params = make(NodeKind::Parameters, cur());
    expect("(");
    Collector<Node*> items = collectNodes();
    while (!at(")")) {
        if (at("[") || at("{")) {
            params->setOptionalGroup(cur().text, static_cast<int>(items.size()));
            std::string_view close = at("[") ? "]" : "}";
            next();
            while (!at(close)) {
                items.add(parseParameter());
                if (!at(","))
                    break;
                next();
            }
            expect(close);  // the group ends the list
            break;
        }
        items.add(parseParameter());
        if (!at(","))
            break;
        next();
    }
    expect(")");
    params->setItems(items.finish());
    return params;
}

// The depth is guarded here because a function-typed parameter contains its own parameter list,
// which nests back into this method. A parameter has metadata and modifiers, then either "this.x"
// / "super.x" or an optional type and a name, then an optional function signature and a default
// value.
Node* Parser::parseParameter() {
    DepthGuard guard(depth_, cur());
    Node* p = make(NodeKind::Parameter, cur());
    p->setMetadata(parseMetadata());
    p->setModifiers(parseModifiers({"required", "covariant", "final", "var"}));
    auto fieldName = [this](Node* param) {
        std::string_view prefix = next().text;
        std::string_view dot = expect(".").text;
        param->setName(join({prefix, dot, expectIdentifier("a field name")}));
    };
    // A field parameter without a type, such as "this.x".
    if ((at("this") || at("super")) && atAhead(1, ".")) {
        fieldName(p);
    } else {
        // The type is kept only when a name or a field reference follows it. In "(x)", "x" parses
        // as a type, ")" follows, so the position rewinds and "x" is the name.
        size_t save = pos_;
        Node* type = tryParseType();
        if (type && (atIdentifier() || ((at("this") || at("super")) && atAhead(1, ".")))) {
            p->setType(type);
        } else {
            pos_ = save;
        }
        if ((at("this") || at("super")) && atAhead(1, "."))
            fieldName(p);
        else
            p->setName(expectIdentifier("a parameter name"));
    }
    // A function-typed parameter, such as "int compare(T a, T b)", reads its type parameters and
    // parameter list after the name. A "?" after the list marks the parameter as nullable.
    if (at("<") || at("(")) {
        if (at("<"))
            p->setTypeParameters(parseTypeParameters());
        p->setParameters(parseParameters());
        if (at("?")) {
            next();
            p->setNullable(true);
        }
    }
    if (at("=")) {
        next();
        p->setDefaultValue(parseExpression());
    } else if (at(":")) {
        unsupported(cur(), "A ':' before a default value");
    }
    return p;
}

// Reads a list such as "<T, U extends Comparable<U>>": each name, with an optional bound that is
// read as a type.
Node* Parser::parseTypeParameters() {
    Node* tp = make(NodeKind::TypeParameters, cur());
    expect("<");
    Collector<Node*> params = collectNodes();
    while (true) {
        Node* p = make(NodeKind::TypeParameter, cur());
        p->setName(expectIdentifier("a type parameter name", false));
        if (at("extends")) {
            next();
            p->setBound(parseType());
        }
        params.add(p);
        if (!at(","))
            break;
        next();
    }
    expect(">");
    tp->setItems(params.finish());
    return tp;
}

// Reads "void", or a name with at most one dotted part ("prefix.Type"), then type arguments and
// "?". Record types and function types are refused at their first token. The depth guard bounds
// how deeply nested type arguments can recurse.
Node* Parser::parseType(bool inExpression) {
    DepthGuard guard(depth_, cur());
    Node* type = make(NodeKind::Type, cur());
    if (at("("))
        unsupported(cur(), "A record type");
    if (at("void")) {
        type->setName(next().text);
        return type;
    }
    if (at("Function"))
        unsupported(cur(), "A function type");
    type->setName(expectIdentifier("a type name"));
    // Inside an expression the dotted part is not taken, so the "." is left for the caller.
    if (at(".") && peekAt(1).kind == TokenKind::Identifier && !inExpression) {
        std::string_view dot = next().text;
        type->setName(join({type->name(), dot, expectIdentifier("a type name")}));
    }
    // Only the items of the TypeArguments node are kept, as the type's own items.
    if (at("<"))
        type->setItems(parseTypeArguments()->items());
    if (at("?")) {
        // In an expression ("x as T?") the '?' may start a conditional instead.
        const Token& after = peekAt(1);
        // For example, in "x as T?)" the "?" is a nullable marker, while in "x is T ? a : b" the
        // "?" is followed by "a", so it is left to start a conditional.
        bool nullable = !inExpression || after.is(")") || after.is(",") || after.is(";") ||
                        after.is("]") || after.is("}") || after.is(":") || after.is("?") ||
                        after.kind == TokenKind::Eof;
        if (nullable) {
            next();
            type->setNullable(true);
        }
    }
    return type;
}

// A FormatFailure rewinds the position and gives null, meaning that no type is here. A TextFailure
// is caught first and rethrown, so it still ends the run instead of being taken as that answer.
Node* Parser::tryParseType() {
    size_t save = pos_;
    try {
        return parseType();
    } catch (const TextFailure&) {
        throw;
    } catch (const FormatFailure&) {
        pos_ = save;
        return nullptr;
    }
}

// A list of types separated by commas. Nested lists such as "<List<int>>" close properly because
// the lexer gives each ">" as its own token.
Node* Parser::parseTypeArguments() {
    Node* args = make(NodeKind::TypeArguments, cur());
    expect("<");
    Collector<Node*> types = collectNodes();
    while (true) {
        types.add(parseType());
        if (!at(","))
            break;
        next();
    }
    expect(">");
    args->setItems(types.finish());
    return args;
}

// Type arguments count only when "(" follows them, as in the generic call "f<int>(x)". When they
// fail, or are not followed by "(", the position rewinds so that "<" can be read as less-than.
// TextFailure is passed on, as in tryParseType.
Node* Parser::tryParseTypeArgumentsBeforeParen() {
    size_t save = pos_;
    try {
        Node* args = parseTypeArguments();
        if (at("("))
            return args;
    } catch (const TextFailure&) {
        throw;
    } catch (const FormatFailure&) {
    }
    pos_ = save;
    return nullptr;
}

}  // namespace dartfmt
