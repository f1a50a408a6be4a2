#pragma once

#include <string>
#include <vector>

namespace dartfmt {

class CodeWriter;

// A piece of formatted output with a few ways to lay itself out ("states"), each with a cost.
// State 0 is the unsplit layout. The solver picks the cheapest combination of states that fits
// the page. The kinds of pieces below are small and only make sense together, so they share
// this header.
class Piece {
  public:
    virtual ~Piece() = default;
    virtual int stateCount() const { return 1; }
    virtual int stateCost(int state) const { return state == 0 ? 0 : 1; }
    virtual void format(CodeWriter& writer, int state) const = 0;
    // Direct children, in the order they are written.
    virtual void children(std::vector<Piece*>& out) const = 0;

    int id = -1;  // pre-order index, assigned once the tree is complete
};

// Fixed text on one line.
class TextPiece : public Piece {
  public:
    explicit TextPiece(std::string text) : text_(std::move(text)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>&) const override {}

  private:
    std::string text_;
};

// Text written as it is, line breaks and all (block comments).
class RawTextPiece : public Piece {
  public:
    explicit RawTextPiece(std::string text) : text_(std::move(text)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>&) const override {}

  private:
    std::string text_;
};

// Children written one after the other, with no split points of its own.
class SequencePiece : public Piece {
  public:
    explicit SequencePiece(std::vector<Piece*> items) : items_(std::move(items)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> items_;
};

// A bracketed, comma-separated list: arguments, parameters, collection elements, type
// arguments. Unsplit it is "(a, b)"; split, every element gets a line of its own, indented by
// two, and a trailing comma is added. One "block" element may split while the list stays
// unsplit ("f(() {\n  ...\n})").
class ListPiece : public Piece {
  public:
    struct Element {
        Piece* piece;
        bool blankLineBefore;
    };
    ListPiece(std::string open, std::string close, std::vector<Element> elements);

    void setTrailingComma(bool on) { trailingComma_ = on; }
    void setOptionalGroup(int start, std::string open, std::string close);
    void setBlockElement(Piece* element) { blockElement_ = element; }
    bool empty() const { return elements_.empty(); }

    int stateCount() const override { return elements_.empty() ? 1 : 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::string open_;
    std::string close_;
    std::vector<Element> elements_;
    bool trailingComma_ = true;
    int optionalStart_ = -1;
    std::string optionalOpen_;
    std::string optionalClose_;
    Piece* blockElement_ = nullptr;
};

// Binary operators of one precedence: "a + b - c". Split, every operator ends a line and the
// operands after the first are indented by four (not when an assignment already indented them).
class InfixPiece : public Piece {
  public:
    InfixPiece(std::vector<Piece*> operands, std::vector<std::string> operators, bool indent)
        : operands_(std::move(operands)), operators_(std::move(operators)), indent_(indent) {}
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> operands_;
    std::vector<std::string> operators_;
    bool indent_;
};

// Anything of the form "left op right" that may split after the operator: assignments,
// initializers, "=>" bodies, named arguments and map entries.
class AssignPiece : public Piece {
  public:
    AssignPiece(Piece* left, std::string op, Piece* right)
        : left_(left), op_(std::move(op)), right_(right) {}

    // The piece of the right side that may split while the operator does not ("x = [\n...").
    void setRightBlock(Piece* block, bool headline) {
        rightBlock_ = block;
        rightHeadline_ = headline;
    }
    void setLeftBlock(Piece* block) { leftBlock_ = block; }
    // "=>" with a call on the right: splitting after "=>" is cheaper than splitting the call.
    void setPreferSplitOverBlock(bool on) { preferSplit_ = on; }

    int stateCount() const override { return preferSplit_ ? 3 : 2; }
    int stateCost(int state) const override { return state == 0 ? 0 : 1; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* left_;
    std::string op_;
    Piece* right_;
    Piece* rightBlock_ = nullptr;
    bool rightHeadline_ = false;
    Piece* leftBlock_ = nullptr;
    bool preferSplit_ = false;
};

// A method chain: target, then ".name(...)" segments. Split, every segment after the target
// (and after properties that lead into the first call) starts a line indented by four.
class ChainPiece : public Piece {
  public:
    ChainPiece(Piece* target, std::vector<Piece*> segments, int leadingProperties,
               bool propertiesOnly)
        : target_(target),
          segments_(std::move(segments)),
          leading_(leadingProperties),
          propertiesOnly_(propertiesOnly) {}
    void setTargetBlock(Piece* block) { targetBlock_ = block; }
    void setLastCallArguments(Piece* args) { lastCallArgs_ = args; }

    int stateCount() const override;
    int stateCost(int state) const override;
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    enum class Layout { Unsplit, BlockLastCall, Split, SplitAll };
    Layout layoutOf(int state) const;

    Piece* target_;
    std::vector<Piece*> segments_;
    int leading_;
    bool propertiesOnly_;
    Piece* targetBlock_ = nullptr;
    Piece* lastCallArgs_ = nullptr;
};

// "c ? a : b", with else-if chains flattened: parts are condition, then, condition, then, ...,
// else.
class ConditionalPiece : public Piece {
  public:
    ConditionalPiece(std::vector<Piece*> parts, bool forceSplit)
        : parts_(std::move(parts)), forceSplit_(forceSplit) {}
    int stateCount() const override { return forceSplit_ ? 1 : 2; }
    int stateCost(int state) const override { return forceSplit_ || state == 0 ? 0 : 1; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> parts_;
    bool forceSplit_;
};

// Statements or members between braces (or the declarations of a whole file), each formatted
// on lines of its own with at most one blank line kept between them.
class BlockPiece : public Piece {
  public:
    struct Item {
        Piece* piece;
        bool blankLineBefore;
    };
    BlockPiece(std::string open, std::string close, std::vector<Item> items, int indent,
               bool topLevel)
        : open_(std::move(open)),
          close_(std::move(close)),
          items_(std::move(items)),
          indent_(indent),
          topLevel_(topLevel) {}
    void setForceSplit(bool on) { forceSplit_ = on; }
    bool empty() const { return items_.empty(); }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::string open_;
    std::string close_;
    std::vector<Item> items_;
    int indent_;
    bool topLevel_;
    bool forceSplit_ = false;
};

// "if (condition) then else otherwise". An unbraced branch may stay on the "if" line when the
// whole statement fits and there is no else.
class IfPiece : public Piece {
  public:
    IfPiece(Piece* condition, Piece* thenBranch, bool thenBlock, Piece* elseBranch, bool elseInline)
        : condition_(condition),
          then_(thenBranch),
          thenBlock_(thenBlock),
          else_(elseBranch),
          elseInline_(elseInline) {}
    // An "else if" after an unbraced branch splits like the rest of its chain.
    void setForceSplit(bool on) { forceSplit_ = on; }
    int stateCount() const override { return (!thenBlock_ && !else_ && !forceSplit_) ? 2 : 1; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    bool forceSplit_ = false;
    Piece* condition_;
    Piece* then_;
    bool thenBlock_;
    Piece* else_;
    bool elseInline_;  // a braced block or another "if": stays on the "else" line
};

// Two parts that may split onto two lines with no extra indentation: a type and the name it
// declares ("VeryLongType\nname").
class SplitPiece : public Piece {
  public:
    SplitPiece(Piece* first, Piece* second) : first_(first), second_(second) {}
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* first_;
    Piece* second_;
};

// A constructor header followed by ": initializer, ...". Split, the ":" starts a line indented
// by two and further initializers line up under the first.
class InitializerListPiece : public Piece {
  public:
    InitializerListPiece(Piece* header, std::vector<Piece*> initializers)
        : header_(header), initializers_(std::move(initializers)) {}
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* header_;
    std::vector<Piece*> initializers_;
};

}  // namespace dartfmt
