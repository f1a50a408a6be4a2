// Body edits handed to the store one by one, as the body editor hands them
// over: what ends up stored is the text the edits make, also after a write
// the store refused, across tabs whose edits wait together, and while the
// writer is busy with a large body.
#include <gtest/gtest.h>

#include <vector>

#include "common/text_edit.h"
#include "local_db_fixture.h"

namespace {

using namespace local_db_test;
using common::TextEdit;

constexpr qsizetype kMiB = 1024 * 1024;

TEST_F(LocalDbTest, EditsApplyToTheBodyTheEditorStartedFrom) {
    const std::int64_t id = addNew();
    localDb().startRequestBodyEdits(id, QStringLiteral("{\"a\": 1}"));
    localDb().editRequestBody(id, {7, 0, QStringLiteral(", \"b\": 2")});
    localDb().editRequestBody(id, {6, 1, QStringLiteral("10")});
    localDb().editRequestBody(id, {0, 0, QStringLiteral("[")});
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), "[{\"a\": 10, \"b\": 2}");
    EXPECT_EQ(stored(id)->title(), "New");  // the rest of the record stays

    // A whole new body (a pasted request) and edits of it.
    await(localDb().updateRequestBody(id, QStringLiteral("xyz")));
    localDb().editRequestBody(id, {1, 1, QString()});
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), "xz");
}

TEST_F(LocalDbTest, EditsWithoutAStartApplyToTheStoredBody) {
    ApiTool tab = ApiTool::newTab().copyWith(QStringLiteral("[1, 2]"));
    const std::int64_t id = await(localDb().addApiToolInstance(tab));
    localDb().editRequestBody(id, {5, 0, QStringLiteral(", 3")});
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), "[1, 2, 3]");
}

// A body over the stored form's 16 MiB is refused, but the store's copy
// follows the edits all the same: deletes that bring it under the limit
// store the body as the editor has it, not the old one with them.
TEST_F(LocalDbTest, ARefusedBodyIsStoredWholeOnceEditsBringItUnderTheLimit) {
    const std::int64_t id = addNew();
    std::vector<LocalDb::BodySaveReport> reports;
    localDb().setBodySaveListener([&](const LocalDb::BodySaveReport& r) { reports.push_back(r); });
    localDb().startRequestBodyEdits(id, QStringLiteral("{}"));
    localDb().editRequestBody(id, {1, 0, QString(17 * kMiB, u'x')});  // a large paste
    settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].saved);
    EXPECT_EQ(stored(id)->reqestBody(), "");

    localDb().editRequestBody(id, {1, 2 * kMiB, QString()});
    localDb().editRequestBody(id, {3, 0, QStringLiteral("ab")});
    settle();
    // One write for both or one each, as the writer catches them.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(reports.back().saved);
    const QString expected = QStringLiteral("{xxab") + QString(15 * kMiB - 2, u'x') + u'}';
    EXPECT_EQ(stored(id)->reqestBody(), expected);
}

// Two tabs typed into in turn, their edits and an editor's new start all
// waiting together before the writer gets to them.
TEST_F(LocalDbTest, EditsOfTabsSwitchedBetweenWhileTheyWaitStayWithTheirTab) {
    const std::int64_t a = addNew();
    const std::int64_t b = addNew();
    localDb().startRequestBodyEdits(a, QStringLiteral("aaa"));
    localDb().editRequestBody(a, {3, 0, QStringLiteral("1")});
    localDb().startRequestBodyEdits(b, QStringLiteral("bbb"));
    localDb().editRequestBody(b, {0, 1, QStringLiteral("2")});
    // Back to a: its new editor starts from the text the edits made.
    localDb().startRequestBodyEdits(a, QStringLiteral("aaa1"));
    localDb().editRequestBody(a, {0, 0, QStringLiteral("3")});
    localDb().editRequestBody(b, {3, 0, QStringLiteral("4")});
    settle();
    EXPECT_EQ(stored(a)->reqestBody(), "3aaa1");
    EXPECT_EQ(stored(b)->reqestBody(), "2bb4");
}

// The writer applies edits outside its lock while more arrive and editors
// start again; whatever the interleaving, the last state is what is stored.
TEST_F(LocalDbTest, EditsArrivingWhileALargeBodyIsWrittenAreAllStored) {
    const std::int64_t id = addNew();
    QString expected = QString(6 * kMiB, u'b');
    localDb().startRequestBodyEdits(id, expected);
    for (int i = 0; i < 300; ++i) {
        const QString added = QString::number(i) + u',';
        if (i % 3 == 0) {
            localDb().editRequestBody(id, {0, 0, added});
            expected.prepend(added);
        } else {
            localDb().editRequestBody(id, {expected.size() - 1, 1, added});
            expected.chop(1);
            expected.append(added);
        }
        if (i % 40 == 39) {
            localDb().startRequestBodyEdits(id, expected);
        }
        if (i % 25 == 0) {
            QCoreApplication::processEvents();  // lets reports and deliveries in
        }
    }
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), expected);
}

}  // namespace
