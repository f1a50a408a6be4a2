#pragma once

#include <string>
#include <string_view>

namespace generator::internal {

// Camel-case operations that turn JSON member names into class and field names.
class StringExtension {
  public:
    // Keeps the runs of ASCII letters and digits, each with its first character upper-cased, and
    // joins them; everything else is dropped. May be empty.
    static std::string upperCamel(std::string_view text);
    // upperCamel with its first character lower-cased.
    static std::string lowerCamel(std::string_view text);
};

}  // namespace generator::internal
