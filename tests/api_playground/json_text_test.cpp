#include "tools/api_playground/json_text.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

struct PrettyCase {
    const char* name;
    const char* json;
    const char* pretty;  // empty: nothing is shown
};

const PrettyCase kPrettyCases[] = {
    {"object keeps member order", R"({"b":1,"a":[1,2]})",
     "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    2\n  ]\n}"},
    {"empty object and array", R"({"o":{},"l":[]})", "{\n  \"o\": {},\n  \"l\": []\n}"},
    {"numbers as written", R"({"f":1.0,"big":123456789012345678901234567890,"e":1E300})",
     "{\n  \"f\": 1.0,\n  \"big\": 123456789012345678901234567890,\n  \"e\": 1E300\n}"},
    {"escapes and unicode", R"({"s":"a\"b\n\u00e9 ✓"})", "{\n  \"s\": \"a\\\"b\\né ✓\"\n}"},
    {"array", "[1,2]", ""},
    {"string", R"("text")", ""},
    {"number", "3", ""},
    {"null", "null", ""},
    {"broken", R"({"a":)", ""},
    {"trailing garbage", R"({"a":1} x)", ""},
    {"empty", "", ""},
};

TEST(JsonTextTest, PrettyPrintsOnlyObjects) {
    for (const PrettyCase& c : kPrettyCases) {
        EXPECT_EQ(prettyJsonObjectText(QString::fromUtf8(c.json)), QString::fromUtf8(c.pretty))
            << c.name;
    }
}

// What the Data Class Generator is given: objects as above, and arrays too.
TEST(JsonTextTest, StructuresPrettyPrintObjectsAndArrays) {
    for (const PrettyCase& c : kPrettyCases) {
        const QString json = QString::fromUtf8(c.json);
        const QString expected = QString::fromUtf8(c.name) == QLatin1String("array")
                                     ? QStringLiteral("[\n  1,\n  2\n]")
                                     : QString::fromUtf8(c.pretty);
        EXPECT_EQ(prettyJsonStructureText(json), expected) << c.name;
        EXPECT_EQ(isJsonStructure(json), !expected.isEmpty()) << c.name;
    }
    EXPECT_TRUE(isJsonStructure(QStringLiteral(" \n[{\"a\":[]}]")));
    EXPECT_FALSE(isJsonStructure(QStringLiteral("[1,2")));
    EXPECT_FALSE(isJsonStructure(QStringLiteral("response")));
}

// The structure check reads the text as UTF-16 where it is; it must agree
// with the UTF-8 decoder that the send uses on the same text.
TEST(JsonTextTest, StructureCheckAgreesWithTheDecoder) {
    const QString texts[] = {
        QStringLiteral("{\"caf\u00e9\":[\"\u2713\",\"\U0001F600\"]}"),
        QStringLiteral("[\"\\ud83d\\ude00\", \"tab\\t\", -1.5e3, true, null]"),
        QStringLiteral("{\"a\":1} x"),
        QStringLiteral("[1,]"),
        QStringLiteral("[NaN]"),
        QStringLiteral("{\"a\" 1}"),
        QStringLiteral("[\"") + QChar(0xD800) + QStringLiteral("\"]"),
        QStringLiteral("[\"line\nbreak\"]"),
        QString(2000, u'[') + QString(2000, u']'),
        QString(2000, u'[') + QString(1999, u']'),
    };
    for (const QString& text : texts) {
        EXPECT_EQ(isJsonStructure(text), compactJsonText(text.toUtf8()).has_value())
            << text.left(40).toStdString();
    }
}

TEST(JsonTextTest, CompactFormKeepsOrderAndNumbers) {
    const auto compact = compactJsonText(" {\n \"b\" : 1.50 ,\n \"a\" : [ true , null ] } ");
    ASSERT_TRUE(compact);
    EXPECT_EQ(*compact, R"({"b":1.50,"a":[true,null]})");
}

TEST(JsonTextTest, CompactFormRefusesWhatIsNotJson) {
    const char* const broken[] = {"", "{", "{\"a\":1,}", "NaN", "[1] [2]", "\"\xff\xfe\""};
    for (const char* text : broken) {
        EXPECT_FALSE(compactJsonText(text)) << text;
    }
}

TEST(JsonTextTest, DeepNestingDoesNotOverflowTheStack) {
    const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
    const auto compact = compactJsonText(deep);
    ASSERT_TRUE(compact);
    EXPECT_EQ(compact->size(), deep.size());
    // Indented, this would take tens of gigabytes: it is shown as it came.
    const QString object = QStringLiteral("{\"a\":") + QString::fromLatin1(deep) + u'}';
    EXPECT_EQ(prettyJsonObjectText(object), object);
    // Moderate depth is indented as usual.
    const QString nested = QStringLiteral("{\"a\":[[[1]]]}");
    EXPECT_EQ(prettyJsonObjectText(nested),
              QStringLiteral("{\n  \"a\": [\n    [\n      [\n        1\n      ]\n    ]\n  ]\n}"));
}

TEST(JsonTextTest, StringLiteralEscapes) {
    EXPECT_EQ(jsonStringLiteral(QStringLiteral("he said \"hi\"\n\té")),
              QStringLiteral("\"he said \\\"hi\\\"\\n\\té\""));
    EXPECT_EQ(jsonStringLiteral(QString()), QStringLiteral("\"\""));
}

}  // namespace
