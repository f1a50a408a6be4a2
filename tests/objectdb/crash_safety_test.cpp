#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "tools/api_playground/api_tool_g.h"

namespace {

// Starts the writer, lets it run for `runFor`, kills it with SIGKILL and
// returns everything it reported before it died.
std::string runAndKill(const QString& dir, std::chrono::milliseconds runFor) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const std::string dirArg = dir.toStdString();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(OBJECTDB_CRASH_WRITER, OBJECTDB_CRASH_WRITER, dirArg.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + runFor;
    bool killed = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!killed && left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
        }
        pollfd p{fds[0], POLLIN, 0};
        poll(&p, 1, killed ? 1000 : static_cast<int>(std::max<long>(left.count(), 1)));
        if (p.revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<std::size_t>(n));
            } else if (killed) {
                break;  // all that the writer wrote before it died has been read
            }
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status;
    return out;
}

TEST(CrashSafety, EveryReturnedPutSurvivesSigkill) {
    QTemporaryDir dir;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> runFor(20, 350);
    std::map<std::int64_t, std::int64_t> reported;  // id -> n, over all rounds

    for (int round = 0; round < 8; ++round) {
        std::istringstream lines(runAndKill(dir.path(), std::chrono::milliseconds(runFor(random))));
        std::int64_t id = 0;
        std::int64_t n = 0;
        while (lines >> id >> n) {
            EXPECT_TRUE(reported.emplace(id, n).second) << "id " << id << " assigned twice";
        }

        // Reopening always works, without moving anything aside.
        testing::internal::CaptureStderr();
        auto db = objectdb::Database::open(QStringLiteral("default"), dir.path(),
                                           {apiToolSchema().descriptor});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        auto tabs = apiTools(*db);
        for (const auto& [reportedId, reportedN] : reported) {
            const std::optional<ApiTool> tab = tabs.get(reportedId);
            ASSERT_TRUE(tab.has_value()) << "round " << round << ": lost id " << reportedId;
            EXPECT_TRUE(tab->reqestBody().startsWith(QStringLiteral("body %1 ").arg(reportedN)));
            EXPECT_EQ(tab->type(), kRequestTypes[static_cast<std::size_t>(reportedN % 4)]);
        }
        // At most the one put in flight when the writer died landed unreported.
        const std::size_t stored = tabs.count();
        EXPECT_GE(stored, reported.size());
        EXPECT_LE(stored, reported.size() + round + 1);
        db->close();
    }
    EXPECT_GT(reported.size(), 0u);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

}  // namespace
