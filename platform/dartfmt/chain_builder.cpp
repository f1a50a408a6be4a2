#include "chain_builder.h"

#include <algorithm>
#include <cctype>

namespace dartfmt {

namespace {

// "Foo", "_Foo": names that by convention belong to classes.
bool looksLikeClassName(std::string_view name) {
    size_t i = name.find_first_not_of("_$");
    return i != std::string_view::npos && std::isupper(static_cast<unsigned char>(name[i]));
}

}  // namespace

PieceBuilder::Built ChainBuilder::build(const Node* node) {
    const NodeList sels = node->items();
    size_t count = sels.size();
    auto isCall = [](const Node* s) { return s->isCall(); };
    auto isDot = [](const Node* s) { return !s->member().empty(); };
    auto isPlainDot = [](const Node* s) { return s->member().size() > 1 && s->member()[0] == '.'; };
    auto isTrailer = [&](const Node* s) { return !isDot(s); };  // index, "!", or a bare call

    // How many selectors belong to the target: a call on a bare name, or what looks like a
    // constructor call ("Foo.named()", "prefix.Foo()", "prefix.Foo.named()"), then any index
    // operators and null checks.
    size_t targetEnd = 0;
    const Node* primary = node->target();
    if (primary->kind == NodeKind::Identifier) {
        if (count > 0 && !isDot(sels[0]) && isCall(sels[0])) {
            targetEnd = 1;
        } else if (count > 0 && isPlainDot(sels[0])) {
            std::string_view first = sels[0]->member().substr(1);
            if (looksLikeClassName(primary->name()) && isCall(sels[0])) {
                targetEnd = 1;
            } else if (!looksLikeClassName(primary->name()) && looksLikeClassName(first)) {
                if (isCall(sels[0]))
                    targetEnd = 1;
                else if (count > 1 && isPlainDot(sels[1]) && isCall(sels[1]))
                    targetEnd = 2;
            }
        }
    }
    while (targetEnd < count && isTrailer(sels[targetEnd]))
        ++targetEnd;

    // The vectors here are reserved to size: chains are the most common expression in the code
    // the generator writes, and growing each vector step by step was most of their cost.
    auto selectorPiece = [&](const Node* s, ListPiece** argsOut) -> Piece* {
        std::vector<Piece*> parts;
        if (s->isNullCheck())
            return builder_.text("!");
        if (s->isIndex())
            return builder_.seq(
                {builder_.text("["), builder_.expression(s->index()).piece, builder_.text("]")});
        parts.reserve(3);
        if (!s->member().empty())
            parts.push_back(builder_.text(s->member()));
        // "f(a)<T>(b)": type arguments of a call on a call's result; how they split against
        // the argument lists beside them is not built.
        auto at = std::find(sels.begin(), sels.end(), s);
        bool afterArguments = at != sels.begin() && (*(at - 1))->isCall();
        if (s->typeArguments() && s->member().empty() && afterArguments)
            parts.push_back(builder_.guard(builder_.typeArguments(s->typeArguments()->items()), s,
                                           "type arguments after an argument list"));
        else if (s->typeArguments())
            parts.push_back(builder_.typeArguments(s->typeArguments()->items()));
        if (s->arguments()) {
            ListPiece* args = builder_.arguments(s->arguments());
            parts.push_back(args);
            if (argsOut)
                *argsOut = args->empty() ? nullptr : args;
        }
        return builder_.seq(std::move(parts));
    };

    PieceBuilder::Built primaryBuilt = builder_.expression(primary);
    std::vector<Piece*> targetParts;
    targetParts.reserve(targetEnd + 1);
    targetParts.push_back(primaryBuilt.piece);
    ListPiece* targetArgs = nullptr;
    bool targetEndsWithCall = false;
    for (size_t i = 0; i < targetEnd; ++i) {
        ListPiece* args = nullptr;
        targetParts.push_back(selectorPiece(sels[i], &args));
        targetEndsWithCall = isCall(sels[i]);
        if (isCall(sels[i]))
            targetArgs = args;
    }
    Piece* target = builder_.seq(std::move(targetParts));
    if (targetEnd == count) {
        PieceBuilder::Built b{target};
        if (targetEndsWithCall) {
            b.block = targetArgs;
            b.call = true;
        }
        return b;
    }

    struct Segment {
        Piece* piece;
        ListPiece* args;  // of its last call with arguments, or null
        bool trailers;    // more than one selector: "(a)(b)", "(a)[i]", "(a)!"
    };
    std::vector<Segment> built;
    built.reserve(count - targetEnd);
    int leading = 0;
    bool sawCall = false;
    for (size_t i = targetEnd; i < count;) {
        std::vector<Piece*> parts;
        size_t segmentEnd = i + 1;  // the selector and the trailers after it
        while (segmentEnd < count && isTrailer(sels[segmentEnd]))
            ++segmentEnd;
        parts.reserve(segmentEnd - i);
        ListPiece* args = nullptr;
        bool call = isCall(sels[i]);
        parts.push_back(selectorPiece(sels[i], &args));
        ++i;
        while (i < count && isTrailer(sels[i])) {
            ListPiece* more = nullptr;
            parts.push_back(selectorPiece(sels[i], &more));
            if (isCall(sels[i])) {
                call = true;
                if (more)
                    args = more;
            }
            ++i;
        }
        if (!call && !sawCall)
            ++leading;
        sawCall = sawCall || call;
        bool trailers = parts.size() > 1;
        built.push_back({builder_.seq(std::move(parts)), args, trailers});
    }
    if (!sawCall)
        leading = 0;

    // The call that may split as a block while the chain stays on one line: the last call with
    // arguments. Calls with arguments before it, or properties and empty calls after it, are
    // allowed only when its arguments hold a block (a function body or a collection).
    int blockCall = -1;
    for (int i = static_cast<int>(built.size()) - 1; i >= 0 && blockCall < 0; --i)
        if (built[static_cast<size_t>(i)].args)
            blockCall = i;
    Piece* blockCallPart = nullptr;
    if (blockCall >= 0) {
        const Segment& call = built[static_cast<size_t>(blockCall)];
        bool holdsBlock = call.args->hasBlockElement();
        bool last = blockCall + 1 == static_cast<int>(built.size());
        bool argumentsBefore = false;
        for (int i = 0; i < blockCall; ++i)
            argumentsBefore = argumentsBefore || built[static_cast<size_t>(i)].args;
        if ((last || holdsBlock) && (!argumentsBefore || holdsBlock))
            blockCallPart = call.trailers && last ? call.piece : call.args;
    }

    std::vector<Piece*> segments;
    segments.reserve(built.size());
    for (const Segment& segment : built)
        segments.push_back(segment.piece);
    bool propertiesOnly = !sawCall;
    ChainPiece* chain =
        builder_.make<ChainPiece>(target, std::move(segments), leading, propertiesOnly);
    if (targetEndsWithCall && targetArgs)
        chain->setTargetBlock(targetArgs);
    else if (targetEnd == 0 && primaryBuilt.block && !primaryBuilt.headline)
        chain->setTargetBlock(primaryBuilt.block);
    if (blockCallPart)
        chain->setLastCallArguments(blockCallPart);
    return {chain, chain, true};
}

}  // namespace dartfmt
