// The quorvane-dartfmt command: formatted text on standard output, or on refusal exit status 1
// with the message on standard error and nothing on standard output.

#include <gtest/gtest.h>

#include <string>

#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

using test_support::ToolRun;

class CliTest : public ::testing::Test {
  protected:
    // Runs the tool with `args`, feeding `input` on standard input.
    ToolRun run(const std::string& args, const std::string& input = "") {
        return tools_.run(QUORVANE_DARTFMT_EXE, args, input);
    }
    fs::path write(const std::string& name, const std::string& content) {
        return tools_.write(name, content);
    }

    test_support::ToolRunner tools_{"quorvane-dartfmt-cli"};
    const fs::path& dir_ = tools_.dir();
};

}  // namespace

TEST_F(CliTest, FormatsStandardInputAsCompilationUnit) {
    ToolRun r = run("", "class A {int x;}");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "class A {\n  int x;\n}\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, FormatsFileWithWidthIndentAndStatement) {
    fs::path file = write("s.dart", "foo(a, b);");
    ToolRun r = run("--statement --width 9 --indent 2 '" + file.string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "  foo(\n    a,\n    b,\n  );");
}

TEST_F(CliTest, RefusalGoesToStandardErrorWithStatusOne) {
    ToolRun r = run("", "class my-class {}\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("line 1, column 9: ", 0), 0u) << r.err;
}

TEST_F(CliTest, BadUsage) {
    EXPECT_EQ(run("--width").status, 2);
    EXPECT_EQ(run("--width zero").status, 2);
    EXPECT_EQ(run("--bogus").status, 2);
    ToolRun missing = run("'" + (dir_ / "missing.dart").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
}
