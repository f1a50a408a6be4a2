// The command-line tool as a whole process: streams, exit codes, options.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generator_test_support.h"
#include "tool_run.h"

namespace generator::test {
namespace {

using test_support::ToolRun;

class CliTest : public testing::Test {
  protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        return tools_.write(name, text);
    }

    // Runs the tool with `arguments`, feeding `input` on standard input.
    ToolRun run(const std::string& arguments, const std::string& input = "") {
        return tools_.run(QUORVANE_DARTGEN, arguments, input);
    }

    test_support::ToolRunner tools_{"quorvane-dartgen-test"};
    const std::filesystem::path& dir_ = tools_.dir();
};

std::string generated(const std::string& json, const std::string& root, bool raw) {
    DartCodeGenerator generator(root);
    generator.setConsole([](std::string_view) {}, [](std::string_view) {});
    const DartCodeGenerator::Result result = generator.run(json, !raw);
    return raw ? result.raw : result.text;
}

TEST_F(CliTest, WritesOnlyTheGeneratedCodeOnStandardOutput) {
    const std::string json = R"({"l":[{"ios":{"a":1},"b":{"c":1}}],"n":1.5})";
    const ToolRun fromStdin = run("", json);
    EXPECT_EQ(fromStdin.status, 0);
    EXPECT_EQ(fromStdin.out, generated(json, "QuorvaneClass", false));
    // The console lines go to standard error.
    EXPECT_NE(fromStdin.err.find("ios檢查結果: false\n"), std::string::npos);

    const auto file = write("sample.json", json);
    const ToolRun fromFile = run("--class Shop '" + file.string() + "'");
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, generated(json, "Shop", false));

    const ToolRun raw = run("--raw --class Shop", json);
    EXPECT_EQ(raw.out, generated(json, "Shop", true));
    EXPECT_EQ(raw.out.rfind("class Shop {\n", 0), 0u);
}

TEST_F(CliTest, UnusableClassNamesFallBackToTheDefault) {
    for (const char* option : {"--class ''", "--class 'My Class'", "--class=' '"}) {
        const ToolRun outcome = run(std::string("--raw ") + option, "{\"a\":1}");
        EXPECT_EQ(outcome.out.rfind("class QuorvaneClass {", 0), 0u) << option;
    }
    EXPECT_EQ(run("--raw --class my_root", "{}").out.rfind("class my_root {", 0), 0u);
}

TEST_F(CliTest, InvalidJsonExitsOneWithTheMessageOnly) {
    const ToolRun outcome = run("", "{\"a\":");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("json資料格式化錯誤\n", 0), 0u);
    EXPECT_NE(outcome.err.find("line 1, column 6"), std::string::npos) << outcome.err;
}

TEST_F(CliTest, ScalarDocumentWritesNothing) {
    // The empty raw text goes to the formatter like any other.
    const ToolRun outcome = run("", "42");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, generated("42", "QuorvaneClass", false));
    EXPECT_EQ(run("--raw", "42").out, "");
}

TEST_F(CliTest, FormatterRefusalExitsThree) {
    // Whether the formatter accepts a root class name that is no identifier is its decision;
    // when it refuses, the tool says so in its exit code and on the first line.
    const ToolRun outcome = run("--class my-class", "{\"a\":1}");
    if (outcome.status == 3) {
        EXPECT_EQ(outcome.out.rfind("// Could not format: ", 0), 0u);
        EXPECT_NE(outcome.err.find("Could not format: "), std::string::npos);
    } else {
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, generated("{\"a\":1}", "my-class", false));
    }
}

TEST_F(CliTest, OptionFlagsGiveTheLibrarysText) {
    const std::string json = R"({"user_name":"a","at":"2024-01-01T00:00:00Z","o":{"x":[1]}}
        {"user_name":"b","at":"2024-01-02T00:00:00Z","o":{"x":[]},"extra":null})";
    struct FlagCase {
        const char* flags;
        GeneratorOptions options;
    };
    GeneratorOptions all;
    all.finalFields = all.requiredFields = all.copyWith = all.equality = all.dates = true;
    GeneratorOptions json_serializable = all;
    json_serializable.style = ClassStyle::JsonSerializable;
    GeneratorOptions freezed;
    freezed.requiredFields = true;
    freezed.style = ClassStyle::Freezed;
    freezed.partName = "api";
    const FlagCase cases[] = {
        {"", GeneratorOptions{}},
        {"--final --required --copy-with --equality --dates", all},
        {"--dates --equality --copy-with --required --final --style json_serializable",
         json_serializable},
        {"--style=freezed --required --part-name=api", freezed},
        {"--style freezed --part-name api --required", freezed},
    };
    for (const FlagCase& c : cases) {
        DartCodeGenerator generator("Shop");
        generator.setOptions(c.options);
        generator.setConsole([](std::string_view) {}, [](std::string_view) {});
        const ToolRun outcome = run(std::string("--class Shop ") + c.flags, json);
        EXPECT_EQ(outcome.status, 0) << c.flags << outcome.err;
        EXPECT_EQ(outcome.out, generator.run(json).text) << c.flags;
    }
    EXPECT_NE(run("--style freezed --part-name api", json).out.find("part 'api.freezed.dart';"),
              std::string::npos);
    for (const char* wrong :
         {"--style", "--style Freezed", "--style=", "--part-name", "--part-name ''"}) {
        const ToolRun outcome = run(wrong, json);
        EXPECT_EQ(outcome.status, 2) << wrong;
        EXPECT_EQ(outcome.out, "") << wrong;
    }
}

TEST_F(CliTest, UsageAndHelp) {
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* topic :
         {"--class", "--raw", "QuorvaneClass", "standard error", "Exit", "--final", "--required",
          "--copy-with", "--equality", "--dates", "--style", "json_serializable", "freezed",
          "--part-name", "Several JSON documents"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    EXPECT_EQ(run("--bogus").status, 2);
    EXPECT_EQ(run("--class").status, 2);
    EXPECT_EQ(run("'" + (dir_ / "missing.json").string() + "'").status, 2);
}

}  // namespace
}  // namespace generator::test
