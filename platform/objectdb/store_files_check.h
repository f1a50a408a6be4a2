#pragma once

#include <optional>
#include <string>

#include <QString>

namespace objectdb {

// Looks at a store file and its write-ahead log ("-wal") before SQLite opens
// them, reading only. SQLite trusts what it finds more than a store can
// afford to: it deletes a log lying next to an empty file, skips a log whose
// header or frames do not check out (showing an earlier state without a
// word), and reads the pages that a file cut short no longer holds as zeros
// when the log says the store is longer. Each of these is found here while
// the files are still as they were, so that they can be moved aside whole.
//
// With a non-empty log, the files are damaged when:
// - the store file is missing, shorter than a SQLite header, not a SQLite
//   file or not in write-ahead mode;
// - the log's header is not a valid one (magic, version, page size and
//   checksum), or its page size is not the store file's;
// - a commit stands in the log behind frames that break its chain of
//   checksums, so that SQLite would stop before it;
// - a page that the last commit in the log counts is in neither the store
//   file nor the log.
// Frames behind the last commit that SQLite skips (torn by a crash, never
// committed, left by earlier generations of the log) are no damage; garbage
// among them cannot be told from them and costs nothing. A log that is
// missing or empty leaves the store file to SQLite's own checks.
//
// Another connection may be writing while this reads (a second copy of the
// application), so the log is read before the store file, and damage counts
// only when a second look a moment later finds it too with neither file
// written in between; files that keep changing are taken for live ones that
// SQLite has opened before, never for damaged ones.
//
// Returns the reason the files are damaged, or nullopt.
std::optional<std::string> checkStoreFiles(const QString& storePath);

}  // namespace objectdb
