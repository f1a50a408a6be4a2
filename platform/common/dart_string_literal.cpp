/*
 * Escapes one byte at a time, so each byte of a multi-byte UTF-8 sequence, being 0x80 or more,
 * passes through unchanged.
 */
#include "common/dart_string_literal.h"

#include <array>

namespace common {

std::string escapeDartSingleQuoted(std::string_view text) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    // The input size is only a lower bound, since escapes grow the output.
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '$':
                // A bare '$' would begin interpolation in a Dart string.
                out += "\\$";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\v':
                out += "\\v";
                break;
            default:
                // Other control bytes and DEL become a two-digit hex escape: byte 0x1B is written
                // as \x1B.
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string dartSingleQuoted(std::string_view text) {
    // Quotes are added around the escaped body, whose own quotes are already escaped.
    return '\'' + escapeDartSingleQuoted(text) + '\'';
}

}  // namespace common
