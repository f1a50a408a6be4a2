#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace generator {

// The shape of the classes written: plain classes with hand-written fromJson/toJson, classes
// annotated for json_serializable, or @freezed classes.
enum class ClassStyle { Plain, JsonSerializable, Freezed };

// What the generated classes offer beyond the plain nullable shape. Everything off (the default)
// gives exactly the plain shape.
struct GeneratorOptions {
    bool finalFields = false;
    // A member present in every object of the samples and never null becomes non-nullable and a
    // required constructor parameter; every other member stays nullable and optional.
    bool requiredFields = false;
    bool copyWith = false;
    // operator ==, hashCode and toString; lists compare element by element.
    bool equality = false;
    // A string member whose every value is a date-time (RFC 3339) becomes a DateTime.
    bool dates = false;
    ClassStyle style = ClassStyle::Plain;
    // The file name the part lines name, without ".dart"; empty for the root class name in
    // snake_case.
    std::string partName;

    bool anyOn() const {
        return finalFields || requiredFields || copyWith || equality || dates ||
               style != ClassStyle::Plain;
    }
    // The part file name actually used for a root class name.
    std::string partFileName(std::string_view rootClassName) const;

    friend bool operator==(const GeneratorOptions&, const GeneratorOptions&) = default;
};

// "plain", "json_serializable", "freezed".
std::string_view styleName(ClassStyle style);
std::optional<ClassStyle> styleFromName(std::string_view name);

// QuorvaneClass gives quorvane_class, HTTPResponse http_response; characters that cannot stand in
// a Dart file name are dropped.
std::string snakeCase(std::string_view name);

}  // namespace generator
