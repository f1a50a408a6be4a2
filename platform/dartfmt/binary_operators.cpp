/*
 * Looks up a binary operator's precedence by scanning a fixed table, after a length and
 * first-character check turns most tokens away; isTypeTest picks out the three type-test
 * operators.
 */
#include "binary_operators.h"

#include <utility>

namespace dartfmt {

int binaryPrecedence(std::string_view op) {
    static constexpr std::pair<std::string_view, int> kTable[] = {
        {"??", 0}, {"||", 1},  {"&&", 2}, {"==", 3},  {"!=", 3}, {"<", 4},  {">", 4},   {"<=", 4},
        {">=", 4}, {"as", 4},  {"is", 4}, {"is!", 4}, {"|", 5},  {"^", 6},  {"&", 7},   {"<<", 8},
        {">>", 8}, {">>>", 8}, {"+", 9},  {"-", 9},   {"*", 10}, {"/", 10}, {"~/", 10}, {"%", 10}};
    // The parser asks after every operand, mostly about ";", ")", "," and ".".
    if (op.empty() || op.size() > 3 ||
        std::string_view("?|&=!<>ai^+-*/~%").find(op[0]) == std::string_view::npos)
        return -1;
    for (const auto& [text, precedence] : kTable)
        if (op == text)
            return precedence;
    // Tokens that pass that check but are not in the table, such as "?." or "!", end here.
    return -1;
}

bool isTypeTest(std::string_view op) {
    return op == "as" || op == "is" || op == "is!";
}

}  // namespace dartfmt
