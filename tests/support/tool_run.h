#pragma once

// Runs one of our command-line tools as a whole process, the way a script would: standard input
// from a file, standard output and error caught in files of a scratch folder that lives as long
// as the runner.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

struct ToolRun {
    // The exit status: 128 + N for a tool ended by signal N, 124 for one that hung.
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolRunner {
  public:
    explicit ToolRunner(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ToolRunner(const ToolRunner&) = delete;
    ToolRunner& operator=(const ToolRunner&) = delete;
    ~ToolRunner() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::filesystem::path& dir() const { return dir_; }

    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs `executable` with `arguments` (shell words, for bash: quoted paths, `<(command)`),
    // feeding `input` on standard input. A tool that hangs is ended after a minute, so that it
    // fails its test instead of hanging it.
    ToolRun run(const std::string& executable, const std::string& arguments,
                const std::string& input = "") const {
        const std::filesystem::path in = write("stdin", input);
        const std::filesystem::path out = dir_ / "stdout";
        const std::filesystem::path err = dir_ / "stderr";
        const std::string script = "timeout 60 '" + executable + "' " + arguments + " <'" +
                                   in.string() + "' >'" + out.string() + "' 2>'" + err.string() +
                                   "'";
        const int raw = std::system(("bash -c \"" + script + "\"").c_str());
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = readFile(out);
        run.err = readFile(err);
        return run;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace test_support
