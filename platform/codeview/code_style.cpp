/*
 * Builds three fixed colour schemes from tables that give groups of token class names one shared
 * text style each. Each scheme is kept in a function-local static, built on the first call and
 * returned as the same object afterwards. CodeStyle itself only stores the default text colour,
 * the background and the map. find looks a class name up without building a string.
 */
#include "codeview/code_style.h"

#include <initializer_list>

namespace codeview {

namespace {

using Entries = std::map<std::string, TextStyle, std::less<>>;

// Gives every named class the same style.
void add(Entries& entries, std::initializer_list<const char*> classes, TextStyle style) {
    // Assigns rather than inserts, so a name given in two groups keeps the style of the later one.
    for (const char* cls : classes) {
        entries[cls] = style;
    }
}

// Colour only, neither italic nor bold. The values are QRgb, with alpha in the top byte as
// QColor::fromRgba reads it.
TextStyle colour(QRgb rgba) {
    return TextStyle{rgba, false, false};
}

CodeStyle makeLight() {
    Entries e;
    add(e, {"comment", "quote"}, colour(0xFF696969));
    add(e,
        {"variable", "template-variable", "tag", "name", "selector-id", "selector-class", "regexp",
         "deletion"},
        colour(0xFFD91E18));
    add(e,
        {"number", "built_in", "builtin-name", "literal", "type", "params", "meta", "link",
         "attribute"},
        colour(0xFFAA5D00));
    add(e, {"string", "symbol", "bullet", "addition"}, colour(0xFF008000));
    add(e, {"title", "section"}, colour(0xFF007FAA));
    add(e, {"keyword", "selector-tag"}, colour(0xFF7928A1));
    // These entries carry no colour, only the italic or bold flag.
    add(e, {"emphasis"}, TextStyle{std::nullopt, true, false});
    add(e, {"strong"}, TextStyle{std::nullopt, false, true});
    // The default text colour comes first, then the background.
    return CodeStyle(0xFF545454, 0xFFFEFEFE, std::move(e));
}

CodeStyle makeDark() {
    Entries e;
    add(e, {"keyword", "literal", "symbol", "name", "link"}, colour(0xFF569CD6));
    add(e, {"built_in", "type"}, colour(0xFF4EC9B0));
    add(e, {"number", "class"}, colour(0xFFB8D7A3));
    add(e, {"string", "meta-string"}, colour(0xFFD69D85));
    add(e, {"regexp", "template-tag"}, colour(0xFF9A5334));
    add(e, {"subst", "function", "title", "params", "formula"}, colour(0xFFDCDCDC));
    // In this scheme comments are italic as well as coloured.
    add(e, {"comment", "quote"}, TextStyle{0xFF57A64A, true, false});
    add(e, {"doctag"}, colour(0xFF608B4E));
    add(e, {"meta", "meta-keyword", "tag"}, colour(0xFF9B9B9B));
    add(e, {"variable", "template-variable"}, colour(0xFFBD63C5));
    add(e, {"attr", "attribute", "builtin-name"}, colour(0xFF9CDCFE));
    add(e, {"section"}, colour(0xFFFFD700));
    return CodeStyle(0xFFDCDCDC, 0xFF1E1E1E, std::move(e));
}

CodeStyle makePlaygroundDark() {
    Entries e;
    add(e, {"comment", "quote"}, colour(0xFF999580));
    add(e,
        {"variable", "template-variable", "tag", "name", "regexp", "selector-id", "selector-class",
         "attribute", "link"},
        colour(0xFFD73737));
    add(e, {"number", "meta", "built_in", "builtin-name", "literal", "type", "params"},
        colour(0xFFB65611));
    add(e, {"string", "symbol", "bullet"}, colour(0xFF60AC39));
    add(e, {"title", "section"}, colour(0xFF6684E1));
    add(e, {"keyword", "selector-tag"}, colour(0xFFB854D4));
    add(e, {"emphasis"}, TextStyle{std::nullopt, true, false});
    add(e, {"strong"}, TextStyle{std::nullopt, false, true});
    return CodeStyle(0xFFA6A28C, 0xFF20201D, std::move(e));
}

}  // namespace

CodeStyle::CodeStyle(QRgb foreground, QRgb background,
                     std::map<std::string, TextStyle, std::less<>> entries)
    : foreground_(foreground), background_(background), entries_(std::move(entries)) {}

const TextStyle* CodeStyle::find(std::string_view tokenClass) const {
    // The transparent comparator std::less<> lets a string_view be looked up without making a
    // std::string. The returned pointer is valid only as long as this style exists.
    const auto it = entries_.find(tokenClass);
    return it == entries_.end() ? nullptr : &it->second;
}

const CodeStyle& lightCodeStyle() {
    // Built on the first call and reused on every later one.
    static const CodeStyle style = makeLight();
    return style;
}

const CodeStyle& darkCodeStyle() {
    static const CodeStyle style = makeDark();
    return style;
}

const CodeStyle& playgroundDarkCodeStyle() {
    static const CodeStyle style = makePlaygroundDark();
    return style;
}

}  // namespace codeview
