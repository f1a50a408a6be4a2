// Runs every golden case under $QUORVANE_GOLDEN_DIR: the formatter must either produce exactly
// the expected output or refuse the input; a different output fails. Cases that expect a
// refusal (syntax newer than the supported language version) must be refused. The project's own
// cases (cases/ beside this file, same format) must match exactly: there "(unsupported)" marks
// an input this formatter refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "dartfmt/dart_formatter.h"
#include "dartfmt/token_check.h"
#include "golden_case_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> goldenFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".unit" || ext == ".stmt"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The directory named by QUORVANE_GOLDEN_DIR, else the one next to the checkout at build time.
std::string goldenDirectory() {
    if (const char* env = std::getenv("QUORVANE_GOLDEN_DIR"); env && *env)
        return env;
#ifdef QUORVANE_DEFAULT_GOLDEN_DIR
    return QUORVANE_DEFAULT_GOLDEN_DIR;
#else
    return "";
#endif
}

// `text` formatted as case `c` says: a statement or a unit, at its width and indent.
dartfmt::FormatResult formatCase(const dartfmt_test::GoldenCase& c, const std::string& text) {
    const dartfmt::FormatOptions options{c.pageWidth, c.indent};
    return c.statement ? dartfmt::formatStatement(text, options)
                       : dartfmt::formatCompilationUnit(text, options);
}

}  // namespace

TEST(ProjectCases, FormatterMatchesOrRefusesAsExpected) {
    const fs::path dir = QUORVANE_PROJECT_CASES_DIR;
    const std::vector<fs::path> files = goldenFiles(dir);
    ASSERT_FALSE(files.empty()) << dir;
    int checked = 0;
    for (const fs::path& file : files) {
        for (const dartfmt_test::GoldenCase& c :
             dartfmt_test::GoldenCaseFile::load(file.string())) {
            const dartfmt::FormatResult result = formatCase(c, c.input);
            const std::string name =
                file.filename().string() + ":" + std::to_string(c.line) + c.description;
            ++checked;
            if (c.expectRefusal) {
                EXPECT_FALSE(result.ok) << name << ": expected a refusal, got\n" << result.text;
                continue;
            }
            ASSERT_TRUE(result.ok) << name << ": " << result.error.toString();
            EXPECT_EQ(result.text, c.expected) << name;
            EXPECT_EQ(formatCase(c, result.text).text, result.text) << name << ": not stable";
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(GoldenCases, FormatterMatchesOrRefusesEveryCase) {
    const std::string dir = goldenDirectory();
    if (dir.empty() || !fs::is_directory(dir))
        GTEST_SKIP() << "golden cases not found (QUORVANE_GOLDEN_DIR or the build's default: '"
                     << dir << "'); nothing to compare against";
    const char* env = dir.c_str();
    const std::vector<fs::path> files = goldenFiles(env);
    if (files.empty())
        GTEST_SKIP() << "no .unit or .stmt files under " << env;

    int passed = 0;
    int refused = 0;
    int failed = 0;
    for (const fs::path& file : files) {
        for (const dartfmt_test::GoldenCase& c :
             dartfmt_test::GoldenCaseFile::load(file.string())) {
            const dartfmt::FormatResult result = formatCase(c, c.input);
            const std::string name =
                fs::relative(file, env).string() + ":" + std::to_string(c.line) + c.description;
            if (c.expectRefusal) {
                if (result.ok) {
                    ++failed;
                    ADD_FAILURE() << name << ": expected a refusal, got\n" << result.text;
                } else {
                    ++passed;
                }
            } else if (!result.ok) {
                ++refused;
                std::cout << "refused " << name << ": " << result.error.toString() << "\n";
            } else if (result.text != c.expected) {
                ++failed;
                ADD_FAILURE() << name << "\n--- expected\n"
                              << c.expected << "\n--- got\n"
                              << result.text;
            } else {
                ++passed;
            }
        }
    }
    std::cout << "golden cases: " << passed << " passed, " << refused << " refused, " << failed
              << " failed\n";
    // Refusing is always allowed (the subset grows case by case); a different output never is.
    EXPECT_EQ(failed, 0);
    EXPECT_GT(passed, 0);
}

// Formatted output is a fixed point: formatting an expected output again changes nothing.
TEST(GoldenCases, ExpectedOutputsAreStable) {
    const std::string dir = goldenDirectory();
    if (dir.empty() || !fs::is_directory(dir))
        GTEST_SKIP() << "golden cases not found";
    int checked = 0;
    for (const fs::path& file : goldenFiles(dir)) {
        for (const dartfmt_test::GoldenCase& c :
             dartfmt_test::GoldenCaseFile::load(file.string())) {
            if (c.expectRefusal)
                continue;
            const dartfmt::FormatOptions options{c.pageWidth, 0};
            // The expected text already carries the case's indentation.
            const std::string source = c.expected;
            const dartfmt::FormatResult result =
                c.statement ? dartfmt::formatStatement(source, options)
                            : dartfmt::formatCompilationUnit(source, options);
            if (!result.ok || c.indent != 0)
                continue;  // refused inputs are covered above
            ++checked;
            EXPECT_EQ(result.text, c.expected)
                << file.filename().string() << ":" << c.line << c.description;
        }
    }
    EXPECT_GT(checked, 100);
}

// Every input the formatter accepts: formatting the output again gives it back, and the output
// holds the input's tokens and comments (commas before closing brackets aside).
TEST(GoldenCases, FormattingIsStableAndKeepsTokens) {
    const std::string dir = goldenDirectory();
    if (dir.empty() || !fs::is_directory(dir))
        GTEST_SKIP() << "golden cases not found";
    int checked = 0;
    for (const fs::path& file : goldenFiles(dir)) {
        for (const dartfmt_test::GoldenCase& c :
             dartfmt_test::GoldenCaseFile::load(file.string())) {
            const dartfmt::FormatOptions options{c.pageWidth, c.indent};
            auto format = [&](const std::string& source) {
                return c.statement ? dartfmt::formatStatement(source, options)
                                   : dartfmt::formatCompilationUnit(source, options);
            };
            const dartfmt::FormatResult once = format(c.input);
            if (!once.ok)
                continue;
            ++checked;
            const std::string name = file.filename().string() + ":" + std::to_string(c.line);
            const dartfmt::FormatResult twice = format(once.text);
            ASSERT_TRUE(twice.ok) << name << ": " << twice.error.toString();
            EXPECT_EQ(twice.text, once.text) << name;
            EXPECT_EQ(dartfmt::compareTokens(c.input, once.text), "") << name;
        }
    }
    EXPECT_GT(checked, 300);
}

TEST(GoldenCaseFile, ReadsWidthIndentVersionsAndEscapes) {
    const std::string content =
        "20 columns         |\n"
        "### a comment\n"
        ">>> (indent 2) first\n"
        "a(  b  );\n"
        "<<< 3.7 old\n"
        "old\n"
        "<<< 3.8 newer\n"
        "a(b);×20\n"
        "<<< 3.13 future\n"
        "future\n"
        ">>> second\n"
        "class A;\n"
        "<<< 3.13\n"
        "class A;\n"
        ">>> third\n"
        "x;\n"
        "<<< 3.7\n"
        "x;\n"
        "<<< 3.9 (unsupported)\n"
        ">>> code points of two to four digits\n"
        "// a×a0 b×2003×0a\n"
        "<<< 3.7\n"
        "×feffz\n";
    const auto cases = dartfmt_test::GoldenCaseFile::parse("t.stmt", content);
    ASSERT_EQ(cases.size(), 4u);
    EXPECT_EQ(cases[0].pageWidth, 19);
    EXPECT_EQ(cases[0].indent, 2);
    EXPECT_EQ(cases[0].input, "a(  b  );\n");
    EXPECT_FALSE(cases[0].expectRefusal);
    EXPECT_EQ(cases[0].expected, "a(b); ");  // 3.8 wins over 3.7; 3.13 is too new
    EXPECT_TRUE(cases[1].expectRefusal);     // only valid from 3.13 on
    EXPECT_TRUE(cases[2].expectRefusal);     // unsupported from 3.9 on
    EXPECT_EQ(cases[3].input, "// a\xC2\xA0 b\xE2\x80\x83\n\n");  // UTF-8, as many digits as follow
    EXPECT_EQ(cases[3].expected, "\xEF\xBB\xBFz");
    EXPECT_LT(dartfmt_test::GoldenCaseFile::compareVersions("3.8", "3.10"), 0);
}
