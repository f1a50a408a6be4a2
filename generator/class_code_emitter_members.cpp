// The member expressions of the options' plain shape: what a fromJson factory passes for each
// member and what toJson writes for it. Nullable members are read and written null-aware; members
// the samples prove non-null are not.

#include "common/dart_string_literal.h"
#include "generator/class_code_emitter.h"

namespace generator::internal {

// Either option makes fields that a constructor body cannot assign, so fromJson must pass them all
// as constructor arguments.
bool ClassCodeEmitter::fromJsonIsFactory() const {
    return options_.finalFields || options_.requiredFields;
}

std::string ClassCodeEmitter::fromJsonFactory(const ValueDef& node) {
    const std::string& name = naming_.className(node);
    if (shapeOf(node) == Shape::ListClass) {
        // A list class takes the decoded list itself and passes it to fromJsonList at layer 0 as
        // its single value field.
        return "factory " + name + ".fromJson(List<dynamic> json) => " + name +
               "(value: " + fromJsonList(node, 0, node, "", true) + ");";
    }
    std::string arguments;
    const std::vector<std::string>& fields = naming_.fieldNames(node);
    const auto& members = node.memberMap()->members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Fields and members are paired by index, which relies on fieldNames giving one name per
        // member in member order; each argument ends with a comma, so two nullable members give
        // "Demo(id: json['id'],name: json['name']?.toString(),)".
        arguments += fields[i] + ": " + readMember(*members[i].node, *members[i].key) + ",";
    }
    return "factory " + name + ".fromJson(Map<String, dynamic> json) => " + name + "(" + arguments +
           ");";
}

std::string ClassCodeEmitter::readMember(const ValueDef& member, const std::string& key) {
    // A member the samples do not prove non-null is read with null-aware access and explicit null
    // checks.
    const bool nullable = !isRequired(member);
    const std::string read = "json[" + common::dartSingleQuoted(key) + "]";
    const std::string access = nullable ? "?." : ".";
    switch (member.type) {
        case ClassType::List: {
            const std::string cast = read + (nullable ? " as List?" : " as List");
            const ValueDef* element = member.firstElement();
            // A list whose element type is absent or dynamic, or that has no summarized element,
            // is only cast; otherwise its elements are converted from layer 1, and the "?" skips
            // that conversion for a null list.
            if (member.listType.value_or(ClassType::Dynamic) == ClassType::Dynamic || !element) {
                return cast;
            }
            return "(" + cast + ")" + (nullable ? "?" : "") +
                   fromJsonList(*element, 1, member, key, false);
        }
        case ClassType::Object: {
            // Passing false keeps this lookup from printing the missing-class line.
            const std::string object = lookupName(member, false) + ".fromJson(" + read + ")";
            return nullable ? read + " != null ? " + object + " : null" : object;
        }
        case ClassType::Double:
            return read + access + "toDouble()";
        case ClassType::String:
            if (isDate(member)) {
                const std::string date = "DateTime.parse(" + read + ")";
                return nullable ? read + " != null ? " + date + " : null" : date;
            }
            return read + access + "toString()";
        default:
            // int, bool, Null and dynamic members are passed through as they were read.
            return read;
    }
}

std::string ClassCodeEmitter::writeMember(const ValueDef& member, const std::string& field) {
    const bool nullable = !isRequired(member);
    if (member.type == ClassType::List) {
        const std::optional<ListInner> inner = listInnerType(member);
        // Only lists whose innermost elements are objects need converting back; other lists are
        // written as they are.
        if (inner && inner->type == ClassType::Object) {
            return toJsonList(member, 0, field, nullable);
        }
        return field;
    }
    if (member.type == ClassType::Object) {
        return field + (nullable ? "?." : ".") + "toJson()";
    }
    if (isDate(member)) {
        // toIso8601String writes text that DateTime.parse in readMember reads back.
        return field + (nullable ? "?." : ".") + "toIso8601String()";
    }
    return field;
}

}  // namespace generator::internal
