/*
 * Builds the piece tree and owns it: make places each piece in a monotonic arena and records it in
 * pieces_, so the destructor and clear() can destroy every piece before the arena memory is
 * reused. Top-level declarations and the unit's closing comments become top-level BlockPieces.
 * Their items are the comments, the annotations and the declaration, with blank lines decided from
 * the source. numberPieces must run on the finished tree, since it sets the pre-order ids and the
 * splittable flags.
 */
#include "piece_builder.h"

namespace dartfmt {

PieceBuilder::PieceBuilder()
    : arenaBuffer_(std::make_unique_for_overwrite<std::byte[]>(kArenaBufferSize)),
      arena_(arenaBuffer_.get(), kArenaBufferSize) {}

PieceBuilder::~PieceBuilder() {
    // Pieces are built with placement new in an arena that runs no destructors, so each piece is
    // destroyed here by hand.
    for (Piece* p : pieces_)
        p->~Piece();
}

void PieceBuilder::clear() {
    for (Piece* p : pieces_)
        p->~Piece();
    pieces_.clear();
    // The pieces' destructors run before release() hands the arena back to its initial buffer,
    // because the pieces live in that memory.
    arena_.release();
    unknowns_.clear();
    texts_.clear();
    forcedCollections_.clear();
    argumentDepth_ = 0;
    forcedInArguments_ = 0;
}

Piece* PieceBuilder::text(std::string_view s) {
    return make<TextPiece>(s);
}

// The string is moved into the texts_ deque, whose elements stay in place as more are added, so
// the text handed to the piece remains valid.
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
    // unknowns_ is a deque, so the returned pointer stays valid as later entries are added.
    unknowns_.push_back(
        {node->line, node->column, "Splitting " + what + " is not supported by this formatter"});
    return &unknowns_.back();
}

Piece* PieceBuilder::guard(Piece* content, const Node* node, const std::string& what) {
    return make<GuardPiece>(content, unknownLayout(node, what));
}

Piece* PieceBuilder::seq(std::vector<Piece*> items) {
    // A single item is returned as it is, without a SequencePiece around it.
    if (items.size() == 1)
        return items[0];
    return make<SequencePiece>(std::move(items));
}

void PieceBuilder::numberPieces(Piece* root) {
    int next = 0;
    // Iterative pre-order walk: children are pushed in reverse so the first child is popped next.
    // For a root with children A and B, where A has child C, the ids are root 0, A 1, C 2, B 3.
    std::vector<Piece*> stack{root};
    std::vector<Piece*> kids;
    while (!stack.empty()) {
        Piece* p = stack.back();
        stack.pop_back();
        p->id = next++;
        p->splittable = p->stateCount() > 1;
        kids.clear();
        p->children(kids);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
}

std::string PieceBuilder::modifiers(WordList words) {
    std::string s;
    // Each word is followed by a space: 'final', 'late' gives 'final late ', and an empty list
    // gives an empty string.
    for (std::string_view w : words) {
        s += w;
        s += ' ';
    }
    return s;
}

bool PieceBuilder::isDocComment(const Node* comment) {
    std::string_view text = comment->source();
    return text.starts_with("///") || (text.starts_with("/**") && text != "/**/");
}

bool PieceBuilder::addComments(std::vector<BlockPiece::Item>& items, NodeList comments,
                               bool blankFirst) {
    bool first = true;
    for (const Node* c : comments) {
        // The first comment's blank line comes from blankFirst, and each later one from a blank
        // line in the source. A doc comment always gets one.
        bool blank = (first ? blankFirst : c->newlinesBefore >= 2) || isDocComment(c);
        items.push_back({make<RawTextPiece>(std::string(c->source())), blank});
        first = false;
    }
    // With no comments, the result is false.
    return !comments.empty() && comments.back()->newlinesAfter() >= 2;
}

bool PieceBuilder::hasBlockBody(const Node* n) {
    return n->kind == NodeKind::Class ||
           (n->kind == NodeKind::Function && n->body()->kind == NodeKind::BlockBody);
}

Piece* PieceBuilder::buildDeclaration(const Node* decl) {
    std::vector<BlockPiece::Item> items;
    // Whether a blank line goes before the first comment is the unit's choice.
    bool blank = addComments(items, decl->comments(), false);
    addAnnotations(items, decl->metadata(), blank);
    // The first item gets no blank line inside the block, since the separation from the previous
    // declaration comes from blankLineBefore.
    if (!items.empty())
        items.front().blankLineBefore = false;
    // addAnnotations may have cleared blank after giving it to the first annotation.
    items.push_back({declaration(decl), blank});
    return make<BlockPiece>("", "", std::move(items), 0, true);
}

bool PieceBuilder::blankLineBefore(const Node* decl, bool previousHasBlockBody) {
    // Classes have a blank line on both sides, functions with a body only after them.
    return decl->newlinesBefore >= 2 || previousHasBlockBody || decl->kind == NodeKind::Class ||
           (!decl->comments().empty() && isDocComment(decl->comments().front()));
}

Piece* PieceBuilder::buildClosingComments(const Node* unit) {
    std::vector<BlockPiece::Item> items;
    addComments(items, unit->closingComments(), false);
    // front() requires at least one closing comment in the unit.
    items.front().blankLineBefore = false;  // the unit's choice
    return make<BlockPiece>("", "", std::move(items), 0, true);
}

Piece* PieceBuilder::buildStatement(const Node* statementNode) {
    return statement(statementNode);
}

}  // namespace dartfmt
