#pragma once

#include <string>

#include "generator/class_code_emitter.h"

namespace generator::internal {

// Member classes annotated for json_serializable: fields, a constructor, and fromJson/toJson that
// hand over to the generated _$XFromJson/_$XToJson of the part file. A field whose name differs
// from its JSON key carries @JsonKey(name: ...).
class JsonSerializableEmitter {
  public:
    explicit JsonSerializableEmitter(ClassCodeEmitter& plain) : plain_(plain) {}

    std::string classCode(const ValueDef& node);

    // "@JsonKey(name: 'key') " when the field is not called like the key, else "".
    static std::string jsonKey(const std::string& key, const std::string& field);

  private:
    // Whether any member is of a generated class, whose toJson the class must call itself.
    bool holdsClasses(const ValueDef& node);

    ClassCodeEmitter& plain_;
};

}  // namespace generator::internal
