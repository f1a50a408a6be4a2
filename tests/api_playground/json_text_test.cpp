#include "tools/api_playground/http/json_text.h"

#include <gtest/gtest.h>

#include <string>

// Shown as text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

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

TEST(JsonTextTest, ShapeOfATextAndOfItsCompactForm) {
    struct ShapeCase {
        const char* json;
        JsonShape shape;
    };
    const ShapeCase cases[] = {
        {R"({"a":[1]})", JsonShape::object},
        {" \n {}", JsonShape::object},
        {"[{}]", JsonShape::array},
        {"\t[ ]", JsonShape::array},
        {"\"text\"", JsonShape::other},
        {"12", JsonShape::other},
        {"null", JsonShape::other},
        {"{\"a\":", JsonShape::other},
        {"[1,]", JsonShape::other},
        {"response", JsonShape::other},
        {"", JsonShape::other},
    };
    for (const ShapeCase& c : cases) {
        const QString text = QString::fromUtf8(c.json);
        EXPECT_EQ(jsonShape(text), c.shape) << c.json;
        // The compact form's first character tells the same, for what decodes.
        if (const auto compact = compactJsonText(text.toUtf8())) {
            EXPECT_EQ(compactJsonShape(*compact), c.shape) << c.json;
        }
    }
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

// Numbers are valid JSON at any length and go through exactly as written.
// A long number once made the structure check read freed memory.
TEST(JsonTextTest, NumbersOfAnyLengthAreKeptAsWritten) {
    const std::string numbers[] = {
        "0." + std::string(130, '1'),
        "-0." + std::string(20000, '5') + "e-7",
        std::string(400, '9'),
        "1e400",
        "-1E-400",
    };
    for (const std::string& number : numbers) {
        const std::string array = "[" + number + "]";
        const QString text = QString::fromStdString(array);
        EXPECT_TRUE(isJsonStructure(text)) << number.substr(0, 20);
        const auto compact = compactJsonText(QByteArray::fromStdString(array));
        ASSERT_TRUE(compact) << number.substr(0, 20);
        EXPECT_EQ(compact->toStdString(), array);
        EXPECT_EQ(prettyJsonStructureText(text).toStdString(), "[\n  " + number + "\n]");
        const QString object = QString::fromStdString("{\"n\":" + number + "}");
        EXPECT_EQ(prettyJsonObjectText(object).toStdString(), "{\n  \"n\": " + number + "\n}");
    }
}

// An escaped surrogate without its other half is not a character: it reads
// as U+FFFD, so what is shown and passed on is always valid UTF-8.
TEST(JsonTextTest, LoneSurrogateEscapesBecomeReplacementCharacters) {
    const struct {
        const char* json;
        const char* compact;
    } cases[] = {
        {R"({"s":"\ude00"})", "{\"s\":\"\xEF\xBF\xBD\"}"},
        {R"({"s":"a\ud800b"})",
         "{\"s\":\"a\xEF\xBF\xBD"
         "b\"}"},
        {R"({"\udbff":"\ud83d\ude00"})", "{\"\xEF\xBF\xBD\":\"\xF0\x9F\x98\x80\"}"},
    };
    for (const auto& c : cases) {
        const auto compact = compactJsonText(c.json);
        ASSERT_TRUE(compact) << c.json;
        EXPECT_EQ(*compact, QByteArray(c.compact)) << c.json;
        EXPECT_TRUE(isJsonStructure(QString::fromUtf8(c.json))) << c.json;
        EXPECT_EQ(prettyJsonObjectText(QString::fromUtf8(c.json)).isEmpty(), false) << c.json;
    }
}

TEST(JsonTextTest, StringLiteralEscapes) {
    EXPECT_EQ(jsonStringLiteral(QStringLiteral("he said \"hi\"\n\té")),
              QStringLiteral("\"he said \\\"hi\\\"\\n\\té\""));
    EXPECT_EQ(jsonStringLiteral(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(jsonStringLiteral(QStringLiteral("")), QStringLiteral("\"\""));
    EXPECT_EQ(jsonStringLiteral(QStringLiteral("\x01")), QStringLiteral("\"\\u0001\""));
    // A lone surrogate is U+FFFD here too, as an escaped one reads.
    const QString lone = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00);
    EXPECT_EQ(jsonStringLiteral(lone), QStringLiteral("\"a\uFFFDb\uFFFD\""));
    const QString pair = QStringLiteral("\U0001F600");
    EXPECT_EQ(jsonStringLiteral(pair), u'"' + pair + u'"');
}

}  // namespace
