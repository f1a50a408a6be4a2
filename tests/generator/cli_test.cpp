// The command-line tool as a whole process: streams, exit codes, options.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "generator_test_support.h"

namespace generator::test {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class CliTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("quorvane-dartgen-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the tool with `arguments`, feeding `input` on standard input.
    Outcome run(const std::string& arguments, const std::string& input = "") {
        const auto in = write("stdin", input);
        const auto out = dir_ / "stdout";
        const auto err = dir_ / "stderr";
        const std::string command = std::string(QUORVANE_DARTGEN) + " " + arguments + " <'" +
                                    in.string() + "' >'" + out.string() + "' 2>'" + err.string() +
                                    "'";
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = readFile(out);
        outcome.err = readFile(err);
        return outcome;
    }

    std::filesystem::path dir_;
};

std::string generated(const std::string& json, const std::string& root, bool raw) {
    DartCodeGenerator generator(root);
    generator.setConsole([](std::string_view) {}, [](std::string_view) {});
    const DartCodeGenerator::Result result = generator.run(json, !raw);
    return raw ? result.raw : result.text;
}

TEST_F(CliTest, WritesOnlyTheGeneratedCodeOnStandardOutput) {
    const std::string json = R"({"l":[{"ios":{"a":1},"b":{"c":1}}],"n":1.5})";
    const Outcome fromStdin = run("", json);
    EXPECT_EQ(fromStdin.exitCode, 0);
    EXPECT_EQ(fromStdin.out, generated(json, "QuorvaneClass", false));
    // The console lines go to standard error.
    EXPECT_NE(fromStdin.err.find("ios檢查結果: false\n"), std::string::npos);

    const auto file = write("sample.json", json);
    const Outcome fromFile = run("--class Shop '" + file.string() + "'");
    EXPECT_EQ(fromFile.exitCode, 0);
    EXPECT_EQ(fromFile.out, generated(json, "Shop", false));

    const Outcome raw = run("--raw --class Shop", json);
    EXPECT_EQ(raw.out, generated(json, "Shop", true));
    EXPECT_EQ(raw.out.rfind("class Shop {\n", 0), 0u);
}

TEST_F(CliTest, UnusableClassNamesFallBackToTheDefault) {
    for (const char* option : {"--class ''", "--class 'My Class'", "--class=' '"}) {
        const Outcome outcome = run(std::string("--raw ") + option, "{\"a\":1}");
        EXPECT_EQ(outcome.out.rfind("class QuorvaneClass {", 0), 0u) << option;
    }
    EXPECT_EQ(run("--raw --class my_root", "{}").out.rfind("class my_root {", 0), 0u);
}

TEST_F(CliTest, InvalidJsonExitsOneWithTheMessageOnly) {
    const Outcome outcome = run("", "{\"a\":");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("json資料格式化錯誤\n", 0), 0u);
    EXPECT_NE(outcome.err.find("line 1, column 6"), std::string::npos) << outcome.err;
}

TEST_F(CliTest, ScalarDocumentWritesNothing) {
    // The empty raw text goes to the formatter like any other.
    const Outcome outcome = run("", "42");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, generated("42", "QuorvaneClass", false));
    EXPECT_EQ(run("--raw", "42").out, "");
}

TEST_F(CliTest, FormatterRefusalExitsThree) {
    // Whether the formatter accepts a root class name that is no identifier is its decision;
    // when it refuses, the tool says so in its exit code and on the first line.
    const Outcome outcome = run("--class my-class", "{\"a\":1}");
    if (outcome.exitCode == 3) {
        EXPECT_EQ(outcome.out.rfind("// Could not format: ", 0), 0u);
        EXPECT_NE(outcome.err.find("Could not format: "), std::string::npos);
    } else {
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.out, generated("{\"a\":1}", "my-class", false));
    }
}

TEST_F(CliTest, UsageAndHelp) {
    const Outcome help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* topic : {"--class", "--raw", "QuorvaneClass", "standard error", "Exit"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    EXPECT_EQ(run("--bogus").exitCode, 2);
    EXPECT_EQ(run("--class").exitCode, 2);
    EXPECT_EQ(run("'" + (dir_ / "missing.json").string() + "'").exitCode, 2);
}

}  // namespace
}  // namespace generator::test
