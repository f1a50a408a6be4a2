/*
 * Exercises the object store through the StoreTest fixture: id assignment and non-reuse, the need
 * for a write transaction, rollback, property reads through a schema, live queries, layout
 * changes, named instances and the default file location. Writes go through writeTxnSync or the
 * fixture's put and remove helpers. A live query delivers once inside watch(), and after that only
 * when the test calls deliver() following a commit. Several commits before deliver() give one
 * delivery of the final list. One test writes the file through a second raw SQLite connection to
 * show that new ids come from the file.
 */
#include <gtest/gtest.h>

#include <random>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "objectdb/object_db_error.h"
#include "store_fixture.h"

using objectdb::ObjectDbError;

namespace {

// Dereferences each id, so it expects notes read back from the store, whose ids are set.
std::vector<std::int64_t> ids(const QList<Note>& notes) {
    std::vector<std::int64_t> result;
    for (const Note& n : notes) {
        result.push_back(*n.id);
    }
    return result;
}

using Ids = std::vector<std::int64_t>;

TEST_F(StoreTest, EmptyCollection) {
    open();
    EXPECT_TRUE(notes().findAll().isEmpty());
    EXPECT_FALSE(notes().get(1).has_value());
    EXPECT_EQ(notes().count(), 0u);
}

TEST_F(StoreTest, PutAssignsAttachesAndReplaces) {
    open();
    Note note{std::nullopt, 3, "three"};
    // notes().put needs an open write transaction, so the raw call is wrapped; the fixture's put()
    // used below returns the id the same way.
    const std::int64_t id = db_->writeTxnSync([&] { return notes().put(note); });
    EXPECT_EQ(id, 1);
    // put() writes the assigned id back into the passed Note through the schema's attach function.
    EXPECT_EQ(note.id, 1);  // attached
    EXPECT_EQ(notes().get(1), note);

    note.text = "changed";
    EXPECT_EQ(put(note), 1);  // same id: replaced, not added
    EXPECT_EQ(notes().count(), 1u);
    EXPECT_EQ(notes().get(1)->text, "changed");

    EXPECT_EQ(put({std::nullopt, 4, "four"}), 2);
}

TEST_F(StoreTest, QueriesAreInAscendingIdOrderAndLimited) {
    open();
    put({10, 0, "ten"});
    put({5, 0, "five"});
    // An automatic id is one past the largest id used so far: 10 gives 11, and the later -7 does
    // not lower it.
    put({std::nullopt, 0, "auto"});  // larger than every id so far
    put({-7, 0, "negative"});
    // Results are ascending by id, negatives first; findAll(n) keeps the first n and findAll(0)
    // yields none.
    EXPECT_EQ(ids(notes().findAll()), (Ids{-7, 5, 10, 11}));
    EXPECT_EQ(ids(notes().findAll(2)), (Ids{-7, 5}));
    EXPECT_TRUE(notes().findAll(0).isEmpty());
}

TEST_F(StoreTest, IdsAreNeverReused) {
    open();
    for (int i = 0; i < 3; ++i) {
        put({std::nullopt, i, {}});
    }
    // After removing 3, the next id is 4, not 3: the largest assigned id is kept apart from the
    // objects.
    EXPECT_TRUE(remove(3));
    EXPECT_EQ(put({std::nullopt, 0, {}}), 4);
    EXPECT_TRUE(remove(4));
    EXPECT_TRUE(remove(2));

    open();  // the largest assigned id outlives the objects and the session
    // Ids 3 and 4 were removed and the store reopened, yet the next id is still 5.
    EXPECT_EQ(put({std::nullopt, 0, {}}), 5);
    EXPECT_EQ(ids(notes().findAll()), (Ids{1, 5}));
}

TEST_F(StoreTest, DeleteOfAMissingIdIsNoError) {
    open();
    put({std::nullopt, 1, {}});
    // remove() returns false for a missing id and changes nothing.
    EXPECT_FALSE(remove(99));
    EXPECT_EQ(notes().count(), 1u);
}

TEST_F(StoreTest, WritesNeedOneTransaction) {
    open();
    Note note{std::nullopt, 1, {}};
    // Outside writeTxnSync both put and remove throw. A nested writeTxnSync throws too, and the
    // outer one leaves no transaction open.
    EXPECT_THROW(notes().put(note), ObjectDbError);
    EXPECT_THROW(notes().remove(1), ObjectDbError);
    EXPECT_THROW(db_->writeTxnSync([&] { db_->writeTxnSync([] {}); }), ObjectDbError);
    EXPECT_FALSE(db_->inWriteTxn());
    EXPECT_EQ(notes().count(), 0u);
}

TEST_F(StoreTest, AFailingTransactionLeavesNoTrace) {
    open();
    put({std::nullopt, 1, "kept"});
    // The put of 2 and the removal of 1 are both undone when the function throws, and the caller
    // sees the same exception type.
    EXPECT_THROW(db_->writeTxnSync([&] {
        Note a{std::nullopt, 2, "dropped"};
        notes().put(a);
        notes().remove(1);
        throw std::runtime_error("abort");
    }),
                 std::runtime_error);
    EXPECT_EQ(ids(notes().findAll()), (Ids{1}));
    EXPECT_EQ(notes().get(1)->text, "kept");
    // The id handed out inside the rolled-back transaction is free again.
    EXPECT_EQ(put({std::nullopt, 3, {}}), 2);
}

TEST_F(StoreTest, ReadsPropertiesThroughTheSchema) {
    open();
    put({std::nullopt, 17, "seventeen"});
    // getProperty takes an object id and a property id and returns the value as std::any, built by
    // the schema's deserializeProp.
    EXPECT_EQ(std::any_cast<std::int64_t>(*notes().getProperty(1, 0)), 17);
    EXPECT_EQ(std::any_cast<QString>(*notes().getProperty(1, 1)), "seventeen");
    // An id with no object gives nullopt rather than throwing.
    EXPECT_FALSE(notes().getProperty(2, 0).has_value());
}

// ---- live queries

struct Recorder {
    // One id list per delivery, in delivery order.
    std::vector<Ids> lists;
    std::function<void(const QList<Note>&)> callback() {
        // Captures this, so the Recorder must outlive the subscription that holds the callback.
        return [this](const QList<Note>& l) { lists.push_back(ids(l)); };
    }
};

TEST_F(StoreTest, LiveQueryDeliversAtOnceAndAfterEveryCommittedChange) {
    open();
    put({std::nullopt, 0, {}});
    Recorder rec;
    objectdb::Subscription sub = notes().watch(rec.callback());
    // watch() delivers the current list before it returns.
    ASSERT_EQ(rec.lists, (std::vector<Ids>{{1}}));

    put({std::nullopt, 0, {}});
    EXPECT_EQ(rec.lists.size(), 1u);  // not from inside the write
    deliver();
    put({1, 5, "replaced"});
    deliver();
    remove(2);
    deliver();
    // Replacing object 1 leaves the id list at {1, 2}, yet it is a committed change and so gets
    // its own delivery.
    EXPECT_EQ(rec.lists, (std::vector<Ids>{{1}, {1, 2}, {1, 2}, {1}}));
}

TEST_F(StoreTest, LiveQueryIsQuietWhenNothingWasCommitted) {
    open();
    put({std::nullopt, 0, {}});
    Recorder rec;
    objectdb::Subscription sub = notes().watch(rec.callback());
    // Removing a missing id, an empty transaction and a rolled-back one commit nothing, so
    // deliver() adds no entry.
    remove(42);                // missing id
    db_->writeTxnSync([] {});  // empty transaction
    EXPECT_ANY_THROW(db_->writeTxnSync([&] {
        Note n{std::nullopt, 0, {}};
        notes().put(n);
        throw std::runtime_error("rolled back");
    }));
    deliver();
    EXPECT_EQ(rec.lists.size(), 1u);

    // Several writes in one transaction, and several transactions before the
    // event loop runs: one delivery with the final list.
    db_->writeTxnSync([&] {
        for (int i = 0; i < 3; ++i) {
            Note n{std::nullopt, i, {}};
            notes().put(n);
        }
    });
    put({std::nullopt, 0, {}});
    deliver();
    ASSERT_EQ(rec.lists.size(), 2u);
    // Three puts in one transaction and a fourth in another give a single delivery listing all
    // five.
    EXPECT_EQ(rec.lists.back(), (Ids{1, 2, 3, 4, 5}));
}

TEST_F(StoreTest, EachSubscriberHasItsOwnLiveQueryUntilItUnsubscribes) {
    open();
    Recorder a, b;
    objectdb::Subscription subA = notes().watch(a.callback());
    objectdb::Subscription subB = notes().watch(b.callback());
    put({std::nullopt, 0, {}});
    deliver();
    put({std::nullopt, 0, {}});
    subA.reset();  // after the commit, before its delivery: not told any more
    deliver();
    // a got the initial empty list and {1}, but not {1, 2}, which was still queued when it
    // unsubscribed.
    EXPECT_EQ(a.lists, (std::vector<Ids>{{}, {1}}));
    EXPECT_EQ(b.lists, (std::vector<Ids>{{}, {1}, {1, 2}}));
}

TEST_F(StoreTest, ListenersMayUnsubscribeAndWriteWhileBeingTold) {
    open();
    Recorder other;
    objectdb::Subscription otherSub;
    objectdb::Subscription self;
    int calls = 0;
    // The lambda holds otherSub by reference, so it can reset it even though otherSub is assigned
    // only after this watch() call.
    self = notes().watch([&](const QList<Note>& l) {
        ++calls;
        // One note means the delivery after the first put. The echo then brings a delivery with
        // two notes, where this branch does not run again.
        if (l.size() == 1) {
            otherSub.reset();                // drop another listener mid-delivery
            put({std::nullopt, 0, "echo"});  // and write from inside it
        }
    });
    otherSub = notes().watch(other.callback());
    put({std::nullopt, 0, {}});
    deliver();
    EXPECT_EQ(notes().count(), 2u);
    EXPECT_EQ(calls, 3);  // at once, after the put, after the echo
    // other was dropped before its first delivery after a commit, so it saw only the one made
    // inside watch().
    EXPECT_EQ(other.lists, (std::vector<Ids>{{}}));
}

TEST_F(StoreTest, AWriteFromTheFirstDeliveryReachesTheNextOne) {
    open();
    Recorder rec;
    // The delivery inside watch() sees an empty list and writes, so the commit happens before sub
    // is even assigned.
    objectdb::Subscription sub = notes().watch([&](const QList<Note>& l) {
        rec.lists.push_back(ids(l));
        if (l.isEmpty()) {
            put({std::nullopt, 0, "from the listener"});
        }
    });
    // A single deliver() then brings the list holding the listener's own note.
    deliver();
    EXPECT_EQ(rec.lists, (std::vector<Ids>{{}, {1}}));
}

TEST_F(StoreTest, AListenerAfterAWritingOneGetsOnlyListsTheStoreHeld) {
    open();
    put({std::nullopt, 0, {}});
    put({std::nullopt, 0, {}});
    Recorder writer, after;
    // The writer sees {1, 2} at once and {1, 2, 3} after the put, then removes 1 inside that
    // delivery; the check below confirms its own write does not call it again synchronously.
    objectdb::Subscription first = notes().watch([&](const QList<Note>& l) {
        writer.lists.push_back(ids(l));
        if (l.size() == 3) {
            remove(1);  // as a close mark's handler would
            EXPECT_EQ(writer.lists.size(), 2u) << "told again inside its own write";
        }
    });
    objectdb::Subscription second = notes().watch(after.callback());
    put({std::nullopt, 0, {}});
    deliver();
    EXPECT_EQ(writer.lists, (std::vector<Ids>{{1, 2}, {1, 2, 3}, {2, 3}}));
    // The second listener may see {1, 2, 3} or skip straight to {2, 3}, but
    // never a list that mixes the two.
    ASSERT_FALSE(after.lists.empty());
    EXPECT_EQ(after.lists.back(), (Ids{2, 3}));
    for (const Ids& l : after.lists) {
        EXPECT_TRUE(l == (Ids{1, 2}) || l == (Ids{1, 2, 3}) || l == (Ids{2, 3}));
    }
}

TEST_F(StoreTest, NewIdsComeFromTheFileNotFromMemory) {
    open();
    put({std::nullopt, 0, "mine"});
    // Another copy of the application adds objects 2 and 3 to the same file.
    sqlite3* other = nullptr;
    // A second connection to the same file, as another copy of the application would open it.
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &other), SQLITE_OK);
    // Waits up to 2000 ms for a lock the store may hold, instead of failing at once with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(other, 2000);
    // Copies row 1 into ids 2 and 3 and sets last_id to 3 in one immediate transaction, using the
    // store's own objects and collections tables.
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE;"
                           "INSERT INTO objects SELECT collection, 2, fixed_size, data FROM "
                           "objects WHERE id=1;"
                           "INSERT INTO objects SELECT collection, 3, fixed_size, data FROM "
                           "objects WHERE id=1;"
                           "UPDATE collections SET last_id=3; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Deleting 3 afterwards leaves last_id at 3 with no object 3.
    ASSERT_EQ(sqlite3_exec(other, "DELETE FROM objects WHERE id=3", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    EXPECT_EQ(put({std::nullopt, 0, "mine again"}), 4);  // 3 was used once: not reused
    EXPECT_EQ(notes().get(2)->text, "mine");             // theirs, untouched
    EXPECT_EQ(ids(notes().findAll()), (Ids{1, 2, 4}));
}

TEST_F(StoreTest, LiveListAlwaysEqualsAFreshQuery) {
    open();
    QList<Note> delivered;
    objectdb::Subscription sub = notes().watch([&](const QList<Note>& l) { delivered = l; });
    // Seed 7 makes the 300 steps the same on every run.
    std::mt19937 random(7);
    std::vector<std::int64_t> known;
    for (int step = 0; step < 300; ++step) {
        const int op = static_cast<int>(random() % 10);
        db_->writeTxnSync([&] {
            // Small transactions are patched into the kept list; large ones reload it.
            const int writes = op == 0 ? 70 : 1 + static_cast<int>(random() % 3);
            for (int w = 0; w < writes; ++w) {
                const int kind = static_cast<int>(random() % 3);
                // Inserts when chosen or when no id is known yet, since replace and remove pick
                // from known.
                if (kind == 0 || known.empty()) {
                    Note n{std::nullopt, step, QStringLiteral("n%1").arg(step)};
                    known.push_back(notes().put(n));
                } else if (kind == 1) {
                    // known never shrinks, so a replace may put a removed id back and a remove may
                    // hit an id that is already gone.
                    Note n{known[random() % known.size()], step, QStringLiteral("r%1").arg(w)};
                    notes().put(n);
                } else {
                    notes().remove(known[random() % known.size()]);
                }
            }
        });
        deliver();
        // After every step the delivered list must equal a fresh findAll().
        ASSERT_EQ(delivered, notes().findAll()) << "step " << step;
    }
}

TEST_F(StoreTest, SubscriptionsMayOutliveTheStore) {
    open();
    Recorder rec;
    objectdb::Subscription sub = notes().watch(rec.callback());
    db_->close();
    db_.reset();
    // The subscription still reports active after its store is gone.
    EXPECT_TRUE(sub.active());
    sub.reset();  // nothing to unregister from; must not crash
}

// ---- layouts

TEST_F(StoreTest, ObjectsOfAnOlderLayoutReadTheirMissingPropertiesAsMissing) {
    // Stores object 1 through the fixture helper and object 2 through noteSchemaV1 directly, both
    // in the layout without text.
    open(noteSchemaV1());
    put({std::nullopt, 5, {}});
    db_->writeTxnSync([&] {
        Note n{std::nullopt, 6, {}};
        notes(noteSchemaV1()).put(n);
    });

    // Reopened with the two-property layout, the older objects read their missing text as an empty
    // string.
    open(noteSchema());
    put({std::nullopt, 7, "new layout"});
    const QList<Note> all = notes().findAll();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0], (Note{1, 5, ""}));
    EXPECT_EQ(all[2], (Note{3, 7, "new layout"}));

    // Going back to the shorter layout still reads every object.
    open(noteSchemaV1());
    EXPECT_EQ(notes(noteSchemaV1()).get(3)->count, 7);
}

TEST_F(StoreTest, CollectionsMustBeDeclaredWhenOpening) {
    // Opens with an empty descriptor list, so no collection is declared.
    objectdb::Database& db =
        *(db_ = objectdb::Database::open(QStringLiteral("default"), dir_.path(), {}));
    EXPECT_THROW(db.collection(noteSchema()), ObjectDbError);
}

// ---- instances

TEST_F(StoreTest, InstancesAreNamedAndOpenOnce) {
    EXPECT_FALSE(objectdb::Database::anyInstanceOpen());
    open();
    EXPECT_TRUE(objectdb::Database::anyInstanceOpen());
    // instance() returns the same pointer as open() for a known name and nullptr for an unknown
    // one.
    EXPECT_EQ(objectdb::Database::instance(QStringLiteral("default")), db_);
    EXPECT_EQ(objectdb::Database::instance(QStringLiteral("other")), nullptr);
    // A second open under a name that is already open throws.
    EXPECT_THROW(objectdb::Database::open(QStringLiteral("default"), dir_.path(), {}),
                 ObjectDbError);
    EXPECT_EQ(db_->path(), storePath());
    db_->close();
    EXPECT_FALSE(objectdb::Database::anyInstanceOpen());
}

TEST(StoreNames, PathLikeNamesAreRefused) {
    QTemporaryDir dir;
    // Empty names and names containing a slash or a dot are refused.
    for (const char* name : {"", "../escape", "a/b", "dot.name"}) {
        EXPECT_THROW(objectdb::Database::open(QString::fromUtf8(name), dir.path(), {}),
                     ObjectDbError)
            << name;
    }
}

TEST(StoreLocation, DefaultsToTheApplicationDataDirectory) {
    QTemporaryDir home;
    // Saved so the environment can be restored at the end.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    // With test mode on, AppDataLocation resolves under the redirected home, as the next check
    // confirms.
    QStandardPaths::setTestModeEnabled(true);

    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_TRUE(expected.startsWith(home.path())) << expected.toStdString();
    // An empty directory argument makes open() use the application data directory.
    auto db =
        objectdb::Database::open(QStringLiteral("default"), QString(), {noteSchema().descriptor});
    // The file name is the store name plus ".sqlite".
    EXPECT_EQ(db->path(), expected + "/default.sqlite");
    EXPECT_TRUE(QFile::exists(db->path()));
    db->close();

    QStandardPaths::setTestModeEnabled(false);
    qputenv("HOME", oldHome);
    qputenv("XDG_DATA_HOME", oldXdg);
}

}  // namespace
