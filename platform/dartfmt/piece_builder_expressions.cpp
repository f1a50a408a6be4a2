// Pieces for expressions: operators, conditionals, assignments, functions, collections and
// argument lists. Method chains have a builder of their own.

#include <algorithm>

#include "argument_rules.h"
#include "binary_operators.h"
#include "chain_builder.h"
#include "format_failure.h"
#include "piece_builder.h"

namespace dartfmt {

// Turns expression nodes into pieces. expression returns a Built that holds the piece, the
// block-like piece (if any) that lets an enclosing assignment or argument list split block-style,
// and flags that assignLike passes to the AssignPiece. Collections and argument lists share
// counters on the builder: nonEmptyCollections_ counts non-empty literals built so far and
// nonEmptyCollectionsInFunctions_ those inside function literals. argumentDepth_ and
// forcedInArguments_ track literals forced to split inside argument lists. arguments puts eagerly
// split literals into forcedCollections_ before it builds its elements, so collection finds them;
// two layouts throw FormatFailure instead.
Piece* PieceBuilder::assignLike(Piece* left, std::string_view op, const Node* right, bool arrow,
                                Piece* leftBlock, Piece* leftTypeParameters) {
    // The right side is built with assignmentRight true, and binary turns that into a false third
    // argument for the InfixPiece it makes.
    Built r = expression(right, true);
    AssignPiece* piece = make<AssignPiece>(left, std::string(op), r.piece);
    piece->setRightBlock(r.block, r.headline);
    if (leftBlock)
        piece->setLeftBlock(leftBlock);
    if (leftTypeParameters)
        piece->setLeftSplitsWithOperator(leftTypeParameters);
    // For "=>" with a call on the right, the AssignPiece prefers splitting at the operator over
    // splitting the call block-like.
    if (arrow && r.call)
        piece->setPreferSplitOverBlock(true);
    return piece;
}

// inConditionalBranch reaches conditional as its nested flag, so a conditional that is a branch of
// another one always splits.
PieceBuilder::Built PieceBuilder::expression(const Node* node, bool assignmentRight,
                                             bool inConditionalBranch) {
    switch (node->kind) {
        case NodeKind::Identifier:
            return {text(node->name())};
        case NodeKind::Literal:
            return {text(node->source())};
        case NodeKind::Paren: {
            // Parentheses split block-like when what they hold does: "= ([\n...\n]);".
            Built inner = expression(node->expression());
            return {seq({text("("), inner.piece, text(")")}),
                    inner.headline ? nullptr : inner.block};
        }
        case NodeKind::Binary:
            return binary(node, assignmentRight);
        case NodeKind::Conditional:
            return conditional(node, inConditionalBranch);
        case NodeKind::Assignment: {
            Piece* p = assignLike(expression(node->left()).piece, concat({" ", node->op()}),
                                  node->right());
            // An assignment is its own block-like piece.
            return {p, p, false};
        }
        case NodeKind::Prefix: {
            // Only "const", "new" and "await" get a space after them; other prefix operators such
            // as "-" or "!" attach directly to the operand.
            bool word = node->op() == "const" || node->op() == "new" || node->op() == "await";
            Built inner = expression(node->expression());
            inner.piece = seq({text(concat({node->op(), word ? " " : ""})), inner.piece});
            // "await" leaves its operand's layout alone: `x = await a.b(` splits like `x = a.b(`.
            if (node->op() == "await")
                return inner;
            // Any other prefix clears headline and keeps the block-like piece only when the
            // operand is a call.
            inner.headline = false;
            if (!inner.call)
                inner.block = nullptr;
            return inner;
        }
        case NodeKind::Postfix:
            // Postfix expressions, such as calls and member accesses, are built by ChainBuilder.
            return ChainBuilder(*this).build(node);
        case NodeKind::ListLiteral:
        case NodeKind::SetOrMapLiteral:
            return collection(node);
        case NodeKind::FunctionExpression:
            return functionExpression(node);
        case NodeKind::NamedArgument:
            // A "=>" function after the name splits at its "=>", never after the ":".
            if (node->value()->kind == NodeKind::FunctionExpression &&
                node->value()->body()->kind == NodeKind::ExpressionBody)
                return {seq({text(concat({node->name(), ": "})),
                             functionExpression(node->value(), true).piece})};
            return {assignLike(text(node->name()), ":", node->value())};
        case NodeKind::MapEntry:
            return {assignLike(expression(node->key()).piece, ":", node->value())};
        default:
            // Unhandled kinds become an empty text piece.
            return {text("")};
    }
}

PieceBuilder::Built PieceBuilder::binary(const Node* node, bool assignmentRight) {
    std::vector<Piece*> operands;
    std::vector<std::string> operators;
    int precedence = binaryPrecedence(node->op());
    // A type test such as "is" or "as" has exactly two operands, and the right one is built as a
    // type, not as an expression.
    if (isTypeTest(node->op())) {
        operands.push_back(expression(node->left()).piece);
        operands.push_back(type(node->right()));
        operators.push_back(std::string(node->op()));
        InfixPiece* test = make<InfixPiece>(std::move(operands), std::move(operators), true);
        test->setTypeTest(true);
        // Known: a name, literal, call or parenthesized operand before the operator.
        const Node* left = node->left();
        // A Postfix counts as simple only when none of its items has a member name.
        bool simple = left->kind == NodeKind::Identifier || left->kind == NodeKind::Literal ||
                      left->kind == NodeKind::Paren ||
                      (left->kind == NodeKind::Postfix &&
                       std::none_of(left->items().begin(), left->items().end(),
                                    [](const Node* s) { return !s->member().empty(); }));
        if (!simple)
            return {guard(test, node, "a type test on this operand")};
        return {test};
    } else {
        // Collects the run of left-nested operators at the same precedence. "a + b - c" parses as
        // ((a + b) - c), so chain is [-, +] and n ends at a. Walking chain in reverse then gives
        // operands a, b, c and operators +, -. An operator of another precedence, or a type test,
        // stays nested inside one operand.
        std::vector<const Node*> chain;
        const Node* n = node;
        while (n->kind == NodeKind::Binary && !isTypeTest(n->op()) &&
               binaryPrecedence(n->op()) == precedence) {
            chain.push_back(n);
            n = n->left();
        }
        // A type test inside another operator's operands: where it splits is not known.
        auto operand = [&](const Node* o) {
            Piece* p = expression(o).piece;
            if (o->kind == NodeKind::Binary && isTypeTest(o->op()))
                return guard(p, o, "a type test inside another operator");
            return p;
        };
        operands.push_back(operand(n));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            operators.push_back(std::string((*it)->op()));
            operands.push_back(operand((*it)->right()));
        }
    }
    // On the right of an assignment the third argument is false; a type test always passes true.
    return {make<InfixPiece>(std::move(operands), std::move(operators), !assignmentRight)};
}

// Flattens an else-chain: "a ? b : c ? d : e" gives parts [a, b, c, d, e]. The piece is forced to
// split when the conditional is nested in a branch, when any then-branch is a conditional, or when
// the chain has more than one "?".
PieceBuilder::Built PieceBuilder::conditional(const Node* node, bool nested) {
    std::vector<Piece*> parts;
    bool force = nested;
    const Node* n = node;
    while (true) {
        parts.push_back(expression(n->condition()).piece);
        force = force || n->thenBranch()->kind == NodeKind::Conditional;
        parts.push_back(expression(n->thenBranch(), false, true).piece);
        if (n->elseBranch()->kind == NodeKind::Conditional) {
            force = true;
            n = n->elseBranch();
            continue;
        }
        parts.push_back(expression(n->elseBranch(), false, true).piece);
        break;
    }
    Piece* p = make<ConditionalPiece>(std::move(parts), force);
    return {p, p, true};
}

PieceBuilder::Built PieceBuilder::functionExpression(const Node* node, bool namedArgument) {
    // Snapshot of both counters before the body. For example, with 2 and 1 before, 3 literals
    // built inside and an inner function having already raised the second counter to 2, the result
    // is 1 + 3 = 4 and not 2 + 3 = 5.
    const int collectionsBefore = nonEmptyCollections_;
    const int inFunctionsBefore = nonEmptyCollectionsInFunctions_;
    Built built = functionExpressionParts(node, namedArgument);
    // Set rather than added to: a function inside this one counted its collections already.
    nonEmptyCollectionsInFunctions_ = inFunctionsBefore + nonEmptyCollections_ - collectionsBefore;
    return built;
}

PieceBuilder::Built PieceBuilder::functionExpressionParts(const Node* node, bool namedArgument) {
    std::vector<Piece*> signature;
    if (node->typeParameters())
        signature.push_back(typeParameters(node->typeParameters()));
    ListPiece* params = parameters(node->parameters());
    // Inside a named argument, the parameter list is guarded.
    if (namedArgument)
        signature.push_back(guard(params, node, "the parameters of a named function argument"));
    else
        signature.push_back(params);
    const Node* body = node->body();
    if (!body->asyncMarker().empty())
        signature.push_back(text(concat({" ", body->asyncMarker()})));
    if (body->kind == NodeKind::BlockBody) {
        // A block body returns the block as the block-like piece, so an argument list can treat
        // the function as a block argument.
        BlockPiece* blockPiece = block(body->block());
        signature.push_back(text(" "));
        signature.push_back(blockPiece);
        return {seq(std::move(signature)), blockPiece};
    }
    // An expression body is "=>" with the parameter list as its left block.
    return {assignLike(seq(std::move(signature)), " =>", body->expression(), true, params)};
}

PieceBuilder::Built PieceBuilder::collection(const Node* node) {
    std::vector<Piece*> parts;
    if (!node->modifiers().empty())
        parts.push_back(text(modifiers(node->modifiers())));
    if (node->typeArguments())
        parts.push_back(typeArguments(node->typeArguments()->items()));
    const int collectionsBefore = nonEmptyCollections_;
    const int inFunctionsBefore = nonEmptyCollectionsInFunctions_;
    std::vector<ListPiece::Element> elements;
    for (const Node* e : node->items())
        elements.push_back({expression(e).piece, e->newlinesBefore >= 2});
    bool isList = node->kind == NodeKind::ListLiteral;
    ListPiece* list = make<ListPiece>(isList ? "[" : "{", isList ? "]" : "}", std::move(elements));
    // A non-empty list, map or set literal anywhere in the elements (in a call's arguments too)
    // splits this one. Whether one inside a function literal counts is not known.
    const int nested = nonEmptyCollections_ - collectionsBefore;
    const int nestedInFunctions = nonEmptyCollectionsInFunctions_ - inFunctionsBefore;
    // Throws when there is at least one nested literal and every one of them is inside a function
    // literal; for "[() => [1]]" both counts are 1.
    if (nested == nestedInFunctions && nestedInFunctions > 0)
        throw FormatFailure(node->line, node->column,
                            "A collection literal holding a function with a collection literal "
                            "inside is not supported by this formatter");
    // A literal picked by an enclosing argument list's eager-split rule always splits and always
    // counts toward forcedInArguments_.
    if (forcedCollections_.count(node)) {
        list->setForceSplit(true);
        ++forcedInArguments_;
    } else if (nested > 0) {
        list->setForceSplit(true);
        if (argumentDepth_ > 0)
            ++forcedInArguments_;
    }
    // Counted only after the checks above, so this literal is not in its own nested count; empty
    // literals never count.
    if (!node->items().empty())
        ++nonEmptyCollections_;
    parts.push_back(list);
    Built b{seq(std::move(parts))};
    // Only a non-empty list is offered as block-like.
    if (!list->empty())
        b.block = list;
    return b;
}

ListPiece* PieceBuilder::arguments(const Node* args) {
    const ArgumentRules::BlockArgument blockArgument = ArgumentRules::blockArgument(args);
    const ArgumentRules::EagerSplit eager = ArgumentRules::eagerSplit(args);
    // Marked before any argument is built, so collection sees the mark when it reaches one of
    // these literals.
    for (const Node* c : eager.collections)
        forcedCollections_.insert(c);
    std::vector<ListPiece::Element> elements;
    std::vector<Built> built;
    bool forcedInBlockArgument = false;
    // While the depth is above zero, literals that are forced to split count toward
    // forcedInArguments_; block resets the depth for function bodies.
    ++argumentDepth_;
    for (const Node* a : args->items()) {
        int forcedBefore = forcedInArguments_;
        built.push_back(expression(a));
        elements.push_back({built.back().piece, a->newlinesBefore >= 2});
        // Records whether building the block argument forced some literal to split.
        if (static_cast<int>(built.size()) - 1 == blockArgument.index)
            forcedInBlockArgument = forcedInArguments_ > forcedBefore;
    }
    --argumentDepth_;
    ListPiece* list = make<ListPiece>("(", ")", std::move(elements));
    // A negative index means there is no block argument.
    if (blockArgument.index >= 0)
        list->setBlockElement(built[static_cast<size_t>(blockArgument.index)].block);
    if (blockArgument.unknown)
        list->setUnknownWhenSplit(unknownLayout(args, "an argument list with this block argument"));
    // Unsplit around a block argument that holds an eagerly split list: not known.
    if (eager.unknown || forcedInBlockArgument)
        list->setUnknownWhenUnsplit(
            unknownLayout(args, "or not an argument list with named arguments in calls inside"));
    if (eager.split) {
        // A block argument keeps the list from splitting eagerly; known for a function only.
        bool functionBlock = blockArgument.index >= 0 &&
                             args->items()[static_cast<size_t>(blockArgument.index)]->kind ==
                                 NodeKind::FunctionExpression;
        if (blockArgument.index >= 0 && !functionBlock)
            throw FormatFailure(args->line, args->column,
                                "An argument list that must split around a block argument is not "
                                "supported by this formatter");
        if (!functionBlock) {
            // Without a function block argument, the list always splits and counts as forced when
            // it sits inside another argument list.
            list->setForceSplit(true);
            if (argumentDepth_ > 0)
                ++forcedInArguments_;
        }
    }
    return list;
}

}  // namespace dartfmt
