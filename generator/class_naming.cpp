/*
 * Works out the class and field names of the emitted code and caches them per node pointer, so the
 * nodes must outlive this object. undecoratedName chains upper-camel keys from the root down, and
 * naturalName wraps that in the prefix and suffix from the node's callback. assignClassNames fixes
 * the root's name and then each collection entry's name in order, numbering clashes. className and
 * fieldNames both call it first, so the full set of class names exists before any field name is
 * chosen against it.
 */
#include "generator/class_naming.h"

#include "generator/dart_identifiers.h"
#include "generator/string_extension.h"

namespace generator::internal {

ClassNaming::ClassNaming(const ValueDef& root, const ClassCollection& collection,
                         std::unordered_set<std::string> reservedFieldNames)
    : root_(root), collection_(collection), reservedFieldNames_(std::move(reservedFieldNames)) {}

const std::string& ClassNaming::undecoratedName(const ValueDef& node) {
    auto cached = undecorated_.find(&node);
    if (cached != undecorated_.end()) {
        return cached->second;
    }
    std::string name;
    if (!node.parent) {
        name = node.rootClassName ? *node.rootClassName : std::string("Root");
    } else {
        // Recursing on the parent makes names grow along the path: root "Root" with member "items"
        // gives "RootItems", and that list's unkeyed element reuses "RootItems".
        const std::string parentCamel = StringExtension::upperCamel(undecoratedName(*node.parent));
        const ValueDef* keyed = &node;
        while (keyed && !keyed->key) {
            keyed = keyed->parent;
        }
        // Only an object with no key on itself or on any ancestor gets "Value", for example an
        // object element directly under an unkeyed root list named "Root" gives "RootValue".
        if (!keyed && node.type == ClassType::Object) {
            name = parentCamel + "Value";
        } else if (!node.key) {
            name = parentCamel;
        } else {
            name = parentCamel + StringExtension::upperCamel(*node.key);
        }
    }
    // unordered_map keeps element references valid across later inserts, so the returned reference
    // stays usable.
    return undecorated_.emplace(&node, std::move(name)).first->second;
}

std::string ClassNaming::naturalName(const ValueDef& node) {
    const std::string& name = undecoratedName(node);
    if (!node.parent) {
        return name;
    }
    std::string prefix;
    std::string suffix;
    if (node.nameAffix && *node.nameAffix) {
        // A callback result of nullopt counts as an empty prefix or suffix.
        prefix = (*node.nameAffix)(name, true).value_or("");
        suffix = (*node.nameAffix)(name, false).value_or("");
    }
    return prefix + name + suffix;
}

void ClassNaming::assignClassNames() {
    // The root's name is always inserted first, so a non-empty map means the names were already
    // assigned.
    if (!classNames_.empty()) {
        return;
    }
    const std::string rootName = naturalName(root_);
    classNames_.emplace(&root_, rootName);
    classNameSet_.insert(rootName);
    // Names only ever get taken, so a base that was numbered before goes on from the number after
    // the one it got last (1 stands for the base itself).
    std::unordered_map<std::string, std::size_t> nextNumber;
    for (const ValueDef* entry : collection_.entries()) {
        const std::string base = naturalName(*entry);
        std::size_t& n = nextNumber[base];
        if (n == 0) {
            n = 1;
        }
        std::string name = n == 1 ? base : base + std::to_string(n);
        // Three entries with base "RootItem" get "RootItem", "RootItem2" and "RootItem3"; if a key
        // "item2" had already taken "RootItem2", they get "RootItem", "RootItem3" and "RootItem4",
        // and an entry whose base equals the root's name gets a 2.
        while (classNameSet_.count(name) != 0) {
            name = base + std::to_string(++n);
        }
        ++n;
        classNameSet_.insert(name);
        classNames_.emplace(entry, std::move(name));
    }
}

const std::string& ClassNaming::className(const ValueDef& classNode) {
    assignClassNames();
    auto it = classNames_.find(&classNode);
    if (it == classNames_.end()) {
        // Nodes outside the collection get their natural name cached without reserving it in
        // classNameSet_.
        it = classNames_.emplace(&classNode, naturalName(classNode)).first;
    }
    return it->second;
}

const std::vector<std::string>& ClassNaming::fieldNames(const ValueDef& node) {
    auto cached = fieldNames_.find(&node);
    if (cached != fieldNames_.end()) {
        return cached->second;
    }
    assignClassNames();
    // A node without a member map is named against this empty map.
    static const MemberMap kNoMembers;
    const MemberMap* map = node.memberMap();
    return fieldNames_
        .emplace(&node, DartIdentifiers::fieldNames(map ? *map : kNoMembers, classNameSet_,
                                                    reservedFieldNames_))
        .first->second;
}

}  // namespace generator::internal
