/*
 * Maps class styles to and from their option names, turns class names into snake_case file names,
 * and picks the part file name. styleFromName compares the name with styleName of each of the
 * three styles, so the two functions cannot disagree.
 */
#include "generator/generator_options.h"

namespace generator {

namespace {

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view styleName(ClassStyle style) {
    switch (style) {
        case ClassStyle::JsonSerializable:
            return "json_serializable";
        case ClassStyle::Freezed:
            return "freezed";
        case ClassStyle::Plain:
            // Plain and any value outside the enum fall through to "plain".
            break;
    }
    return "plain";
}

std::optional<ClassStyle> styleFromName(std::string_view name) {
    for (ClassStyle style :
         {ClassStyle::Plain, ClassStyle::JsonSerializable, ClassStyle::Freezed}) {
        if (styleName(style) == name) {
            return style;
        }
    }
    return std::nullopt;
}

std::string snakeCase(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Any other byte, non-ASCII ones included, is a separator: a run of them yields one
        // underscore, and none is written while out is still empty.
        if (!isUpper(c) && !isLower(c) && !isDigit(c)) {
            if (!out.empty() && out.back() != '_') {
                out.push_back('_');
            }
            continue;
        }
        if (isUpper(c)) {
            // A word starts at an upper-case letter after a lower-case one or a digit, and at the
            // last capital of a run that a lower-case letter follows (HTTPResponse).
            const bool afterWord = i > 0 && (isLower(name[i - 1]) || isDigit(name[i - 1]));
            // In HTTPResponse the R at index 4 follows P and precedes e, so an underscore goes
            // before it, giving http_response.
            const bool endsRun =
                i > 0 && isUpper(name[i - 1]) && i + 1 < name.size() && isLower(name[i + 1]);
            if ((afterWord || endsRun) && !out.empty() && out.back() != '_') {
                out.push_back('_');
            }
            // Lowers by ASCII offset; only A to Z reach here.
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    // A trailing separator leaves an underscore, so "User-" would end as "user_" without this.
    while (!out.empty() && out.back() == '_') {
        out.pop_back();
    }
    return out;
}

std::string GeneratorOptions::partFileName(std::string_view rootClassName) const {
    std::string name = partName.empty() ? snakeCase(rootClassName) : partName;
    // A bare ".dart" is five characters long and is kept as it is, not emptied.
    if (name.size() > 5 && name.ends_with(".dart")) {
        name.resize(name.size() - 5);
    }
    // A root name made only of separators snake-cases to "", which falls back to "generated".
    return name.empty() ? "generated" : name;
}

}  // namespace generator
