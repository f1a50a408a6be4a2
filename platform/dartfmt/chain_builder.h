#pragma once

#include "ast.h"
#include "piece_builder.h"

namespace dartfmt {

// Builds the pieces of a postfix expression: the target (a name, a call on it, or what looks
// like a constructor call, with its index operators and null checks) and the chain of
// ".name(...)" segments after it, which split together as a method chain.
class ChainBuilder {
  public:
    explicit ChainBuilder(PieceBuilder& builder) : builder_(builder) {}
    PieceBuilder::Built build(const Node* postfix);

  private:
    PieceBuilder& builder_;
};

}  // namespace dartfmt
