#pragma once

#include <deque>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "annotated_piece.h"
#include "assign_piece.h"
#include "ast.h"
#include "block_piece.h"
#include "chain_piece.h"
#include "conditional_piece.h"
#include "guard_piece.h"
#include "if_piece.h"
#include "infix_piece.h"
#include "initializer_list_piece.h"
#include "list_piece.h"
#include "piece.h"
#include "raw_text_piece.h"
#include "sequence_piece.h"
#include "split_piece.h"
#include "text_piece.h"
#include "variable_list_piece.h"

namespace dartfmt {

// Turns the syntax tree into a tree of pieces (by section: piece_builder_declarations.cpp,
// piece_builder_statements.cpp, piece_builder_expressions.cpp; method chains in ChainBuilder) that
// encodes where and how the tall style may split each construct. Owns the pieces it makes.
class PieceBuilder {
    friend class ChainBuilder;

  public:
    PieceBuilder();
    PieceBuilder(const PieceBuilder&) = delete;
    PieceBuilder& operator=(const PieceBuilder&) = delete;
    ~PieceBuilder();

    // A top-level declaration with the comments before it, formatted on lines of its own.
    Piece* buildDeclaration(const Node* decl);
    // Whether a blank line separates `decl` from the declaration before it.
    static bool blankLineBefore(const Node* decl, bool previousHasBlockBody);
    static bool hasBlockBody(const Node* decl);
    // "///" and "/** */" comments, which always have a blank line before them unless they open
    // a body or the text.
    static bool isDocComment(const Node* comment);
    // The comments after the last declaration of `unit` (from Parser::endOfUnit).
    Piece* buildClosingComments(const Node* unit);
    Piece* buildStatement(const Node* statement);

    // Frees every piece made so far, keeping memory for the next tree.
    void clear();

    // Number of pieces made; ids run from 0 to this count - 1 after numberPieces.
    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    static void numberPieces(Piece* root);

  private:
    // A built expression with the part of it that may split "block-like" after "=" or inside an
    // argument list (a collection's brackets, a call's argument list), if any.
    struct Built {
        Piece* piece = nullptr;
        Piece* block = nullptr;
        bool headline = false;  // a chain or conditional that may keep its start on the "=" line
        bool call = false;      // a plain function or constructor call
    };

    template <typename T, typename... Args>
    T* make(Args&&... args) {
        void* memory = arena_.allocate(sizeof(T), alignof(T));
        T* piece = new (memory) T(std::forward<Args>(args)...);
        pieces_.push_back(piece);
        return piece;
    }
    // Text from the source or a literal is viewed where it is; a made-up text is kept here.
    Piece* text(std::string_view s);
    Piece* text(const std::string& s) { return text(std::string(s)); }
    Piece* text(std::string&& s);
    template <size_t N>
    Piece* text(const char (&s)[N]) {
        return text(std::string_view(s, N - 1));
    }
    static std::string concat(std::initializer_list<std::string_view> parts);
    // `content` as it is when it stays on one line; a layout that splits it is refused with the
    // position of `node`, since how `what` splits is not known here.
    Piece* guard(Piece* content, const Node* node, const std::string& what);
    const UnknownLayout* unknownLayout(const Node* node, const std::string& what);
    Piece* seq(std::vector<Piece*> items);

    // Declarations.
    // Adds comments on lines of their own; a blank line before the first when `blankFirst`, and
    // before any doc comment. Returns whether the source has a blank line between the last
    // comment and what follows it.
    bool addComments(std::vector<BlockPiece::Item>& items, NodeList comments, bool blankFirst);
    Piece* declaration(const Node* node);
    Piece* classDeclaration(const Node* node);
    Piece* variables(const Node* node, bool allowTypeSplit);
    Piece* constructor(const Node* node);
    Piece* method(const Node* node);
    // `typeParameters`: the signature's, when it has any (part of `leftBlock` then).
    Piece* withBody(Piece* signature, Piece* leftBlock, const Node* body,
                    Piece* typeParameters = nullptr);
    ListPiece* parameters(const Node* params);
    Piece* parameter(const Node* param);
    Piece* unannotatedParameter(const Node* param);
    Piece* annotation(const Node* node);
    // The annotations of a declaration or member, each on a line of its own; the first gets the
    // blank line the declaration would have had, which the declaration then loses.
    void addAnnotations(std::vector<BlockPiece::Item>& items, NodeList metadata, bool& blankFirst);
    Piece* type(const Node* type);
    ListPiece* typeArguments(NodeList types);
    Piece* typeParameters(const Node* params);
    std::string modifiers(WordList words);

    // Statements.
    BlockPiece* block(const Node* block, bool forceSplit = false);
    Piece* statement(const Node* node);

    // Expressions.
    Built expression(const Node* node, bool assignmentRight = false,
                     bool inConditionalBranch = false);
    Built binary(const Node* node, bool assignmentRight);
    Built conditional(const Node* node, bool nested);
    Built functionExpression(const Node* node, bool namedArgument = false);
    Built functionExpressionParts(const Node* node, bool namedArgument);
    Built collection(const Node* node);
    ListPiece* arguments(const Node* args);
    Piece* assignLike(Piece* left, std::string_view op, const Node* right, bool arrow = false,
                      Piece* leftBlock = nullptr, Piece* leftTypeParameters = nullptr);

    // Pieces live in one arena; their destructors still run (they own strings and vectors). The
    // arena starts in a buffer of its own that clear() goes back to, so that building one
    // declaration after another does not go to the heap for the pieces of each.
    static constexpr size_t kArenaBufferSize = 32 * 1024;
    std::unique_ptr<std::byte[]> arenaBuffer_;
    std::pmr::monotonic_buffer_resource arena_;
    std::vector<Piece*> pieces_;
    std::deque<UnknownLayout> unknowns_;
    std::deque<std::string> texts_;
    // Collections that split eagerly, found while looking at the argument list around them.
    std::unordered_set<const Node*> forcedCollections_;
    int argumentDepth_ = 0;      // argument lists being built around the current expression
    int forcedInArguments_ = 0;  // eagerly split lists made inside other argument lists
    // Non-empty list, map and set literals built so far, and how many of them inside function
    // literals: an enclosing collection compares the counts from before and after its elements.
    int nonEmptyCollections_ = 0;
    int nonEmptyCollectionsInFunctions_ = 0;
};

}  // namespace dartfmt
