#pragma once

#include <span>
#include <string_view>

namespace dartfmt {

// The reserved words of Dart: never an identifier, in any context. Built-in identifiers
// ("abstract", "dynamic", "get") and contextual keywords ("async", "await", "yield") are not among
// them; they may name variables and members.
//
// The formatter's parser and the class generator's field naming share this one table.
std::span<const std::string_view> reservedWords();
bool isReservedWord(std::string_view word);

}  // namespace dartfmt
