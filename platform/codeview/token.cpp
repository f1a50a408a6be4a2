/*
 * Gives each TokenClass the style key that code styles use for it. The switch has to name every
 * enumerator so that tokenFormats finds each class's entry.
 */
#include "codeview/token.h"

namespace codeview {

std::string_view tokenClassName(TokenClass cls) {
    switch (cls) {
        case TokenClass::Keyword:
            return "keyword";
        case TokenClass::BuiltIn:
            return "built_in";
        case TokenClass::Type:
            return "type";
        case TokenClass::Literal:
            return "literal";
        case TokenClass::Number:
            return "number";
        case TokenClass::String:
            return "string";
        case TokenClass::Subst:
            return "subst";
        case TokenClass::Comment:
            return "comment";
        case TokenClass::Title:
            return "title";
        case TokenClass::Params:
            return "params";
        case TokenClass::Meta:
            return "meta";
        case TokenClass::Attr:
            return "attr";
    }
    // Reached only by a value that is none of the enumerators, which then matches no style key.
    return "";
}

}  // namespace codeview
