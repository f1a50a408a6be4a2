#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "objectdb/object_layout.h"
#include "objectdb/schema_descriptor.h"

struct sqlite3;

namespace objectdb {

// A name as messages quote it: "name".
std::string quoted(const QString& name);

struct CollectionState {
    std::int64_t id = 0;
    QString name;
    ObjectLayout layout;
};

// What opening a store file yields: a connection for the caller to close
// (sqlite3_close_v2), in WAL mode unless the store is read-only, the declared
// collections, where a damaged file was moved, if one was, and whether the
// store is read-only.
struct OpenedStore {
    sqlite3* db = nullptr;
    std::map<std::int64_t, CollectionState> collections;
    std::optional<QString> movedAsideTo;
    bool readOnly = false;
};

// Opens the SQLite file at a path as a store of given schemas: checks an
// existing file first without changing it, creates the tables of a new one,
// and declares the schemas' collections.
//
// The check, before anything is written: the file and its log as SQLite
// would read them (checkStoreFiles), then on a read-only connection an
// integrity check of the pages (PRAGMA quick_check: every page of every
// tree; the full integrity_check adds only the comparison of indexes with
// their tables, which the store does not have, at O(N log N) instead of
// O(N)), the tables, and the form of every stored object under its
// collection's layout (findMalformedObject). A file that fails is moved aside
// with a time stamp, untouched, together with its log files (a line on
// standard error says where), and an empty store is started in its place.
//
// A store whose folder or files lack the owner's write bit is opened for
// reading only: immutable when it has no log to read, so that SQLite needs
// no shared-memory file in a folder it may not write to. It is checked the
// same way but never moved nor declared into; a damaged one fails the open.
class StoreOpener {
  public:
    // Throws ObjectDbError when the file cannot be opened at all (missing
    // permissions, locked, ...), the new store is unusable too, or a
    // read-only store is damaged or empty.
    static OpenedStore open(const QString& path, const std::vector<SchemaDescriptor>& schemas);

    StoreOpener(const StoreOpener&) = delete;
    StoreOpener& operator=(const StoreOpener&) = delete;
    ~StoreOpener();

  private:
    StoreOpener(const QString& path, const std::vector<SchemaDescriptor>& schemas);

    void openFile();
    void connect(int flags, const QString& target);
    void probe();
    void openReadOnly();
    bool checkStore();
    std::string pragmaText(const char* sql);
    std::int64_t pragmaInt(const char* sql);
    void setUp();
    std::string switchToWal();
    bool checkFormat();
    void createTables();
    void declare(const SchemaDescriptor& schema);
    void closeConnection();

    const QString& path_;
    const std::vector<SchemaDescriptor>& schemas_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::map<std::int64_t, CollectionState> collections_;
};

}  // namespace objectdb
