/*
 * Holds Dart's reserved words and answers membership by a quick length and first-letter test
 * followed by a linear scan of the table.
 */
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

// The span views a static array, so it stays valid for the whole program.
std::span<const std::string_view> reservedWords() {
    return kReservedWords;
}

bool isReservedWord(std::string_view word) {
    // The parser asks for every identifier, often several times; most are longer or capitalized.
    if (word.size() < 2 || word.size() > 8 || word[0] < 'a' || word[0] > 'w')
        return false;
    // The quick test matches the table's bounds: shortest words have two letters ("do", "if"),
    // longest eight ("continue"), first letters run from a to w. E.g. "yield" is rejected by its
    // first letter.
    for (std::string_view reserved : kReservedWords)
        if (reserved == word)
            return true;
    return false;
}

}  // namespace dartfmt
