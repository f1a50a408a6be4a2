#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <QDir>
#include <QTemporaryDir>

#include "tools/api_playground/store/api_tool_g.h"

namespace {

// Starts the writer, waits until it has reported `killAfter` completed puts,
// lets it run on for `extra` (so that the kill lands anywhere in a put, or in
// the start-up when `killAfter` is 0), kills it with SIGKILL and returns
// everything it reported before it died. Waiting on the writer's own reports,
// not on the clock, keeps a slow start (a loaded machine, sanitizers) from
// turning a round into one that never wrote.
std::string runAndKill(const QString& dir, int killAfter, std::chrono::microseconds extra) {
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
    // Only a writer that hangs hits this.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool killed = false;
    auto killNow = [&] {
        std::this_thread::sleep_for(extra);
        kill(pid, SIGKILL);
        killed = true;
    };
    if (killAfter == 0) {
        killNow();
    }
    for (;;) {
        if (!killed && std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the writer reported " << std::count(out.begin(), out.end(), '\n')
                          << " puts of " << killAfter << " in time";
            kill(pid, SIGKILL);
            killed = true;
        }
        pollfd p{fds[0], POLLIN, 0};
        poll(&p, 1, 1000);
        if (p.revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<std::size_t>(n));
                if (!killed && std::count(out.begin(), out.end(), '\n') >= killAfter) {
                    killNow();
                }
            } else if (n == 0) {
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
    std::uniform_int_distribution<int> putsBeforeKill(1, 300);
    std::uniform_int_distribution<int> extraMicroseconds(0, 3000);
    std::map<std::int64_t, std::int64_t> reported;  // id -> n, over all rounds

    for (int round = 0; round < 8; ++round) {
        // The first round is killed while it starts up, before or while it opens the store.
        const int killAfter = round == 0 ? 0 : putsBeforeKill(random);
        std::istringstream lines(runAndKill(dir.path(), killAfter,
                                            std::chrono::microseconds(extraMicroseconds(random))));
        std::int64_t id = 0;
        std::int64_t n = 0;
        int roundPuts = 0;
        while (lines >> id >> n) {
            EXPECT_TRUE(reported.emplace(id, n).second) << "id " << id << " assigned twice";
            ++roundPuts;
        }
        EXPECT_GE(roundPuts, killAfter) << "round " << round;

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
