#include "dart_reserved_words.h"

#include <array>

namespace dartfmt {

namespace {

constexpr std::array<std::string_view, 33> kReservedWords = {
    "assert", "break", "case",    "catch",   "class",  "const",   "continue", "default", "do",
    "else",   "enum",  "extends", "false",   "final",  "finally", "for",      "if",      "in",
    "is",     "new",   "null",    "rethrow", "return", "super",   "switch",   "this",    "throw",
    "true",   "try",   "var",     "void",    "while",  "with"};

}  // namespace

std::span<const std::string_view> reservedWords() {
    return kReservedWords;
}

}  // namespace dartfmt
