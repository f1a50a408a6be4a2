#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dartfmt_test {

// One case of a golden file: the input, and either the expected output or the expectation that
// the formatter refuses the input.
struct GoldenCase {
    std::string file;
    std::string description;
    int line = 0;  // line of the ">>>" header
    int pageWidth = 80;
    int indent = 0;
    bool statement = false;  // ".stmt": one statement, output without final newline
    std::string input;
    bool expectRefusal = false;
    std::string expected;
};

// Reads the golden case format: an optional first line ending in "|" that sets the page width,
// "(indent N)", "###" comments, ">>> description" starting a case and "<<< V description"
// starting an output valid from language version V. The output chosen is the one with the
// highest version not above `languageVersion`; "(unsupported)" or no such section means the
// input must be refused. The files write some characters as "×" followed by two hex digits.
class GoldenCaseFile {
  public:
    static std::vector<GoldenCase> parse(const std::string& path, const std::string& content,
                                         const std::string& languageVersion = "3.10");
    static std::vector<GoldenCase> load(const std::string& path);
    // Compares "3.7" < "3.8" < "3.10" numerically.
    static int compareVersions(const std::string& a, const std::string& b);
};

}  // namespace dartfmt_test
