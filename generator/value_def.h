#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "generator/class_type.h"
#include "generator/member_map.h"

namespace generator::internal {

// Given an undecorated class name and whether the prefix is wanted, yields the class name prefix
// (true) or suffix (false), or nothing. One callback serves every node of a document.
using NameAffix = std::function<std::optional<std::string>(const std::string& name, bool prefix)>;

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
    // Key, root class name, callback and the nullable and date-time marks are carried over; the
    // parent is not.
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

    // Indented debug text of the node and everything below it.
    std::string structString() const;

    // True when merging this node with itself is known to give a node of the same structure,
    // content and types: a list of one settled element of that element's type (or an empty
    // "dynamic" list), an object of such members, or any scalar. Cached; see invalidate().
    bool isSettledShape() const;
    void invalidateShape() { shapeState_ = -1; }

    // What the merges saw at this position: absent from one of the objects merged, or null
    // somewhere (a null itself is both marks' starting point).
    bool nullable = false;
    // Every value seen here was null or a date-time string (isDateTimeText); only looked for when
    // the document was decoded asking for it.
    bool dateTime = false;

    // Scratch mark used once, when the finished tree gets its parent links.
    bool claimed = false;
    // A list summarized while it was decoded (see ElementFold); summarizing takes it as it is.
    bool presummarized = false;
    // On such a list: whether the document's list had no element at all.
    bool emptyInDocument = false;

  private:
    mutable signed char shapeState_ = -1;
};

// Text of a scalar as the debug text writes it ("null", "true", "1.5", "1.0", the string itself).
std::string scalarText(const ValueDef::Scalar& scalar);

}  // namespace generator::internal
