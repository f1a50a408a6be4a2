#pragma once

#include <QString>

namespace objectdb {

// Keeps a store readable by its user only: the store may hold secrets (header
// values are often tokens). The folder gets mode 0700, the store file 0600 -
// created empty with that mode when missing, so that it is never readable by
// others even for a moment - and its write-ahead log and shared-memory files,
// when present, 0600 too (SQLite creates them later with the file's mode).
// A mode that cannot be set (a file system without modes) is named on
// standard error and not an error: the store is still usable.
class OwnerOnlyAccess {
  public:
    static void restrict(const QString& directory, const QString& storeFile);
};

}  // namespace objectdb
