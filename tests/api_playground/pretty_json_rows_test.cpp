#include "tools/api_playground/http/pretty_json_rows.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "tools/api_playground/http/json_text.h"

namespace {

// Every row of `rows` from the first on, read in one go.
std::vector<PrettyJsonRows::Row> allRows(const PrettyJsonRows& rows) {
    return rows.rows(0, static_cast<int>(rows.rowCount()));
}

// The text the rows make: a line break after each row whose line ends there.
QByteArray joined(const std::vector<PrettyJsonRows::Row>& rows) {
    QByteArray text;
    for (size_t i = 0; i < rows.size(); ++i) {
        text += rows[i].utf8;
        if (i + 1 < rows.size() && !rows[i].continues) {
            text += '\n';
        }
    }
    return text;
}

QByteArray repeated(const QByteArray& part, int times) {
    QByteArray text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

QByteArray deeplyNested(int depth) {
    return "{\"a\":" + repeated("[", depth) + "1" + repeated("]", depth) + "}";
}

struct RowsCase {
    const char* name;
    QByteArray json;
};

const std::vector<RowsCase> kRowsCases = {
    {"flat", R"({"b":1,"a":"x"})"},
    {"empty containers", R"({"o":{},"l":[],"n":[{},[]],"e":{"x":{}}})"},
    {"marks inside strings", R"({"s":"{[,:]}","k{,":"\"},\\"})"},
    {"multibyte", R"({"é":"日本語 😀 ✓","n":-1.5e3,"t":true,"f":false,"z":null})"},
    // Long strings of two-, three- and four-byte characters: pieces fall
    // inside them at every offset.
    {"long two-byte string", "{\"s\":\"" + repeated("é", 700) + "\"}"},
    {"long three-byte string", "{\"s\":\"a" + repeated("日", 400) + "\"}"},
    {"long four-byte string", "{\"s\":\"ab" + repeated("😀", 300) + "\"}"},
    // Escapes at every offset around a piece's end.
    {"long string of escapes", "{\"s\":\"" + repeated("a\\\"\\\\\\n", 200) + "\"}"},
    {"long number", "{\"n\":" + repeated("9", 1000) + "}"},
    {"indentation wider than a row", deeplyNested(150)},
    // Past the size prettyJsonObjectText() prints, given back as it came.
    {"nested too deeply to print", deeplyNested(20000)},
    {"many rows",
     "{\"items\":[" + repeated(R"({"id":1,"tags":["a","b"],"o":{"x":null}},)", 300) + "{}]}"},
};

class PrettyJsonRowsTest : public testing::TestWithParam<RowsCase> {
  protected:
    void SetUp() override {
        const std::optional<QByteArray> compact = compactJsonText(GetParam().json);
        ASSERT_TRUE(compact) << GetParam().name;
        compact_ = *compact;
        pretty_ = prettyJsonObjectText(QString::fromUtf8(compact_)).toUtf8();
        ASSERT_FALSE(pretty_.isEmpty());
    }

    QByteArray compact_;
    QByteArray pretty_;
};

TEST_P(PrettyJsonRowsTest, RowsMakeThePrettyText) {
    const PrettyJsonRows rows(compact_);
    const std::vector<PrettyJsonRows::Row> read = allRows(rows);
    ASSERT_EQ(static_cast<qint64>(read.size()), rows.rowCount());
    EXPECT_EQ(joined(read), pretty_);
    EXPECT_EQ(rows.text(), pretty_);
    EXPECT_EQ(rows.textBytes(), pretty_.size());
    int widest = 0;
    for (const PrettyJsonRows::Row& row : read) {
        widest = std::max(widest, static_cast<int>(row.utf8.size()));
        // Whole characters: no piece ends inside one.
        EXPECT_EQ(QString::fromUtf8(row.utf8).toUtf8(), row.utf8);
        // A piece holds kRowBytes and the rest of a character, "{}" or "[]".
        EXPECT_LE(row.utf8.size(), PrettyJsonRows::kRowBytes + 3);
        if (!row.continues) {
            EXPECT_FALSE(row.utf8.contains('\n'));
        }
    }
    EXPECT_EQ(rows.widestRow(), widest);
}

// What is open at each row's start, against a scan of the pretty text.
TEST_P(PrettyJsonRowsTest, RowsTellWhetherTheyStartInAString) {
    const PrettyJsonRows rows(compact_);
    bool inString = false;
    bool escape = false;
    for (const PrettyJsonRows::Row& row : allRows(rows)) {
        EXPECT_EQ(row.inString, inString);
        EXPECT_EQ(row.afterEscape, escape);
        for (const char c : row.utf8) {
            if (escape) {
                escape = false;
            } else if (inString && c == '\\') {
                escape = true;
            } else if (c == '"') {
                inString = !inString;
            }
        }
    }
}

// Rows read from any row on, and text between any two places, are those of
// the whole text: from the marks and between them.
TEST_P(PrettyJsonRowsTest, AnyRowsAndAnyStretchReadAsTheWhole) {
    const PrettyJsonRows rows(compact_);
    const std::vector<PrettyJsonRows::Row> all = allRows(rows);
    std::vector<qint64> starts;  // each row's offset in the pretty text
    qint64 offset = 0;
    for (const PrettyJsonRows::Row& row : all) {
        starts.push_back(offset);
        offset += row.utf8.size() + (row.continues ? 0 : 1);
    }
    const qint64 last = rows.rowCount() - 1;
    for (const qint64 first : {qint64(0), qint64(1), qint64(PrettyJsonRows::kRowsPerMark - 1),
                               qint64(PrettyJsonRows::kRowsPerMark),
                               qint64(PrettyJsonRows::kRowsPerMark + 1), last / 2, last}) {
        if (first > last) {
            continue;
        }
        const std::vector<PrettyJsonRows::Row> some = rows.rows(first, 3);
        ASSERT_FALSE(some.empty());
        for (size_t i = 0; i < some.size(); ++i) {
            EXPECT_EQ(some[i].utf8, all[static_cast<size_t>(first) + i].utf8) << first;
            EXPECT_EQ(some[i].continues, all[static_cast<size_t>(first) + i].continues);
        }
        for (const qint64 to : {first, std::min(last, first + 1), last}) {
            const int fromByte = static_cast<int>(all[static_cast<size_t>(first)].utf8.size() / 2);
            const int toByte = static_cast<int>(all[static_cast<size_t>(to)].utf8.size());
            const qint64 begin = starts[static_cast<size_t>(first)] + fromByte;
            const qint64 end = starts[static_cast<size_t>(to)] + toByte;
            EXPECT_EQ(rows.textBetween(first, fromByte, to, toByte),
                      end > begin ? pretty_.mid(begin, end - begin) : QByteArray())
                << first << " to " << to;
        }
    }
    EXPECT_TRUE(rows.rows(rows.rowCount(), 1).empty());
}

INSTANTIATE_TEST_SUITE_P(Objects, PrettyJsonRowsTest, testing::ValuesIn(kRowsCases),
                         [](const testing::TestParamInfo<RowsCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
