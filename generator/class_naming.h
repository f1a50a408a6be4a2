#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generator/class_collection.h"
#include "generator/value_def.h"

namespace generator::internal {

// The names the emitted code uses: the class names of the root and of the collected classes, and
// the field names of every member class. Names are worked out once per node and kept.
class ClassNaming {
  public:
    // `reservedFieldNames`: names no field may take besides Dart's own (see DartIdentifiers).
    ClassNaming(const ValueDef& root, const ClassCollection& collection,
                std::unordered_set<std::string> reservedFieldNames = {});
    ClassNaming(const ClassNaming&) = delete;
    ClassNaming& operator=(const ClassNaming&) = delete;

    // The class name written for the root or an entry of the class collection. The root keeps its
    // name; collected classes whose names coincide (different structures under keys that
    // camel-case alike) are told apart by a number, in collection order. Any other node gets its
    // natural name.
    const std::string& className(const ValueDef& classNode);

    // The name a node's place gives its class: the root's name, or the undecorated name derived
    // from the keys above the node between the prefix and the suffix of the name callback.
    std::string naturalName(const ValueDef& node);

    // One field name per member of `node`'s member map, in member order (none without one).
    const std::vector<std::string>& fieldNames(const ValueDef& node);

  private:
    const std::string& undecoratedName(const ValueDef& node);
    void assignClassNames();

    const ValueDef& root_;
    const ClassCollection& collection_;
    std::unordered_set<std::string> reservedFieldNames_;
    std::unordered_map<const ValueDef*, std::string> undecorated_;
    std::unordered_map<const ValueDef*, std::string> classNames_;
    std::unordered_set<std::string> classNameSet_;
    std::unordered_map<const ValueDef*, std::vector<std::string>> fieldNames_;
};

}  // namespace generator::internal
