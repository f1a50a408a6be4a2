#include "argument_rules.h"

#include <cctype>

namespace dartfmt {

namespace {

bool isCollection(const Node* n) {
    return n->kind == NodeKind::ListLiteral || n->kind == NodeKind::SetOrMapLiteral;
}

bool isBlockFunction(const Node* n) {
    return n->kind == NodeKind::FunctionExpression && n->body()->kind == NodeKind::BlockBody;
}

// A function with statements (or comments) in its block body; "() {}" is no block argument.
bool isNonEmptyBlockFunction(const Node* n) {
    if (!isBlockFunction(n))
        return false;
    const Node* block = n->body()->block();
    return !block->items().empty() || !block->closingComments().empty();
}

// "() { ... }()": an immediately invoked function.
bool isInvokedBlockFunction(const Node* n) {
    return n->kind == NodeKind::Postfix && isBlockFunction(n->target());
}

bool isMultilineString(const Node* n) {
    return n->kind == NodeKind::Literal && n->source().find('\n') != std::string_view::npos;
}

bool isNumber(const Node* n) {
    std::string_view text = n->kind == NodeKind::Literal ? n->source() : std::string_view();
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.');
}

// Values that don't count towards eager splitting: numbers, negated numbers, null, booleans.
bool isTrivial(const Node* n) {
    if (isNumber(n))
        return true;
    if (n->kind == NodeKind::Prefix && n->op() == "-" && isNumber(n->expression()))
        return true;
    return n->kind == NodeKind::Literal &&
           (n->source() == "null" || n->source() == "true" || n->source() == "false");
}

struct NamedCount {
    int counted = 0;  // named arguments with a non-trivial value
    int trivial = 0;
    bool unknown = false;  // named arguments somewhere whose effect is not built
};

void countNamed(const Node* arguments, NamedCount& count);

// Named arguments of the calls inside an expression.
void countInExpression(const Node* n, NamedCount& count) {
    if (!n)
        return;
    switch (n->kind) {
        case NodeKind::Postfix:
            countInExpression(n->target(), count);
            for (const Node* s : n->items()) {
                countInExpression(s->index(), count);
                if (s->arguments())
                    countNamed(s->arguments(), count);
            }
            return;
        case NodeKind::Prefix:
        case NodeKind::Paren:
            countInExpression(n->expression(), count);
            return;
        case NodeKind::Binary:
        case NodeKind::Assignment:
            countInExpression(n->left(), count);
            if (n->right()->kind != NodeKind::Type)  // "as"/"is"
                countInExpression(n->right(), count);
            return;
        case NodeKind::MapEntry:
            countInExpression(n->key(), count);
            countInExpression(n->value(), count);
            return;
        case NodeKind::Conditional:
            countInExpression(n->condition(), count);
            countInExpression(n->thenBranch(), count);
            countInExpression(n->elseBranch(), count);
            return;
        case NodeKind::ListLiteral:
        case NodeKind::SetOrMapLiteral: {
            NamedCount inner;
            for (const Node* e : n->items())
                countInExpression(e, inner);
            // A collection of several elements with named arguments inside splits by rules of
            // its own (handled for a named argument's value by the caller).
            if (n->items().size() > 1 && (inner.counted > 0 || inner.trivial > 0))
                inner.unknown = true;
            count.counted += inner.counted;
            count.trivial += inner.trivial;
            count.unknown = count.unknown || inner.unknown;
            return;
        }
        case NodeKind::FunctionExpression: {
            // Named arguments inside a function body: whether they count is not known.
            NamedCount inner;
            if (n->body()->kind == NodeKind::ExpressionBody)
                countInExpression(n->body()->expression(), inner);
            else
                inner.unknown = !n->body()->block()->items().empty();
            if (inner.counted > 0 || inner.trivial > 0)
                inner.unknown = true;
            count.unknown = count.unknown || inner.unknown;
            return;
        }
        default:
            return;
    }
}

void countNamed(const Node* arguments, NamedCount& count) {
    for (const Node* a : arguments->items()) {
        if (a->kind == NodeKind::NamedArgument) {
            if (isTrivial(a->value()))
                ++count.trivial;
            else
                ++count.counted;
            countInExpression(a->value(), count);
        } else {
            countInExpression(a, count);
        }
    }
}

}  // namespace

ArgumentRules::BlockArgument ArgumentRules::blockArgument(const Node* arguments) {
    // Candidates by rank: functions with a body (invoked or not), then non-empty collections
    // and multiline strings. Named arguments count as candidates but never split as a block.
    struct Rank {
        int count = 0;
        int index = -1;
        bool named = false;
        bool known = true;  // an invoked function or a string: its block layout is not built
    };
    Rank functions;
    Rank others;
    for (size_t i = 0; i < arguments->items().size(); ++i) {
        const Node* a = arguments->items()[i];
        bool named = a->kind == NodeKind::NamedArgument;
        const Node* v = named ? a->value() : a;
        while (v->kind == NodeKind::Paren)  // "(([...]))" splits like what it holds
            v = v->expression();
        Rank* rank = nullptr;
        bool known = true;
        if (isNonEmptyBlockFunction(v)) {
            rank = &functions;
        } else if (isInvokedBlockFunction(v)) {
            rank = &functions;
            known = false;
        } else if (isCollection(v) && !v->items().empty()) {
            rank = &others;
        } else if (isMultilineString(v)) {
            rank = &others;
            known = false;
        }
        if (!rank)
            continue;
        ++rank->count;
        rank->index = static_cast<int>(i);
        rank->named = named;
        rank->known = known;
    }
    BlockArgument result;
    const Rank& winner = functions.count > 0 ? functions : others;
    if (winner.count != 1)
        return result;
    if (winner.named) {
        // A named function with a positional collection beside it: not known.
        result.unknown = &winner == &functions && others.count > 0;
        return result;
    }
    if (!winner.known)
        result.unknown = true;
    else
        result.index = winner.index;
    return result;
}

ArgumentRules::EagerSplit ArgumentRules::eagerSplit(const Node* arguments) {
    EagerSplit result;
    NamedCount outer;  // the list's own named arguments
    NamedCount nested;
    for (const Node* a : arguments->items()) {
        const Node* value = a;
        if (a->kind == NodeKind::NamedArgument) {
            value = a->value();
            ++(isTrivial(value) ? outer.trivial : outer.counted);
            // A named collection of several elements with named arguments inside splits, and
            // takes the list with it.
            if (isCollection(value) && value->items().size() > 1) {
                NamedCount inner;
                for (const Node* e : value->items())
                    countInExpression(e, inner);
                if (inner.unknown || (inner.trivial > 0 && inner.counted == 0)) {
                    result.unknown = true;
                } else if (inner.counted > 0) {
                    result.collections.push_back(value);
                    result.split = true;
                }
                continue;
            }
        }
        countInExpression(value, nested);
    }
    int all = outer.counted + outer.trivial;
    if (all == 0)
        return result;
    // Trivial values inside count for nothing; whether trivial values of the list's own named
    // arguments count is not known, so both readings must agree.
    bool withoutTrivial =
        outer.counted >= 1 && nested.counted >= 1 && outer.counted + nested.counted > 2;
    bool withTrivial = nested.counted >= 1 && all + nested.counted > 2;
    if (nested.unknown || withoutTrivial != withTrivial)
        result.unknown = true;
    result.split = result.split || withoutTrivial;
    return result;
}

}  // namespace dartfmt
