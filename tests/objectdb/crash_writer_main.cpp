// Helper for the crash test: opens the store in the given directory and puts
// new request tabs in a tight loop until it is killed. After each put has
// returned it reports "<id> <n>" on standard output, unbuffered, so that the
// parent knows exactly which puts completed.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/api_playground/store/api_tool_g.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    auto db = objectdb::Database::open(QStringLiteral("default"), QString::fromLocal8Bit(argv[1]),
                                       {apiToolSchema().descriptor});
    auto tabs = apiTools(*db);
    for (std::int64_t n = 0;; ++n) {
        ApiTool tab = ApiTool::newTab().copyWith(
            QStringLiteral("body %1 ").arg(n) + QString(static_cast<qsizetype>(n % 700), 'b'),
            kRequestTypes[static_cast<std::size_t>(n % 4)]);
        const std::int64_t id = db->writeTxnSync([&] { return tabs.put(tab); });
        const std::string line = std::to_string(id) + " " + std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
    }
}
