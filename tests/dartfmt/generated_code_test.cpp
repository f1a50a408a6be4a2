// Properties of the formatter on what the class generator writes, over a broad set of JSON
// samples: the output is accepted, stable under a second formatting, within 80 columns unless a
// single token leaves no room, and made of the raw text's tokens (commas before a closing
// bracket aside).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "dartfmt/dart_formatter.h"
#include "dartfmt/lexer.h"
#include "dartfmt/token_stream.h"
#include "generator/dart_code_generator.h"

namespace {

// Deterministic JSON samples: nested objects and lists of every kind the generator handles,
// with short and long member names.
class SampleMaker {
  public:
    explicit SampleMaker(std::uint32_t seed) : state_(seed) {}

    // One document in four is an array at the top level and the rest are objects, both built from
    // depth 0. With seed 1 the first draw is (1015568748 >> 8) % 4 = 3967065 % 4 = 1, so that
    // sample is an object.
    std::string document() { return next(4) == 0 ? array(0) : object(0); }

  private:
    // A linear congruential step, wrapping modulo 2^32 through unsigned overflow. The low 8 bits
    // are dropped before reducing to 0..bound-1 because they repeat with short periods. bound must
    // be nonzero.
    std::uint32_t next(std::uint32_t bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

    std::string key() {
        // Snake case, camel case, one-letter and very long names, so member names and line lengths
        // vary between samples.
        static const char* kKeys[] = {"id",
                                      "name",
                                      "user_name",
                                      "createdAt",
                                      "a",
                                      "items",
                                      "is_active",
                                      "price_in_cents",
                                      "owner",
                                      "tags",
                                      "nested_list",
                                      "very_long_member_name_for_wrapping",
                                      "x",
                                      "address_line_2",
                                      "shipping_address_details",
                                      "data",
                                      "children",
                                      "metadata_entries_collection"};
        // The count of entries is taken from the array itself, so adding a key needs no other
        // change.
        return kKeys[next(sizeof(kKeys) / sizeof(kKeys[0]))];
    }

    std::string scalar() {
        // Six outcomes: integers, decimals ending in ".5", a string, booleans, null, and an empty
        // string as the default.
        switch (next(6)) {
            case 0:
                return std::to_string(next(1000));
            case 1:
                return std::to_string(next(100)) + ".5";
            case 2:
                return "\"text\"";
            case 3:
                return next(2) ? "true" : "false";
            case 4:
                return "null";
            default:
                return "\"\"";
        }
    }

    std::string value(int depth) {
        // Below depth 3, a pick of 0-1 gives a scalar, 2-3 an object and 4 an array. From depth 3
        // on, only 0-1 can be drawn, so every value there is a scalar and nesting stays bounded.
        std::uint32_t pick = next(depth >= 3 ? 2 : 5);
        if (pick < 2)
            return scalar();
        if (pick < 4)
            return object(depth + 1);
        return array(depth + 1);
    }

    std::string object(int depth) {
        std::ostringstream out;
        out << "{";
        // A top-level object draws 1 to 7 keys and a nested one 1 to 4. The first key is never a
        // duplicate, so every object has at least one member.
        std::uint32_t count = 1 + next(depth == 0 ? 7 : 4);
        std::vector<std::string> used;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string k = key();
            bool dup = false;
            for (const auto& u : used)
                dup = dup || u == k;
            // A repeated key is dropped rather than redrawn, so keys stay unique and the member
            // count can fall below the count drawn.
            if (dup)
                continue;
            used.push_back(k);
            // used already holds the current key, so a size above one means an earlier member was
            // written and needs a comma.
            if (!used.empty() && used.size() > 1)
                out << ",";
            out << "\"" << k << "\":" << value(depth);
        }
        out << "}";
        return out.str();
    }

    std::string array(int depth) {
        std::ostringstream out;
        out << "[";
        // Arrays hold 0 to 2 copies of one element text, so each list is homogeneous. The element
        // is drawn even when the count is 0, which still advances the state.
        std::uint32_t count = next(3);
        std::string element = depth >= 3 ? scalar() : value(depth);
        for (std::uint32_t i = 0; i < count; ++i)
            out << (i ? "," : "") << element;
        out << "]";
        return out.str();
    }

    std::uint32_t state_;
};

// The token texts of text, leaving out any comma directly before ), ] or }, since the formatter
// adds or drops those. The last token is never copied, as each token is tested against the one
// after it.
std::vector<std::string> significantTokens(const std::string& text) {
    std::vector<dartfmt::Token> tokens = dartfmt::tokenize(text).tokens;
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const dartfmt::Token& t = tokens[i];
        const dartfmt::Token& after = tokens[i + 1];
        bool trailingComma = t.is(",") && (after.is(")") || after.is("]") || after.is("}"));
        if (!trailingComma)
            out.emplace_back(t.text);
    }
    return out;
}

// A line may pass the page width only when one of its tokens leaves no room: after the line's
// indentation the token and the text that cannot be split from it (at most "? " before a class
// name and ".fromJson(" after it) do not fit.
bool lineWidthAcceptable(const std::string& line) {
    // Width is measured with the lexer's display width, not the byte count, so non-ASCII text is
    // judged by columns.
    if (dartfmt::Lexer::displayWidth(line) <= 80)
        return true;
    const int indent = static_cast<int>(line.find_first_not_of(' '));
    // Longest identifier or quoted string on the line (a partial line does not lex as a whole).
    int longest = 0;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = i;
        // A quoted string runs to its closing quote, or to the line's end when the quote is not
        // closed there.
        if (line[i] == '\'') {
            i = line.find('\'', i + 1);
            i = i == std::string::npos ? line.size() : i + 1;
        } else if (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_' ||
                   line[i] == '$') {
            while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) ||
                                       line[i] == '_' || line[i] == '$'))
                ++i;
        } else {
            // Any other character only separates words and is never measured.
            ++i;
            continue;
        }
        longest = std::max(
            longest, dartfmt::Lexer::displayWidth(std::string_view(line).substr(start, i - start)));
    }
    // The 12 columns of slack are "? " (2) plus ".fromJson(" (10). With indent 6, a 63-column
    // token gives 81 and is accepted; a 62-column token gives 80 and the overlong line fails.
    return indent + longest + 12 > 80;
}

std::vector<std::string> samples() {
    // The hand-written samples cover empty shapes, [null], a mixed list, lists of lists, long
    // names and non-ASCII keys. Seeds then add 150 more, 161 in all.
    std::vector<std::string> all = {
        R"({"user_name":"a","tags":["x"],"owner":{"id":1.5},"items":[{"n":1},{"n":2.5}]})",
        R"({})",
        R"([])",
        R"([null])",
        R"([1, {}])",
        R"([[{"a":1}]])",
        R"({"m":[[1.5,2]],"e":[],"z":null})",
        R"({"a_really_quite_long_member_name_for_this_test":{"another_rather_long_member":[{"x":1}]}})",
        R"({"shipping_address_details":[[[{"address_line_2":"x","very_long_member_name_for_wrapping":[1]}]]]})",
        R"([{"metadata_entries_collection":[{"k":"v"}],"children":[[1,2],[3]]}])",
        R"({"名前":"x","価格":1})",
    };
    for (std::uint32_t seed = 1; seed <= 150; ++seed)
        all.push_back(SampleMaker(seed).document());
    return all;
}

}  // namespace

TEST(GeneratedCode, FormattingProperties) {
    int formatted = 0;
    for (const std::string& json : samples()) {
        // Each sample runs with a short and a long root class name, 322 runs in all, so longer
        // generated type names also get to push lines past the width.
        for (const char* root : {"Demo", "AVeryLongRootClassNameForWrapping"}) {
            generator::DartCodeGenerator gen(root);
            gen.setConsole([](std::string_view) {}, [](std::string_view) {});
            const generator::DartCodeGenerator::Result result = gen.run(json);
            SCOPED_TRACE(std::string(root) + " " + json);
            ASSERT_EQ(result.status, generator::DartCodeGenerator::Result::Status::Ok)
                << result.message;
            // A run whose raw text is empty has nothing to check and is not counted.
            if (result.raw.empty())
                continue;
            ++formatted;

            // result.text is already formatted, so formatting it again must give the same text
            // back.
            const dartfmt::FormatResult again =
                dartfmt::formatCompilationUnit(result.text, {80, 0});
            ASSERT_TRUE(again.ok) << again.error.toString();
            EXPECT_EQ(again.text, result.text) << "formatting is not stable";

            std::istringstream lines(result.text);
            std::string line;
            while (std::getline(lines, line))
                EXPECT_TRUE(lineWidthAcceptable(line)) << line;

            EXPECT_EQ(significantTokens(result.text), significantTokens(result.raw));
        }
    }
    // Requiring more than 250 of the 322 runs to produce code keeps the empty-output skip from
    // hiding most samples.
    EXPECT_GT(formatted, 250);
}

TEST(GeneratedCode, RefusedRawTextComesBackUnderAMessage) {
    // A root class name that is not an identifier reaches the formatter unchanged.
    generator::DartCodeGenerator gen("my-class");
    std::string errors;
    gen.setConsole([](std::string_view) {}, [&](std::string_view e) { errors += e; });
    // generate returns the raw text under a message comment when the formatter refuses it, and
    // also reports the error through the error console.
    const std::string text = gen.generate(R"({"a":1})");
    EXPECT_EQ(text.rfind("// Could not format: line 1, column 9: ", 0), 0u) << text;
    EXPECT_NE(text.find("\nclass my-class {\nint? a;"), std::string::npos) << text;
    EXPECT_NE(errors.find("line 1, column 9: "), std::string::npos) << errors;
}
