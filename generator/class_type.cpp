/*
 * Gives each ClassType its text name and merges the types seen at one JSON position into one type.
 */
#include "generator/class_type.h"

namespace generator::internal {

std::string_view typeName(ClassType type) {
    switch (type) {
        case ClassType::Null:
            return "Null";
        case ClassType::String:
            return "String";
        case ClassType::Int:
            return "int";
        case ClassType::Double:
            return "double";
        case ClassType::Bool:
            return "bool";
        case ClassType::List:
            return "List";
        case ClassType::Object:
            return "object";
        case ClassType::Dynamic:
            return "dynamic";
    }
    // Reached only for a value outside the eight enumerators.
    return "dynamic";
}

bool isPrimitive(ClassType type) {
    return type == ClassType::Int || type == ClassType::Double || type == ClassType::String ||
           type == ClassType::Bool;
}

std::optional<ClassType> mergeType(std::optional<ClassType> a, std::optional<ClassType> b) {
    if (!a || *a == ClassType::Null) {
        return b;
    }
    if (!b || *b == ClassType::Null) {
        return a;
    }
    // Equal types stay as they are, including two Lists or two Objects; element and member types
    // are not looked at here.
    if (*a == *b) {
        return a;
    }
    const bool bNumber = *b == ClassType::Int || *b == ClassType::Double;
    // Examples: (Int, Double) gives Double, (Bool, Int) and (String, Double) give String, and
    // (Int, List) gives Dynamic.
    switch (*a) {
        case ClassType::Int:
        case ClassType::Double:
            if (bNumber) {
                return ClassType::Double;
            }
            if (*b == ClassType::Bool || *b == ClassType::String) {
                return ClassType::String;
            }
            return ClassType::Dynamic;
        case ClassType::Bool:
            if (bNumber || *b == ClassType::String) {
                return ClassType::String;
            }
            return ClassType::Dynamic;
        case ClassType::String:
            if (bNumber || *b == ClassType::Bool) {
                return ClassType::String;
            }
            return ClassType::Dynamic;
        // Here a is List, Object or Dynamic and differs from b, so no common type exists: (List,
        // Object) gives Dynamic.
        default:
            return ClassType::Dynamic;
    }
}

}  // namespace generator::internal
