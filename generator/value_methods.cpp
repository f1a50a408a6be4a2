/*
 * Generates the Dart source of one class's value methods from its name and from its field names
 * and types given as text: copyWith, then operator ==, hashCode and toString. Fields whose type is
 * dynamic or starts with List< are compared and hashed through _deepEquals and _deepHash, which
 * helperFunctions writes once. comparesLists reports whether any field needs those helpers.
 */
#include "generator/value_methods.h"

#include "common/dart_string_literal.h"

namespace generator::internal {

namespace {

// Object.hash takes at most 20 values.
constexpr std::size_t kMaxHashArguments = 20;

std::string nullableType(const std::string& type) {
    if (type == "dynamic" || (!type.empty() && type.back() == '?')) {
        return type;
    }
    return type + "?";
}

}  // namespace

ValueMethods::ValueMethods(std::string className,
                           std::vector<std::pair<std::string, std::string>> fields)
    : className_(std::move(className)), fields_(std::move(fields)) {}

// Only a type text that begins with List< counts, so List<int>? counts as deep while a type that
// merely contains a list further in does not.
bool ValueMethods::deep(const std::string& type) {
    return type == "dynamic" || type.rfind("List<", 0) == 0;
}

bool ValueMethods::comparesLists() const {
    for (const auto& [name, type] : fields_) {
        if (deep(type)) {
            return true;
        }
    }
    return false;
}

std::string ValueMethods::copyWith() const {
    std::string parameters;
    std::string arguments;
    for (const auto& [name, type] : fields_) {
        parameters += nullableType(type) + " " + name + ",";
        arguments += name + ": " + name + " ?? this." + name + ",";
    }
    if (!parameters.empty()) {
        parameters = "{" + parameters + "}";
    }
    return className_ + " copyWith(" + parameters + ") {\nreturn " + className_ + "(" + arguments +
           ");\n}";
}

std::string ValueMethods::equality() const {
    // identical is checked first; each field then adds one && comparison, and deep fields go
    // through _deepEquals.
    std::string equal = "identical(this, other) || other is " + className_;
    std::vector<std::string> hashed;
    std::string shown;
    for (const auto& [name, type] : fields_) {
        if (deep(type)) {
            equal += " && _deepEquals(other." + name + ", " + name + ")";
            hashed.push_back("_deepHash(" + name + ")");
        } else {
            equal += " && other." + name + " == " + name;
            hashed.push_back(name);
        }
        shown += (shown.empty() ? "" : ", ") + name + ": $" + name;
    }
    std::string hash;
    // With no fields the hash is runtimeType's. With one field it is that field's hashCode, or its
    // _deepHash call as is, since Object.hash needs at least two values. Up to 20 fields use
    // Object.hash, and more go into a list for Object.hashAll.
    if (hashed.empty()) {
        hash = "runtimeType.hashCode";
    } else if (hashed.size() == 1) {
        hash = hashed[0].rfind("_deepHash(", 0) == 0 ? hashed[0] : hashed[0] + ".hashCode";
    } else {
        std::string list;
        for (const std::string& value : hashed) {
            list += (list.empty() ? "" : ", ") + value;
        }
        hash = hashed.size() <= kMaxHashArguments ? "Object.hash(" + list + ")"
                                                  : "Object.hashAll([" + list + "])";
    }
    // Only the class name is escaped for the single-quoted toString literal; field names and their
    // $ interpolations go in as written.
    return "@override\nbool operator ==(Object other) => " + equal +
           ";\n\n@override\nint get hashCode => " + hash +
           ";\n\n@override\nString toString() => '" + common::escapeDartSingleQuoted(className_) +
           "(" + shown + ")';";
}

// _deepEquals compares lists index by index and recurses into nested lists. _deepHash hashes lists
// element by element the same way, so lists that are equal under _deepEquals give equal hashes.
std::string ValueMethods::helperFunctions() {
    return "bool _deepEquals(Object? a, Object? b) {\n"
           "if (a is List && b is List) {\n"
           "return a.length == b.length && a.indexed.every((e) => _deepEquals(e.$2, b[e.$1]));\n"
           "}\n"
           "return a == b;\n"
           "}\n\n"
           "int _deepHash(Object? value) {\n"
           "if (value is List) {\n"
           "return Object.hashAll(value.map(_deepHash));\n"
           "}\n"
           "return value.hashCode;\n"
           "}\n";
}

}  // namespace generator::internal
