#include "piece_builder.h"

#include "argument_rules.h"
#include "format_failure.h"
#include "lexer.h"

#include <algorithm>
#include <cctype>

namespace dartfmt {

namespace {

int precedenceOf(std::string_view op) {
    static const std::pair<const char*, int> kTable[] = {
        {"??", 0}, {"||", 1},  {"&&", 2}, {"==", 3},  {"!=", 3}, {"<", 4},  {">", 4},   {"<=", 4},
        {">=", 4}, {"as", 4},  {"is", 4}, {"is!", 4}, {"|", 5},  {"^", 6},  {"&", 7},   {"<<", 8},
        {">>", 8}, {">>>", 8}, {"+", 9},  {"-", 9},   {"*", 10}, {"/", 10}, {"~/", 10}, {"%", 10}};
    for (const auto& [text, precedence] : kTable)
        if (op == text)
            return precedence;
    return -1;
}

bool isTypeTest(std::string_view op) {
    return op == "as" || op == "is" || op == "is!";
}

// "Foo", "_Foo": names that by convention belong to classes.
bool looksLikeClassName(std::string_view name) {
    size_t i = name.find_first_not_of("_$");
    return i != std::string_view::npos && std::isupper(static_cast<unsigned char>(name[i]));
}

bool hasBlockBody(const Node* n) {
    return n->kind == NodeKind::Class ||
           ((n->kind == NodeKind::Function) && n->c && n->c->kind == NodeKind::BlockBody);
}

}  // namespace

PieceBuilder::~PieceBuilder() {
    for (Piece* p : pieces_)
        p->~Piece();
}

Piece* PieceBuilder::text(std::string_view s) {
    return make<TextPiece>(s);
}

Piece* PieceBuilder::text(std::string&& s) {
    return make<TextPiece>(texts_.emplace_back(std::move(s)));
}

std::string PieceBuilder::concat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts)
        joined += part;
    return joined;
}

const UnknownLayout* PieceBuilder::unknownLayout(const Node* node, const std::string& what) {
    unknowns_.push_back(
        {node->line, node->column, "Splitting " + what + " is not supported by this formatter"});
    return &unknowns_.back();
}

Piece* PieceBuilder::guard(Piece* content, const Node* node, const std::string& what) {
    return make<GuardPiece>(content, unknownLayout(node, what));
}

Piece* PieceBuilder::seq(std::vector<Piece*> items) {
    if (items.size() == 1)
        return items[0];
    return make<SequencePiece>(std::move(items));
}

void PieceBuilder::numberPieces(Piece* root) {
    int next = 0;
    std::vector<Piece*> stack{root};
    std::vector<Piece*> kids;
    while (!stack.empty()) {
        Piece* p = stack.back();
        stack.pop_back();
        p->id = next++;
        kids.clear();
        p->children(kids);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
}

std::string PieceBuilder::modifiers(const std::vector<std::string_view>& words) {
    std::string s;
    for (std::string_view w : words) {
        s += w;
        s += ' ';
    }
    return s;
}

// --- Declarations ------------------------------------------------------------------------------

void PieceBuilder::addComments(std::vector<BlockPiece::Item>& items,
                               const std::vector<Node*>& comments, bool blankFirst) {
    bool first = true;
    for (const Node* c : comments) {
        bool blank = first ? blankFirst : c->newlinesBefore >= 2;
        items.push_back({make<RawTextPiece>(std::string(c->text)), blank});
        first = false;
    }
}

Piece* PieceBuilder::buildCompilationUnit(const Node* unit) {
    std::vector<BlockPiece::Item> items;
    const Node* previous = nullptr;
    for (const Node* decl : unit->list) {
        bool blank = decl->newlinesBefore >= 2 ||
                     (previous && (hasBlockBody(previous) || hasBlockBody(decl)));
        if (!decl->comments.empty()) {
            addComments(items, decl->comments, blank);
            // The declaration after its comments keeps the source's spacing.
            blank = false;
        }
        items.push_back({declaration(decl), blank});
        previous = decl;
    }
    addComments(items, unit->closingComments,
                !items.empty() && !unit->closingComments.empty() &&
                    unit->closingComments.front()->newlinesBefore >= 2);
    return make<BlockPiece>("", "", std::move(items), 0, true);
}

Piece* PieceBuilder::buildStatement(const Node* statementNode) {
    return statement(statementNode);
}

Piece* PieceBuilder::declaration(const Node* node) {
    switch (node->kind) {
        case NodeKind::Directive:
            return text(concat({node->text, " ", node->a->text, ";"}));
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

Piece* PieceBuilder::classDeclaration(const Node* node) {
    std::vector<BlockPiece::Item> items;
    for (const Node* member : node->list) {
        bool blank = member->newlinesBefore >= 2;
        if (!member->comments.empty()) {
            addComments(items, member->comments, blank);
            blank = false;
        }
        items.push_back({declaration(member), blank});
    }
    addComments(
        items, node->closingComments,
        !node->closingComments.empty() && node->closingComments.front()->newlinesBefore >= 2);
    if (!items.empty())
        items.front().blankLineBefore = false;
    std::vector<Piece*> header{text(concat({modifiers(node->words), "class ", node->text}))};
    if (node->b)
        header.push_back(typeParameters(node->b));
    if (!node->text2.empty())
        header.push_back(text(concat({" ", node->text2})));
    header.push_back(text(" "));
    header.push_back(make<BlockPiece>("{", "}", std::move(items), 2, false));
    return seq(std::move(header));
}

Piece* PieceBuilder::variables(const Node* node, bool allowTypeSplit) {
    std::string words = modifiers(node->words);
    Piece* typePiece = node->a ? type(node->a) : nullptr;
    auto declarator = [&](const Node* v) {
        return v->a ? assignLike(text(v->text), " =", v->a) : text(v->text);
    };
    if (node->list.size() > 1) {
        std::vector<Piece*> header;
        if (!words.empty())
            header.push_back(text(words));
        if (typePiece) {
            // Splitting after the type of several variables is not built.
            header.push_back(guard(typePiece, node->a, "the type of several variables"));
            header.push_back(text(" "));
        }
        std::vector<Piece*> declarators;
        for (const Node* v : node->list)
            declarators.push_back(declarator(v));
        VariableListPiece* list =
            make<VariableListPiece>(seq(std::move(header)), std::move(declarators));
        if (typePiece)
            list->setTypeSplitUnknown(unknownLayout(node, "a declaration of several variables"),
                                      Lexer::displayWidth(node->list[0]->text));
        return seq({list, text(";")});
    }
    const Node* v = node->list[0];
    if (typePiece && allowTypeSplit) {
        Piece* first = words.empty() ? typePiece : seq({text(words), typePiece});
        SplitPiece* split = make<SplitPiece>(first, declarator(v));
        split->setFirstSplitsAlone(true);
        // After the type and again at "=": which of the two splits wins is not built.
        if (v->a)
            split->setUnknownWhenSplit(
                unknownLayout(node, "a variable declaration after its type"));
        return seq({split, text(";")});
    }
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

Piece* PieceBuilder::constructor(const Node* node) {
    ListPiece* params = parameters(node->b);
    Piece* header = seq({text(concat({modifiers(node->words), node->text})), params});
    if (!node->list.empty()) {
        std::vector<Piece*> inits;
        for (const Node* init : node->list) {
            if (init->a)
                inits.push_back(seq({text(init->text), arguments(init->a)}));
            else
                inits.push_back(assignLike(text(init->text), " =", init->b));
        }
        header = make<InitializerListPiece>(header, std::move(inits));
    }
    return withBody(header, params, node->c);
}

Piece* PieceBuilder::method(const Node* node) {
    std::vector<Piece*> parts;
    std::string head = modifiers(node->words);
    if (node->a) {
        if (!head.empty())
            parts.push_back(text(head));
        parts.push_back(type(node->a));
        head.clear();
        head.push_back(' ');
    }
    if (!node->text2.empty())
        head += concat({node->text2, " "});
    parts.push_back(text(concat({head, node->text})));
    if (node->d)
        parts.push_back(typeParameters(node->d));
    ListPiece* params = nullptr;
    if (node->b) {
        params = parameters(node->b);
        parts.push_back(params);
    }
    return withBody(seq(std::move(parts)), params, node->c);
}

Piece* PieceBuilder::withBody(Piece* signature, Piece* leftBlock, const Node* body) {
    switch (body->kind) {
        case NodeKind::EmptyBody:
            return seq({signature, text(";")});
        case NodeKind::RedirectBody:
            return seq({make<AssignPiece>(signature, " =", type(body->a)), text(";")});
        case NodeKind::ExpressionBody: {
            Piece* left =
                body->text.empty() ? signature : seq({signature, text(concat({" ", body->text}))});
            return seq({assignLike(left, " =>", body->a, true, leftBlock), text(";")});
        }
        case NodeKind::BlockBody: {
            std::string marker = body->text.empty() ? " " : concat({" ", body->text, " "});
            return seq({signature, text(marker), block(body->a)});
        }
        default:
            return signature;
    }
}

ListPiece* PieceBuilder::parameters(const Node* params) {
    std::vector<ListPiece::Element> elements;
    for (const Node* p : params->list)
        elements.push_back({parameter(p), false});
    ListPiece* list = make<ListPiece>("(", ")", std::move(elements));
    if (params->optStart >= 0)
        list->setOptionalGroup(params->optStart, std::string(params->text),
                               params->text == "[" ? "]" : "}");
    return list;
}

Piece* PieceBuilder::parameter(const Node* param) {
    std::string words = modifiers(param->words);
    std::vector<Piece*> nameParts{text(param->text)};
    if (param->d)
        nameParts.push_back(typeParameters(param->d));
    if (param->c) {
        nameParts.push_back(parameters(param->c));
        if (param->flag)
            nameParts.push_back(text("?"));
    }
    Piece* name = seq(std::move(nameParts));
    Piece* piece;
    if (param->a) {
        Piece* typePart = words.empty() ? type(param->a) : seq({text(words), type(param->a)});
        piece = param->c ? seq({typePart, text(" "), name}) : make<SplitPiece>(typePart, name);
    } else {
        piece = words.empty() ? name : seq({text(words), name});
    }
    if (param->b)
        return assignLike(piece, " =", param->b);
    return piece;
}

Piece* PieceBuilder::type(const Node* typeNode) {
    if (typeNode->list.empty())
        return text(concat({typeNode->text, typeNode->flag ? "?" : ""}));
    std::vector<Piece*> parts{text(typeNode->text), typeArguments(typeNode->list)};
    if (typeNode->flag)
        parts.push_back(text("?"));
    return seq(std::move(parts));
}

ListPiece* PieceBuilder::typeArguments(const std::vector<Node*>& types) {
    std::vector<ListPiece::Element> elements;
    for (const Node* t : types)
        elements.push_back({type(t), false});
    ListPiece* list = make<ListPiece>("<", ">", std::move(elements));
    list->setTrailingComma(false);
    return list;
}

Piece* PieceBuilder::typeParameters(const Node* params) {
    std::vector<ListPiece::Element> elements;
    for (const Node* p : params->list) {
        Piece* piece =
            p->a ? seq({text(concat({p->text, " extends "})), type(p->a)}) : text(p->text);
        elements.push_back({piece, false});
    }
    ListPiece* list = make<ListPiece>("<", ">", std::move(elements));
    list->setTrailingComma(false);
    return list;
}

// --- Statements --------------------------------------------------------------------------------

BlockPiece* PieceBuilder::block(const Node* blockNode, bool forceSplit) {
    // Statements in a function body are not inside the argument list that holds the function.
    int outerArgumentDepth = argumentDepth_;
    argumentDepth_ = 0;
    std::vector<BlockPiece::Item> items;
    for (const Node* s : blockNode->list) {
        bool blank = s->newlinesBefore >= 2;
        if (!s->comments.empty()) {
            addComments(items, s->comments, blank);
            blank = false;
        }
        items.push_back({statement(s), blank});
    }
    addComments(items, blockNode->closingComments,
                !blockNode->closingComments.empty() &&
                    blockNode->closingComments.front()->newlinesBefore >= 2);
    if (!items.empty())
        items.front().blankLineBefore = false;
    BlockPiece* piece = make<BlockPiece>("{", "}", std::move(items), 2, false);
    piece->setForceSplit(forceSplit);
    argumentDepth_ = outerArgumentDepth;
    return piece;
}

Piece* PieceBuilder::statement(const Node* node) {
    switch (node->kind) {
        case NodeKind::Block:
            return block(node);
        case NodeKind::EmptyStatement:
            return text(";");
        case NodeKind::ExpressionStatement:
            return seq({expression(node->a).piece, text(";")});
        case NodeKind::Return:
            if (!node->a)
                return text("return;");
            return seq({text("return "), expression(node->a).piece, text(";")});
        case NodeKind::VariableStatement:
            return variables(node, true);
        case NodeKind::Function:
            return method(node);
        case NodeKind::If: {
            bool thenBlock = node->b->kind == NodeKind::Block;
            Piece* thenPiece = thenBlock ? block(node->b, node->c != nullptr) : statement(node->b);
            Piece* elsePiece = node->c ? statement(node->c) : nullptr;
            if (!thenBlock && node->c && node->c->kind == NodeKind::If)
                static_cast<IfPiece*>(elsePiece)->setForceSplit(true);
            bool elseInline =
                node->c && (node->c->kind == NodeKind::Block || node->c->kind == NodeKind::If);
            return make<IfPiece>(expression(node->a).piece, thenPiece, thenBlock, elsePiece,
                                 elseInline);
        }
        case NodeKind::Labeled: {
            std::vector<BlockPiece::Item> items;
            for (size_t i = 0; i < node->list.size(); ++i)
                items.push_back({text(concat({node->list[i]->text, ":"})),
                                 i > 0 && node->list[i]->newlinesBefore >= 2});
            items.push_back({statement(node->a), node->a->newlinesBefore >= 2});
            return make<BlockPiece>("", "", std::move(items), 0, true);
        }
        default:
            return text("");
    }
}

// --- Expressions -------------------------------------------------------------------------------

Piece* PieceBuilder::assignLike(Piece* left, std::string_view op, const Node* right, bool arrow,
                                Piece* leftBlock) {
    Built r = expression(right, true);
    AssignPiece* piece = make<AssignPiece>(left, std::string(op), r.piece);
    piece->setRightBlock(r.block, r.headline);
    if (leftBlock)
        piece->setLeftBlock(leftBlock);
    if (arrow && r.call)
        piece->setPreferSplitOverBlock(true);
    return piece;
}

PieceBuilder::Built PieceBuilder::expression(const Node* node, bool assignmentRight,
                                             bool inConditionalBranch) {
    switch (node->kind) {
        case NodeKind::Identifier:
        case NodeKind::Literal:
            return {text(node->text)};
        case NodeKind::Paren: {
            // Parentheses split block-like when what they hold does: "= ([\n...\n]);".
            Built inner = expression(node->a);
            return {seq({text("("), inner.piece, text(")")}),
                    inner.headline ? nullptr : inner.block};
        }
        case NodeKind::Binary:
            return binary(node, assignmentRight);
        case NodeKind::Conditional:
            return conditional(node, inConditionalBranch);
        case NodeKind::Assignment: {
            Piece* p = assignLike(expression(node->a).piece, concat({" ", node->text}), node->b);
            return {p, p, false};
        }
        case NodeKind::Prefix: {
            bool word = node->text == "const" || node->text == "await";
            Built inner = expression(node->a);
            inner.piece = seq({text(concat({node->text, word ? " " : ""})), inner.piece});
            inner.headline = false;
            if (!inner.call)
                inner.block = nullptr;
            return inner;
        }
        case NodeKind::Postfix:
            return postfix(node);
        case NodeKind::ListLiteral:
        case NodeKind::SetOrMapLiteral:
            return collection(node);
        case NodeKind::FunctionExpression:
            return functionExpression(node);
        case NodeKind::NamedArgument:
            // A "=>" function after the name splits at its "=>", never after the ":".
            if (node->a->kind == NodeKind::FunctionExpression &&
                node->a->c->kind == NodeKind::ExpressionBody)
                return {seq(
                    {text(concat({node->text, ": "})), functionExpression(node->a, true).piece})};
            return {assignLike(text(node->text), ":", node->a)};
        case NodeKind::MapEntry:
            return {assignLike(expression(node->a).piece, ":", node->b)};
        default:
            return {text("")};
    }
}

PieceBuilder::Built PieceBuilder::binary(const Node* node, bool assignmentRight) {
    std::vector<Piece*> operands;
    std::vector<std::string> operators;
    int precedence = precedenceOf(node->text);
    if (isTypeTest(node->text)) {
        operands.push_back(expression(node->a).piece);
        operands.push_back(type(node->b));
        operators.push_back(std::string(node->text));
        InfixPiece* test = make<InfixPiece>(std::move(operands), std::move(operators), true);
        test->setTypeTest(true);
        // Known: a name, literal, call or parenthesized operand before the operator.
        const Node* left = node->a;
        bool simple = left->kind == NodeKind::Identifier || left->kind == NodeKind::Literal ||
                      left->kind == NodeKind::Paren ||
                      (left->kind == NodeKind::Postfix &&
                       std::none_of(left->list.begin(), left->list.end(),
                                    [](const Node* s) { return !s->text.empty(); }));
        if (!simple)
            return {guard(test, node, "a type test on this operand")};
        return {test};
    } else {
        std::vector<const Node*> chain;
        const Node* n = node;
        while (n->kind == NodeKind::Binary && !isTypeTest(n->text) &&
               precedenceOf(n->text) == precedence) {
            chain.push_back(n);
            n = n->a;
        }
        // A type test inside another operator's operands: where it splits is not known.
        auto operand = [&](const Node* o) {
            Piece* p = expression(o).piece;
            if (o->kind == NodeKind::Binary && isTypeTest(o->text))
                return guard(p, o, "a type test inside another operator");
            return p;
        };
        operands.push_back(operand(n));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            operators.push_back(std::string((*it)->text));
            operands.push_back(operand((*it)->b));
        }
    }
    return {make<InfixPiece>(std::move(operands), std::move(operators), !assignmentRight)};
}

PieceBuilder::Built PieceBuilder::conditional(const Node* node, bool nested) {
    std::vector<Piece*> parts;
    bool force = nested;
    const Node* n = node;
    while (true) {
        parts.push_back(expression(n->a).piece);
        bool thenNested = n->b->kind == NodeKind::Conditional;
        force = force || thenNested;
        parts.push_back(expression(n->b, false, true).piece);
        if (n->c->kind == NodeKind::Conditional) {
            force = true;
            n = n->c;
            continue;
        }
        parts.push_back(expression(n->c, false, true).piece);
        break;
    }
    Piece* p = make<ConditionalPiece>(std::move(parts), force);
    return {p, p, true};
}

PieceBuilder::Built PieceBuilder::postfix(const Node* node) {
    const std::vector<Node*>& sels = node->list;
    size_t count = sels.size();
    auto isCall = [](const Node* s) { return s->c != nullptr && s->text2.empty(); };
    auto isDot = [](const Node* s) { return !s->text.empty(); };
    auto isPlainDot = [](const Node* s) { return s->text.size() > 1 && s->text[0] == '.'; };
    auto isTrailer = [&](const Node* s) { return !isDot(s); };  // index, "!", or a bare call

    // How many selectors belong to the target: a call on a bare name, or what looks like a
    // constructor call ("Foo.named()", "prefix.Foo()", "prefix.Foo.named()"), then any index
    // operators and null checks.
    size_t targetEnd = 0;
    const Node* primary = node->a;
    if (primary->kind == NodeKind::Identifier) {
        if (count > 0 && !isDot(sels[0]) && isCall(sels[0])) {
            targetEnd = 1;
        } else if (count > 0 && isPlainDot(sels[0])) {
            std::string_view first = sels[0]->text.substr(1);
            if (looksLikeClassName(primary->text) && isCall(sels[0])) {
                targetEnd = 1;
            } else if (!looksLikeClassName(primary->text) && looksLikeClassName(first)) {
                if (isCall(sels[0]))
                    targetEnd = 1;
                else if (count > 1 && isPlainDot(sels[1]) && isCall(sels[1]))
                    targetEnd = 2;
            }
        }
    }
    while (targetEnd < count && isTrailer(sels[targetEnd]))
        ++targetEnd;

    auto selectorPiece = [&](const Node* s, ListPiece** argsOut) -> Piece* {
        std::vector<Piece*> parts;
        if (s->text2 == "!")
            return text("!");
        if (s->text2 == "[")
            return seq({text("["), expression(s->a).piece, text("]")});
        if (!s->text.empty())
            parts.push_back(text(s->text));
        if (s->b)
            parts.push_back(typeArguments(s->b->list));
        if (s->c) {
            ListPiece* args = arguments(s->c);
            parts.push_back(args);
            if (argsOut)
                *argsOut = args->empty() ? nullptr : args;
        }
        return seq(std::move(parts));
    };

    Built primaryBuilt = expression(primary);
    std::vector<Piece*> targetParts{primaryBuilt.piece};
    ListPiece* targetArgs = nullptr;
    bool targetEndsWithCall = false;
    for (size_t i = 0; i < targetEnd; ++i) {
        ListPiece* args = nullptr;
        targetParts.push_back(selectorPiece(sels[i], &args));
        targetEndsWithCall = isCall(sels[i]);
        if (isCall(sels[i]))
            targetArgs = args;
    }
    Piece* target = seq(std::move(targetParts));
    if (targetEnd == count) {
        Built b{target};
        if (targetEndsWithCall) {
            b.block = targetArgs;
            b.call = true;
        }
        return b;
    }

    std::vector<Piece*> segments;
    int leading = 0;
    bool sawCall = false;
    ListPiece* lastArgs = nullptr;
    for (size_t i = targetEnd; i < count;) {
        std::vector<Piece*> parts;
        ListPiece* args = nullptr;
        bool call = false;
        parts.push_back(selectorPiece(sels[i], &args));
        call = isCall(sels[i]);
        ++i;
        while (i < count && isTrailer(sels[i])) {
            ListPiece* more = nullptr;
            parts.push_back(selectorPiece(sels[i], &more));
            if (isCall(sels[i])) {
                call = true;
                args = more;
            }
            ++i;
        }
        if (!call && !sawCall)
            ++leading;
        sawCall = sawCall || call;
        lastArgs = call ? args : nullptr;
        segments.push_back(seq(std::move(parts)));
    }
    if (!sawCall)
        leading = 0;
    bool propertiesOnly = !sawCall;
    ChainPiece* chain = make<ChainPiece>(target, std::move(segments), leading, propertiesOnly);
    if (targetEndsWithCall && targetArgs)
        chain->setTargetBlock(targetArgs);
    else if (targetEnd == 0 && primaryBuilt.block && !primaryBuilt.headline)
        chain->setTargetBlock(primaryBuilt.block);
    if (lastArgs)
        chain->setLastCallArguments(lastArgs);
    return {chain, chain, true};
}

PieceBuilder::Built PieceBuilder::functionExpression(const Node* node, bool namedArgument) {
    std::vector<Piece*> signature;
    if (node->d)
        signature.push_back(typeParameters(node->d));
    ListPiece* params = parameters(node->b);
    if (namedArgument)
        signature.push_back(guard(params, node, "the parameters of a named function argument"));
    else
        signature.push_back(params);
    const Node* body = node->c;
    if (!body->text.empty())
        signature.push_back(text(concat({" ", body->text})));
    if (body->kind == NodeKind::BlockBody) {
        BlockPiece* blockPiece = block(body->a);
        signature.push_back(text(" "));
        signature.push_back(blockPiece);
        return {seq(std::move(signature)), blockPiece};
    }
    return {assignLike(seq(std::move(signature)), " =>", body->a, true, params)};
}

PieceBuilder::Built PieceBuilder::collection(const Node* node) {
    std::vector<Piece*> parts;
    if (!node->words.empty())
        parts.push_back(text(modifiers(node->words)));
    if (node->b)
        parts.push_back(typeArguments(node->b->list));
    std::vector<ListPiece::Element> elements;
    for (const Node* e : node->list)
        elements.push_back({expression(e).piece, e->newlinesBefore >= 2});
    bool isList = node->kind == NodeKind::ListLiteral;
    ListPiece* list = make<ListPiece>(isList ? "[" : "{", isList ? "]" : "}", std::move(elements));
    if (forcedCollections_.count(node)) {
        list->setForceSplit(true);
        ++forcedInArguments_;
    }
    parts.push_back(list);
    Built b{seq(std::move(parts))};
    if (!list->empty())
        b.block = list;
    return b;
}

ListPiece* PieceBuilder::arguments(const Node* args) {
    const ArgumentRules::BlockArgument blockArgument = ArgumentRules::blockArgument(args);
    const ArgumentRules::EagerSplit eager = ArgumentRules::eagerSplit(args);
    for (const Node* c : eager.collections)
        forcedCollections_.insert(c);
    std::vector<ListPiece::Element> elements;
    std::vector<Built> built;
    bool forcedInBlockArgument = false;
    ++argumentDepth_;
    for (const Node* a : args->list) {
        int forcedBefore = forcedInArguments_;
        built.push_back(expression(a));
        elements.push_back({built.back().piece, a->newlinesBefore >= 2});
        if (static_cast<int>(built.size()) - 1 == blockArgument.index)
            forcedInBlockArgument = forcedInArguments_ > forcedBefore;
    }
    --argumentDepth_;
    ListPiece* list = make<ListPiece>("(", ")", std::move(elements));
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
                             args->list[static_cast<size_t>(blockArgument.index)]->kind ==
                                 NodeKind::FunctionExpression;
        if (blockArgument.index >= 0 && !functionBlock)
            throw FormatFailure(args->line, args->column,
                                "An argument list that must split around a block argument is not "
                                "supported by this formatter");
        if (!functionBlock) {
            list->setForceSplit(true);
            if (argumentDepth_ > 0)
                ++forcedInArguments_;
        }
    }
    return list;
}

}  // namespace dartfmt
