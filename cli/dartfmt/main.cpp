// quorvane-dartfmt: the Dart formatter of the class generator, for scripts and build steps.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "dartfmt/dart_formatter.h"
#include "input/read_input.h"

namespace {

constexpr const char* kUsage =
    "Usage: quorvane-dartfmt [--width N] [--indent N] [--statement] [FILE]\n"
    "\n"
    "Formats Dart source from FILE (or standard input when FILE is absent or \"-\") to standard\n"
    "output, as a compilation unit, or as a single statement with --statement.\n"
    "\n"
    "Options:\n"
    "  --width N     page width (default 80)\n"
    "  --indent N    blanks before every line (default 0)\n"
    "  --statement   the input is one statement; no final line break is written\n"
    "  -h, --help    show this help.\n"
    "\n"
    "Exit status:\n"
    "  0  formatted text written\n"
    "  1  the formatter refused the input: \"line L, column C: message\" on standard error,\n"
    "     nothing on standard output\n"
    "  2  wrong usage, or the input cannot be read (missing, a directory, not readable, too\n"
    "     large); the reason is on standard error\n";

// Every wrong argument ends here, with the one-line usage on standard error and status 2; the full
// text is printed only for --help.
int usage() {
    std::cerr << "usage: quorvane-dartfmt [--width N] [--indent N] [--statement] [FILE]\n";
    return 2;
}

// Accepts only a whole decimal number from 0 to 100000: "12" gives 12, while "12x", "" and "-3"
// are refused. The upper bound keeps the cast to int exact.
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
        // When --width or --indent is the last argument it has no value, so it falls through to
        // the later branches; since it starts with '-', it ends in usage().
        if ((arg == "--width" || arg == "--indent") && i + 1 < argc) {
            int value = 0;
            if (!parseNumber(argv[++i], value))
                return usage();
            if (arg == "--width") {
                // A width of 0 passes parseNumber but is refused here, whereas an indent of 0 is
                // allowed.
                if (value < 1)
                    return usage();
                options.pageWidth = value;
            } else {
                options.indent = value;
            }
        } else if (arg == "--statement") {
            statement = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage();
        } else if (file.empty()) {
            // Only one file is accepted; a second name is a usage error.
            file = arg;
        } else {
            return usage();
        }
    }

    // An empty name, when no file was given, reads standard input just as "-" does.
    const cli::Input input = cli::readInput(file);
    if (!input.ok) {
        std::cerr << "quorvane-dartfmt: cannot read " << cli::inputName(file) << ": " << input.error
                  << "\n";
        return 2;
    }

    dartfmt::FormatResult result = statement ? dartfmt::formatStatement(input.text, options)
                                             : dartfmt::formatCompilationUnit(input.text, options);
    if (!result.ok) {
        std::cerr << result.error.toString() << "\n";
        return 1;
    }
    std::cout << result.text;
    std::cout.flush();
    // Checks the stream after the flush, so a failed write gives status 1 even though formatting
    // succeeded.
    return std::cout ? 0 : 1;
}
