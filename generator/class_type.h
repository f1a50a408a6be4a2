#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace generator::internal {

// The inferred type of one JSON position. Exactly eight members; their names are also their text
// form wherever a type is written into code or debug text.
enum class ClassType : unsigned char { Null, String, Int, Double, Bool, List, Object, Dynamic };

std::string_view typeName(ClassType type);

// "int", "double", "String" and "bool".
bool isPrimitive(ClassType type);

// Merges the types seen at one position. An absent type (a list that was never summarized has no
// element type) counts like "Null"; the rules are applied in order, so (Null, absent) gives absent.
std::optional<ClassType> mergeType(std::optional<ClassType> a, std::optional<ClassType> b);

// The innermost element of a (possibly nested) list: its type and the type name the code uses.
struct ListInner {
    ClassType type = ClassType::Dynamic;
    std::string name;
};

}  // namespace generator::internal
