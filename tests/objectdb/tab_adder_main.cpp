// Helper for the shared-store test: opens the store in the given directory,
// says "ready", waits for the file "go" to appear there (so that two adders
// really run at once) and adds `count` new request tabs, one transaction
// each, as fast as it can. After each add it reports "<id> <tag> <n>" on
// standard output, so that the parent knows which process got which id.
// Without "go" within ten seconds it ends without adding anything.

#include <unistd.h>

#include <cstdio>
#include <string>

#include <QFileInfo>

#include "tools/api_playground/store/api_tool_g.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <directory> <tag> <count>\n", argv[0]);
        return 2;
    }
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = std::stoi(argv[3]);
    auto db = objectdb::Database::open(QStringLiteral("default"), QString::fromLocal8Bit(argv[1]),
                                       {apiToolSchema().descriptor});
    auto tabs = apiTools(*db);
    const QString go = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/go");
    if (::write(STDOUT_FILENO, "ready\n", 6) != 6) {
        return 1;
    }
    for (int waited = 0; !QFileInfo::exists(go); ++waited) {
        if (waited == 10000) {
            return 3;  // the test gave up on us
        }
        ::usleep(1000);
    }
    for (int n = 0; n < count; ++n) {
        ApiTool tab = ApiTool::newTab().copyWith(QStringLiteral("%1 %2").arg(tag).arg(n));
        const std::int64_t id = db->writeTxnSync([&] { return tabs.put(tab); });
        const std::string line =
            std::to_string(id) + " " + tag.toStdString() + " " + std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
    }
    db->close();
    return 0;
}
