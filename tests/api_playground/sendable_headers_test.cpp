/*
 * Tests SendableHeaders::select, which turns the header rows into the list that is actually sent
 * and reports each refused row as one line in a string list. A parameterised suite passes one row
 * at a time and expects it either sent with name and value trimmed, or refused with a message that
 * starts as given. Two more tests cover rows dropped without a report and rows with the same name
 * merged into one.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "tools/api_playground/http/sendable_headers.h"

// Shows a row as text when a comparison fails.
inline void PrintTo(const RequestHeader& h, std::ostream* os) {
    *os << (h.enabled ? "on " : "off ") << h.name.toStdString() << ": " << h.value.toStdString();
}

namespace {

// refusalStart is read only when sent is false; accepted rows pass an empty string.
struct RowCase {
    const char* name;
    RequestHeader row;
    bool sent;
    const char* refusalStart;  // how the refusal begins when the row is refused
};

class SendableRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(SendableRow, IsSentOrRefusedWithItsName) {
    const RowCase& c = GetParam();
    QStringList refused;
    const RequestHeaders out = SendableHeaders::select({c.row}, &refused);
    if (c.sent) {
        ASSERT_EQ(out.size(), 1);
        EXPECT_TRUE(refused.isEmpty()) << refused.join(u'|').toStdString();
        // Accepted rows come back trimmed; for example, "  Accept\t" with "\t text/html  " becomes
        // Accept: text/html.
        EXPECT_EQ(out[0].name, c.row.name.trimmed());
        EXPECT_EQ(out[0].value, c.row.value.trimmed());
    } else {
        EXPECT_TRUE(out.isEmpty());
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(refused[0].startsWith(QString::fromUtf8(c.refusalStart)))
            << refused[0].toStdString();
        // One line on the status bar, whatever the name holds.
        EXPECT_FALSE(refused[0].contains(u'\n') || refused[0].contains(u'\r'));
    }
}

// A name may hold only token punctuation, letters and digits, so blanks, colons, line breaks and
// non-ASCII letters are refused. A value may hold a tab and non-ASCII text, but not CR, LF, NUL or
// DEL. Content-Length and Transfer-Encoding rows are refused whatever their value.
INSTANTIATE_TEST_SUITE_P(
    Rows, SendableRow,
    ::testing::Values(
        RowCase{"Plain", {"Authorization", "Bearer abc.def", true}, true, ""},
        RowCase{"TokenPunctuation", {"X-A!#$%&'*+.^_`|~1", "v", true}, true, ""},
        RowCase{"BlanksAroundAreDropped", {"  Accept\t", "\t text/html  ", true}, true, ""},
        RowCase{"TabInsideValue", {"X-Tab", "a\tb", true}, true, ""},
        RowCase{
            "NonAsciiValue", {"X-Name", QStringLiteral(u"J\u00fcrgen \U0001F600"), true}, true, ""},
        RowCase{"EmptyValue", {"X-Empty", "", true}, true, ""},
        RowCase{"LineBreakInjection",
                {"X-A", "1\r\nX-Injected: yes", true},
                false,
                "\"X-A\" has a line break"},
        RowCase{"BareLineFeed", {"X-A", "1\nGET / HTTP/1.1", true}, false, "\"X-A\" has"},
        RowCase{"NulInValue", {"X-A", QString(QChar(0)) + "x", true}, false, "\"X-A\" has"},
        RowCase{"DeleteCharInValue", {"X-A", "a\x7f", true}, false, "\"X-A\" has"},
        RowCase{"BlankInsideName", {"X A", "v", true}, false, "\"X A\" is not a header name"},
        RowCase{"ColonInName", {"Host: evil", "v", true}, false, "\"Host: evil\" is not"},
        RowCase{"LineBreakInName", {"X\r\nY", "v", true}, false, "\"X\\r\\nY\" is not"},
        RowCase{"NonAsciiName", {QStringLiteral(u"X-\u00e9"), "v", true}, false, "\"X-"},
        RowCase{"ContentLength", {"content-length", "3", true}, false, "\"content-length\" is set"},
        RowCase{"TransferEncoding", {"Transfer-Encoding", "chunked", true}, false, "\"Transfer"}),
    [](const auto& info) { return info.param.name; });

// Disabled rows are not checked at all, so the line break in X-Off is not reported. A row whose
// name is empty or only blanks is dropped without a message, even when enabled.
TEST(SendableHeaders, DisabledAndUnnamedRowsAreLeftOutSilently) {
    QStringList refused;
    const RequestHeaders out = SendableHeaders::select({{"X-Off", "1\r\nbad", false},
                                                        {"", "value without a name", true},
                                                        {"  ", "", true},
                                                        {"X-On", "1", true}},
                                                       &refused);
    EXPECT_EQ(out, (RequestHeaders{{"X-On", "1", true}}));
    EXPECT_TRUE(refused.isEmpty());
}

TEST(SendableHeaders, RepeatedNamesJoinInTheFirstPlace) {
    const RequestHeaders out = SendableHeaders::select({{"Cookie", "a=1", true},
                                                        {"Accept", "text/html", true},
                                                        {"X-Bad", "\n", true},
                                                        {"cookie", "b=2", true},
                                                        {"ACCEPT", "application/json", true},
                                                        {"Accept", "never", false}},
                                                       nullptr);
    // Names are matched ignoring case, and the first spelling and position win. Cookie values are
    // joined with "; ", other headers with ", ", and the disabled Accept row adds nothing.
    EXPECT_EQ(out, (RequestHeaders{{"Cookie", "a=1; b=2", true},
                                   {"Accept", "text/html, application/json", true}}));
}

}  // namespace
