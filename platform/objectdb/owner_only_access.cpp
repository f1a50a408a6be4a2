#include "objectdb/owner_only_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QFile>

namespace objectdb {

namespace {

// Sets the mode of a folder or a regular file; anything else standing at
// the path (a folder where the store file should be) is left for the open
// to refuse.
void setMode(const QString& path, mode_t mode, bool folder) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0 ||
        (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode))) {
        return;
    }
    if (::chmod(native.constData(), mode) != 0) {
        std::fprintf(stderr, "objectdb: cannot make %s readable by its user only: %s\n",
                     native.constData(), std::strerror(errno));
        std::fflush(stderr);
    }
}

}  // namespace

void OwnerOnlyAccess::restrict(const QString& directory, const QString& storeFile) {
    setMode(directory, S_IRWXU, true);
    const QByteArray native = QFile::encodeName(storeFile);
    // O_EXCL: an existing file is left to chmod below, never truncated.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
    }
    for (const QString& path :
         {storeFile, storeFile + QStringLiteral("-wal"), storeFile + QStringLiteral("-shm")}) {
        setMode(path, S_IRUSR | S_IWUSR, false);
    }
}

}  // namespace objectdb
