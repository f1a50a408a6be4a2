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

struct CollectionState {
    std::int64_t id = 0;
    QString name;
    ObjectLayout layout;
};

// What opening a store file yields: a connection in WAL mode for the caller
// to close (sqlite3_close_v2), the declared collections, and where a damaged
// file was moved, if one was.
struct OpenedStore {
    sqlite3* db = nullptr;
    std::map<std::int64_t, CollectionState> collections;
    std::optional<QString> movedAsideTo;
};

// Opens the SQLite file at a path as a store of given schemas: checks an
// existing file first without changing it, creates the tables of a new one,
// and declares the schemas' collections. A file that is not a usable store
// is moved aside with a time stamp, together with its log files (a line on
// standard error says where), and an empty store is started in its place.
class StoreOpener {
  public:
    // Throws ObjectDbError when the file cannot be opened at all (missing
    // permissions, locked, ...) or the new store is unusable too.
    static OpenedStore open(const QString& path, const std::vector<SchemaDescriptor>& schemas);

    StoreOpener(const StoreOpener&) = delete;
    StoreOpener& operator=(const StoreOpener&) = delete;
    ~StoreOpener();

  private:
    StoreOpener(const QString& path, const std::vector<SchemaDescriptor>& schemas);

    void openFile();
    void connect(int flags);
    void probe();
    std::string pragmaText(const char* sql);
    std::int64_t pragmaInt(const char* sql);
    void setUp();
    bool checkFormat();
    void createTables();
    void declare(const SchemaDescriptor& schema);
    void closeConnection();

    const QString& path_;
    const std::vector<SchemaDescriptor>& schemas_;
    sqlite3* db_ = nullptr;
    std::map<std::int64_t, CollectionState> collections_;
};

}  // namespace objectdb
