#include "objectdb/store_opener.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "objectdb/object_db_error.h"
#include "objectdb/owner_only_access.h"
#include "objectdb/sqlite_statement.h"
#include "objectdb/store_files_check.h"
#include "objectdb/stored_objects_check.h"

namespace objectdb {

namespace {

// "QVDB": marks a SQLite file as one of our stores.
constexpr std::int64_t kApplicationId = 0x51564442;
constexpr std::int64_t kFormatVersion = 1;

// Raised while opening when the file holds something that is not a usable
// store; the file is then moved aside instead of failing the open.
struct DamagedStore {
    std::string reason;
};

// Moves a store file that cannot be used, and the log files that belong to
// it, next to itself under a time-stamped name. Nothing is deleted.
QString moveAside(const QString& path) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral("-wal"));
         ++n) {
        target =
            path + QStringLiteral(".damaged-") + stamp + QStringLiteral("-") + QString::number(n);
    }
    if (!QFile::rename(path, target)) {
        throw ObjectDbError("the store " + path.toStdString() +
                            " cannot be used and could not be moved aside");
    }
    // The log holds the damaged file's last commits; left behind it could be
    // replayed into the new store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) &&
            !QFile::rename(companion, target + QLatin1String(suffix))) {
            throw ObjectDbError("could not move " + companion.toStdString() + " aside");
        }
    }
    return target;
}

}  // namespace

std::string quoted(const QString& name) {
    return "\"" + name.toStdString() + "\"";
}

OpenedStore StoreOpener::open(const QString& path, const std::vector<SchemaDescriptor>& schemas) {
    StoreOpener opener(path, schemas);
    OpenedStore opened;
    try {
        try {
            opener.openFile();
        } catch (const DamagedStore& damaged) {
            opener.closeConnection();
            opener.collections_.clear();
            if (opener.readOnly_) {
                throw ObjectDbError("the store " + path.toStdString() + " is damaged (" +
                                    damaged.reason + ") and read-only, so it was left as it is");
            }
            const QString movedTo = moveAside(path);
            opened.movedAsideTo = movedTo;
            std::fprintf(stderr,
                         "objectdb: the store %s could not be opened (%s); it was moved to %s and "
                         "an empty store was started\n",
                         qPrintable(path), damaged.reason.c_str(), qPrintable(movedTo));
            std::fflush(stderr);
            opener.openFile();
        }
    } catch (const DamagedStore& damaged) {
        throw ObjectDbError("the new store " + path.toStdString() +
                            " is unusable: " + damaged.reason);
    } catch (const SqliteFailure& failure) {
        throw ObjectDbError("cannot open the store " + path.toStdString() + ": " + failure.message);
    }
    opened.db = opener.db_;
    opener.db_ = nullptr;
    opened.collections = std::move(opener.collections_);
    opened.readOnly = opener.readOnly_;
    return opened;
}

StoreOpener::StoreOpener(const QString& path, const std::vector<SchemaDescriptor>& schemas)
    : path_(path), schemas_(schemas) {}

StoreOpener::~StoreOpener() {
    closeConnection();
}

void StoreOpener::closeConnection() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Opens the file as a store. Throws DamagedStore when the file is not a
// usable store and SqliteFailure / ObjectDbError on any other failure.
void StoreOpener::openFile() {
    const QString folder = QFileInfo(path_).absolutePath();
    OwnerOnlyAccess::restrict(folder, path_);
    readOnly_ = !OwnerOnlyAccess::ownerMayWrite(folder, path_);
    if (readOnly_ && !QFileInfo::exists(path_)) {
        throw ObjectDbError("the folder " + folder.toStdString() +
                            " is read-only and holds no store");
    }
    if (const std::optional<std::string> damage = checkStoreFiles(path_)) {
        throw DamagedStore{*damage};
    }
    if (readOnly_) {
        openReadOnly();
        return;
    }
    // An empty file is a new store: nothing to check, and SQLite, which
    // would delete a log beside it, finds none (checkStoreFiles).
    if (QFileInfo(path_).size() > 0) {
        probe();
    }
    connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_);
    try {
        setUp();
    } catch (const SqliteFailure& failure) {
        if (failure.meansDamagedFile()) {
            throw DamagedStore{failure.message};
        }
        throw;
    }
}

void StoreOpener::connect(int flags, const QString& target) {
    const int rc = sqlite3_open_v2(target.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        SqliteFailure failure{rc, std::string("open: ") + sqlite3_errstr(rc)};
        closeConnection();
        throw failure;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another connection (the background writer, another copy of the
    // application) may hold the write lock for a large write.
    sqlite3_busy_timeout(db_, 5000);
}

// Checks an existing file on a read-only connection, which never writes,
// checkpoints or deletes anything: a damaged or foreign file and its log
// are then moved aside exactly as they were found. Not immutable: another
// copy of the application may be writing to the file meanwhile.
void StoreOpener::probe() {
    connect(SQLITE_OPEN_READONLY, path_);
    try {
        checkStore();
    } catch (...) {
        closeConnection();
        throw;
    }
    closeConnection();
}

// Keeps the checking connection as the store's. Without a log, the file
// alone is the store: immutable, SQLite reads it without the shared-memory
// file it could not create in a read-only folder. With one, the log holds
// commits the file lacks and must be read through that file.
void StoreOpener::openReadOnly() {
    if (QFileInfo(path_).size() == 0) {
        throw ObjectDbError("the store " + path_.toStdString() + " is read-only and empty");
    }
    const QString log = path_ + QStringLiteral("-wal");
    if (QFileInfo(log).size() > 0) {
        connect(SQLITE_OPEN_READONLY, path_);
    } else {
        connect(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                QUrl::fromLocalFile(path_).toString(QUrl::FullyEncoded) +
                    QStringLiteral("?immutable=1"));
    }
    try {
        if (checkStore()) {
            throw ObjectDbError("the store " + path_.toStdString() + " is read-only and empty");
        }
        for (const SchemaDescriptor& schema : schemas_) {
            declare(schema);
        }
    } catch (const SqliteFailure& failure) {
        if ((failure.code & 0xFF) == SQLITE_CANTOPEN) {
            throw ObjectDbError("the store " + path_.toStdString() +
                                " is read-only and its log cannot be read without its "
                                "shared-memory file (-shm)");
        }
        throw;
    }
}

// The checks on an open connection; true for an empty database that is to
// become a store. Throws DamagedStore for anything that is not a sound store.
// One read transaction: another copy of the application may be creating the
// store meanwhile, and a header read before its commit with tables read
// after it would look like a foreign file.
bool StoreOpener::checkStore() {
    try {
        execSql(db_, "BEGIN");
        const std::string check = pragmaText("PRAGMA quick_check");
        if (check != "ok") {
            throw DamagedStore{"integrity check failed: " + check};
        }
        const bool empty = checkFormat();
        if (!empty) {
            if (const std::optional<std::string> malformed = findMalformedObject(db_)) {
                throw DamagedStore{*malformed};
            }
        }
        execSql(db_, "COMMIT");
        return empty;
    } catch (const SqliteFailure& failure) {
        if (failure.meansDamagedFile()) {
            throw DamagedStore{failure.message};
        }
        throw;
    }
}

std::string StoreOpener::pragmaText(const char* sql) {
    SqliteStatement s(db_, sql);
    return s.step() ? s.text(0) : std::string();
}

std::int64_t StoreOpener::pragmaInt(const char* sql) {
    SqliteStatement s(db_, sql);
    return s.step() ? s.int64(0) : 0;
}

void StoreOpener::setUp() {
    // WAL with synchronous=NORMAL: a commit is in the log before it
    // returns, so it survives the process being killed; the file is
    // never left half-written.
    if (switchToWal() != "wal") {
        throw ObjectDbError("the store cannot use write-ahead logging: " + path_.toStdString());
    }
    execSql(db_, "PRAGMA synchronous=NORMAL");

    // Whether the file is still empty is decided under the write lock:
    // another copy of the application may be creating it right now.
    execSql(db_, "BEGIN IMMEDIATE");
    try {
        if (checkFormat()) {
            createTables();
        }
        for (const SchemaDescriptor& schema : schemas_) {
            declare(schema);
        }
        execSql(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Turning a new file to WAL writes its first page, and SQLite does not wait
// for that lock when another connection is turning the same file at the same
// moment (two copies of the application starting on a new store): it fails
// at once as busy. The other one is done in moments; the busy timeout's
// worth of tries.
std::string StoreOpener::switchToWal() {
    constexpr auto kPause = std::chrono::milliseconds(10);
    for (int tries = 0;; ++tries) {
        try {
            return pragmaText("PRAGMA journal_mode=WAL");
        } catch (const SqliteFailure& failure) {
            if ((failure.code & 0xFF) != SQLITE_BUSY || tries == 500) {
                throw;
            }
        }
        std::this_thread::sleep_for(kPause);
    }
}

// True for an empty database that is to become a store; throws
// DamagedStore for anything that is not one of our stores.
bool StoreOpener::checkFormat() {
    const std::int64_t appId = pragmaInt("PRAGMA application_id");
    const std::int64_t tables = pragmaInt("SELECT count(*) FROM sqlite_schema");
    if (appId == 0 && tables == 0) {
        return true;
    }
    if (appId != kApplicationId) {
        throw DamagedStore{"not an object store"};
    }
    const std::int64_t version = pragmaInt("PRAGMA user_version");
    if (version != kFormatVersion) {
        throw DamagedStore{"unknown store format " + std::to_string(version)};
    }
    // Both tables with the columns we use; a statement over all of them
    // fails to prepare otherwise.
    try {
        SqliteStatement(db_, "SELECT id, name, version, layout, last_id FROM collections");
        SqliteStatement(db_, "SELECT collection, id, fixed_size, data FROM objects");
    } catch (const SqliteFailure& failure) {
        throw DamagedStore{failure.message};
    }
    return false;
}

void StoreOpener::createTables() {
    execSql(db_,
            "CREATE TABLE collections(id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
            "version TEXT NOT NULL, layout TEXT NOT NULL, last_id INTEGER)");
    execSql(db_,
            "CREATE TABLE objects(collection INTEGER NOT NULL, id INTEGER NOT NULL, "
            "fixed_size INTEGER NOT NULL, data BLOB NOT NULL, "
            "PRIMARY KEY(collection, id)) WITHOUT ROWID");
    execSql(db_, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    execSql(db_, ("PRAGMA user_version=" + std::to_string(kFormatVersion)).c_str());
}

void StoreOpener::declare(const SchemaDescriptor& schema) {
    ObjectLayout layout(schema);
    std::optional<QString> storedLayout;
    {
        SqliteStatement read(db_, "SELECT name, layout FROM collections WHERE id=?");
        read.bind(1, schema.id);
        if (read.step()) {
            const QString storedName = QString::fromStdString(read.text(0));
            storedLayout = QString::fromStdString(read.text(1));
            if (storedName != schema.name) {
                throw DamagedStore{"collection " + std::to_string(schema.id) + " is named " +
                                   quoted(storedName) + ", not " + quoted(schema.name)};
            }
            if (!layout.compatibleWith(*storedLayout)) {
                throw DamagedStore{"collection " + quoted(schema.name) +
                                   " was written with an incompatible layout"};
            }
        }
    }
    if (storedLayout && !readOnly_) {
        // Keep the longest layout ever declared: objects written with it
        // may hold properties that this schema no longer lists, and a
        // later schema must not reuse their slots differently.
        const QString kept = layout.description().size() >= storedLayout->size()
                                 ? layout.description()
                                 : *storedLayout;
        SqliteStatement update(db_, "UPDATE collections SET version=?, layout=? WHERE id=?");
        update.bind(1, schema.version.toStdString()).bind(2, kept.toStdString()).bind(3, schema.id);
        update.step();
    } else if (!readOnly_) {
        SqliteStatement insert(
            db_, "INSERT INTO collections(id, name, version, layout, last_id) VALUES(?,?,?,?,?)");
        insert.bind(1, schema.id)
            .bind(2, schema.name.toStdString())
            .bind(3, schema.version.toStdString())
            .bind(4, layout.description().toStdString())
            .bindNull(5);
        insert.step();
    }
    // A read-only store without the collection simply holds none of its objects.
    collections_.erase(schema.id);
    collections_.emplace(schema.id, CollectionState{schema.id, schema.name, layout});
}
}  // namespace objectdb
