#pragma once

#include <string>

#include "generator/class_code_emitter.h"

namespace generator::internal {

// Member classes for freezed: an abstract @freezed class with a const factory constructor whose
// parameters are the fields, redirected to the generated _X, and a fromJson factory for the
// generated _$XFromJson. freezed itself writes copyWith, ==, hashCode and toString, and makes the
// fields final, so those options change nothing here.
class FreezedEmitter {
  public:
    explicit FreezedEmitter(ClassCodeEmitter& plain) : plain_(plain) {}

    std::string classCode(const ValueDef& node);

  private:
    ClassCodeEmitter& plain_;
};

}  // namespace generator::internal
