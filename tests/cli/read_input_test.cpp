// What the command-line tools read: the shared reader, and both tools on inputs that cannot be
// read (exit status 2, the reason on standard error) or that arrive through a pipe.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "input/read_input.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using test_support::ToolRun;

struct Tool {
    const char* name;
    const char* executable;
    const char* sample;  // an input it accepts
};

const Tool kTools[] = {
    {"quorvane-dartfmt", QUORVANE_DARTFMT_EXE, "class A {int x;}"},
    {"quorvane-dartgen", QUORVANE_DARTGEN_EXE, "{\"id\":1,\"name\":\"a\"}"},
};

// Opens the named pipe for writing once a reader has it open (never blocking: a reader that
// never comes ends the wait after a while), writes `text` and closes it.
void writeToPipe(const fs::path& fifo, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    int fd = -1;
    while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    if (fd < 0)
        return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

class ToolInputTest : public ::testing::Test {
  protected:
    fs::path write(const std::string& name, const std::string& text) {
        return tools_.write(name, text);
    }

    fs::path makeFifo(const std::string& name) {
        fs::path p = dir_ / name;
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }

    ToolRun run(const Tool& tool, const std::string& arguments, const std::string& input = "") {
        return tools_.run(tool.executable, arguments, input);
    }

    test_support::ToolRunner tools_{"quorvane-cli-input"};
    const fs::path& dir_ = tools_.dir();
};

// Every input that cannot be read: status 2, nothing on standard output, and one line on
// standard error that names the input and the reason.
TEST_F(ToolInputTest, UnreadableInputsExitTwoNamingFileAndReason) {
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
        bool needsPermissions;  // root reads a file of mode 000 all the same
    };
    const fs::path locked = write("locked.json", "{}");
    fs::permissions(locked, fs::perms::none);
    const Case cases[] = {
        {"directory", dir_.string(), "Is a directory", false},
        {"missing file", (dir_ / "missing.json").string(), "No such file or directory", false},
        {"unreadable file", locked.string(), "Permission denied", true},
        {"endless device", "/dev/zero", "the input is too large", false},
    };
    for (const Tool& tool : kTools) {
        for (const Case& c : cases) {
            if (c.needsPermissions && ::geteuid() == 0)
                continue;
            const ToolRun r = run(tool, "'" + c.path + "'");
            const std::string where = std::string(tool.name) + ", " + c.name;
            EXPECT_EQ(r.status, 2) << where << ": " << r.err;
            EXPECT_EQ(r.out, "") << where;
            EXPECT_EQ(r.err.rfind(
                          std::string(tool.name) + ": cannot read " + c.path + ": " + c.reason, 0),
                      0u)
                << where << ": " << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << where << ": " << r.err;
        }
    }
}

// A pipe given as a path is read to its end like a file: the same output as the same text on
// standard input.
TEST_F(ToolInputTest, PipesGivenAsPathsAreRead) {
    for (const Tool& tool : kTools) {
        const ToolRun expected = run(tool, "", tool.sample);
        ASSERT_EQ(expected.status, 0) << tool.name << ": " << expected.err;
        ASSERT_NE(expected.out, "") << tool.name;

        // A named pipe whose writer opens it after the tool does, writes and closes.
        const fs::path fifo = makeFifo(std::string(tool.name) + ".fifo");
        std::thread writer(writeToPipe, fifo, std::string(tool.sample));
        const ToolRun named = run(tool, "'" + fifo.string() + "'");
        writer.join();
        EXPECT_EQ(named.status, 0) << tool.name << ": " << named.err;
        EXPECT_EQ(named.out, expected.out) << tool.name;

        // What a shell passes for <(command).
        const fs::path sample = write("sample", tool.sample);
        const ToolRun substituted = run(tool, "<(cat '" + sample.string() + "')");
        EXPECT_EQ(substituted.status, 0) << tool.name << ": " << substituted.err;
        EXPECT_EQ(substituted.out, expected.out) << tool.name;
    }
}

// The reader's limits, small enough to reach in a test.
TEST_F(ToolInputTest, ReaderStopsAtItsLimits) {
    const cli::InputLimits limits{10, 50ms};
    struct Case {
        const char* name;
        std::string path;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {"file at the limit", write("ten", "0123456789").string(), true, ""},
        {"file over the limit", write("eleven", "0123456789a").string(), false, "too large"},
        {"device read up to the limit", "/dev/zero", false, "too large"},
        {"named pipe no one writes to", makeFifo("silent.fifo").string(), false,
         "nothing was written to the pipe within 50 ms"},
    };
    for (const Case& c : cases) {
        const cli::Input input = cli::readInput(c.path, limits);
        EXPECT_EQ(input.ok, c.ok) << c.name << ": " << input.error;
        if (c.ok)
            EXPECT_EQ(input.text, test_support::readFile(c.path)) << c.name;
        else
            EXPECT_NE(input.error.find(c.errorPart), std::string::npos)
                << c.name << ": " << input.error;
    }
    EXPECT_EQ(cli::inputName("-"), "standard input");
    EXPECT_EQ(cli::inputName(""), "standard input");
}

}  // namespace
