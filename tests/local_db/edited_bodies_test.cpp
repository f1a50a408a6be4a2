// The tabs' body edits on their way to the writer: edits folded into one job
// in any number give the text that making them one by one gives, and a write
// that did not land loses nothing.
#include "tools/api_playground/store/edited_bodies.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using common::TextEdit;

// Random edits of a text of `length`: mostly near each other, as typing is,
// some anywhere, some reaching past the end.
std::vector<TextEdit> randomEdits(std::mt19937& random, qsizetype length, int count) {
    std::vector<TextEdit> edits;
    qsizetype caret = std::uniform_int_distribution<qsizetype>(0, length)(random);
    for (int i = 0; i < count; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind == 0) {
            caret = std::uniform_int_distribution<qsizetype>(0, length + 3)(random);
        } else {
            caret = std::max<qsizetype>(
                0, caret + std::uniform_int_distribution<qsizetype>(-3, 3)(random));
        }
        const qsizetype removed =
            std::uniform_int_distribution<qsizetype>(0, kind == 1 ? 40 : 2)(random);
        QString added;
        const int addedLength = std::uniform_int_distribution<int>(0, kind == 2 ? 30 : 2)(random);
        for (int c = 0; c < addedLength; ++c) {
            added += QChar(u'a' + std::uniform_int_distribution<int>(0, 25)(random));
        }
        edits.push_back({caret, removed, added});
        const qsizetype from = std::min(caret, length);
        length += added.size() - std::min(removed, length - from);
    }
    return edits;
}

// Edits fold into the tab's one waiting job; whatever their number, the
// writer's take gives what making them one by one gives.
TEST(EditedBodiesTest, EditsFoldedIntoOneJobGiveWhatMakingThemOneByOneGives) {
    std::mt19937 random(20261216);
    EditedBodies bodies;
    QString expected = QStringLiteral("{\"items\": [1, 2, 3], \"name\": \"start\"}");
    bodies.start(1, expected);
    QString stored = QStringLiteral("not what the editor shows");
    for (int batch = 0; batch < 400; ++batch) {
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        std::shared_ptr<EditedBodies::Job> job;
        for (const TextEdit& edit : randomEdits(random, expected.size(), count)) {
            std::shared_ptr<EditedBodies::Job> handed = bodies.edit(1, edit);
            // Only the first edit of a batch hands a job over; the rest fold in.
            ASSERT_EQ(handed != nullptr, job == nullptr) << "batch " << batch;
            if (handed) {
                job = handed;
            }
            edit.applyTo(expected);
        }
        stored = bodies.take(*job, stored);
        ASSERT_EQ(stored, expected) << "batch " << batch;
        bodies.settle(*job, true);
    }
}

TEST(EditedBodiesTest, ATabWithoutAStartIsEditedFromTheStoredBody) {
    EditedBodies bodies;
    const auto job = bodies.edit(7, {1, 0, QStringLiteral("x")});
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(bodies.edit(7, {0, 1, QStringLiteral("[")}), nullptr);
    EXPECT_EQ(bodies.take(*job, QStringLiteral("ab")), QStringLiteral("[xb"));
    bodies.settle(*job, true);
    // Written: the next job starts from the store again.
    const auto next = bodies.edit(7, {3, 0, QStringLiteral("]")});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(bodies.take(*next, QStringLiteral("[xb")), QStringLiteral("[xb]"));
}

// A write that did not land (refused, failed) must not lose its edits: the
// next job starts from the body it made, not from the store's older one.
TEST(EditedBodiesTest, AfterAFailedWriteTheNextJobStartsFromItsBody) {
    EditedBodies bodies;
    const auto first = bodies.edit(3, {0, 0, QStringLiteral("ab")});
    EXPECT_EQ(bodies.take(*first, QString()), QStringLiteral("ab"));
    // An edit made while the first write runs goes into a new job.
    const auto second = bodies.edit(3, {2, 0, QStringLiteral("c")});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    bodies.settle(*first, false);
    EXPECT_EQ(bodies.take(*second, QString()), QStringLiteral("abc"));
    bodies.settle(*second, true);
    const auto third = bodies.edit(3, {0, 1, QString()});
    EXPECT_EQ(bodies.take(*third, QStringLiteral("abc")), QStringLiteral("bc"));
}

// A job the writer never took (the write failed before reading the tab) is
// handed over again by the next edit, with every edit it holds.
TEST(EditedBodiesTest, AJobNeverTakenIsHandedOverAgainWithItsEdits) {
    EditedBodies bodies;
    const auto job = bodies.edit(4, {0, 0, QStringLiteral("x")});
    bodies.settle(*job, false);
    EXPECT_EQ(bodies.edit(4, {1, 0, QStringLiteral("y")}), job);
    EXPECT_EQ(bodies.take(*job, QString()), QStringLiteral("xy"));
}

TEST(EditedBodiesTest, AStartDropsTheEditsItAlreadyHasAndAReplaceIsWritten) {
    EditedBodies bodies;
    bodies.start(2, QStringLiteral("abc"));
    const auto job = bodies.edit(2, {3, 0, QStringLiteral("d")});
    bodies.start(2, QStringLiteral("abcd"));
    EXPECT_EQ(bodies.edit(2, {0, 1, QString()}), nullptr);
    EXPECT_EQ(bodies.take(*job, QString()), QStringLiteral("bcd"));
    bodies.settle(*job, true);
    // A whole new body needs a write of its own.
    const auto replaced = bodies.replace(2, QStringLiteral("xyz"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(bodies.take(*replaced, QStringLiteral("bcd")), QStringLiteral("xyz"));
    // A forgotten tab's waiting edits are gone.
    const auto gone = bodies.edit(2, {0, 0, QStringLiteral("!")});
    bodies.forget(2);
    EXPECT_EQ(bodies.take(*gone, QStringLiteral("stored")), QStringLiteral("stored"));
}

}  // namespace
