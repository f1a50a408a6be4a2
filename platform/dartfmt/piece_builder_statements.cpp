// Pieces for statements and blocks.

#include "piece_builder.h"

namespace dartfmt {

// Builds pieces for blocks and statements. block saves argumentDepth_, sets it to 0 while the
// statements are built and restores it afterwards, so literals in a function body inside an
// argument list do not count as forced within those arguments. statement dispatches on the node
// kind, calling block for nested blocks and the expression, variable and method builders for the
// rest; unhandled kinds become empty text.
BlockPiece* PieceBuilder::block(const Node* blockNode, bool forceSplit) {
    // Statements in a function body are not inside the argument list that holds the function.
    int outerArgumentDepth = argumentDepth_;
    argumentDepth_ = 0;
    std::vector<BlockPiece::Item> items;
    for (const Node* s : blockNode->items()) {
        // Blank-line flags follow the same rule as class members: two newlines in the source,
        // possibly replaced by the result of addComments.
        bool blank = s->newlinesBefore >= 2;
        if (!s->comments().empty())
            blank = addComments(items, s->comments(), blank);
        items.push_back({statement(s), blank});
    }
    addComments(items, blockNode->closingComments(),
                !blockNode->closingComments().empty() &&
                    blockNode->closingComments().front()->newlinesBefore >= 2);
    // The first statement never gets a blank line after "{".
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
            return seq({expression(node->expression()).piece, text(";")});
        case NodeKind::Return:
            if (!node->expression())
                return text("return;");
            return seq({text("return "), expression(node->expression()).piece, text(";")});
        case NodeKind::VariableStatement:
            return variables(node, true);
        case NodeKind::Function:
            return method(node);
        case NodeKind::If: {
            const Node* thenBranch = node->thenBranch();
            const Node* elseBranch = node->elseBranch();
            bool thenBlock = thenBranch->kind == NodeKind::Block;
            Piece* thenPiece =
                thenBlock ? block(thenBranch, elseBranch != nullptr) : statement(thenBranch);
            Piece* elsePiece = elseBranch ? statement(elseBranch) : nullptr;
            // A non-block then-branch followed by "else if" forces the inner IfPiece, which
            // statement built for the else branch, to split.
            if (!thenBlock && elseBranch && elseBranch->kind == NodeKind::If)
                static_cast<IfPiece*>(elsePiece)->setForceSplit(true);
            // The else branch stays on the line after "else" when it is a block or another if.
            bool elseInline = elseBranch && (elseBranch->kind == NodeKind::Block ||
                                             elseBranch->kind == NodeKind::If);
            return make<IfPiece>(expression(node->condition()).piece, thenPiece, thenBlock,
                                 elsePiece, elseInline);
        }
        case NodeKind::Labeled: {
            std::vector<BlockPiece::Item> items;
            const NodeList labels = node->items();
            // Each label is its own item, and the first never gets a blank line; later labels keep
            // one when the source had two or more newlines.
            for (size_t i = 0; i < labels.size(); ++i)
                items.push_back({text(concat({labels[i]->name(), ":"})),
                                 i > 0 && labels[i]->newlinesBefore >= 2});
            items.push_back({statement(node->statement()), node->statement()->newlinesBefore >= 2});
            // No delimiters and no indent: the labels and the statement just stack.
            return make<BlockPiece>("", "", std::move(items), 0, true);
        }
        default:
            return text("");
    }
}

}  // namespace dartfmt
