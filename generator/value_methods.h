#pragma once

#include <string>
#include <utility>
#include <vector>

namespace generator::internal {

// The value methods of one class: copyWith, and operator ==, hashCode and toString. Lists (and
// dynamic fields, which may hold lists) compare element by element through two private helper
// functions written once after the classes (helperFunctions).
class ValueMethods {
  public:
    // `fields`: name and declared type of every field, in declaration order.
    ValueMethods(std::string className, std::vector<std::pair<std::string, std::string>> fields);

    // Every parameter nullable; an absent one keeps the field ("x ?? this.x").
    std::string copyWith() const;
    // operator ==, hashCode (Object.hash, Object.hashAll past 20 fields) and toString.
    std::string equality() const;
    // Whether equality() calls the helper functions.
    bool comparesLists() const;

    static std::string helperFunctions();

  private:
    static bool deep(const std::string& type);

    std::string className_;
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace generator::internal
