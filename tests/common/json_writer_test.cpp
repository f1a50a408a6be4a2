/*
 * Checks common::JsonWriter as the handler of a JsonReader: each case is read into writers with
 * indent 0 and 2, compared with its expected texts, and the outputs are read once more to confirm
 * they reproduce the compact form. A second test writes each control character as a lone string
 * and checks that no byte below 0x20 survives and that the result reads back to the same
 * character.
 */
#include "common/json_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/json_reader.h"

namespace {

struct WriteCase {
    const char* name;
    std::string json;      // read, and written again
    std::string compact;   // indent 0
    std::string indented;  // indent 2
};

const WriteCase kCases[] = {
    {"nested containers", R"( {"a" : [1, {"b": null}], "e": [ ], "o": { }} )",
     R"({"a":[1,{"b":null}],"e":[],"o":{}})",
     "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"e\": [],\n  \"o\": {}\n}"},
    {"array at the root", "[true,false,[[]]]", "[true,false,[[]]]",
     "[\n  true,\n  false,\n  [\n    []\n  ]\n]"},
    {"scalars at the root", "-1.50E+3", "-1.50E+3", "-1.50E+3"},
    {"empty string", R"("")", R"("")", R"("")"},
    // Quote, backslash and controls are escaped (short forms where JSON has one, else \u00XX
    // in capitals); '/', DEL and non-ASCII are written as they are.
    {"escapes", R"(["\"\\\b\f\n\r\t\u0000\u0001\u001f\u007f\/é ✓"])",
     "[\"\\\"\\\\\\b\\f\\n\\r\\t\\u0000\\u0001\\u001F\x7F/é ✓\"]",
     "[\n  \"\\\"\\\\\\b\\f\\n\\r\\t\\u0000\\u0001\\u001F\x7F/é ✓\"\n]"},
    {"keys escaped like strings", R"({"a\nb":{"\"":1}})", R"({"a\nb":{"\"":1}})",
     "{\n  \"a\\nb\": {\n    \"\\\"\": 1\n  }\n}"},
};

// The reader pushes every event into the writer, and take hands back what was written; a read
// error is reported with the JSON that caused it.
std::string written(std::string_view json, int indent) {
    common::JsonWriter writer(indent);
    common::JsonReader<char> reader(json);
    EXPECT_FALSE(reader.read(writer).IsError()) << json;
    return writer.take();
}

TEST(JsonWriterTest, WritesWhatTheReaderReads) {
    for (const WriteCase& c : kCases) {
        const std::string compact = written(c.json, 0);
        EXPECT_EQ(compact, c.compact) << c.name;
        EXPECT_EQ(written(c.json, 2), c.indented) << c.name;
        // What is written reads back to the same text.
        EXPECT_EQ(written(compact, 0), compact) << c.name;
        // Reading the indented text at indent 0 drops its line breaks and spaces, so it must equal
        // the compact form.
        EXPECT_EQ(written(c.indented, 0), compact) << c.name;
    }
}

TEST(JsonWriterTest, EveryControlCharacterIsEscaped) {
    for (int c = 0; c < 0x20; ++c) {
        common::JsonWriter writer;
        // Written directly, with the writer's default indent and no reader in between.
        writer.string(std::string(1, static_cast<char>(c)));
        const std::string& text = writer.text();
        for (const char byte : text) {
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "character " << c;
        }
        // The escape reads back as the character.
        std::string back;
        // Only a string is accepted; any other event returns false and ends the read with an
        // error, so the written text must be one string value.
        struct OneString {
            std::string* out;
            bool string(std::string_view s) {
                *out = s;
                return true;
            }
            bool null() { return false; }
            bool boolean(bool) { return false; }
            bool number(std::string_view) { return false; }
            bool key(std::string_view) { return false; }
            bool startObject() { return false; }
            bool endObject() { return false; }
            bool startArray() { return false; }
            bool endArray() { return false; }
        } handler{&back};
        common::JsonReader<char> reader(text);
        EXPECT_FALSE(reader.read(handler).IsError()) << c;
        EXPECT_EQ(back, std::string(1, static_cast<char>(c)));
    }
}

}  // namespace
