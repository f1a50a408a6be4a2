#include "generator/json_def.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace generator {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The shortest text that reads back as the same double, laid out as Dart prints doubles:
// plain decimals from 1e-7 up to 1e21 (with ".0" for whole numbers), exponents outside.
std::string doubleText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0.0" : "0.0";
    }
    char buffer[64];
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
    if (digits.size() > 1) {
        digits.erase(1, 1);  // the decimal point
    }
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point relative to the digits
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, static_cast<std::size_t>(n)) + "." +
              digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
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

bool sameKey(const KeyPtr& a, const KeyPtr& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a == b || *a == *b;
}

// The summarizing rules: merging of nodes, folding of list elements, settling of "Null".
class Summarizer {
  public:
    explicit Summarizer(SummarizeOptions options) : options_(options) {}

    // Merges two nodes of one position. `a` is taken by value: when nothing else holds it, it is
    // changed in place, which is indistinguishable from the copy the rules describe.
    NodePtr merge(NodePtr a, const NodePtr& b) {
        if (!options_.literal && a.get() == b.get() && a->isSettledShape()) {
            return a;
        }
        const bool inPlace = !options_.literal && a.use_count() == 1;
        if (a->type == ClassType::List && b->type == ClassType::List) {
            auto [elementType, acc] = fold(a->elements(), b->elements());
            ValueDef::Elements children;
            if (elementType != ClassType::Dynamic) {
                children.push_back(std::move(acc));
            }
            if (inPlace) {
                a->listType = elementType;
                a->childrenDef = std::move(children);
                a->invalidateShape();
                return a;
            }
            return a->copyWith(ClassType::List, ValueDef::Children(std::move(children)),
                               elementType);
        }
        if (a->type == ClassType::Object && b->type == ClassType::Object && a->memberMap() &&
            b->memberMap()) {
            MemberMap copied;
            MemberMap* map = nullptr;
            if (inPlace) {
                map = a->memberMap();
            } else {
                copied = *a->memberMap();
                map = &copied;
            }
            for (const MemberMap::Member& member : b->memberMap()->members()) {
                if (NodePtr* slot = map->find(*member.key)) {
                    NodePtr current = std::move(*slot);
                    *slot = merge(std::move(current), member.node);
                } else {
                    map->set(member.key, member.node);
                }
            }
            if (inPlace) {
                a->listType.reset();
                a->invalidateShape();
                return a;
            }
            return a->copyWith(ClassType::Object, ValueDef::Children(std::move(copied)));
        }
        const ClassType type = mergeType(a->type, b->type).value_or(ClassType::Dynamic);
        const std::optional<ClassType> listType = mergeType(a->listType, b->listType);
        const bool takeB = a->type == ClassType::Null;
        if (inPlace) {
            a->type = type;
            a->listType = listType;
            if (takeB) {
                a->childrenDef = b->childrenDef;
            }
            a->invalidateShape();
            return a;
        }
        return a->copyWith(type, takeB ? b->childrenDef : a->childrenDef, listType);
    }

    // One node of the raw tree, summarized.
    NodePtr summarizeEntry(const NodePtr& node) {
        if (node->presummarized) {
            return node;
        }
        if (node->type == ClassType::List) {
            const ValueDef::Elements* elements = node->elements();
            if (!elements || elements->empty()) {
                return node->copyWith(ClassType::List, node->childrenDef, ClassType::Dynamic);
            }
            auto [elementType, acc] = fold(elements, nullptr);
            ValueDef::Elements children;
            if (elementType != ClassType::Dynamic) {
                children.push_back(std::move(acc));
            }
            return node->copyWith(ClassType::List, ValueDef::Children(std::move(children)),
                                  elementType);
        }
        if (node->type == ClassType::Object && node->memberMap()) {
            MemberMap map;
            map.members().reserve(node->memberMap()->size());
            for (const MemberMap::Member& member : node->memberMap()->members()) {
                map.members().push_back({member.key, summarizeEntry(member.node)});
            }
            return node->copyWith(ClassType::Object, ValueDef::Children(std::move(map)));
        }
        return node;
    }

    // Turns the remaining "Null" types into "dynamic". Lists that reach this step without an
    // element type (members that only a later element had, content lent by a null) are
    // summarized here first, so every list that the emitter reads has an element type.
    NodePtr settle(const NodePtr& node) {
        if (node->type == ClassType::List) {
            if (!node->listType) {
                return settle(summarizeEntry(node));
            }
            if (*node->listType == ClassType::Null || *node->listType == ClassType::Dynamic) {
                return node->copyWith(ClassType::List, node->childrenDef, ClassType::Dynamic);
            }
            ValueDef::Elements children;
            if (const ValueDef::Elements* elements = node->elements()) {
                children.reserve(elements->size());
                for (const NodePtr& element : *elements) {
                    children.push_back(settle(element));
                }
            }
            return node->copyWith(ClassType::List, ValueDef::Children(std::move(children)),
                                  node->listType);
        }
        if (node->type == ClassType::Object && node->memberMap()) {
            return node->copyWith(ClassType::Object, ValueDef::Children(mapOf(
                                                         *node->memberMap(), &Summarizer::settle)));
        }
        if (node->type == ClassType::Null) {
            return node->copyWith(ClassType::Dynamic, node->childrenDef, node->listType);
        }
        if (node->memberMap()) {
            // A member map kept by a "dynamic" node still becomes a class; its types stay as
            // merged, but its lists need element types.
            return node->copyWith(
                node->type, ValueDef::Children(mapOf(*node->memberMap(), &Summarizer::repairKept)),
                node->listType);
        }
        return node;
    }

  private:
    NodePtr repairKept(const NodePtr& node) {
        if (node->type == ClassType::List && !node->listType) {
            return settle(summarizeEntry(node));
        }
        if (node->memberMap()) {
            return node->copyWith(
                node->type, ValueDef::Children(mapOf(*node->memberMap(), &Summarizer::repairKept)),
                node->listType);
        }
        if (node->type == ClassType::List && node->elements() && !node->elements()->empty()) {
            ValueDef::Elements children;
            for (const NodePtr& element : *node->elements()) {
                children.push_back(repairKept(element));
            }
            return node->copyWith(ClassType::List, ValueDef::Children(std::move(children)),
                                  node->listType);
        }
        return node;
    }

    MemberMap mapOf(const MemberMap& source, NodePtr (Summarizer::*transform)(const NodePtr&)) {
        MemberMap map;
        map.members().reserve(source.size());
        for (const MemberMap::Member& member : source.members()) {
            map.members().push_back({member.key, (this->*transform)(member.node)});
        }
        return map;
    }

    // Folds a pool of element nodes (the first list, then the second) into one accumulated
    // node. The first entry is merged with itself; the fold stops at "dynamic".
    std::pair<ClassType, NodePtr> fold(const ValueDef::Elements* first,
                                       const ValueDef::Elements* second) {
        NodePtr acc;
        std::optional<ClassType> elementType;
        for (const ValueDef::Elements* pool : {first, second}) {
            if (!pool) {
                continue;
            }
            for (const NodePtr& entry : *pool) {
                if (acc) {
                    acc = merge(std::move(acc), entry);
                } else {
                    acc = merge(entry, entry);
                }
                elementType = acc->type;
                if (*elementType == ClassType::Dynamic) {
                    return {ClassType::Dynamic, nullptr};
                }
            }
        }
        if (!elementType) {
            return {ClassType::Dynamic, nullptr};
        }
        return {*elementType, std::move(acc)};
    }

    SummarizeOptions options_;
};

// Gives every node of the finished tree its parent. A node that two places of the tree share is
// copied, so that each place has a node of its own and every parent link is unambiguous.
void attachParents(NodePtr& slot, ValueDef* parent) {
    if (slot->claimed) {
        slot = std::make_shared<ValueDef>(*slot);
    }
    slot->claimed = true;
    slot->parent = parent;
    ValueDef* self = slot.get();
    if (auto* map = self->memberMap()) {
        for (MemberMap::Member& member : map->members()) {
            attachParents(member.node, self);
        }
    } else if (auto* elements = self->elements()) {
        for (NodePtr& element : *elements) {
            attachParents(element, self);
        }
    }
}

}  // namespace

std::string StringExtension::upperCamel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool runStart = true;
    for (char c : text) {
        if (isAsciiAlnum(c)) {
            out.push_back(runStart ? asciiUpper(c) : c);
            runStart = false;
        } else {
            runStart = true;
        }
    }
    return out;
}

std::string StringExtension::lowerCamel(std::string_view text) {
    std::string out = upperCamel(text);
    if (!out.empty()) {
        out[0] = asciiLower(out[0]);
    }
    return out;
}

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

NodePtr ValueDef::copyWith(ClassType newType, std::optional<Children> children,
                           std::optional<ClassType> newListType) const {
    auto copy = std::make_shared<ValueDef>();
    copy->type = newType;
    copy->listType = newListType;
    copy->rootClassName = rootClassName;
    copy->key = key;
    copy->childrenDef = children ? std::move(*children) : childrenDef;
    copy->nameAffix = nameAffix;
    return copy;
}

const ValueDef* ValueDef::firstElement() const {
    const Elements* list = elements();
    return list && !list->empty() ? list->front().get() : nullptr;
}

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

bool ValueDef::isListRoot() const {
    return topmost().type == ClassType::List;
}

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
    return type == other.type && sameKey(key, other.key);
}

std::string ValueDef::classNameNoPrefixSuffix() const {
    if (!parent) {
        return rootClassName ? *rootClassName : std::string("Root");
    }
    const std::string parentName = parent->classNameNoPrefixSuffix();
    const ValueDef* keyed = this;
    while (keyed && !keyed->key) {
        keyed = keyed->parent;
    }
    if (!keyed && type == ClassType::Object) {
        return StringExtension::upperCamel(parentName) + "Value";
    }
    if (!key) {
        return StringExtension::upperCamel(parentName);
    }
    return StringExtension::upperCamel(parentName) + StringExtension::upperCamel(*key);
}

std::string ValueDef::classNamePrefix() const {
    if (!nameAffix || !*nameAffix) {
        return "";
    }
    return (*nameAffix)(classNameNoPrefixSuffix(), true).value_or("");
}

std::string ValueDef::classNameSuffix() const {
    if (!nameAffix || !*nameAffix) {
        return "";
    }
    return (*nameAffix)(classNameNoPrefixSuffix(), false).value_or("");
}

std::string ValueDef::classNameFull() const {
    const std::string name = classNameNoPrefixSuffix();
    if (!parent) {
        return name;
    }
    std::string full = classNamePrefix();
    full += name;
    full += classNameSuffix();
    return full;
}

namespace {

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
    const ValueDef::Elements* elements = node.elements();
    if (!elements) {
        out += indent;
        out += typeName(node.type);
        out += label + " " + scalarText(*node.scalar());
        return;
    }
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

std::string ValueDef::structString() const {
    std::string out;
    appendStructString(*this, depth(), out);
    return out;
}

bool ValueDef::isSettledShape() const {
    if (shapeState_ >= 0) {
        return shapeState_ == 1;
    }
    bool settled = true;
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

void ElementFold::add(const NodePtr& element) {
    any_ = true;
    if (stopped_) {
        return;
    }
    Summarizer summarizer(options_);
    acc_ = acc_ ? summarizer.merge(std::move(acc_), element) : summarizer.merge(element, element);
    elementType_ = acc_->type;
    if (*elementType_ == ClassType::Dynamic) {
        stopped_ = true;
        acc_.reset();
    }
}

NodePtr ElementFold::finish(const ValueDef& list) {
    NodePtr result;
    if (!any_) {
        result = list.copyWith(ClassType::List, ValueDef::Children(ValueDef::Elements()),
                               ClassType::Dynamic);
    } else {
        ValueDef::Elements children;
        const ClassType elementType = stopped_ ? ClassType::Dynamic : *elementType_;
        if (elementType != ClassType::Dynamic) {
            children.push_back(std::move(acc_));
        }
        result =
            list.copyWith(ClassType::List, ValueDef::Children(std::move(children)), elementType);
    }
    result->presummarized = true;
    result->emptyInDocument = !any_;
    return result;
}

NodePtr mergeNodes(const NodePtr& a, const NodePtr& b, SummarizeOptions options) {
    Summarizer summarizer(options);
    return summarizer.merge(a, b);
}

NodePtr summarizeTree(const NodePtr& rawRoot, SummarizeOptions options) {
    Summarizer summarizer(options);
    NodePtr root = summarizer.settle(summarizer.summarizeEntry(rawRoot));
    attachParents(root, nullptr);
    return root;
}

JsonDef::JsonDef(std::shared_ptr<const NameAffix> nameAffix, NodePtr rawRoot,
                 std::optional<std::string> rootClassName, SummarizeOptions options) {
    (void)nameAffix;  // the raw tree already carries the callback on every node
    if (rootClassName) {
        rawRoot->rootClassName = std::make_shared<const std::string>(std::move(*rootClassName));
    }
    const ValueDef::Elements* elements = rawRoot->elements();
    rootWasEmptyList_ =
        rawRoot->type == ClassType::List &&
        (rawRoot->presummarized ? rawRoot->emptyInDocument : (!elements || elements->empty()));
    summarized_ = summarizeTree(rawRoot, options);
}

}  // namespace generator
