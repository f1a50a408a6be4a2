/*
 * Runs two copies of the tab-adder helper on one store at the same time and checks that every
 * reported id is distinct and that the store holds exactly those tabs. The parent waits for both
 * "ready" lines and then creates the "go" file, which releases both adders together. It reads each
 * pipe to the end, reaps the child and checks its exit status. The test runs once with a store
 * made beforehand and once with no store at the start.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <QFile>
#include <QTemporaryDir>

#include "tools/api_playground/store/api_tool_g.h"

namespace {

struct Adder {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Adder startAdder(const QString& dir, const char* tag, int count) {
    int fds[2];
    // If pipe fails, the returned Adder has pid -1 and a null stream, and the read loop skips it.
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const std::string dirArg = dir.toStdString();
    const std::string countArg = std::to_string(count);
    const pid_t pid = fork();
    // In the child, the write end of the pipe becomes standard output and both original
    // descriptors are closed. If execl fails, _exit(127) ends the child without flushing stdio
    // buffers copied from the parent.
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(OBJECTDB_TAB_ADDER, OBJECTDB_TAB_ADDER, dirArg.c_str(), tag, countArg.c_str(),
              nullptr);
        _exit(127);
    }
    // The parent must close its own write end, or fgets would never see end of file after the
    // child exits.
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

// Two copies of the application add tabs to one store at the same time,
// with the store made by an earlier run (true) or by the two of them (false).
class SharedStore : public testing::TestWithParam<bool> {};

TEST_P(SharedStore, TwoProcessesAddingTabsNeverShareAnIdNorLoseATab) {
    QTemporaryDir dir;
    if (GetParam()) {
        auto db = objectdb::Database::open(QStringLiteral("default"), dir.path(),
                                           {apiToolSchema().descriptor});
        db->close();
    }
    constexpr int kEach = 500;
    Adder a = startAdder(dir.path(), "a", kEach);
    Adder b = startAdder(dir.path(), "b", kEach);
    // Reading "ready" from both children before creating "go" ensures both have opened the store
    // and are polling, so their adds overlap.
    for (Adder* adder : {&a, &b}) {
        char ready[16] = {};
        EXPECT_NE(std::fgets(ready, sizeof ready, adder->out), nullptr);
        EXPECT_STREQ(ready, "ready\n");
    }
    QFile(dir.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);

    // A line such as "17 a 3" gives reported[17] = ("a", 3). emplace fails on an id that was
    // already reported, which means two tabs got the same id.
    std::map<std::int64_t, std::pair<std::string, int>> reported;  // id -> (tag, n)
    for (Adder* adder : {&a, &b}) {
        char line[128];
        while (adder->out != nullptr && std::fgets(line, sizeof line, adder->out) != nullptr) {
            std::istringstream in(line);
            std::int64_t id = 0;
            std::string tag;
            int n = 0;
            in >> id >> tag >> n;
            EXPECT_TRUE(reported.emplace(id, std::make_pair(tag, n)).second)
                << "id " << id << " given to two tabs";
        }
        if (adder->out != nullptr) {
            std::fclose(adder->out);
        }
        int status = 0;
        waitpid(adder->pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // Two adders reporting 500 lines each must give 1000 distinct ids.
    EXPECT_EQ(reported.size(), 2u * kEach);

    auto db = objectdb::Database::open(QStringLiteral("default"), dir.path(),
                                       {apiToolSchema().descriptor});
    const QList<ApiTool> stored = apiTools(*db).findAll();
    EXPECT_EQ(stored.size(), 2 * kEach);
    for (const ApiTool& tab : stored) {
        const auto it = reported.find(*tab.id());
        ASSERT_NE(it, reported.end()) << "unreported tab " << *tab.id();
        // Each stored tab's request body must be "tag n" for the process and count that reported
        // its id, for example "b 42".
        EXPECT_EQ(tab.reqestBody(), QStringLiteral("%1 %2")
                                        .arg(QString::fromStdString(it->second.first))
                                        .arg(it->second.second));
    }
    db->close();
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedStore, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Existing" : "New"; });

}  // namespace
