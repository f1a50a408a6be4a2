/*
 * Implements the tree node of the inferred JSON shape: copying a node with a new type or content,
 * walking parent links up to the root, comparing two subtrees by structure, printing an indented
 * debug text, and deciding whether a subtree is already settled. Scalars are printed through
 * scalarText, which lays doubles out the way Dart prints them. The parent links walked by depth,
 * topmost and isListRoot are raw non-owning pointers. isSettledShape keeps returning its cached
 * answer until invalidateShape resets it, so that call must follow any change to a node or to
 * anything below it.
 */
#include "generator/value_def.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace generator::internal {

namespace {

// The shortest text that reads back as the same double, laid out as Dart prints doubles:
// plain decimals from 1e-7 up to 1e21 (with ".0" for whole numbers), exponents outside.
std::string doubleText(double value) {
    // to_chars would write these as lowercase nan and inf, so Dart's spellings are returned
    // instead.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    // Both zeros take the whole-number form directly, and the sign of negative zero is kept.
    if (value == 0) {
        return std::signbit(value) ? "-0.0" : "0.0";
    }
    char buffer[64];
    // Scientific format with no precision gives the shortest digits that read back as the same
    // value, e.g. 1234.5 becomes 1.2345e+03.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) {
        return "0.0";
    }
    std::string sci(buffer, end);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    // The mantissa loses its point to leave only the significant digits, so 1.2345 becomes 12345;
    // a single digit such as 5 has no point to drop.
    if (digits.size() > 1) {
        digits.erase(1, 1);  // the decimal point
    }
    // The exponent is read with its sign after the 'e'; n counts the digits before the decimal
    // point, so 1.2345e+03 gives k = 5 and n = 4.
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point relative to the digits
    std::string out;
    // Whole numbers of at most 21 integer digits are padded with zeros and end in ".0": 1.5e+02
    // gives digits 15, k = 2, n = 3, hence 150.0.
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, static_cast<std::size_t>(n)) + "." +
              digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        // Everything else uses the exponent form, with the exponent's sign always written and no
        // zero padding: 1e-07 gives 1e-7, and 1.5e+22 stays 1.5e+22.
        out = digits.substr(0, 1);
        if (k > 1) {
            out += "." + digits.substr(1);
        }
        out += "e";
        out += (n - 1 < 0) ? "-" : "+";
        out += std::to_string(std::abs(n - 1));
    }
    return sign + out;
}

// Two keys match when both are absent, when they are the same string object, or when their texts
// are equal.
bool sameKey(const KeyPtr& a, const KeyPtr& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a == b || *a == *b;
}

// Nodes are written at `depth` two-space indents: objects as Map, lists as List<element type> and
// scalars as type name and value. Each is followed by its key in parentheses when it has one.
// Children go one level deeper with ",\n" between them, and the closing bracket sits on its own
// line at the node's indent.
void appendStructString(const ValueDef& node, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const std::string label = node.key ? "(" + *node.key + ")" : std::string();
    if (const MemberMap* map = node.memberMap()) {
        out += indent + "Map" + label + " {\n";
        bool first = true;
        for (const MemberMap::Member& member : map->members()) {
            if (!first) {
                out += ",\n";
            }
            first = false;
            appendStructString(*member.node, depth + 1, out);
        }
        out += "\n" + indent + "}";
        return;
    }
    // Content that is neither a map nor elements is a scalar, so it is printed after its type
    // name.
    const ValueDef::Elements* elements = node.elements();
    if (!elements) {
        out += indent;
        out += typeName(node.type);
        out += label + " " + scalarText(*node.scalar());
        return;
    }
    // A list without an element type prints as List<null>.
    const std::string elementType =
        node.listType ? std::string(typeName(*node.listType)) : std::string("null");
    if (elements->empty()) {
        out += indent + "List<" + elementType + ">" + label + " []";
        return;
    }
    out += indent + "List<" + elementType + ">" + label + " [\n";
    bool first = true;
    for (const NodePtr& element : *elements) {
        if (!first) {
            out += ",\n";
        }
        first = false;
        appendStructString(*element, depth + 1, out);
    }
    out += "\n" + indent + "]";
}

}  // namespace

// Each alternative of the variant is tried in turn; the one left over, monostate, prints as null.
std::string scalarText(const ValueDef::Scalar& scalar) {
    if (const auto* s = std::get_if<std::string>(&scalar)) {
        return *s;
    }
    if (const auto* i = std::get_if<std::int64_t>(&scalar)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(&scalar)) {
        return doubleText(*d);
    }
    if (const auto* b = std::get_if<bool>(&scalar)) {
        return *b ? "true" : "false";
    }
    return "null";
}

// Fields are copied one by one, so on the copy the parent is null, claimed, presummarized and
// emptyInDocument are false, and the shape cache starts uncomputed.
NodePtr ValueDef::copyWith(ClassType newType, std::optional<Children> children,
                           std::optional<ClassType> newListType) const {
    auto copy = std::make_shared<ValueDef>();
    copy->type = newType;
    copy->listType = newListType;
    copy->rootClassName = rootClassName;
    copy->key = key;
    copy->childrenDef = children ? std::move(*children) : childrenDef;
    copy->nameAffix = nameAffix;
    copy->nullable = nullable;
    copy->dateTime = dateTime;
    return copy;
}

const ValueDef* ValueDef::firstElement() const {
    const Elements* list = elements();
    return list && !list->empty() ? list->front().get() : nullptr;
}

// Counts the parent links up to the root, so the root is at 0. structString starts its indent from
// this value, so a subtree prints at its place in the whole tree.
int ValueDef::depth() const {
    int d = 0;
    for (const ValueDef* p = parent; p; p = p->parent) {
        ++d;
    }
    return d;
}

const ValueDef& ValueDef::topmost() const {
    const ValueDef* node = this;
    while (node->parent) {
        node = node->parent;
    }
    return *node;
}

// True for every node of a tree whose top node has type List.
bool ValueDef::isListRoot() const {
    return topmost().type == ClassType::List;
}

// Two lists that both have elements are compared by their first elements only. When either list is
// empty they fall through to the type-and-key check at the end.
bool ValueDef::isStructSame(const ValueDef& other) const {
    if (type == ClassType::List && other.type == ClassType::List) {
        const ValueDef* a = firstElement();
        const ValueDef* b = other.firstElement();
        if (a && b) {
            return a->isStructSame(*b);
        }
    }
    const MemberMap* mine = memberMap();
    const MemberMap* theirs = other.memberMap();
    // Objects match when they have the same member count and every member of this one is found by
    // key in the other with a matching structure. Member order does not count, and the objects'
    // own keys are not compared.
    if (mine && theirs) {
        if (mine->size() != theirs->size()) {
            return false;
        }
        for (const MemberMap::Member& member : mine->members()) {
            const NodePtr* match = theirs->find(*member.key);
            if (!match || !member.node->isStructSame(**match)) {
                return false;
            }
        }
        return true;
    }
    // Scalars, and lists compared with anything else, match on type and key alone; values are
    // never compared.
    return type == other.type && sameKey(key, other.key);
}

std::string ValueDef::structString() const {
    std::string out;
    appendStructString(*this, depth(), out);
    return out;
}

bool ValueDef::isSettledShape() const {
    // A cached 0 or 1 answers at once, while -1 means not yet computed.
    if (shapeState_ >= 0) {
        return shapeState_ == 1;
    }
    bool settled = true;
    // A list is settled only when it holds exactly one element whose type equals the list's
    // element type and is not dynamic, and that element is settled too. An empty list is settled
    // only with element type dynamic, and content other than elements is never settled.
    if (type == ClassType::List) {
        const Elements* list = elements();
        if (!list) {
            settled = false;
        } else if (list->empty()) {
            settled = listType == ClassType::Dynamic;
        } else {
            const ValueDef& element = *list->front();
            settled = list->size() == 1 && listType && *listType == element.type &&
                      element.type != ClassType::Dynamic && element.isSettledShape();
        }
    } else if (type == ClassType::Object) {
        // An object needs a member map with every member settled; scalars skip both branches and
        // count as settled.
        const MemberMap* map = memberMap();
        settled = map != nullptr;
        if (map) {
            for (const MemberMap::Member& member : map->members()) {
                if (!member.node->isSettledShape()) {
                    settled = false;
                    break;
                }
            }
        }
    }
    shapeState_ = settled ? 1 : 0;
    return settled;
}

}  // namespace generator::internal
