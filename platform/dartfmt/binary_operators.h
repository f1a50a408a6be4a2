#pragma once

#include <string_view>

namespace dartfmt {

// Dart's binary operators, one table for the parser and the piece builder. Precedence levels,
// lowest first: ?? || && equality relational (with "as", "is", "is!") | ^ & shift additive
// multiplicative. Returns -1 for anything that is not a binary operator.
int binaryPrecedence(std::string_view op);

// "as", "is" and "is!": their right operand is a type.
bool isTypeTest(std::string_view op);

}  // namespace dartfmt
