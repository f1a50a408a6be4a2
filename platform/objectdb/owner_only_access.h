#pragma once

#include <QString>

namespace objectdb {

// Keeps a store readable by its user only: the store may hold secrets (header
// values are often tokens). Modes are only ever narrowed: the group and other
// bits of the folder, the store file and its write-ahead log and
// shared-memory files (SQLite creates those with the file's mode) are
// cleared, and the owner's own bits are left as the owner set them, so a
// store made read-only stays read-only. A missing store file is created empty
// with mode 0600, so that it is never readable by others even for a moment,
// but only in a folder whose owner may write to it.
// A mode that cannot be set (a file system without modes) is named on
// standard error and not an error: the store is still usable.
class OwnerOnlyAccess {
  public:
    static void restrict(const QString& directory, const QString& storeFile);

    // Whether the owner's mode bits let the store be changed: the folder and
    // each of the store's files that exist (the file, its log and its
    // shared-memory file) have the owner's write bit. Read from the modes,
    // not found out by writing: the superuser may write whatever they say.
    static bool ownerMayWrite(const QString& directory, const QString& storeFile);
};

}  // namespace objectdb
