#include "token_check.h"

#include <vector>

#include "format_failure.h"
#include "lexer.h"

namespace dartfmt {

namespace {

std::vector<std::string_view> significant(std::string_view text) {
    Lexer lexer(text);
    std::vector<Token> tokens = lexer.tokenize();
    std::vector<std::string_view> out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        for (const Comment& c : t.comments)
            out.push_back(c.text);
        if (t.kind == TokenKind::Eof)
            break;
        bool trailingComma =
            t.is(",") && i + 1 < tokens.size() &&
            (tokens[i + 1].is(")") || tokens[i + 1].is("]") || tokens[i + 1].is("}"));
        if (!trailingComma)
            out.push_back(t.text);
    }
    return out;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string compareTokens(std::string_view before, std::string_view after) {
    std::vector<std::string_view> a;
    std::vector<std::string_view> b;
    try {
        a = significant(before);
        b = significant(after);
    } catch (const FormatFailure& failure) {
        return std::string("text does not lex: ") + failure.what();
    }
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (trimRight(a[i]) != trimRight(b[i]))
            return "token '" + std::string(a[i]) + "' became '" + std::string(b[i]) + "'";
    }
    if (a.size() != b.size())
        return "token count changed";
    return "";
}

}  // namespace dartfmt
