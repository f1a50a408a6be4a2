/*
 * Tests the background writer through the note collection of the StoreTest fixture.
 * updateInBackground takes an id, a kind of change, a function from the stored Note to the new
 * one, and optionally a callback that receives an Outcome with found, written and error. setText
 * queues text changes that record their outcomes, and addToCount queues count changes with no
 * callback. settle flushes the writer and then delivers results on this thread. The tests cover
 * which waiting change wins, the state a change starts from, a missing id, an oversized text,
 * closing with changes waiting, and live watch lists.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "objectdb/object_db_error.h"
#include "store_fixture.h"

namespace {

using Outcome = objectdb::BackgroundWriter::Outcome;
// The two kinds keep changes apart: a waiting change is replaced only by a newer one of the same
// kind, so text and count edits don't drop each other.
constexpr int kTextChange = 1;
constexpr int kCountChange = 2;

class BackgroundWriterTest : public StoreTest {
  protected:
    // Asks for a new text of the note on the background writer and records
    // the outcome when it comes back.
    void setText(std::int64_t id, QString text) {
        // text is captured by value because the function runs later, on the writer, after this
        // call has returned.
        notes().updateInBackground(
            id, kTextChange,
            [text](Note n) {
                n.text = text;
                return n;
            },
            [this](const Outcome& o) { outcomes.push_back(o); });
    }

    void addToCount(std::int64_t id, int delta) {
        notes().updateInBackground(id, kCountChange, [delta](Note n) {
            n.count += delta;
            return n;
        });
    }

    // The flush comes first, so every queued change has run before deliver hands the outcomes and
    // watch lists to this thread.
    void settle() {
        db_->flushBackgroundWrites();
        deliver();
    }

    std::vector<Outcome> outcomes;
};

TEST_F(BackgroundWriterTest, ChangesTheStoredObjectAndTellsTheLiveQueriesAfterwards) {
    open();
    put({std::nullopt, 7, "before"});
    std::vector<QList<Note>> lists;
    objectdb::Subscription sub = notes().watch([&](const QList<Note>& l) { lists.push_back(l); });

    setText(1, QStringLiteral("after"));
    ASSERT_TRUE(runUntil([&] { return outcomes.size() == 1; }));
    EXPECT_TRUE(outcomes[0].found);
    EXPECT_TRUE(outcomes[0].written);
    EXPECT_EQ(outcomes[0].error, "");
    EXPECT_EQ(notes().get(1), (Note{1, 7, "after"}));
    // The first list is delivered when the watch starts and the second after the write, so two
    // lists mean the change reached the watchers.
    ASSERT_TRUE(runUntil([&] { return lists.size() == 2; }));
    EXPECT_EQ(lists.back(), (QList<Note>{{1, 7, "after"}}));
}

TEST_F(BackgroundWriterTest, TheNewestWaitingChangeWinsAndOtherKindsAreKept) {
    open();
    put({std::nullopt, 0, {}});
    // This queues 200 text changes and 200 count changes. Outcomes may number fewer than 200
    // because waiting text changes can be replaced before they run.
    for (int i = 1; i <= 200; ++i) {
        setText(1, QString::number(i));
        addToCount(1, 1);
    }
    settle();
    const Note stored = *notes().get(1);
    EXPECT_EQ(stored.text, "200");
    // Count changes replace each other too; the last one ran on the newest
    // stored object, so at least one increment landed.
    EXPECT_GE(stored.count, 1);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_LE(outcomes.size(), 200u);
    EXPECT_TRUE(outcomes.back().written);
}

// The put below sets count to 5 after the text change was queued. The expected {1, 5, "b"} shows
// the change was applied to the stored note when it ran, not to the note as it was when queued.
TEST_F(BackgroundWriterTest, AChangeStartsFromWhatIsStoredWhenItRuns) {
    open();
    put({std::nullopt, 1, "a"});
    setText(1, QStringLiteral("b"));
    put({1, 5, "a"});  // a write on this thread while the change may still wait
    settle();
    EXPECT_EQ(notes().get(1), (Note{1, 5, "b"}));
}

TEST_F(BackgroundWriterTest, AMissingObjectIsLeftAloneAndNobodyIsTold) {
    open();
    put({std::nullopt, 0, {}});
    int deliveries = 0;
    objectdb::Subscription sub = notes().watch([&](const QList<Note>&) { ++deliveries; });
    // Id 2 was never stored. The outcome reports found and written as false, no object is created,
    // and watchers get only their first delivery.
    setText(2, QStringLiteral("x"));
    settle();
    ASSERT_TRUE(runUntil([&] { return outcomes.size() == 1; }));
    EXPECT_FALSE(outcomes[0].found);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_EQ(notes().count(), 1u);
    EXPECT_EQ(deliveries, 1);
}

TEST_F(BackgroundWriterTest, AChangeThatCannotBeStoredIsReportedAndChangesNothing) {
    open();
    put({std::nullopt, 3, "kept"});
    setText(1, QString(17 * 1024 * 1024, 'x'));  // past the 16 MiB a text may have
    // Only the flush is needed here. runUntil then waits for the failure outcome to be delivered.
    db_->flushBackgroundWrites();
    ASSERT_TRUE(runUntil([&] { return outcomes.size() == 1; }));
    EXPECT_TRUE(outcomes[0].found);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_NE(outcomes[0].error.find("16 MiB"), std::string::npos) << outcomes[0].error;
    EXPECT_EQ(notes().get(1), (Note{1, 3, "kept"}));

    setText(1, QStringLiteral("fits"));  // the writer goes on after a failure
    settle();
    EXPECT_EQ(notes().get(1)->text, "fits");
}

TEST_F(BackgroundWriterTest, ClosingWritesWhatWaits) {
    open();
    put({std::nullopt, 0, {}});
    // A large change queued ahead of a small one. Both wait when close is called, and after
    // reopening the store holds "last".
    setText(1, QString(3 * 1024 * 1024, 'y'));
    setText(1, QStringLiteral("last"));
    db_->close();
    db_.reset();
    open();
    EXPECT_EQ(notes().get(1)->text, "last");
}

TEST_F(BackgroundWriterTest, ALiveListFollowsTheWriterToTheStoredState) {
    open();
    for (int i = 0; i < 20; ++i) {
        put({std::nullopt, 0, QStringLiteral("0")});
    }
    // No object ever goes back to an older text, and the last delivery is
    // what the store holds.
    std::map<std::int64_t, int> seen;
    bool backwards = false;
    QList<Note> last;
    objectdb::Subscription sub = notes().watch([&](const QList<Note>& l) {
        for (const Note& n : l) {
            // seen gives 0 for an id not yet met, and every note starts at "0", so any text that
            // drops below the last one seen for its note counts as going backwards.
            backwards = backwards || n.text.toInt() < seen[*n.id];
            seen[*n.id] = n.text.toInt();
        }
        last = l;
    });
    for (int round = 1; round <= 30; ++round) {
        for (std::int64_t id = 1; id <= 20; ++id) {
            setText(id, QString::number(round));
        }
        // Delivering after each of the 30 rounds lets the watcher see states in between, not only
        // the final one.
        deliver();
    }
    settle();
    ASSERT_TRUE(runUntil([&] { return last == notes().findAll(); }));
    EXPECT_FALSE(backwards);
    EXPECT_EQ(last.front().text, "30");
}

}  // namespace
