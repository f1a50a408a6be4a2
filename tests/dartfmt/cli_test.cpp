// The quorvane-dartfmt command: formatted text on standard output, or on refusal exit status 1
// with the message on standard error and nothing on standard output.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvane-dartfmt-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& content) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

    // Runs the tool with `args`, feeding `input` on standard input.
    ToolRun run(const std::string& args, const std::string& input = "") {
        fs::path in = write("stdin.txt", input);
        std::string command = std::string("'") + QUORVANE_DARTFMT_EXE + "' " + args + " < '" +
                              in.string() + "' > '" + (dir_ / "out.txt").string() + "' 2> '" +
                              (dir_ / "err.txt").string() + "'";
        int raw = std::system(command.c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(dir_ / "out.txt");
        r.err = readFile(dir_ / "err.txt");
        return r;
    }

    fs::path dir_;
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
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
}
