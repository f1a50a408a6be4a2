// Every combination of options over a corpus of real-world-shaped samples: the text is the
// formatter's fixed point, and a reading of the text itself (not of the generator's model) finds
// every class it uses defined and every non-nullable field set by fromJson.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "dartfmt/dart_formatter.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

struct Field {
    std::string name;
    std::string type;
};

// One class of the text, as read back from it.
struct ClassText {
    std::string body;  // from the class line to its closing brace
    std::vector<Field> fields;
};

bool nonNullable(const Field& field) {
    return field.type != "dynamic" && field.type.back() != '?';
}

std::map<std::string, ClassText> readClasses(const std::string& text) {
    static const std::regex classLine(R"(^(?:abstract )?class (\w+)(?:[ {]|$))");
    static const std::regex fieldLine(R"(^  (?:final )?([\w<>?]+(?:<[\w<>?, ]+>)?\??) (\w+);$)");
    static const std::regex parameter(
        R"((?:@JsonKey\(name: '(?:[^'\\]|\\.)*'\) )?(?:required )?([\w<>?]+) (\w+)(?:,|$))");
    std::map<std::string, ClassText> classes;
    std::istringstream lines(text);
    std::string line;
    ClassText* current = nullptr;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, classLine)) {
            current = &classes[m[1]];
        }
        if (!current) {
            continue;
        }
        current->body += line + "\n";
        if (std::regex_match(line, m, fieldLine)) {
            current->fields.push_back({m[2], m[1]});
        }
        if (line == "}") {
            current = nullptr;
        }
    }
    // freezed: the fields are the parameters of the const factory constructor.
    for (auto& [name, cls] : classes) {
        const std::size_t start = cls.body.find("const factory " + name + "(");
        if (start == std::string::npos) {
            continue;
        }
        const std::size_t open = cls.body.find('{', start);
        const std::size_t close = cls.body.find("})", start);
        if (open == std::string::npos || close == std::string::npos || open > close) {
            continue;  // no parameters
        }
        std::string parameters = cls.body.substr(open + 1, close - open - 1);
        std::replace(parameters.begin(), parameters.end(), '\n', ' ');
        static const std::regex blanks(R"(\s+)");
        parameters = std::regex_replace(parameters, blanks, " ");
        for (std::sregex_iterator it(parameters.begin(), parameters.end(), parameter), end;
             it != end; ++it) {
            cls.fields.push_back({(*it)[2], (*it)[1]});
        }
    }
    return classes;
}

// What fromJson passes or assigns, and the constructor's required parameters, for one class.
void checkClass(const std::string& name, const ClassText& cls,
                const std::map<std::string, ClassText>& classes, const std::string& context) {
    static const std::set<std::string> kBuiltIn = {"int",  "double",   "String", "bool", "dynamic",
                                                   "List", "DateTime", "Null",   "Map"};
    static const std::regex identifier(R"([A-Za-z_$][\w$]*)");
    for (const Field& field : cls.fields) {
        for (std::sregex_iterator it(field.type.begin(), field.type.end(), identifier), end;
             it != end; ++it) {
            const std::string used = it->str();
            EXPECT_TRUE(kBuiltIn.count(used) || classes.count(used))
                << context << ": " << name << "." << field.name << " uses undefined " << used;
        }
    }
    static const std::regex fromJsonCall(R"((\w+)\.fromJson\()");
    for (std::sregex_iterator it(cls.body.begin(), cls.body.end(), fromJsonCall), end; it != end;
         ++it) {
        EXPECT_TRUE(classes.count((*it)[1]))
            << context << ": " << name << " calls " << (*it)[1] << ".fromJson";
    }
    const bool freezed = cls.body.find("@freezed") != std::string::npos ||
                         cls.body.find("const factory") != std::string::npos;
    const std::size_t factory = cls.body.find("factory " + name + ".fromJson(");
    const bool generatedFromJson = cls.body.find("_$" + name + "FromJson") != std::string::npos;
    std::string reads;
    if (factory != std::string::npos && !generatedFromJson) {
        reads = cls.body.substr(factory, cls.body.find("\n\n", factory) - factory);
    }
    for (const Field& field : cls.fields) {
        if (!nonNullable(field)) {
            continue;
        }
        const std::string required =
            freezed ? "required " + field.type + " " + field.name : "required this." + field.name;
        EXPECT_NE(cls.body.find(required), std::string::npos)
            << context << ": " << name << "." << field.name << " is not a required parameter";
        if (generatedFromJson) {
            continue;  // the generated fromJson passes every constructor parameter
        }
        ASSERT_NE(factory, std::string::npos)
            << context << ": " << name << " has a non-nullable field and no fromJson factory";
        const std::regex passed("[(\\s,]" + field.name + ": ");
        EXPECT_TRUE(std::regex_search(reads, passed))
            << context << ": " << name << ".fromJson does not set " << field.name << "\n"
            << reads;
    }
}

TEST(CorpusStructureTest, EveryCombinationIsFormattedAndWhole) {
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVANE_CORPUS_DIR)) {
        samples.push_back(entry.path());
    }
    std::sort(samples.begin(), samples.end());
    ASSERT_GE(samples.size(), 6u);
    int nonNullableSeen = 0;
    for (const std::filesystem::path& sample : samples) {
        const std::string json = readText(sample);
        for (int flags = 0; flags < 32; ++flags) {
            for (ClassStyle style :
                 {ClassStyle::Plain, ClassStyle::JsonSerializable, ClassStyle::Freezed}) {
                GeneratorOptions options;
                options.finalFields = flags & 1;
                options.requiredFields = flags & 2;
                options.copyWith = flags & 4;
                options.equality = flags & 8;
                options.dates = flags & 16;
                options.style = style;
                const std::string context = sample.filename().string() + " flags " +
                                            std::to_string(flags) + " " +
                                            std::string(styleName(style));
                DartCodeGenerator generator("Sample");
                generator.setOptions(options);
                generator.setConsole([](std::string_view) {}, [](std::string_view) {});
                const DartCodeGenerator::Result result = generator.run(json);
                ASSERT_EQ(result.status, DartCodeGenerator::Result::Status::Ok)
                    << context << ": " << result.message;
                const dartfmt::FormatResult again =
                    dartfmt::formatCompilationUnit(result.text, {80, 0});
                ASSERT_TRUE(again.ok) << context << ": " << again.error.toString();
                EXPECT_EQ(again.text, result.text) << context;

                const std::map<std::string, ClassText> classes = readClasses(result.text);
                ASSERT_TRUE(classes.count("Sample")) << context << "\n" << result.text;
                for (const auto& [name, cls] : classes) {
                    checkClass(name, cls, classes, context);
                    for (const Field& field : cls.fields) {
                        nonNullableSeen += nonNullable(field) ? 1 : 0;
                    }
                }
            }
        }
    }
    // The check above is not vacuous: the required option gives non-nullable fields.
    EXPECT_GT(nonNullableSeen, 100);
}

}  // namespace
}  // namespace generator::test
