#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace cli {

// What a command-line tool reads as its input, or why it could not.
struct Input {
    bool ok = false;
    std::string text;   // the whole input, when ok
    std::string error;  // why not, to follow "cannot read NAME: "
};

struct InputLimits {
    // More than this is refused without being kept, so that a device such as /dev/zero or a
    // pipe that never ends cannot fill the memory.
    std::size_t maxBytes = std::size_t{256} << 20;
    // How long a named pipe with no writer yet is waited for.
    std::chrono::milliseconds writerWait{10000};
};

// Reads a whole input: the file at `path`, or standard input when `path` is empty or "-".
// Regular files, pipes (also the path a shell gives for `<(command)`), named pipes and devices
// are read to their end or to limits.maxBytes, whichever comes first; a directory is refused.
// Opening never blocks: a named pipe that no writer opens within limits.writerWait is refused.
Input readInput(const std::string& path, const InputLimits& limits = {});

// How a message names the input: the path, or "standard input".
std::string inputName(const std::string& path);

}  // namespace cli
