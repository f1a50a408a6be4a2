#include "objectdb/owner_only_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <QFile>
#include <QStringList>

namespace objectdb {

namespace {

constexpr mode_t kGroupAndOthers = S_IRWXG | S_IRWXO;

QStringList storeFiles(const QString& storeFile) {
    return {storeFile, storeFile + QStringLiteral("-wal"), storeFile + QStringLiteral("-shm")};
}

// The mode of a folder or a regular file; nullopt for a missing path or
// anything else standing there (a folder where the store file should be),
// which is left for the open to refuse.
std::optional<mode_t> modeOf(const QString& path, bool folder) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode))) {
        return std::nullopt;
    }
    return status.st_mode & 07777;
}

void clearGroupAndOthers(const QString& path, bool folder) {
    const std::optional<mode_t> mode = modeOf(path, folder);
    if (!mode || (*mode & kGroupAndOthers) == 0) {
        return;
    }
    const QByteArray native = QFile::encodeName(path);
    if (::chmod(native.constData(), *mode & ~kGroupAndOthers) != 0) {
        std::fprintf(stderr, "objectdb: cannot make %s readable by its user only: %s\n",
                     native.constData(), std::strerror(errno));
        std::fflush(stderr);
    }
}

}  // namespace

void OwnerOnlyAccess::restrict(const QString& directory, const QString& storeFile) {
    clearGroupAndOthers(directory, true);
    const std::optional<mode_t> folder = modeOf(directory, true);
    if (folder && (*folder & S_IWUSR) != 0) {
        // O_EXCL: an existing file is left as it is, never truncated.
        const int fd = ::open(QFile::encodeName(storeFile).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    for (const QString& path : storeFiles(storeFile)) {
        clearGroupAndOthers(path, false);
    }
}

bool OwnerOnlyAccess::ownerMayWrite(const QString& directory, const QString& storeFile) {
    const std::optional<mode_t> folder = modeOf(directory, true);
    if (folder && (*folder & S_IWUSR) == 0) {
        return false;
    }
    for (const QString& path : storeFiles(storeFile)) {
        const std::optional<mode_t> mode = modeOf(path, false);
        if (mode && (*mode & S_IWUSR) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace objectdb
