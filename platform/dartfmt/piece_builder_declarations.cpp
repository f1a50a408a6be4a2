// Pieces for declarations: classes and their members, functions, variables, parameters and
// types.

#include "lexer.h"
#include "piece_builder.h"

namespace dartfmt {

// Turns declaration nodes (directives, classes, variables, constructors, methods and functions)
// into pieces. declaration dispatches on the node kind, and classDeclaration calls it again for
// each member. Constructors and methods build a signature and hand it to withBody, which adds the
// body form (";", "= Target;", "=>" or a block). For "=>" and redirect bodies, withBody also
// passes the parameter list along so that list can split block-like before the operator.
// Parameters, type arguments and type parameters all become bracketed ListPieces; type argument
// and type parameter lists never take a trailing comma. Layouts this code does not build are
// wrapped by guard or unknownLayout with a description, and any unhandled kind becomes an empty
// text piece.
Piece* PieceBuilder::declaration(const Node* node) {
    switch (node->kind) {
        case NodeKind::Directive: {
            // The URI's source follows the directive's own source after one space, and both are a
            // single text with no split point between them.
            Piece* uri = text(concat({node->source(), " ", node->uri()->source()}));
            // Without an import prefix there is nowhere to split, so the directive is just the
            // text followed by ";".
            if (node->importPrefix().empty())
                return seq({uri, text(";")});
            // With a prefix, a split may fall before "as prefix;", and that line is indented by
            // four when it does.
            SplitPiece* prefix =
                make<SplitPiece>(uri, text(concat({"as ", node->importPrefix(), ";"})));
            prefix->setIndentWhenSplit(4);
            return prefix;
        }
        case NodeKind::Class:
            return classDeclaration(node);
        case NodeKind::TopLevelVariable:
        case NodeKind::Field:
        case NodeKind::VariableStatement:
            return variables(node, true);
        case NodeKind::Constructor:
            return constructor(node);
        case NodeKind::Method:
        case NodeKind::Function:
            return method(node);
        default:
            return text("");
    }
}

// Builds the members as block items with blank-line flags first, then builds the header in front
// of them: modifiers, "class", the name, type parameters, the native clause and an optional mixin
// clause.
Piece* PieceBuilder::classDeclaration(const Node* node) {
    std::vector<BlockPiece::Item> items;
    for (const Node* member : node->items()) {
        // Two or more newlines before a member in the source keep one blank line before it; a
        // single newline keeps none.
        bool blank = member->newlinesBefore >= 2;
        // The flag that addComments returns replaces blank, and that value then goes on to the
        // annotations and the member.
        if (!member->comments().empty())
            blank = addComments(items, member->comments(), blank);
        // addAnnotations gives the blank line to the first annotation only and clears blank, so
        // the member keeps the blank line itself only when it has no annotations.
        addAnnotations(items, member->metadata(), blank);
        items.push_back({declaration(member), blank});
    }
    // The blank-line flag for the closing comments comes from the first of them and is false when
    // there are none.
    addComments(
        items, node->closingComments(),
        !node->closingComments().empty() && node->closingComments().front()->newlinesBefore >= 2);
    // The first item never gets a blank line after the opening brace, whatever the source had.
    if (!items.empty())
        items.front().blankLineBefore = false;
    std::vector<Piece*> header{
        text(concat({modifiers(node->modifiers()), "class ", node->name()}))};
    if (node->typeParameters())
        header.push_back(typeParameters(node->typeParameters()));
    if (!node->nativeClause().empty())
        header.push_back(text(concat({" ", node->nativeClause()})));
    if (node->mixin()) {
        // "class A with B", or split before "with" with the clause indented by four.
        SplitPiece* clause =
            make<SplitPiece>(seq(std::move(header)), seq({text("with "), type(node->mixin())}));
        clause->setIndentWhenSplit(4);
        // The header, now including the mixin clause, becomes one piece so that " {" and the body
        // follow it.
        header = {clause};
    }
    header.push_back(text(" "));
    header.push_back(make<BlockPiece>("{", "}", std::move(items), 2, false));
    return seq(std::move(header));
}

// Builds one of three shapes, each ending in ";". Several declarators share one header in a
// VariableListPiece. A single typed declarator with allowTypeSplit true gets a SplitPiece after
// its type. Anything else becomes a plain sequence with no split between type and name.
Piece* PieceBuilder::variables(const Node* node, bool allowTypeSplit) {
    std::string words = modifiers(node->modifiers());
    Piece* typePiece = node->type() ? type(node->type()) : nullptr;
    // A declarator is the bare name, or "name = initializer" as an assignment-like piece that can
    // split at "=".
    auto declarator = [&](const Node* v) {
        return v->initializer() ? assignLike(text(v->name()), " =", v->initializer())
                                : text(v->name());
    };
    const NodeList declared = node->items();
    if (declared.size() > 1) {
        std::vector<Piece*> header;
        if (!words.empty())
            header.push_back(text(words));
        if (typePiece) {
            // Splitting after the type of several variables is not built.
            header.push_back(guard(typePiece, node->type(), "the type of several variables"));
            header.push_back(text(" "));
        }
        std::vector<Piece*> declarators;
        for (const Node* v : declared)
            declarators.push_back(declarator(v));
        VariableListPiece* list =
            make<VariableListPiece>(seq(std::move(header)), std::move(declarators));
        // Receives the display width of the first declared name; for "int a = 1, b = 2" that is
        // the width of "a", which is 1.
        if (typePiece)
            list->setTypeSplitUnknown(unknownLayout(node, "a declaration of several variables"),
                                      Lexer::displayWidth(declared[0]->name()));
        return seq({list, text(";")});
    }
    // From here the declaration is expected to hold exactly one variable.
    const Node* v = declared[0];
    if (typePiece && allowTypeSplit) {
        Piece* first = words.empty() ? typePiece : seq({text(words), typePiece});
        SplitPiece* split = make<SplitPiece>(first, declarator(v));
        split->setFirstSplitsAlone(true);
        // After the type and again at "=": which of the two splits wins is not built.
        if (v->initializer())
            split->setUnknownWhenSplit(
                unknownLayout(node, "a variable declaration after its type"));
        return seq({split, text(";")});
    }
    // Reached for an untyped variable, or for a typed one when allowTypeSplit is false; the type
    // and the name stay joined by a plain space.
    std::vector<Piece*> parts;
    if (!words.empty())
        parts.push_back(text(words));
    if (typePiece) {
        parts.push_back(typePiece);
        parts.push_back(text(" "));
    }
    parts.push_back(declarator(v));
    parts.push_back(text(";"));
    return seq(std::move(parts));
}

// The parameter list is kept in params, apart from the header, so that withBody can use it as the
// left block of a "=" redirect or a "=>" body.
Piece* PieceBuilder::constructor(const Node* node) {
    ListPiece* params = parameters(node->parameters());
    Piece* header = seq({text(concat({modifiers(node->modifiers()), node->name()})), params});
    if (!node->items().empty()) {
        std::vector<Piece*> inits;
        // An initializer that has arguments becomes its name followed by an argument list; any
        // other becomes "name = value", which can split at "=".
        for (const Node* init : node->items()) {
            if (init->arguments())
                inits.push_back(seq({text(init->name()), arguments(init->arguments())}));
            else
                inits.push_back(assignLike(text(init->name()), " =", init->value()));
        }
        // The signature and its initializers become one InitializerListPiece, and that piece is
        // the signature passed to withBody.
        header = make<InitializerListPiece>(header, std::move(inits));
    }
    return withBody(header, params, node->body());
}

Piece* PieceBuilder::method(const Node* node) {
    std::vector<Piece*> parts;
    // When there is a return type, the modifiers become their own text in front of it and head
    // restarts as a single space. For example, a type, the keyword "get" and the name "x" give
    // head " get x". Without a type, the modifiers, property keyword and name all share one text.
    std::string head = modifiers(node->modifiers());
    if (node->type()) {
        if (!head.empty())
            parts.push_back(text(head));
        parts.push_back(type(node->type()));
        head.clear();
        head.push_back(' ');
    }
    if (!node->propertyKeyword().empty())
        head += concat({node->propertyKeyword(), " "});
    parts.push_back(text(concat({head, node->name()})));
    Piece* typeParams = node->typeParameters() ? typeParameters(node->typeParameters()) : nullptr;
    ListPiece* params = node->parameters() ? parameters(node->parameters()) : nullptr;
    // Before "=>" the type parameters split with the parameters, or alone.
    if (typeParams && params && node->body()->kind == NodeKind::ExpressionBody) {
        // The type parameters and the parameters become one piece, passed both as the left block
        // and as the type parameters, so that assignLike can let the type parameters split
        // together with the "=>".
        Piece* both = seq({typeParams, params});
        parts.push_back(both);
        return withBody(seq(std::move(parts)), both, node->body(), typeParams);
    }
    if (typeParams)
        parts.push_back(typeParams);
    if (params)
        parts.push_back(params);
    // params is null when the node has no parameter list, and withBody then has no left block.
    return withBody(seq(std::move(parts)), params, node->body());
}

// leftBlock is the piece whose split keeps the body's "=" or "=>" after its closing bracket; null
// means there is none. typeParameters is only passed on for "=>" bodies.
Piece* PieceBuilder::withBody(Piece* signature, Piece* leftBlock, const Node* body,
                              Piece* typeParameters) {
    switch (body->kind) {
        case NodeKind::EmptyBody:
            return seq({signature, text(";")});
        case NodeKind::RedirectBody: {
            // Like "=>": a parameter list that splits keeps "= Target;" after its bracket.
            AssignPiece* redirect =
                make<AssignPiece>(signature, " =", type(body->redirectTarget()));
            if (leftBlock)
                redirect->setLeftBlock(leftBlock);
            return seq({redirect, text(";")});
        }
        case NodeKind::ExpressionBody: {
            std::string_view marker = body->asyncMarker();
            Piece* left =
                marker.empty() ? signature : seq({signature, text(concat({" ", marker}))});
            return seq(
                {assignLike(left, " =>", body->expression(), true, leftBlock, typeParameters),
                 text(";")});
        }
        case NodeKind::BlockBody: {
            std::string_view marker = body->asyncMarker();
            // With a marker, " async " separates the signature from the block; without one, a
            // single space does.
            return seq({signature, text(marker.empty() ? " " : concat({" ", marker, " "})),
                        block(body->block())});
        }
        default:
            // Any other body kind gives the signature alone, with no terminator.
            return signature;
    }
}

// Each parameter is an element with no blank line before it. optionalStart is the index of the
// first optional parameter and is negative when there is none. For "(int a, [int b])" it is 1 and
// the group closes with "]"; any other opener closes with "}".
ListPiece* PieceBuilder::parameters(const Node* params) {
    std::vector<ListPiece::Element> elements;
    for (const Node* p : params->items())
        elements.push_back({parameter(p), false});
    ListPiece* list = make<ListPiece>("(", ")", std::move(elements));
    if (params->optionalStart() >= 0)
        list->setOptionalGroup(params->optionalStart(), std::string(params->optionalOpen()),
                               params->optionalOpen() == "[" ? "]" : "}");
    return list;
}

void PieceBuilder::addAnnotations(std::vector<BlockPiece::Item>& items, NodeList metadata,
                                  bool& blankFirst) {
    for (const Node* annotation : metadata) {
        items.push_back({this->annotation(annotation), blankFirst});
        // Only the first annotation carries blankFirst. The flag is then cleared through the
        // reference, so the caller sees false once any annotation was added.
        blankFirst = false;
    }
}

Piece* PieceBuilder::annotation(const Node* node) {
    if (!node->arguments())
        return text(node->name());
    return seq({text(node->name()), arguments(node->arguments())});
}

Piece* PieceBuilder::parameter(const Node* param) {
    Piece* declared = unannotatedParameter(param);
    if (param->metadata().empty())
        return declared;
    // "@a @b param" on one line, or every annotation on a line of its own before the parameter.
    // How an annotation's own arguments split here is not built.
    std::vector<Piece*> annotations;
    // Each annotation is guarded separately, with the annotation node as the one that is reported.
    for (const Node* a : param->metadata())
        annotations.push_back(guard(annotation(a), a, "the arguments of a parameter's annotation"));
    return make<AnnotatedPiece>(std::move(annotations), declared);
}

Piece* PieceBuilder::unannotatedParameter(const Node* param) {
    std::string words = modifiers(param->modifiers());
    // The name piece collects the name, any type parameters and, for a function-typed parameter,
    // its own parameter list. "?" is appended only in the function-typed case.
    std::vector<Piece*> nameParts{text(param->name())};
    if (param->typeParameters())
        nameParts.push_back(typeParameters(param->typeParameters()));
    const Node* ownParameters = param->parameters();  // a function-typed parameter's
    if (ownParameters) {
        nameParts.push_back(parameters(ownParameters));
        if (param->nullable())
            nameParts.push_back(text("?"));
    }
    Piece* name = seq(std::move(nameParts));
    Piece* piece;
    if (param->type()) {
        Piece* typePart =
            words.empty() ? type(param->type()) : seq({text(words), type(param->type())});
        // A function-typed parameter keeps its return type and name joined by a space; any other
        // typed parameter can split between type and name.
        piece = ownParameters ? seq({typePart, text(" "), name}) : make<SplitPiece>(typePart, name);
    } else {
        // An untyped parameter is its modifiers, when present, followed by the name.
        piece = words.empty() ? name : seq({text(words), name});
    }
    if (param->defaultValue())
        return assignLike(piece, " =", param->defaultValue());
    return piece;
}

Piece* PieceBuilder::type(const Node* typeNode) {
    if (typeNode->items().empty())
        return text(concat({typeNode->name(), typeNode->nullable() ? "?" : ""}));
    // With type arguments, the name, the bracketed argument list and "?" are separate pieces, for
    // example "Map", "<K, V>", "?".
    std::vector<Piece*> parts{text(typeNode->name()), typeArguments(typeNode->items())};
    if (typeNode->nullable())
        parts.push_back(text("?"));
    return seq(std::move(parts));
}

ListPiece* PieceBuilder::typeArguments(NodeList types) {
    std::vector<ListPiece::Element> elements;
    for (const Node* t : types)
        elements.push_back({type(t), false});
    ListPiece* list = make<ListPiece>("<", ">", std::move(elements));
    // A type argument list never gets a trailing comma, even when it splits.
    list->setTrailingComma(false);
    return list;
}

Piece* PieceBuilder::typeParameters(const Node* params) {
    std::vector<ListPiece::Element> elements;
    for (const Node* p : params->items()) {
        if (!p->bound()) {
            // A type parameter without a bound is its name alone, with no split point.
            elements.push_back({text(p->name()), false});
            continue;
        }
        SplitPiece* bound =
            make<SplitPiece>(text(p->name()), seq({text("extends "), type(p->bound())}));
        // A bounded parameter can split before "extends Bound", and that line is indented by four
        // when it does.
        bound->setIndentWhenSplit(4);
        elements.push_back({bound, false});
    }
    ListPiece* list = make<ListPiece>("<", ">", std::move(elements));
    list->setTrailingComma(false);
    return list;
}

}  // namespace dartfmt
