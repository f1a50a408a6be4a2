/*
 * Keeps each open store in a process-wide registry by instance name until close removes it. open
 * validates the name and the schemas, opens the file through StoreOpener and prepares every
 * statement once on that connection. Writes must happen between beginWrite and commitWrite or
 * rollbackWrite. While a write is open, writeObject and removeObject record the touched ids for
 * each collection, and notifyCommitted hands them to the live queries. Impl owns the connection,
 * the live queries and a BackgroundWriter, which is created on the first background update and
 * writes over its own connection.
 */
#include "objectdb/database.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <QDir>
#include <QObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include "objectdb/object_db_error.h"
#include "objectdb/sqlite_statement.h"
#include "objectdb/store_opener.h"

namespace objectdb {

namespace {

// The map is a function-local static, built on first use. It holds shared_ptrs, so each registered
// Database stays alive until close erases its entry.
std::map<QString, std::shared_ptr<Database>>& registry() {
    static std::map<QString, std::shared_ptr<Database>> instances;
    return instances;
}

const char kReadOnlyStore[] = "the store is read-only";

}  // namespace

struct Database::Impl {
    QString name;
    QString path;
    sqlite3* db = nullptr;
    std::map<std::int64_t, CollectionState> collections;
    std::optional<QString> movedAsideTo;
    bool readOnly = false;
    // Refused background changes report from its thread's event loop, as
    // the background writer's outcomes do.
    QObject refusals;
    // Only the first failure of each (collection, id) pair is printed while this Database exists.
    std::set<std::pair<std::int64_t, std::int64_t>> reportedDamage;  // (collection, id)

    bool inWrite = false;
    bool inRead = false;
    // Filled by writeObject and removeObject, cleared by beginWrite and rollbackWrite, and drained
    // by notifyCommitted.
    std::map<std::int64_t, std::set<std::int64_t>> changed;  // collection -> touched ids

    SqliteStatement begin, beginRead, startSnapshot, commit, rollback;
    SqliteStatement insertObject, putObject, removeObject, getObject, listObjects, countObjects,
        nextId, raiseLastId;

    // Declared after everything they use; the writer goes first, as it
    // reports its commits to the live queries.
    LiveQueries live{{[this] { return db != nullptr && !inWrite; }, [this] { startRead(); },
                      [this] { endRead(); }}};
    std::unique_ptr<BackgroundWriter> writer;

    // The writer is destroyed first, so its waiting jobs finish and report to live before the main
    // connection closes.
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
        // COMMIT is sent only when a transaction is really open; its result is ignored.
        if (inRead && db != nullptr && sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        inRead = false;
    }

    void closeConnection() {
        // Each statement is finalized before sqlite3_close_v2. Otherwise the connection would stay
        // half-closed until they were finalized.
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
            // Any collection id that was not among the schemas given to open is refused here.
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

    // The statements the store runs, prepared once on the opened connection.
    void prepareStatements() {
        begin = SqliteStatement(db, "BEGIN IMMEDIATE");
        beginRead = SqliteStatement(db, "BEGIN");
        startSnapshot = SqliteStatement(db, "SELECT count(*) FROM collections");
        commit = SqliteStatement(db, "COMMIT");
        rollback = SqliteStatement(db, "ROLLBACK");
        // A plain INSERT fails when the (collection, id) pair already exists; putObject's upsert
        // replaces the row instead.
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
        // The value only ever rises: with last_id 7, id 3 leaves it at 7 and id 10 sets it to 10.
        raiseLastId = SqliteStatement(
            db,
            "UPDATE collections SET last_id=?1 WHERE id=?2 AND (last_id IS NULL OR last_id<?1)");
    }
};

namespace {

bool validInstanceName(const QString& name) {
    // The pattern allows 1 to 64 letters, digits, underscores or hyphens. The name becomes part of
    // the file name.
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
    // An instance name can be open only once until close removes it from the registry.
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
    // An empty directory means the default one; if that is empty as well, open fails.
    const QString dir = directory.isEmpty() ? defaultDirectory() : directory;
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        throw ObjectDbError("cannot create the store directory " + quoted(dir));
    }

    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->path = QDir(dir).filePath(name + QStringLiteral(".sqlite"));
    OpenedStore opened = StoreOpener::open(impl->path, schemas);
    impl->db = opened.db;
    impl->collections = std::move(opened.collections);
    impl->movedAsideTo = std::move(opened.movedAsideTo);
    impl->readOnly = opened.readOnly;
    try {
        // If this throws, impl is destroyed and its destructor closes the connection StoreOpener
        // opened.
        impl->prepareStatements();
    } catch (const SqliteFailure& failure) {
        throw ObjectDbError("cannot open the store " + impl->path.toStdString() + ": " +
                            failure.message);
    }
    std::shared_ptr<Database> db(new Database(std::move(impl)));
    // The instance is registered only after every step has succeeded, so a failed open leaves no
    // entry.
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
    // A second close, or a close after a failed open, does nothing.
    if (impl_->db == nullptr) {
        return;
    }
    if (impl_->inWrite) {
        throw ObjectDbError("cannot close inside a write transaction");
    }
    // The writer is stopped before the live queries are cleared and before the connection closes,
    // so its last commits still reach live.
    impl_->writer.reset();  // finishes the writes that wait
    impl_->live.clear();
    impl_->closeConnection();
    auto it = registry().find(impl_->name);
    // Only this object's own entry is erased, never a later instance registered under the same
    // name.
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

bool Database::isReadOnly() const {
    return impl_->readOnly;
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
    if (impl_->readOnly) {
        throw ObjectDbError(kReadOnlyStore);
    }
    // inWrite is set only after BEGIN IMMEDIATE succeeds, so a failed begin leaves the store
    // outside a write.
    sql([&] {
        impl_->begin.step();
        impl_->begin.reset();
    });
    impl_->inWrite = true;
    impl_->changed.clear();
}

void Database::commitWrite() {
    // If COMMIT throws, inWrite stays true, so rollbackWrite can still end the transaction.
    sql([&] {
        impl_->commit.step();
        impl_->commit.reset();
    });
    // changed is kept here; notifyCommitted delivers it.
    impl_->inWrite = false;
}

void Database::rollbackWrite() {
    if (!impl_->inWrite) {
        return;
    }
    // The flags are cleared before ROLLBACK runs, so they are reset even if that step throws.
    impl_->inWrite = false;
    impl_->changed.clear();
    // SQLite may already have rolled back by itself after some errors; this check avoids a
    // ROLLBACK with no transaction.
    if (sqlite3_get_autocommit(impl_->db) == 0) {
        impl_->rollback.step();
        impl_->rollback.reset();
    }
}

void Database::notifyCommitted() {
    // The map is moved out first, so ids recorded while delivering go into a fresh map instead of
    // the one being walked.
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
    // Fails when the largest assigned id is already INT64_MAX and no next id exists.
    if (last == std::numeric_limits<std::int64_t>::max()) {
        throw ObjectDbError("no ids left in collection " + quoted(c.name));
    }
    // For example, with last_id 7 and largest stored id 5, the query gives 7 and the new id is 8.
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
    // This value is the kAutoIncrement marker, so it is never stored as a real id.
    if (id == std::numeric_limits<std::int64_t>::min()) {
        throw ObjectDbError("the smallest 64-bit integer is not a valid id");
    }
    // Called only for its check: it throws for an undeclared collection.
    impl_->collection(collectionId);
    sql([&] {
        // The statement is reset even when step throws, since sql rethrows the error.
        struct Reset {
            SqliteStatement& s;
            ~Reset() { s.reset(); }
        } reset{statement};
        statement.bind(1, collectionId).bind(2, id).bind(3, std::int64_t{fixedSize}).bind(4, data);
        statement.step();
    });
    // The highest id is kept in collections, so nextAutoId never reuses the id of an object that
    // was deleted.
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
        // sqlite3_changes is 0 when no row matched, so removing a missing object returns false and
        // records nothing.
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
    // A limit of 0 returns before anything is bound or run.
    if (limit == 0) {
        return;
    }
    SqliteStatement& s = impl_->listObjects;
    // kNoLimit, SIZE_MAX, becomes INT64_MAX here, because SQLite binds a signed 64-bit value.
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
    if (impl_->readOnly) {
        if (done) {
            // found comes from the main connection now; written is false, and the read-only
            // message is the error.
            const BackgroundWriter::Outcome refused{{collectionId, id, kind},
                                                    getObject(collectionId, id).has_value(),
                                                    false,
                                                    kReadOnlyStore};
            // The refusal arrives through the event loop, as a writer outcome would, never inside
            // this call.
            QMetaObject::invokeMethod(
                &impl_->refusals, [done = std::move(done), refused] { done(refused); },
                Qt::QueuedConnection);
        }
        return;
    }
    if (!impl_->writer) {
        // Created on the first background update; its constructor starts its thread, and the
        // connection opens when the first job runs.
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
    // emplace reports false for a pair already printed, so each damaged object is printed once.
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
