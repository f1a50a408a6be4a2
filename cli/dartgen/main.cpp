// quorvane-dartgen: Dart data classes from a JSON sample, for scripts and build steps.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "generator/dart_code_generator.h"
#include "input/read_input.h"

namespace {

constexpr const char* kUsage =
    "Usage: quorvane-dartgen [--class NAME] [OPTION]... [--raw] [FILE]\n"
    "\n"
    "Reads a JSON sample from FILE (or standard input when FILE is absent or \"-\") and writes\n"
    "Dart data classes for it to standard output: one class for the document's root, named\n"
    "NAME, and one for every distinct object structure below it. Every class has nullable\n"
    "fields, a constructor with named parameters, a fromJson constructor and a toJson method.\n"
    "Several JSON documents one after another are several samples of one structure: they are\n"
    "merged as the elements of a list are.\n"
    "\n"
    "Options:\n"
    "  --class NAME  name of the root class (default QuorvaneClass). An empty name, or one\n"
    "                holding a blank, is replaced by QuorvaneClass; any other name is used\n"
    "                exactly as given.\n"
    "  --final       final fields.\n"
    "  --required    a member present in every object of the samples and never null is\n"
    "                non-nullable and a required constructor parameter.\n"
    "  --copy-with   a copyWith method.\n"
    "  --equality    operator ==, hashCode and toString; lists compare element by element.\n"
    "  --dates       a string member whose every value is an RFC 3339 date-time (such as\n"
    "                2024-02-29T13:05:09Z) is a DateTime.\n"
    "  --style STYLE plain (default): classes with their own fromJson and toJson;\n"
    "                json_serializable: @JsonSerializable classes for a part file NAME.g.dart;\n"
    "                freezed: @freezed classes for NAME.freezed.dart and NAME.g.dart.\n"
    "  --part-name NAME\n"
    "                the file name the part lines use, without .dart (default: the root class\n"
    "                name in snake_case).\n"
    "  --raw         write the text as generated, before the Dart formatter lays it out.\n"
    "  -h, --help    show this help.\n"
    "\n"
    "Standard output receives only code. The generator's console lines go to standard error,\n"
    "as do all messages.\n"
    "\n"
    "Exit status:\n"
    "  0  code written (nothing for a document that is a single scalar value)\n"
    "  1  the input is not JSON; the decoder's message is on standard error and nothing is\n"
    "     written to standard output\n"
    "  2  wrong usage, or the input cannot be read (missing, a directory, not readable, too\n"
    "     large); the reason is on standard error\n"
    "  3  the formatter refused the generated text; the unformatted text is written under a\n"
    "     first line \"// Could not format: <message>\"\n";

// Wrong usage always gives status 2, with the message and a pointer to --help on standard error.
int usageError(const std::string& message) {
    std::cerr << "quorvane-dartgen: " << message << "\n"
              << "Try 'quorvane-dartgen --help'.\n";
    return 2;
}

// Only the space character counts as a blank, so a name holding a tab is used as given.
bool hasBlank(const std::string& name) {
    return name.find(' ') != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    std::string className = "QuorvaneClass";
    bool raw = false;
    const char* file = nullptr;
    bool optionsDone = false;
    generator::GeneratorOptions options;
    // "--name VALUE" or "--name=VALUE"; false when `arg` is not that option.
    auto valued = [&](std::string_view arg, std::string_view name, int& i,
                      std::optional<std::string>& value) {
        // The exact name takes the next argument as its value. At the end of argv the value stays
        // empty but the option still counts as matched, so the caller reports the missing value.
        if (arg == name) {
            // The next argument is taken even when it starts with '-': "--class --raw" names the
            // root class "--raw".
            value = i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
            return true;
        }
        // rfind(name, 0) == 0 is a prefix test, and the '=' check keeps "--classes" from matching
        // "--class"; "--class=" gives an empty string as the value.
        if (arg.size() > name.size() && arg.rfind(name, 0) == 0 && arg[name.size()] == '=') {
            value = std::string(arg.substr(name.size() + 1));
            return true;
        }
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<std::string> value;
        // After "--", "-h" and every other argument is a file name, not an option.
        if (!optionsDone && (arg == "-h" || arg == "--help")) {
            std::cout << kUsage;
            return 0;
        }
        if (!optionsDone && arg == "--raw") {
            raw = true;
        } else if (!optionsDone && arg == "--final") {
            options.finalFields = true;
        } else if (!optionsDone && arg == "--required") {
            options.requiredFields = true;
        } else if (!optionsDone && arg == "--copy-with") {
            options.copyWith = true;
        } else if (!optionsDone && arg == "--equality") {
            options.equality = true;
        } else if (!optionsDone && arg == "--dates") {
            options.dates = true;
        } else if (!optionsDone && valued(arg, "--style", i, value)) {
            // A missing value and a name that styleFromName does not know both end in the same
            // usage error.
            const std::optional<generator::ClassStyle> style =
                value ? generator::styleFromName(*value) : std::nullopt;
            if (!style) {
                return usageError("--style needs plain, json_serializable or freezed");
            }
            options.style = *style;
        } else if (!optionsDone && valued(arg, "--part-name", i, value)) {
            // An empty part name is refused, while an empty class name is accepted here and
            // replaced by the default further down.
            if (!value || value->empty()) {
                return usageError("--part-name needs a file name");
            }
            options.partName = *value;
        } else if (!optionsDone && valued(arg, "--class", i, value)) {
            if (!value) {
                return usageError("--class needs a name");
            }
            className = *value;
        } else if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + std::string(arg));
        } else if (file) {
            return usageError("only one input file may be given");
        } else {
            file = argv[i];
        }
    }
    // The same rule as the generator screen: no usable name, the default one.
    if (className.empty() || hasBlank(className)) {
        className = "QuorvaneClass";
    }

    // No file given means an empty path, which reads standard input.
    const std::string path = file ? file : "";
    const cli::Input input = cli::readInput(path);
    if (!input.ok) {
        std::cerr << "quorvane-dartgen: cannot read " << cli::inputName(path) << ": " << input.error
                  << "\n";
        return 2;
    }
    const std::string& json = input.text;

    generator::DartCodeGenerator generator(className);
    generator.setOptions(options);
    // Console lines are flushed one by one to standard error, so standard output holds only code.
    generator.setConsole([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    });

    using Status = generator::DartCodeGenerator::Result::Status;
    const generator::DartCodeGenerator::Result result = generator.run(json, !raw);
    // Invalid JSON returns before anything is written to standard output.
    if (result.status == Status::InvalidJson) {
        return 1;
    }
    // --raw prints the text as generated; otherwise the formatted text is printed.
    const std::string& text = raw ? result.raw : result.text;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    // A write error is caught only after the flush and is reported with status 2, like unreadable
    // input.
    if (std::ferror(stdout)) {
        std::cerr << "quorvane-dartgen: cannot write standard output\n";
        return 2;
    }
    // A refused format has already written its text above and only changes the exit status to 3.
    return result.status == Status::FormatRefused ? 3 : 0;
}
