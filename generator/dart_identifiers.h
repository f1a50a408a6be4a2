#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "generator/member_map.h"

namespace generator::internal {

// Turns JSON member names into Dart field names that are valid identifiers (their string
// literals are common::dartSingleQuoted).
class DartIdentifiers {
  public:
    // One field name per member, in member order. The lowerCamel form of the member name is kept
    // whenever it is a usable identifier not taken by an earlier member; otherwise it is mended:
    // an empty form becomes "empty", a leading digit gets "the" in front, a reserved word or a
    // name every class already has gets "Value" behind, and a name still taken gets a number.
    // `classNames` are the names of the classes written alongside, which a field must not shadow;
    // `alsoReserved` names that the chosen options give a meaning in every class (copyWith, the
    // parameter of operator ==), mended like reserved words.
    static std::vector<std::string> fieldNames(
        const MemberMap& members, const std::unordered_set<std::string>& classNames,
        const std::unordered_set<std::string>& alsoReserved = {});

    // Whether a field may not be called `name`: Dart reserved words (and await, yield), the members
    // every class has, the type names the templates use and the name of fromJson's parameter.
    static bool isReserved(std::string_view name);
};

}  // namespace generator::internal
