#pragma once

#include <stdexcept>
#include <string>

namespace objectdb {

// The one error type of the store: failed opens, failed statements, refused
// objects and schema mistakes all surface as this.
class ObjectDbError : public std::runtime_error {
  public:
    explicit ObjectDbError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace objectdb
