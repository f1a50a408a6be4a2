#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generator/class_collection.h"
#include "generator/class_naming.h"
#include "generator/class_type.h"
#include "generator/console.h"
#include "generator/generator_options.h"
#include "generator/json_def.h"

namespace generator::internal {

// Writes the class text of the summarized tree of one document: classCode and its parts
// fieldText, constructorText, fromJsonText and toJsonText, put together from fixed templates.
// Every lookup of a class reports the console lines a computation of the class collection
// prints; the collection itself is computed once.
//
// The options change the plain shape in place (final and non-null fields, DateTime members, a
// fromJson factory where fields must be set at construction) and add the value methods; with
// every option off the text is the templates' exactly. The other styles write their classes
// with the member queries below.
class ClassCodeEmitter {
  public:
    enum class Shape { None, MemberClass, ListClass, EmptyClass };

    ClassCodeEmitter(const JsonDef& document, Console& console,
                     const GeneratorOptions& options = {});

    const GeneratorOptions& options() const { return options_; }
    ClassNaming& naming() { return naming_; }

    // A member the samples prove present and non-null, written non-nullable (with the option).
    bool isRequired(const ValueDef& member) const;
    // A string member whose every value was a date-time, written as DateTime (with the option).
    bool isDate(const ValueDef& member) const;
    // The declared type of a member: "String?", "List<DemoItems>?", "DateTime", "dynamic", ...
    // `reportMissing` prints the line that says a class lookup came back empty.
    std::string memberType(const ValueDef& member, bool reportMissing);
    // The declared type of a list class's value.
    std::string listClassType(const ValueDef& node);
    // The fields of a class node as the value methods see them: name and declared type.
    std::vector<std::pair<std::string, std::string>> fieldsOf(const ValueDef& node);
    // Whether a class written so far compares lists element by element, which needs the helper
    // functions of ValueMethods after the classes.
    bool usesDeepEquality() const { return usesDeepEquality_; }
    // Text added inside a class by the copyWith and equality options (empty without them).
    std::string valueMethods(const ValueDef& node);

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

    // The name of the looked-up class of an object node; `reportMissing` prints the line that
    // says the lookup came back empty.
    std::string lookupName(const ValueDef& node, bool reportMissing);

  private:
    // findCustomObject: reports the collection's console lines, then searches it.
    const ValueDef* lookup(const ValueDef& node);

    ListInner findInner(const ValueDef& node);
    std::string fieldType(const ValueDef& list);
    std::string fromJsonList(const ValueDef& element, int layer, const ValueDef& list,
                             const std::string& key, bool listClass);
    // `headNullable`: the list itself may be null ("items?.map(...)").
    std::string toJsonList(const ValueDef& element, int layer, const std::string& name,
                           bool headNullable = true);

    // With final or non-null fields, fromJson is a factory that passes every field to the
    // constructor: such fields cannot be assigned in a constructor body.
    bool fromJsonIsFactory() const;
    std::string fromJsonFactory(const ValueDef& node);
    // What fromJson passes for a member (the factory's arguments).
    std::string readMember(const ValueDef& member, const std::string& key);
    // What toJson writes for a member.
    std::string writeMember(const ValueDef& member, const std::string& field);

    const JsonDef& document_;
    Console& console_;
    GeneratorOptions options_;
    ClassCollection collection_;
    ClassNaming naming_;
    bool usesDeepEquality_ = false;
};

}  // namespace generator::internal
