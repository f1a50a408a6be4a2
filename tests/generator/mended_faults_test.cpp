// Member names that are not identifiers, keys that need escaping, class names that coincide,
// and the linear summarizing checked against the step-by-step rules.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>

#include "common/dart_string_literal.h"
#include "generator/console.h"
#include "generator/dart_identifiers.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

// The field names declared on the first line of a class: "T? a;T? b;" gives a, b.
std::vector<std::string> fieldDeclarations(const std::string& raw, const std::string& className) {
    // The class header must appear exactly as "class Name {" followed by a newline. All
    // declarations are expected on the line after it.
    const std::size_t start = raw.find("class " + className + " {\n");
    const std::size_t begin = raw.find('\n', start) + 1;
    const std::string line = raw.substr(begin, raw.find('\n', begin) - begin);
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t semicolon = line.find(';'); semicolon != std::string::npos;
         semicolon = line.find(';', from)) {
        const std::string declaration = line.substr(from, semicolon - from);
        // Each declaration is "Type? name", so the name is the text after the last space; "RootA?
        // a" gives "a".
        names.push_back(declaration.substr(declaration.rfind(' ') + 1));
        from = semicolon + 1;
    }
    return names;
}

// A lower-case ASCII letter followed by ASCII letters and digits.
bool isPlainIdentifier(const std::string& name) {
    // The first character must be a lower-case ASCII letter, so names that start with an
    // underscore, a digit or a capital are rejected. The loop then rejects any underscore or
    // non-ASCII byte.
    if (name.empty() || name[0] < 'a' || name[0] > 'z') {
        return false;
    }
    for (char c : name) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

TEST(FieldNameTest, MendsNamesThatAreNotUsableIdentifiers) {
    // Reserved or clashing words gain "Value" ("default", "toJson", "json", "int"). A leading
    // digit gains "the". The empty key and "_" both reduce to "empty", the second numbered
    // "empty2". "CLOUD-ID" becomes "cLOUDID". "user_name" takes "userName", so the literal
    // "userName" key gets "userName2". "type" and "get" stay unchanged.
    const Generation g = generateRaw(
        R"({"default":1,"new":2,"class":3,"switch":4,"2fa":5,"":6,"CLOUD-ID":7,"toJson":8,)"
        R"("hashCode":9,"user_name":10,"userName":11,"json":12,"int":13,"_":14,"dynamic":15,)"
        R"("yield":16,"type":17,"get":18})");
    EXPECT_EQ(fieldDeclarations(g.result.raw, "Root"),
              (std::vector<std::string>{
                  "defaultValue", "newValue", "classValue", "switchValue", "the2fa", "empty",
                  "cLOUDID", "toJsonValue", "hashCodeValue", "userName", "userName2", "jsonValue",
                  "intValue", "empty2", "dynamicValue", "yieldValue", "type", "get"}));
    // The JSON keys stay exact.
    for (const char* read :
         {"defaultValue = json['default'];", "the2fa = json['2fa'];", "empty = json[''];",
          "userName2 = json['userName'];", "jsonValue = json['json'];", "empty2 = json['_'];"}) {
        // The read side indexes the decoded map with the original key, not the mended field name.
        EXPECT_NE(g.result.raw.find(read), std::string::npos) << read;
    }
    for (const char* write : {"'default' : defaultValue,", "'' : empty,", "'CLOUD-ID' : cLOUDID,",
                              "'toJson' : toJsonValue,"}) {
        // The write side emits the original key as the map key, next to the mended field.
        EXPECT_NE(g.result.raw.find(write), std::string::npos) << write;
    }
}

TEST(FieldNameTest, MendedNameAvoidsNamesTakenLater) {
    // "new" would mend to "newValue", but the later key "newValue" claims that name as written. So
    // "new" is numbered instead, even though it comes first.
    const Generation g = generateRaw(R"({"new":1,"newValue":2})");
    EXPECT_EQ(fieldDeclarations(g.result.raw, "Root"),
              (std::vector<std::string>{"newValue2", "newValue"}));
}

TEST(FieldNameTest, FieldDoesNotTakeTheNameOfAClass) {
    // The root class is named "myRoot", so the field of the same name gains "Value" to stay
    // distinct from the class.
    const Generation g = generateRaw(R"({"myRoot":1,"x":{"a":1}})", "myRoot");
    EXPECT_EQ(fieldDeclarations(g.result.raw, "myRoot"),
              (std::vector<std::string>{"myRootValue", "x"}));
}

struct NumberingCase {
    const char* json;
    std::vector<std::string> fields;
    // Printing the JSON lets gtest label a failing parameter with its document.
    friend void PrintTo(const NumberingCase& c, std::ostream* out) { *out << c.json; }
};

class FieldNumberingTest : public testing::TestWithParam<NumberingCase> {};

// A name that needs a number gets the smallest one free, however often its base was numbered
// before and whatever other members took in between.
TEST_P(FieldNumberingTest, NumbersAreTheSmallestFree) {
    // Rows: "_", "-", "*" and "." all reduce to "empty", but "empty2" and "empty" are taken by
    // their own keys, so they get 3, 4, 5 and 6 in member order. "A2" reduces to the taken "a2"
    // and becomes "a22"; the number is appended, not incremented.
    const Generation g = generateRaw(GetParam().json);
    EXPECT_EQ(fieldDeclarations(g.result.raw, "Root"), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, FieldNumberingTest,
    testing::Values(NumberingCase{R"({"_":1,"-":2,"empty2":3,"*":4,"empty":5,".":6})",
                                  {"empty3", "empty4", "empty2", "empty5", "empty", "empty6"}},
                    NumberingCase{R"({"class":1,"_class":2,"classValue":3})",
                                  {"classValue2", "classValue3", "classValue"}},
                    NumberingCase{R"({"a":1,"a2":2,"A":3,"A2":4,"a_":5})",
                                  {"a", "a2", "a3", "a22", "a4"}},
                    NumberingCase{R"({"2x":1,"the2x":2,"2X":3,"2_x":4})",
                                  {"the2x2", "the2x", "the2X", "the2X2"}}));

// A distinct member name for `index` without any ASCII letter or digit.
std::string punctuationKey(std::size_t index) {
    // The index is written in base 28 over these marks, least significant first: 0 gives "-" and
    // 29 gives "__". No two indices share a key.
    static const std::string kMarks = "-_.~!@#%^&*+=|:;,?/<>()[]{} ";
    std::string key;
    do {
        key += kMarks[index % kMarks.size()];
        index /= kMarks.size();
    } while (index > 0);
    return key;
}

TEST(FieldNameTest, ThousandsOfNamesFromOneBaseAreNumberedInOrder) {
    std::string json = "{";
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 3000; ++i) {
        json += (i ? ",\"" : "\"") + punctuationKey(i) + "\":1";
        // Every key reduces to the base "empty", so member i is expected to get number i + 1,
        // except the first, which is unnumbered.
        expected.push_back(i == 0 ? "empty" : "empty" + std::to_string(i + 1));
    }
    json += "}";
    const Generation g = generateRaw(json);
    EXPECT_EQ(fieldDeclarations(g.result.raw, "Root"), expected);
}

TEST(FieldNameTest, RandomKeysAlwaysGiveDistinctIdentifiers) {
    // The fixed seed makes the 200 rounds repeatable. Keys of 0 to 4 characters mix letters,
    // digits, quotes, backslash, space, dollar and non-ASCII bytes.
    std::mt19937 random(7);
    const std::string alphabet = "aZ0_- $'\\.9xé";
    for (int round = 0; round < 200; ++round) {
        MemberMap members;
        const int count = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            std::string key;
            const int length = static_cast<int>(random() % 5);
            for (int j = 0; j < length; ++j) {
                key += alphabet[random() % alphabet.size()];
            }
            members.set(std::make_shared<const std::string>(key), std::make_shared<ValueDef>());
        }
        // "Root" is passed as a name already in use, so no field may take it.
        const std::vector<std::string> names = DartIdentifiers::fieldNames(members, {"Root"});
        std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size());
        for (const std::string& name : names) {
            EXPECT_TRUE(isPlainIdentifier(name)) << name;
            EXPECT_FALSE(DartIdentifiers::isReserved(name)) << name;
        }
    }
}

struct EscapeCase {
    const char* key;
    const char* literal;
};

class KeyEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(KeyEscapeTest, LiteralHoldsTheKeyExactly) {
    // Backslash, single quote and "$" are escaped, and newline, tab and carriage return become
    // their short escapes. Other control bytes become \x with two upper-case hex digits. A double
    // quote and non-ASCII text pass through unchanged.
    EXPECT_EQ(common::escapeDartSingleQuoted(GetParam().key), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEscapeTest,
    testing::Values(EscapeCase{"plain_key", "plain_key"}, EscapeCase{"it's", "it\\'s"},
                    EscapeCase{"back\\slash", "back\\\\slash"}, EscapeCase{"$id", "\\$id"},
                    EscapeCase{"${x}", "\\${x}"}, EscapeCase{"a\nb\tc\rd", "a\\nb\\tc\\rd"},
                    EscapeCase{"\x01\x7f", "\\x01\\x7F"}, EscapeCase{"\"quoted\"", "\"quoted\""},
                    EscapeCase{"日本", "日本"}));

TEST(KeyEscapeTest, GeneratedCodeReadsAndWritesTheExactKeys) {
    // Field names come from camel-casing the keys: "it's" gives "itS" and "$id" gives "id". The
    // key literals keep every escape.
    const Generation g = generateRaw(R"({"it's":1,"back\\slash":2,"$id":3,"tab\there":4})");
    const std::string& raw = g.result.raw;
    for (const char* text :
         {"itS = json['it\\'s'];", "backSlash = json['back\\\\slash'];", "id = json['\\$id'];",
          "tabHere = json['tab\\there'];", "'it\\'s' : itS,", "'\\$id' : id,"}) {
        EXPECT_NE(raw.find(text), std::string::npos) << text << "\n" << raw;
    }
}

TEST(ClassNameCollisionTest, DifferentStructuresWithOneNameAreNumbered) {
    // "a_b" and "aB" both name a class "RootAB" but have different structures, so the second
    // becomes "RootAB2". "_" adds nothing to the root name, so its class "Root" collides with the
    // root class and becomes "Root2".
    const Generation g = generateRaw(R"({"a_b":{"x":1},"aB":{"y":1},"_":{"z":1}})");
    const std::string& raw = g.result.raw;
    EXPECT_NE(raw.find("RootAB? aB;RootAB2? aB2;Root2? empty;"), std::string::npos) << raw;
    EXPECT_NE(raw.find("class RootAB {"), std::string::npos);
    EXPECT_NE(raw.find("class RootAB2 {"), std::string::npos);
    EXPECT_NE(raw.find("class Root2 {"), std::string::npos);
    EXPECT_NE(raw.find("aB2 = json['aB'] != null ?  RootAB2.fromJson(json['aB']) : null;"),
              std::string::npos);
}

TEST(ClassNameCollisionTest, NumbersSkipNamesThatAreTakenNaturally) {
    // "k_" and "k__" both want "RootK", but "RootK2" is already taken by the key "k2". So they are
    // numbered 3 and 4, and the same happens to their fields.
    const Generation g = generateRaw(R"({"k":{"x":1},"k2":{"y":1},"k_":{"z":1},"k__":{"w":1}})");
    EXPECT_NE(g.result.raw.find("RootK? k;RootK2? k2;RootK3? k3;RootK4? k4;"), std::string::npos)
        << g.result.raw;
    EXPECT_NE(g.result.raw.find("k4 = json['k__'] != null ?  RootK4.fromJson(json['k__']) : null;"),
              std::string::npos);
}

TEST(ClassNameCollisionTest, ThousandsOfClassesWithOneNameAreNumberedInOrder) {
    std::string json = "{";
    std::string fields = "RootK? k;";
    for (std::size_t i = 0; i < 2000; ++i) {
        // Every key is "k" plus punctuation, so each reduces to "k". Each object has its own
        // member "v" + i, so no two share a structure and every one needs its own class.
        json += (i ? ",\"k" : "\"k") + punctuationKey(i) + "\":{\"v" + std::to_string(i) + "\":1}";
        if (i > 0) {
            const std::string n = std::to_string(i + 1);
            fields += "RootK" + n + "? k" + n + ";";
        }
    }
    json += "}";
    const Generation g = generateRaw(json);
    EXPECT_NE(g.result.raw.find("class Root {\n" + fields + "\n"), std::string::npos);
    // The last key, index 1999, gets the number 2000, and its class holds the member "v1999".
    EXPECT_NE(g.result.raw.find("class RootK2000 {\nint? v1999;"), std::string::npos);
}

// Random documents rich in nested lists, nulls and mixed elements.
std::string randomJson(std::mt19937& random, int depth) {
    // At depth 0 only picks 0 to 4 occur, so recursion ends with scalars or "[]". Above that,
    // picks 5 to 7 make a list and 8 makes an object.
    const unsigned pick = random() % (depth > 0 ? 9 : 5);
    switch (pick) {
        case 0:
            return "null";
        case 1:
            return std::to_string(random() % 3);
        case 2:
            return "1.5";
        case 3:
            return "\"s\"";
        case 4:
            return random() % 2 ? "true" : "[]";
        case 5:
        case 6:
        case 7: {
            std::string out = "[";
            const unsigned count = random() % 4;
            for (unsigned i = 0; i < count; ++i) {
                out += (i ? "," : "") + randomJson(random, depth - 1);
            }
            return out + "]";
        }
        default: {
            static const char* kKeys[] = {"a", "b", "c", "ios"};
            std::string out = "{";
            const unsigned count = random() % 4;
            for (unsigned i = 0; i < count; ++i) {
                // Keys are drawn with repetition from four names, so one object may repeat a key
                // and may include "ios".
                out += std::string(i ? "," : "") + "\"" + kKeys[random() % 4] +
                       "\":" + randomJson(random, depth - 1);
            }
            return out + "}";
        }
    }
}

TEST(LinearSummarizeTest, AgreesWithTheStepByStepRules) {
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        const std::string json = randomJson(random, 6);
        const NodePtr fast = summarized(json);
        // The literal option selects the step-by-step rules; summarized also passes its negation
        // to the decoder. Both trees must print the same structString.
        const NodePtr literal = summarized(json, SummarizeOptions{true});
        ASSERT_TRUE(fast && literal) << json;
        ASSERT_EQ(fast->structString(), literal->structString()) << json;
    }
}

TEST(LinearSummarizeTest, DeeplyNestedListsFinish) {
    // Read step by step, 40 levels of single-element lists would take days.
    const std::string json = std::string(40, '[') + "{\"a\":[1]}" + std::string(40, ']');
    const NodePtr root = summarized(json);
    const ValueDef* node = root.get();
    for (int level = 0; level < 40; ++level) {
        // Each of the 40 levels must still be a list with a surviving element before the object is
        // reached.
        ASSERT_EQ(node->type, ClassType::List);
        node = node->firstElement();
        ASSERT_TRUE(node);
    }
    EXPECT_EQ(node->type, ClassType::Object);
    EXPECT_EQ(member(*node, "a").listType, ClassType::Int);
}

TEST(LinearSummarizeTest, NestedListsMatchTheRulesAtSmallDepth) {
    for (int depth = 1; depth <= 12; ++depth) {
        // Each level wraps two objects whose "a" and "b" members must merge across them. The
        // literal rules still finish at these depths, so both modes can be compared.
        const std::string json = std::string(static_cast<std::size_t>(depth), '[') +
                                 "{\"a\":[[1],[2.5]],\"b\":null}, {\"b\":[[\"x\"]]}" +
                                 std::string(static_cast<std::size_t>(depth), ']');
        EXPECT_EQ(summarized(json)->structString(),
                  summarized(json, SummarizeOptions{true})->structString())
            << depth;
    }
}

}  // namespace
}  // namespace generator::test

namespace generator::test {
namespace {

TEST(ConsoleFloodTest, HostileSampleCannotFloodTheConsole) {
    // Every lookup repeats the "ios" comparisons of the whole collection: with n "ios" objects
    // in a list element that is about n * n / 2 lines for each of about 2n lookups.
    std::string json = "{\"l\":[{";
    // 400 members each hold an "ios" object inside one list element, enough lines to pass the
    // console limit.
    for (int i = 0; i < 400; ++i) {
        json += (i ? "," : "") + std::string("\"a") + std::to_string(i) + "\":{\"ios\":{\"x" +
                std::to_string(i) + "\":1}}";
    }
    json += "}]}";
    const Generation g = generateRaw(json);
    EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::Ok);
    // Output stops at the console's line cap, while the error text reports that lines were left
    // out. Generation still succeeds, and the class for the last member is still emitted.
    EXPECT_EQ(g.console.size(), Console::kMaxLines);
    EXPECT_EQ(g.console.back(), "ios檢查結果: false");
    EXPECT_NE(g.errors.find("left out"), std::string::npos) << g.errors;
    EXPECT_NE(g.result.raw.find("class RootLA399Ios {"), std::string::npos);
}

}  // namespace
}  // namespace generator::test
