#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generator/class_collection.h"
#include "generator/class_naming.h"
#include "generator/class_type.h"
#include "generator/console.h"
#include "generator/json_def.h"

namespace generator::internal {

// Writes the class text of the summarized tree of one document: classCode and its parts
// fieldText, constructorText, fromJsonText and toJsonText, put together from fixed templates.
// Every lookup of a class reports the console lines a computation of the class collection
// prints; the collection itself is computed once.
class ClassCodeEmitter {
  public:
    enum class Shape { None, MemberClass, ListClass, EmptyClass };

    ClassCodeEmitter(const JsonDef& document, Console& console);

    // The class collection, as generation reads it (reporting its console lines).
    const std::vector<const ValueDef*>& allCustomObject();

    Shape shapeOf(const ValueDef& node) const;
    std::string classCode(const ValueDef& node);
    std::string fieldText(const ValueDef& node);
    std::string constructorText(const ValueDef& node);
    std::string fromJsonText(const ValueDef& node);
    std::string toJsonText(const ValueDef& node);

    // The innermost element of a list node, looking up the class of an object element.
    std::optional<ListInner> listInnerType(const ValueDef& list);

  private:
    // findCustomObject: reports the collection's console lines, then searches it.
    const ValueDef* lookup(const ValueDef& node);
    // The name of the looked-up class of an object node; `reportMissing` prints the line that
    // says the lookup came back empty.
    std::string lookupName(const ValueDef& node, bool reportMissing);

    ListInner findInner(const ValueDef& node);
    std::string fieldType(const ValueDef& list);
    std::string fromJsonList(const ValueDef& element, int layer, const ValueDef& list,
                             const std::string& key, bool listClass);
    std::string toJsonList(const ValueDef& element, int layer, const std::string& name);

    const JsonDef& document_;
    Console& console_;
    ClassCollection collection_;
    ClassNaming naming_;
};

}  // namespace generator::internal
