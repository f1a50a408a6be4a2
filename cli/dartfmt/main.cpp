// quorvane-dartfmt [--width N] [--indent N] [--statement] [FILE]
// Formats Dart source from FILE (or standard input) to standard output. On refusal it prints
// "line L, column C: message" on standard error, nothing on standard output, and exits with 1.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "dartfmt/dart_formatter.h"

namespace {

int usage() {
    std::cerr << "usage: quorvane-dartfmt [--width N] [--indent N] [--statement] [FILE]\n";
    return 2;
}

bool parseNumber(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < 0 || value > 100000)
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    dartfmt::FormatOptions options;
    bool statement = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--width" || arg == "--indent") && i + 1 < argc) {
            int value = 0;
            if (!parseNumber(argv[++i], value))
                return usage();
            if (arg == "--width") {
                if (value < 1)
                    return usage();
                options.pageWidth = value;
            } else {
                options.indent = value;
            }
        } else if (arg == "--statement") {
            statement = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage();
        } else if (file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }

    std::string source;
    if (file.empty() || file == "-") {
        source.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "quorvane-dartfmt: cannot read " << file << "\n";
            return 1;
        }
        source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    dartfmt::FormatResult result = statement ? dartfmt::formatStatement(source, options)
                                             : dartfmt::formatCompilationUnit(source, options);
    if (!result.ok) {
        std::cerr << result.error.toString() << "\n";
        return 1;
    }
    std::cout << result.text;
    std::cout.flush();
    return std::cout ? 0 : 1;
}
