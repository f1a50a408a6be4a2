#include "read_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

bool isStandardInput(const std::string& path) {
    return path.empty() || path == "-";
}

Input refusal(std::string error) {
    Input input;
    input.error = std::move(error);
    return input;
}

Input systemError(int error) {
    return refusal(std::strerror(error));
}

Input tooLarge(const InputLimits& limits) {
    return refusal("the input is too large (more than " + std::to_string(limits.maxBytes) +
                   " bytes)");
}

std::string describe(std::chrono::milliseconds wait) {
    const auto count = wait.count();
    return count % 1000 == 0 ? std::to_string(count / 1000) + " seconds"
                             : std::to_string(count) + " ms";
}

// Closes a descriptor this code opened (never standard input).
class OwnedDescriptor {
  public:
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }

  private:
    int fd_;
};

// Waits until `fd` can be read (data, or its end), at most `timeoutMs` (when not negative);
// false with `error` 0 when the time ran out, or with the error.
bool waitReadable(int fd, int timeoutMs, int& error) {
    pollfd entry{fd, POLLIN, 0};
    while (true) {
        int ready = ::poll(&entry, 1, timeoutMs);
        if (ready > 0)
            return true;
        if (ready == 0) {
            error = 0;
            return false;
        }
        if (errno != EINTR) {
            error = errno;
            return false;
        }
    }
}

}  // namespace

std::string inputName(const std::string& path) {
    return isStandardInput(path) ? "standard input" : path;
}

Input readInput(const std::string& path, const InputLimits& limits) {
    const bool standardInput = isStandardInput(path);
    // Non-blocking, so that opening a named pipe does not wait for a writer without end.
    const int fd =
        standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    OwnedDescriptor owned(standardInput ? -1 : fd);

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return systemError(errno);
    if (S_ISDIR(status.st_mode))
        return systemError(EISDIR);
    const bool regular = S_ISREG(status.st_mode);
    if (regular && static_cast<unsigned long long>(status.st_size) > limits.maxBytes)
        return tooLarge(limits);
    if (!standardInput && S_ISFIFO(status.st_mode)) {
        // Until a writer opens it, a named pipe reads as ended: wait for one first.
        int error = 0;
        if (!waitReadable(fd, static_cast<int>(limits.writerWait.count()), error))
            return error ? systemError(error)
                         : refusal("nothing was written to the pipe within " +
                                   describe(limits.writerWait));
    }

    Input input;
    if (regular)
        input.text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0) {
            int error = errno;
            if (error == EINTR)
                continue;
            // A non-blocking descriptor (ours, or a standard input left so) with nothing yet.
            if ((error == EAGAIN || error == EWOULDBLOCK) && waitReadable(fd, -1, error))
                continue;
            return systemError(error);
        }
        if (input.text.size() + static_cast<std::size_t>(got) > limits.maxBytes)
            return tooLarge(limits);
        input.text.append(chunk, static_cast<std::size_t>(got));
    }
    input.ok = true;
    return input;
}

}  // namespace cli
