#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "generator/class_type.h"
#include "generator/member_map.h"

namespace generator {

// Given an undecorated class name and whether the prefix is wanted, yields the class name prefix
// (true) or suffix (false), or nothing. One callback serves every node of a document.
using NameAffix = std::function<std::optional<std::string>(const std::string& name, bool prefix)>;

// Camel-case operations that turn JSON member names into class and field names.
class StringExtension {
  public:
    // Keeps the runs of ASCII letters and digits, each with its first character upper-cased, and
    // joins them; everything else is dropped. May be empty.
    static std::string upperCamel(std::string_view text);
    // upperCamel with its first character lower-cased.
    static std::string lowerCamel(std::string_view text);
};

// One node of the inferred tree: a JSON value with its type, its place and its content.
class ValueDef {
  public:
    using Scalar = std::variant<std::monostate, std::string, std::int64_t, double, bool>;
    using Elements = std::vector<NodePtr>;
    // A member map (objects), a list of element nodes (lists) or the scalar itself.
    using Children = std::variant<Scalar, Elements, MemberMap>;

    ClassType type = ClassType::Null;
    std::optional<ClassType> listType;                 // element type of a summarized list
    std::shared_ptr<const std::string> rootClassName;  // only on the document's root
    ValueDef* parent = nullptr;                        // non-owning; absent on the root
    KeyPtr key;  // member name; absent on elements and the root
    Children childrenDef;
    std::shared_ptr<const NameAffix> nameAffix;

    // A copy with the given type, content (or this node's) and element type (absent unless given).
    // Key, root class name and callback are carried over; the parent is not.
    NodePtr copyWith(ClassType newType, std::optional<Children> children = std::nullopt,
                     std::optional<ClassType> newListType = std::nullopt) const;

    const MemberMap* memberMap() const { return std::get_if<MemberMap>(&childrenDef); }
    MemberMap* memberMap() { return std::get_if<MemberMap>(&childrenDef); }
    const Elements* elements() const { return std::get_if<Elements>(&childrenDef); }
    Elements* elements() { return std::get_if<Elements>(&childrenDef); }
    const Scalar* scalar() const { return std::get_if<Scalar>(&childrenDef); }
    // The first element of a list node's content, or nullptr.
    const ValueDef* firstElement() const;

    int depth() const;
    bool isListRoot() const;
    const ValueDef& topmost() const;
    bool isStructSame(const ValueDef& other) const;

    // The undecorated class name derived from the root name and the keys above this node.
    std::string classNameNoPrefixSuffix() const;
    std::string classNamePrefix() const;
    std::string classNameSuffix() const;
    std::string classNameFull() const;

    // Indented debug text of the node and everything below it.
    std::string structString() const;

    // True when merging this node with itself is known to give a node of the same structure,
    // content and types: a list of one settled element of that element's type (or an empty
    // "dynamic" list), an object of such members, or any scalar. Cached; see invalidate().
    bool isSettledShape() const;
    void invalidateShape() { shapeState_ = -1; }

    // Scratch mark used once, when the finished tree gets its parent links.
    bool claimed = false;
    // A list summarized while it was decoded (see ElementFold); summarizing takes it as it is.
    bool presummarized = false;
    // On such a list: whether the document's list had no element at all.
    bool emptyInDocument = false;

  private:
    mutable signed char shapeState_ = -1;
};

// Tuning of the summarizing, for comparisons in tests.
struct SummarizeOptions {
    // Follows the merge rules step by step even where that repeats work exponentially in the
    // nesting of lists. Only for checking the fast path against the rules on small inputs.
    bool literal = false;
};

// The document model: the raw tree of the decoded document and its summarized tree.
class JsonDef {
  public:
    // `rawRoot` is the raw tree as decoded (see JsonReader); it is summarized here.
    JsonDef(std::shared_ptr<const NameAffix> nameAffix, NodePtr rawRoot,
            std::optional<std::string> rootClassName, SummarizeOptions options = {});

    const NodePtr& summarizeStruct() const { return summarized_; }
    // Whether the document was a list without any element.
    bool rootWasEmptyList() const { return rootWasEmptyList_; }

  private:
    NodePtr summarized_;
    bool rootWasEmptyList_ = false;
};

// Summarizes one list element by element as the elements arrive, with the same merges in the
// same order as summarizing the finished list. The decoder uses it for lists that stand in no
// other list, so that a large list never exists whole in memory.
class ElementFold {
  public:
    explicit ElementFold(SummarizeOptions options = {}) : options_(options) {}

    void add(const NodePtr& element);
    // The summarized list: a copy of `list` (a list node whose elements went to add) with the
    // folded element, marked as summarized.
    NodePtr finish(const ValueDef& list);

  private:
    SummarizeOptions options_;
    NodePtr acc_;
    std::optional<ClassType> elementType_;
    bool any_ = false;
    bool stopped_ = false;
};

// Summarizes a raw node (the merge of list elements, then settling "Null") and gives every node of
// the result its parent link. Exposed for the document model and tests.
NodePtr summarizeTree(const NodePtr& rawRoot, SummarizeOptions options = {});

// Merges two nodes of one position, as the summarizing does.
NodePtr mergeNodes(const NodePtr& a, const NodePtr& b, SummarizeOptions options = {});

// Text of a scalar as the debug text writes it ("null", "true", "1.5", "1.0", the string itself).
std::string scalarText(const ValueDef::Scalar& scalar);

}  // namespace generator
