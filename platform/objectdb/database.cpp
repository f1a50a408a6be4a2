#include "objectdb/database.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "objectdb/object_db_error.h"
#include "objectdb/owner_only_access.h"
#include "objectdb/sqlite_statement.h"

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

std::map<QString, std::shared_ptr<Database>>& registry() {
    static std::map<QString, std::shared_ptr<Database>> instances;
    return instances;
}

struct CollectionState {
    std::int64_t id = 0;
    QString name;
    ObjectLayout layout;
};

std::string quoted(const QString& s) {
    return "\"" + s.toStdString() + "\"";
}

}  // namespace

struct Database::Impl {
    QString name;
    QString path;
    sqlite3* db = nullptr;
    std::vector<SchemaDescriptor> schemas;
    std::map<std::int64_t, CollectionState> collections;
    std::optional<QString> movedAsideTo;
    std::set<std::pair<std::int64_t, std::int64_t>> reportedDamage;  // (collection, id)

    bool inWrite = false;
    bool inRead = false;
    std::map<std::int64_t, std::set<std::int64_t>> changed;  // collection -> touched ids

    SqliteStatement begin, beginRead, startSnapshot, commit, rollback;
    SqliteStatement insertObject, putObject, removeObject, getObject, listObjects, countObjects,
        nextId, raiseLastId;

    // Declared after everything they use; the writer goes first, as it
    // reports its commits to the live queries.
    LiveQueries live{{[this] { return db != nullptr && !inWrite; }, [this] { startRead(); },
                      [this] { endRead(); }}};
    std::unique_ptr<BackgroundWriter> writer;

    ~Impl() {
        writer.reset();
        closeConnection();
    }

    void startRead() {
        beginRead.step();
        beginRead.reset();
        inRead = true;
        // BEGIN alone takes no snapshot; the first read does.
        startSnapshot.step();
        startSnapshot.reset();
    }

    void endRead() {
        if (inRead && db != nullptr && sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        inRead = false;
    }

    void closeConnection() {
        for (SqliteStatement* s :
             {&begin, &beginRead, &startSnapshot, &commit, &rollback, &insertObject, &putObject,
              &removeObject, &getObject, &listObjects, &countObjects, &nextId, &raiseLastId}) {
            *s = SqliteStatement();
        }
        if (db != nullptr) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    const CollectionState& collection(std::int64_t id) const {
        auto it = collections.find(id);
        if (it == collections.end()) {
            throw ObjectDbError("collection " + std::to_string(id) +
                                " was not declared when the store was opened");
        }
        return it->second;
    }

    void requireWrite() const {
        if (!inWrite) {
            throw ObjectDbError("writes need a write transaction");
        }
    }

    // Opens path as a store. Throws DamagedStore when the file is not a
    // usable store and SqliteFailure / ObjectDbError on any other failure.
    void openFile() {
        OwnerOnlyAccess::restrict(QFileInfo(path).absolutePath(), path);
        if (QFileInfo(path).size() > 0) {
            probe();
        }
        connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        try {
            setUp();
        } catch (const SqliteFailure& failure) {
            if (failure.meansDamagedFile()) {
                throw DamagedStore{failure.message};
            }
            throw;
        }
    }

    void connect(int flags) {
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            SqliteFailure failure{rc, std::string("open: ") + sqlite3_errstr(rc)};
            closeConnection();
            throw failure;
        }
        sqlite3_extended_result_codes(db, 1);
        // Another connection (the background writer, another copy of the
        // application) may hold the write lock for a large write.
        sqlite3_busy_timeout(db, 5000);
    }

    // Checks an existing file on a read-only connection, which never writes,
    // checkpoints or deletes anything: a damaged or foreign file and its log
    // are then moved aside exactly as they were found.
    void probe() {
        connect(SQLITE_OPEN_READONLY);
        try {
            const std::string check = pragmaText("PRAGMA quick_check");
            if (check != "ok") {
                throw DamagedStore{"integrity check failed: " + check};
            }
            checkFormat();
        } catch (const SqliteFailure& failure) {
            closeConnection();
            if (failure.meansDamagedFile()) {
                throw DamagedStore{failure.message};
            }
            throw;
        } catch (...) {
            closeConnection();
            throw;
        }
        closeConnection();
    }

    std::string pragmaText(const char* sql) {
        SqliteStatement s(db, sql);
        return s.step() ? s.text(0) : std::string();
    }

    std::int64_t pragmaInt(const char* sql) {
        SqliteStatement s(db, sql);
        return s.step() ? s.int64(0) : 0;
    }

    void setUp() {
        // WAL with synchronous=NORMAL: a commit is in the log before it
        // returns, so it survives the process being killed; the file is
        // never left half-written.
        if (pragmaText("PRAGMA journal_mode=WAL") != "wal") {
            throw ObjectDbError("the store cannot use write-ahead logging: " + path.toStdString());
        }
        execSql(db, "PRAGMA synchronous=NORMAL");

        // Whether the file is still empty is decided under the write lock:
        // another copy of the application may be creating it right now.
        execSql(db, "BEGIN IMMEDIATE");
        try {
            if (checkFormat()) {
                createTables();
            }
            for (const SchemaDescriptor& schema : schemas) {
                declare(schema);
            }
            execSql(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }

        begin = SqliteStatement(db, "BEGIN IMMEDIATE");
        beginRead = SqliteStatement(db, "BEGIN");
        startSnapshot = SqliteStatement(db, "SELECT count(*) FROM collections");
        commit = SqliteStatement(db, "COMMIT");
        rollback = SqliteStatement(db, "ROLLBACK");
        insertObject = SqliteStatement(
            db, "INSERT INTO objects(collection, id, fixed_size, data) VALUES(?,?,?,?)");
        putObject = SqliteStatement(db,
                                    "INSERT INTO objects(collection, id, fixed_size, data) "
                                    "VALUES(?,?,?,?) ON CONFLICT(collection, id) DO UPDATE SET "
                                    "fixed_size=excluded.fixed_size, data=excluded.data");
        removeObject = SqliteStatement(db, "DELETE FROM objects WHERE collection=? AND id=?");
        getObject =
            SqliteStatement(db, "SELECT fixed_size, data FROM objects WHERE collection=? AND id=?");
        listObjects = SqliteStatement(db,
                                      "SELECT id, fixed_size, data FROM objects WHERE collection=? "
                                      "ORDER BY id LIMIT ?");
        countObjects = SqliteStatement(db, "SELECT count(*) FROM objects WHERE collection=?");
        // The largest id ever assigned, whether or not its object still exists.
        nextId = SqliteStatement(db,
                                 "SELECT max(coalesce(last_id, 0), coalesce((SELECT max(id) FROM "
                                 "objects WHERE collection=?1), 0)) FROM collections WHERE id=?1");
        raiseLastId = SqliteStatement(
            db,
            "UPDATE collections SET last_id=?1 WHERE id=?2 AND (last_id IS NULL OR last_id<?1)");
    }

    // True for an empty database that is to become a store; throws
    // DamagedStore for anything that is not one of our stores.
    bool checkFormat() {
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
            SqliteStatement(db, "SELECT id, name, version, layout, last_id FROM collections");
            SqliteStatement(db, "SELECT collection, id, fixed_size, data FROM objects");
        } catch (const SqliteFailure& failure) {
            throw DamagedStore{failure.message};
        }
        return false;
    }

    void createTables() {
        execSql(db,
                "CREATE TABLE collections(id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                "version TEXT NOT NULL, layout TEXT NOT NULL, last_id INTEGER)");
        execSql(db,
                "CREATE TABLE objects(collection INTEGER NOT NULL, id INTEGER NOT NULL, "
                "fixed_size INTEGER NOT NULL, data BLOB NOT NULL, "
                "PRIMARY KEY(collection, id)) WITHOUT ROWID");
        execSql(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        execSql(db, ("PRAGMA user_version=" + std::to_string(kFormatVersion)).c_str());
    }

    void declare(const SchemaDescriptor& schema) {
        ObjectLayout layout(schema);
        SqliteStatement read(db, "SELECT name, layout FROM collections WHERE id=?");
        read.bind(1, schema.id);
        if (read.step()) {
            const QString storedName = QString::fromStdString(read.text(0));
            const QString storedLayout = QString::fromStdString(read.text(1));
            if (storedName != schema.name) {
                throw DamagedStore{"collection " + std::to_string(schema.id) + " is named " +
                                   quoted(storedName) + ", not " + quoted(schema.name)};
            }
            if (!layout.compatibleWith(storedLayout)) {
                throw DamagedStore{"collection " + quoted(schema.name) +
                                   " was written with an incompatible layout"};
            }
            // Keep the longest layout ever declared: objects written with it
            // may hold properties that this schema no longer lists, and a
            // later schema must not reuse their slots differently.
            const QString kept = layout.description().size() >= storedLayout.size()
                                     ? layout.description()
                                     : storedLayout;
            SqliteStatement update(db, "UPDATE collections SET version=?, layout=? WHERE id=?");
            update.bind(1, schema.version.toStdString())
                .bind(2, kept.toStdString())
                .bind(3, schema.id);
            update.step();
        } else {
            SqliteStatement insert(
                db,
                "INSERT INTO collections(id, name, version, layout, last_id) VALUES(?,?,?,?,?)");
            insert.bind(1, schema.id)
                .bind(2, schema.name.toStdString())
                .bind(3, schema.version.toStdString())
                .bind(4, layout.description().toStdString())
                .bindNull(5);
            insert.step();
        }
        collections.erase(schema.id);
        collections.emplace(schema.id, CollectionState{schema.id, schema.name, layout});
    }
};

namespace {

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

bool validInstanceName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(name).hasMatch();
}

}  // namespace

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Database::~Database() = default;

QString Database::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::shared_ptr<Database> Database::open(const QString& name, const QString& directory,
                                         std::vector<SchemaDescriptor> schemas) {
    if (!validInstanceName(name)) {
        throw ObjectDbError("invalid instance name " + quoted(name));
    }
    if (registry().count(name) != 0) {
        throw ObjectDbError("the instance " + quoted(name) + " is already open");
    }
    std::set<std::int64_t> ids;
    for (const SchemaDescriptor& s : schemas) {
        ObjectLayout check(s);  // refuses bad property ids before anything is touched
        if (!ids.insert(s.id).second) {
            throw ObjectDbError("two collections with the id " + std::to_string(s.id));
        }
    }
    const QString dir = directory.isEmpty() ? defaultDirectory() : directory;
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        throw ObjectDbError("cannot create the store directory " + quoted(dir));
    }

    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->path = QDir(dir).filePath(name + QStringLiteral(".sqlite"));
    impl->schemas = std::move(schemas);
    try {
        try {
            impl->openFile();
        } catch (const DamagedStore& damaged) {
            impl->closeConnection();
            impl->collections.clear();
            const QString movedTo = moveAside(impl->path);
            impl->movedAsideTo = movedTo;
            std::fprintf(stderr,
                         "objectdb: the store %s could not be opened (%s); it was moved to %s and "
                         "an empty store was started\n",
                         qPrintable(impl->path), damaged.reason.c_str(), qPrintable(movedTo));
            std::fflush(stderr);
            impl->openFile();
        }
    } catch (const DamagedStore& damaged) {
        throw ObjectDbError("the new store " + impl->path.toStdString() +
                            " is unusable: " + damaged.reason);
    } catch (const SqliteFailure& failure) {
        throw ObjectDbError("cannot open the store " + impl->path.toStdString() + ": " +
                            failure.message);
    }
    std::shared_ptr<Database> db(new Database(std::move(impl)));
    registry()[name] = db;
    return db;
}

std::shared_ptr<Database> Database::instance(const QString& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

bool Database::anyInstanceOpen() {
    return !registry().empty();
}

void Database::close() {
    if (impl_->db == nullptr) {
        return;
    }
    if (impl_->inWrite) {
        throw ObjectDbError("cannot close inside a write transaction");
    }
    impl_->writer.reset();  // finishes the writes that wait
    impl_->live.clear();
    impl_->closeConnection();
    auto it = registry().find(impl_->name);
    if (it != registry().end() && it->second.get() == this) {
        registry().erase(it);  // may destroy *this: touch nothing afterwards
    }
}

bool Database::isOpen() const {
    return impl_->db != nullptr;
}

const QString& Database::name() const {
    return impl_->name;
}

const QString& Database::path() const {
    return impl_->path;
}

const std::optional<QString>& Database::movedAsideTo() const {
    return impl_->movedAsideTo;
}

namespace {
// Runs SQLite work and reports its failure as the store's error.
template <class F>
void sql(F&& work) {
    try {
        work();
    } catch (const SqliteFailure& failure) {
        throw ObjectDbError(failure.message);
    }
}
}  // namespace

void Database::beginWrite() {
    if (impl_->db == nullptr) {
        throw ObjectDbError("the store is closed");
    }
    if (impl_->inWrite) {
        throw ObjectDbError("write transactions cannot be nested");
    }
    sql([&] {
        impl_->begin.step();
        impl_->begin.reset();
    });
    impl_->inWrite = true;
    impl_->changed.clear();
}

void Database::commitWrite() {
    sql([&] {
        impl_->commit.step();
        impl_->commit.reset();
    });
    impl_->inWrite = false;
}

void Database::rollbackWrite() {
    if (!impl_->inWrite) {
        return;
    }
    impl_->inWrite = false;
    impl_->changed.clear();
    if (sqlite3_get_autocommit(impl_->db) == 0) {
        impl_->rollback.step();
        impl_->rollback.reset();
    }
}

void Database::notifyCommitted() {
    const std::map<std::int64_t, std::set<std::int64_t>> changed = std::move(impl_->changed);
    impl_->changed.clear();
    for (const auto& [collectionId, touched] : changed) {
        impl_->live.committed(collectionId, touched);
    }
}

bool Database::inWriteTxn() const {
    return impl_->inWrite;
}

const ObjectLayout& Database::layout(std::int64_t collectionId) const {
    return impl_->collection(collectionId).layout;
}

std::int64_t Database::nextAutoId(std::int64_t collectionId) const {
    impl_->requireWrite();
    const CollectionState& c = impl_->collection(collectionId);
    std::int64_t last = 0;
    sql([&] {
        impl_->nextId.bind(1, collectionId);
        if (impl_->nextId.step()) {
            last = impl_->nextId.int64(0);
        }
        impl_->nextId.reset();
    });
    if (last == std::numeric_limits<std::int64_t>::max()) {
        throw ObjectDbError("no ids left in collection " + quoted(c.name));
    }
    return std::max<std::int64_t>(last, 0) + 1;
}

void Database::insertObject(std::int64_t collectionId, std::int64_t id, int fixedSize,
                            std::span<const std::uint8_t> data) {
    writeObject(impl_->insertObject, collectionId, id, fixedSize, data);
}

void Database::putObject(std::int64_t collectionId, std::int64_t id, int fixedSize,
                         std::span<const std::uint8_t> data) {
    writeObject(impl_->putObject, collectionId, id, fixedSize, data);
}

void Database::writeObject(SqliteStatement& statement, std::int64_t collectionId, std::int64_t id,
                           int fixedSize, std::span<const std::uint8_t> data) {
    impl_->requireWrite();
    if (id == std::numeric_limits<std::int64_t>::min()) {
        throw ObjectDbError("the smallest 64-bit integer is not a valid id");
    }
    impl_->collection(collectionId);
    sql([&] {
        struct Reset {
            SqliteStatement& s;
            ~Reset() { s.reset(); }
        } reset{statement};
        statement.bind(1, collectionId).bind(2, id).bind(3, std::int64_t{fixedSize}).bind(4, data);
        statement.step();
    });
    sql([&] {
        impl_->raiseLastId.bind(1, id).bind(2, collectionId);
        impl_->raiseLastId.step();
        impl_->raiseLastId.reset();
    });
    impl_->changed[collectionId].insert(id);
}

bool Database::removeObject(std::int64_t collectionId, std::int64_t id) {
    impl_->requireWrite();
    impl_->collection(collectionId);
    bool removed = false;
    sql([&] {
        impl_->removeObject.bind(1, collectionId).bind(2, id);
        impl_->removeObject.step();
        impl_->removeObject.reset();
        removed = sqlite3_changes(impl_->db) > 0;
    });
    if (removed) {
        impl_->changed[collectionId].insert(id);
    }
    return removed;
}

std::optional<StoredObject> Database::getObject(std::int64_t collectionId, std::int64_t id) {
    impl_->collection(collectionId);
    if (impl_->db == nullptr) {
        throw ObjectDbError("the store is closed");
    }
    std::optional<StoredObject> result;
    sql([&] {
        SqliteStatement& s = impl_->getObject;
        s.bind(1, collectionId).bind(2, id);
        if (s.step()) {
            const auto blob = s.blob(1);
            result = StoredObject{
                id, static_cast<int>(std::clamp<std::int64_t>(s.int64(0), 0, INT32_MAX)),
                std::vector<std::uint8_t>(blob.begin(), blob.end())};
        }
        s.reset();
    });
    return result;
}

void Database::forEachObject(
    std::int64_t collectionId, std::size_t limit,
    const std::function<void(std::int64_t, int, std::span<const std::uint8_t>)>& visit) {
    impl_->collection(collectionId);
    if (impl_->db == nullptr) {
        throw ObjectDbError("the store is closed");
    }
    if (limit == 0) {
        return;
    }
    SqliteStatement& s = impl_->listObjects;
    const auto sqlLimit = static_cast<std::int64_t>(std::min<std::size_t>(
        limit, static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())));
    // The statement is reset however the visit ends, so that a throwing
    // visitor leaves no read open.
    struct Reset {
        SqliteStatement& s;
        ~Reset() { s.reset(); }
    } reset{s};
    sql([&] {
        s.bind(1, collectionId).bind(2, sqlLimit);
        while (s.step()) {
            visit(s.int64(0), static_cast<int>(std::clamp<std::int64_t>(s.int64(1), 0, INT32_MAX)),
                  s.blob(2));
        }
    });
}

std::size_t Database::countObjects(std::int64_t collectionId) {
    impl_->collection(collectionId);
    std::size_t n = 0;
    sql([&] {
        impl_->countObjects.bind(1, collectionId);
        if (impl_->countObjects.step()) {
            n = static_cast<std::size_t>(impl_->countObjects.int64(0));
        }
        impl_->countObjects.reset();
    });
    return n;
}

Subscription Database::watchCollection(std::int64_t collectionId, LiveQueries::Reread reread,
                                       LiveQueries::Deliver deliver) {
    impl_->collection(collectionId);
    return impl_->live.watch(collectionId, std::move(reread), std::move(deliver));
}

void Database::updateInBackground(std::int64_t collectionId, std::int64_t id, int kind,
                                  BackgroundWriter::Change change, BackgroundWriter::Done done) {
    impl_->collection(collectionId);
    if (impl_->db == nullptr) {
        throw ObjectDbError("the store is closed");
    }
    if (!impl_->writer) {
        impl_->writer = std::make_unique<BackgroundWriter>(impl_->path, impl_->live);
    }
    impl_->writer->enqueue({collectionId, id, kind}, std::move(change), std::move(done));
}

void Database::flushBackgroundWrites() {
    if (impl_->writer) {
        impl_->writer->flush();
    }
}

void Database::reportDamagedObject(std::int64_t collectionId, std::int64_t id, const char* reason) {
    if (!impl_->reportedDamage.emplace(collectionId, id).second) {
        return;
    }
    const auto it = impl_->collections.find(collectionId);
    std::fprintf(stderr,
                 "objectdb: skipped the damaged object %lld of %s (%s); it stays in the file "
                 "as it is\n",
                 static_cast<long long>(id),
                 it == impl_->collections.end() ? "?" : qPrintable(it->second.name), reason);
    std::fflush(stderr);
}

}  // namespace objectdb
