// The store's copies of the edited bodies: edits handed over in any number
// between two writes give the text that making them one by one gives.
#include "tools/api_playground/store/edited_bodies.h"

#include <gtest/gtest.h>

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

TEST(EditedBodiesTest, EditsHandedOverTogetherGiveWhatMakingThemOneByOneGives) {
    std::mt19937 random(20261216);
    EditedBodies bodies;
    QString expected = QStringLiteral("{\"items\": [1, 2, 3], \"name\": \"start\"}");
    bodies.start(1, expected);
    for (int batch = 0; batch < 400; ++batch) {
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        for (const TextEdit& edit : randomEdits(random, expected.size(), count)) {
            bodies.edit(1, edit);
            edit.applyTo(expected);
        }
        ASSERT_EQ(bodies.current(1, QString()), expected) << "batch " << batch;
    }
}

TEST(EditedBodiesTest, ATabWithoutAStartIsEditedFromTheStoredBody) {
    EditedBodies bodies;
    bodies.edit(7, {1, 0, QStringLiteral("x")});
    bodies.edit(7, {0, 1, QStringLiteral("[")});
    EXPECT_EQ(bodies.current(7, QStringLiteral("ab")), QStringLiteral("[xb"));
    // From then on the copy is the tab's, whatever the store holds.
    bodies.edit(7, {3, 0, QStringLiteral("]")});
    EXPECT_EQ(bodies.current(7, QStringLiteral("zz")), QStringLiteral("[xb]"));
    EXPECT_EQ(bodies.current(8, QStringLiteral("other")), QStringLiteral("other"));
}

TEST(EditedBodiesTest, AStartDropsTheEditsItAlreadyHas) {
    EditedBodies bodies;
    bodies.start(2, QStringLiteral("abc"));
    bodies.edit(2, {3, 0, QStringLiteral("d")});
    bodies.start(2, QStringLiteral("abcd"));
    bodies.edit(2, {0, 1, QString()});
    EXPECT_EQ(bodies.current(2, QString()), QStringLiteral("bcd"));
    bodies.forget(2);
    EXPECT_EQ(bodies.current(2, QStringLiteral("stored")), QStringLiteral("stored"));
}

}  // namespace
