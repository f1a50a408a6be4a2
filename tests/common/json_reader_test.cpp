/*
 * Checks common::JsonReader by letting it report to a Trace handler that records each event in one
 * space-separated line, then comparing that line, or the rapidjson error code and offset it
 * returns, with tables of expected results. Every tabled case runs twice, over the UTF-8 bytes and
 * over the UTF-16 units that toUtf16 makes from them, so both reader instantiations must agree.
 * Further tests feed malformed UTF-8, raw lone surrogates in UTF-16, a handler that asks to stop,
 * and nesting millions of levels deep.
 */
#include "common/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Writes what the reader reports as one line of text, so that a case states
// the whole event sequence it expects.
struct Trace {
    std::string out;
    // Each event counts this down, and the read is told to stop when it reaches zero; left at
    // npos, far more events than any case has would be needed, so the read runs on.
    std::size_t stopAfter = std::string::npos;  // events before the handler says stop

    // A space goes only between events, never before the first, so an empty read leaves out empty
    // and a single value gives a line such as "s:x".
    bool add(std::string event) {
        out += out.empty() ? "" : " ";
        out += event;
        // Returning false is the handler's stop signal; with stopAfter 3, the third event
        // decrements it to 0 and ends the read.
        return --stopAfter != 0;
    }
    bool null() { return add("null"); }
    bool boolean(bool b) { return add(b ? "true" : "false"); }
    bool number(std::string_view t) { return add("n:" + std::string(t)); }
    bool string(std::string_view t) { return add("s:" + std::string(t)); }
    bool key(std::string_view t) { return add("k:" + std::string(t)); }
    bool startObject() { return add("{"); }
    bool endObject() { return add("}"); }
    bool startArray() { return add("["); }
    bool endArray() { return add("]"); }
};

// UTF-8 to UTF-16 for ASCII and well-formed multi-byte text, so that every
// case also runs through the UTF-16 reader.
std::u16string toUtf16(std::string_view utf8) {
    // The lead byte gives the length and its payload bits: at least 0xF0 means four bytes keeping
    // 3 bits, 0xE0 three keeping 4, 0xC0 two keeping 5, else one byte as is; each following byte
    // adds its low 6 bits. For é, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xF0) {
            c = b & 0x07;
            n = 4;
        } else if (b >= 0xE0) {
            c = b & 0x0F;
            n = 3;
        } else if (b >= 0xC0) {
            c = b & 0x1F;
            n = 2;
        }
        for (std::size_t k = 1; k < n; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += n;
        // Code points past the BMP split into a surrogate pair: for U+1F600, 0xF600 >> 10 = 0x3D
        // gives 0xD83D and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// Valid cases leave error and offset at their defaults; invalid ones leave events empty, as their
// events are not checked.
struct ReadCase {
    const char* name;
    std::string json;
    std::string events;  // when it reads
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    std::size_t offset = 0;  // of the error, in UTF-8 bytes
};

// Reads the whole text into a fresh Trace and returns the result together with the events seen,
// including those recorded before an error.
template <class Unit>
std::pair<rapidjson::ParseResult, std::string> read(std::basic_string_view<Unit> text) {
    Trace trace;
    common::JsonReader<Unit> reader(text);
    const rapidjson::ParseResult result = reader.read(trace);
    return {result, trace.out};
}

// Far more digits than a double holds; the cases expect them back character for character, so the
// reader has to pass number text through as written.
const std::string k130Digits = "0." + std::string(130, '7');
const std::string k400Digits = "-" + std::string(400, '9');

const ReadCase kValid[] = {
    {"scalars", R"([null,true,false,0,-0,1.5,2e10,-3.25E-4,"a"])",
     "[ null true false n:0 n:-0 n:1.5 n:2e10 n:-3.25E-4 s:a ]"},
    {"object order and blanks", " \t\r\n{ \"b\" : 1 , \"a\" : [ ] , \"c\":{}} \n",
     "{ k:b n:1 k:a [ ] k:c { } }"},
    {"scalar document", "\"x\"", "s:x"},
    {"escapes", R"(["\"\\\/\b\f\n\r\t\u00e9"])", "[ s:\"\\/\b\f\n\r\t\xC3\xA9 ]"},
    {"escaped pair", R"(["\ud83d\ude00"])", "[ s:\xF0\x9F\x98\x80 ]"},
    {"raw multibyte", "[\"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80\"]",
     "[ s:caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 ]"},
    // A surrogate without its other half reads as U+FFFD; what follows it
    // is read on its own.
    {"lone low escape", R"({"s":"\ude00"})", "{ k:s s:\xEF\xBF\xBD }"},
    {"lone high escape", R"(["\ud800"])", "[ s:\xEF\xBF\xBD ]"},
    {"high then plain escape", R"(["\ud800\u0041"])",
     "[ s:\xEF\xBF\xBD"
     "A ]"},
    {"high then text", R"(["\uD800x"])", "[ s:\xEF\xBF\xBDx ]"},
    {"two highs", R"(["\ud800\ud800\udc00"])", "[ s:\xEF\xBF\xBD\xF0\x90\x80\x80 ]"},
    // Numbers of any size are valid JSON and arrive as written.
    {"long fraction", "[" + k130Digits + "]", "[ n:" + k130Digits + " ]"},
    {"long integer", "{\"n\":" + k400Digits + "}", "{ k:n n:" + k400Digits + " }"},
    {"huge exponent", "[1e400,-1E-99999]", "[ n:1e400 n:-1E-99999 ]"},
};

// Offsets point at the first character that cannot continue the text: in "[01]" the 0 is a whole
// number, so the 1 at offset 2 is where a comma or bracket was due; for the blanks case it is 3,
// the end of the text.
const ReadCase kInvalid[] = {
    {"empty", "", "", rapidjson::kParseErrorDocumentEmpty, 0},
    {"blanks", "  \n", "", rapidjson::kParseErrorDocumentEmpty, 3},
    {"unclosed object", "{", "", rapidjson::kParseErrorObjectMissName, 1},
    {"trailing comma", "[1,]", "", rapidjson::kParseErrorValueInvalid, 3},
    {"trailing comma in object", "{\"a\":1,}", "", rapidjson::kParseErrorObjectMissName, 7},
    {"missing colon", "{\"a\" 1}", "", rapidjson::kParseErrorObjectMissColon, 5},
    {"missing comma", "[1 2]", "", rapidjson::kParseErrorArrayMissCommaOrSquareBracket, 3},
    {"object missing comma", "{\"a\":1 \"b\":2}", "",
     rapidjson::kParseErrorObjectMissCommaOrCurlyBracket, 7},
    {"second value", "{} {}", "", rapidjson::kParseErrorDocumentRootNotSingular, 3},
    {"NaN", "[NaN]", "", rapidjson::kParseErrorValueInvalid, 1},
    {"minus Infinity", "[-Infinity]", "", rapidjson::kParseErrorValueInvalid, 2},
    {"leading zero", "[01]", "", rapidjson::kParseErrorArrayMissCommaOrSquareBracket, 2},
    {"plus sign", "[+1]", "", rapidjson::kParseErrorValueInvalid, 1},
    {"bare fraction", "[1.]", "", rapidjson::kParseErrorNumberMissFraction, 3},
    {"bare exponent", "[1e+]", "", rapidjson::kParseErrorNumberMissExponent, 4},
    {"misspelt literal", "[nul]", "", rapidjson::kParseErrorValueInvalid, 4},
    {"unterminated string", "[\"abc", "", rapidjson::kParseErrorStringMissQuotationMark, 5},
    {"raw tab in string", "[\"a\tb\"]", "", rapidjson::kParseErrorStringInvalidEncoding, 3},
    {"bad escape", R"(["\x"])", "", rapidjson::kParseErrorStringEscapeInvalid, 3},
    {"short unicode escape", R"(["\u12"])", "", rapidjson::kParseErrorStringUnicodeEscapeInvalidHex,
     4},
    {"single quotes", "{'a':1}", "", rapidjson::kParseErrorObjectMissName, 1},
    {"comment", "// c\n{}", "", rapidjson::kParseErrorValueInvalid, 0},
};

TEST(JsonReaderTest, ValidTextsReportEveryValueInOrder) {
    for (const ReadCase& c : kValid) {
        const auto [result, events] = read<char>(c.json);
        EXPECT_FALSE(result.IsError()) << c.name << " at " << result.Offset();
        EXPECT_EQ(events, c.events) << c.name;
        // The same text as UTF-16 reads the same.
        const std::u16string utf16 = toUtf16(c.json);
        const auto [result16, events16] = read<char16_t>(utf16);
        EXPECT_FALSE(result16.IsError()) << c.name;
        EXPECT_EQ(events16, c.events) << c.name;
    }
}

TEST(JsonReaderTest, InvalidTextsAreRefusedWhereTheyBreak) {
    for (const ReadCase& c : kInvalid) {
        const auto [result, events] = read<char>(c.json);
        EXPECT_EQ(result.Code(), c.error) << c.name;
        EXPECT_EQ(result.Offset(), c.offset) << c.name;
        // All of these are ASCII: UTF-16 offsets are the same.
        const auto [result16, events16] = read<char16_t>(toUtf16(c.json));
        EXPECT_EQ(result16.Code(), c.error) << c.name;
        EXPECT_EQ(result16.Offset(), c.offset) << c.name;
    }
}

TEST(JsonReaderTest, MalformedUtf8IsRefused) {
    // Each text must fail; the events are printed on failure to show how far the read got. The
    // last is built with an explicit length of 7 so its NUL byte stays in the string.
    const std::string broken[] = {
        "[\"\xFF\"]",              // never a lead byte
        "[\"\xC0\xAF\"]",          // overlong '/'
        "[\"\xE0\x80\xAF\"]",      // overlong, three bytes
        "[\"\xED\xA0\x80\"]",      // an encoded surrogate
        "[\"\xF4\x90\x80\x80\"]",  // past U+10FFFF
        "[\"\xE2\x9C\"]",          // cut short
        "[\"\xE2\x9C",             // cut short at the end of the text
        std::string("[\"a\0b\"]", 7),
    };
    for (const std::string& text : broken) {
        const auto [result, events] = read<char>(text);
        EXPECT_TRUE(result.IsError()) << events;
    }
}

TEST(JsonReaderTest, RawLoneSurrogatesInUtf16ReadAsReplacementCharacters) {
    std::u16string text = u"[\"a";
    text += char16_t(0xDC00);  // low without high
    text += char16_t(0xD800);  // high before a quote
    text += u"\"]";
    // The events are UTF-8 even for a UTF-16 text, so each lone surrogate appears as EF BF BD.
    const auto [result, events] = read<char16_t>(text);
    ASSERT_FALSE(result.IsError());
    EXPECT_EQ(events, "[ s:a\xEF\xBF\xBD\xEF\xBF\xBD ]");
}

TEST(JsonReaderTest, AHandlerCanStopTheReadAtTheValueItWasGiven) {
    Trace trace;
    // The third event, the start of the array, returns false: the read ends with
    // kParseErrorTermination at that bracket's offset and no further events.
    trace.stopAfter = 3;
    const std::string json = R"({"a": [1, 2]})";
    common::JsonReader<char> reader(json);
    const rapidjson::ParseResult result = reader.read(trace);
    EXPECT_EQ(result.Code(), rapidjson::kParseErrorTermination);
    EXPECT_EQ(result.Offset(), json.find('['));
    EXPECT_EQ(trace.out, "{ k:a [");
}

// Only success is checked: two million nested arrays, then half a million nested objects, each
// holding the next under key a.
TEST(JsonReaderTest, DeepNestingCostsNoStack) {
    // Far deeper than any call stack could recurse.
    const std::string deep = std::string(2'000'000, '[') + std::string(2'000'000, ']');
    Trace trace;
    common::JsonReader<char> reader(deep);
    EXPECT_FALSE(reader.read(trace).IsError());
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i < 500'000; ++i) {
            s += "{\"a\":";
        }
        return s + "1" + std::string(500'000, '}');
    }();
    Trace objectTrace;
    common::JsonReader<char> objectReader(objects);
    EXPECT_FALSE(objectReader.read(objectTrace).IsError());
}

}  // namespace
