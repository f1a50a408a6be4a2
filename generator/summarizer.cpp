#include "generator/summarizer.h"

#include <utility>

namespace generator::internal {

namespace {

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
        const bool nullable = a->nullable || b->nullable;
        const bool dateTime = a->dateTime && b->dateTime;
        NodePtr merged = mergeContent(std::move(a), b, inPlace);
        merged->nullable = nullable;
        merged->dateTime = dateTime;
        return merged;
    }

  private:
    NodePtr mergeContent(NodePtr a, const NodePtr& b, bool inPlace) {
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
            const std::size_t before = map->size();
            std::size_t matched = 0;
            for (const MemberMap::Member& member : b->memberMap()->members()) {
                if (NodePtr* slot = map->find(*member.key)) {
                    NodePtr current = std::move(*slot);
                    *slot = merge(std::move(current), member.node);
                    ++matched;
                } else {
                    NodePtr absentFromA = member.node;
                    markNullable(absentFromA);
                    map->set(member.key, std::move(absentFromA));
                }
            }
            // Members of a that b lacks; counted first, since uniform samples have none.
            if (matched < before) {
                for (std::size_t i = 0; i < before; ++i) {
                    MemberMap::Member& member = map->members()[i];
                    if (!b->memberMap()->find(*member.key)) {
                        markNullable(member.node);
                    }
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

  public:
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
    // Marks a member absent from one of the objects merged, copying a node others still hold.
    static void markNullable(NodePtr& slot) {
        if (slot->nullable) {
            return;
        }
        if (slot.use_count() > 1) {
            slot = std::make_shared<ValueDef>(*slot);
        }
        slot->nullable = true;
    }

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

NodePtr mergeNodes(NodePtr a, const NodePtr& b, SummarizeOptions options) {
    Summarizer summarizer(options);
    return summarizer.merge(std::move(a), b);
}

NodePtr summarizeTree(const NodePtr& rawRoot, SummarizeOptions options) {
    Summarizer summarizer(options);
    NodePtr root = summarizer.settle(summarizer.summarizeEntry(rawRoot));
    attachParents(root, nullptr);
    return root;
}

}  // namespace generator::internal
