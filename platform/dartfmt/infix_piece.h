#pragma once

#include <string>
#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Binary operators of one precedence: "a + b - c". Split, every operator ends a line and the
// operands after the first are indented by four (not when an assignment already indented them).
// A type test ("a as T", "a is T") splits before its operator instead and always indents.
class InfixPiece : public Piece {
  public:
    InfixPiece(std::vector<Piece*> operands, std::vector<std::string> operators, bool indent)
        : operands_(std::move(operands)), operators_(std::move(operators)), indent_(indent) {}
    void setTypeTest(bool on) { typeTest_ = on; }
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> operands_;
    std::vector<std::string> operators_;
    bool indent_;
    bool typeTest_ = false;
};

}  // namespace dartfmt
