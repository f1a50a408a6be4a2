// The pieces behind the options: date-time detection, the required judgement over merged
// samples, the hash of many fields, part file names.

#include <gtest/gtest.h>

#include "generator/date_time_text.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

// Generates and formats `json` with every console message discarded. A non-Ok status is recorded
// with EXPECT, not ASSERT, so the text is still returned and the caller's own checks still run.
// The root class is "Demo" unless given.
std::string formatted(std::string_view json, GeneratorOptions options,
                      const std::string& root = "Demo") {
    DartCodeGenerator generator(root);
    generator.setOptions(std::move(options));
    generator.setConsole([](std::string_view) {}, [](std::string_view) {});
    const DartCodeGenerator::Result result = generator.run(json);
    EXPECT_EQ(result.status, DartCodeGenerator::Result::Status::Ok) << result.text;
    return result.text;
}

struct DateCase {
    const char* text;
    bool dateTime;
};

// Each row gives a string and whether isDateTimeText must accept it. Accepted text needs a full
// date, an upper-case "T", hh:mm:ss, an optional fraction with at least one digit, and a zone of
// Z, z or ±hh:mm. Days follow the Gregorian leap rule: 1900 divides by 100 but not by 400, so
// 1900-02-29 is rejected, while 2000-02-29 passes.
TEST(DateTimeTextTest, AcceptsTheRfc3339ProfileOnly) {
    const DateCase cases[] = {
        {"2024-02-29T13:05:09Z", true},  // leap day
        {"2023-12-31T23:59:59z", true},  // lower-case zone
        {"2024-01-15T08:00:00.123+02:00", true},
        {"2024-01-15T08:00:00.1-11:30", true},
        {"2000-02-29T00:00:00Z", true},   // divisible by 400
        {"1900-02-29T00:00:00Z", false},  // divisible by 100 only
        {"2023-02-29T00:00:00Z", false},
        {"2024-13-01T00:00:00Z", false},  // month 13
        {"2024-00-10T00:00:00Z", false},
        {"2024-04-31T00:00:00Z", false},
        {"2024-01-15T24:00:00Z", false},
        {"2024-01-15T23:60:00Z", false},
        {"2024-01-15T23:59:60Z", false},  // a leap second would not read back as written
        {"2024-01-15", false},            // a date without a time
        {"2024-01-15T08:00:00", false},   // no offset
        {"2024-01-15t08:00:00Z", false},  // DateTime.parse wants "T"
        {"2024-01-15 08:00:00Z", false},
        {"2024-01-15T08:00:00.Z", false},
        {"2024-01-15T08:00:00+0200", false},
        {"2024-01-15T08:00:00+24:00", false},
        {"2024-01-15T08:00:00ZZ", false},
        {"+2024-01-15T08:00:00Z", false},
        {"yesterday", false},
        {"", false},
    };
    for (const DateCase& c : cases) {
        // The tested string goes into the failure message, so a failing row names itself.
        EXPECT_EQ(internal::isDateTimeText(c.text), c.dateTime) << c.text;
    }
}

// With dates on, a member becomes DateTime only if every non-null value in every list element is
// accepted date-time text. Here a has three such values and c has one, beside a null and an
// absence. b has month 13 in one element and a number in another.
TEST(OptionsTest, DatesNeedEveryValueToBeADateTime) {
    GeneratorOptions dates;
    dates.dates = true;
    const std::string text = formatted(
        R"([{"a":"2024-01-01T00:00:00Z","b":"2024-01-01T00:00:00Z","c":null},
            {"a":"2024-01-02T00:00:00Z","b":"2024-13-01T00:00:00Z","c":"2024-01-01T00:00:00Z"},
            {"a":"2024-01-03T00:00:00Z","b":1}])",
        dates);
    EXPECT_NE(text.find("DateTime? a;"), std::string::npos) << text;
    EXPECT_NE(text.find("String? b;"), std::string::npos);    // a near-date and a number
    EXPECT_NE(text.find("DateTime? c;"), std::string::npos);  // null is no counter-example
    // Without the option the same members stay strings.
    EXPECT_EQ(formatted(R"({"a":"2024-01-01T00:00:00Z"})", {}).find("DateTime"), std::string::npos);
}

// The same two objects appear as a list root, as two concatenated documents and as the elements of
// a member's list, and all three must give the same result. Members present and non-null in every
// object (a, and x in the nested o) become non-nullable and required. b is missing once, c is null
// once and y is missing from the first o.
TEST(OptionsTest, RequiredNeedsPresenceInEveryObjectAndNoNull) {
    GeneratorOptions required;
    required.requiredFields = true;
    // In a list, in nested objects, and across several documents alike.
    for (const char* json :
         {R"([{"a":1,"b":1,"c":1,"o":{"x":1}},{"a":2,"c":null,"o":{"x":2,"y":1}}])",
          R"({"a":1,"b":1,"c":1,"o":{"x":1}} {"a":2,"c":null,"o":{"x":2,"y":1}})",
          R"({"w":[{"a":1,"b":1,"c":1,"o":{"x":1}},{"a":2,"c":null,"o":{"x":2,"y":1}}]})"}) {
        const std::string text = formatted(json, required);
        EXPECT_NE(text.find("  int a;"), std::string::npos) << json << "\n" << text;
        EXPECT_NE(text.find("  int? b;"), std::string::npos) << json;  // absent once
        EXPECT_NE(text.find("  int? c;"), std::string::npos) << json;  // null once
        EXPECT_NE(text.find("  int x;"), std::string::npos) << json;
        EXPECT_NE(text.find("  int? y;"), std::string::npos) << json;
        EXPECT_NE(text.find("required this.a"), std::string::npos) << json;
        EXPECT_EQ(text.find("required this.b"), std::string::npos) << json;
    }
    // A member that is null everywhere, or of mixed kinds, is dynamic and never required.
    const std::string dynamicText = formatted(R"([{"n":null,"m":1},{"n":null,"m":[1]}])", required);
    EXPECT_NE(dynamicText.find("dynamic n;"), std::string::npos) << dynamicText;
    EXPECT_NE(dynamicText.find("dynamic m;"), std::string::npos);
    EXPECT_EQ(dynamicText.find("required this.m"), std::string::npos);
}

// Builds one object with `count` int members, named after their index and holding it; 3 gives
// {"f0":0,"f1":1,"f2":2}.
std::string manyFields(int count) {
    std::string json = "{";
    for (int i = 0; i < count; ++i) {
        json += (i ? "," : "") + std::string("\"f") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return json + "}";
}

// The hashCode form depends on the field count. At 20 fields it still calls Object.hash, which in
// Dart takes at most 20 values. At 21 it uses Object.hashAll over a list. One field uses that
// field's own hashCode, and no fields falls back to runtimeType.hashCode.
TEST(OptionsTest, HashCodeFollowsTheNumberOfFields) {
    GeneratorOptions equality;
    equality.equality = true;
    EXPECT_NE(formatted(manyFields(20), equality).find("int get hashCode => Object.hash(\n"),
              std::string::npos);
    const std::string many = formatted(manyFields(21), equality);
    EXPECT_NE(many.find("int get hashCode => Object.hashAll([\n"), std::string::npos) << many;
    EXPECT_NE(formatted(manyFields(1), equality).find("int get hashCode => f0.hashCode;"),
              std::string::npos);
    EXPECT_NE(formatted("{}", equality).find("int get hashCode => runtimeType.hashCode;"),
              std::string::npos);
    // Lists, nested or not, compare and hash element by element; the helpers come once.
    const std::string lists = formatted(R"({"a":[1],"b":[[{"x":1}]],"c":{"d":[2]}})", equality);
    EXPECT_NE(lists.find("_deepEquals(other.b, b)"), std::string::npos) << lists;
    EXPECT_NE(lists.find("int get hashCode => _deepHash(d);"), std::string::npos);
    // The first and the last position of the helper's definition coincide, so it is emitted only
    // once, although two classes need it (the root for a and b, the nested class for d).
    EXPECT_EQ(lists.find("bool _deepEquals("), lists.rfind("bool _deepEquals("));
    // A class without list members gets no deep-equality helper at all.
    EXPECT_EQ(formatted(R"({"a":1})", equality).find("_deepEquals"), std::string::npos);
}

TEST(OptionsTest, ClassNamesInToStringAreLiteralText) {
    GeneratorOptions equality;
    equality.equality = true;
    // A "$" in the root class name must be escaped in the Dart string literal, so it is not read
    // as interpolation. The searched Dart text is 'My\$Class(a: $a)', where $a still interpolates
    // the field.
    EXPECT_NE(formatted(R"({"a":1})", equality, "My$Class").find("'My\\$Class(a: $a)'"),
              std::string::npos);
}

// snakeCase keeps a run of capitals as one word ("HTTP"), turns separators such as "-" and spaces
// into "_", and keeps a digit with the word before it unless a separator comes between.
TEST(OptionsTest, PartFileNames) {
    EXPECT_EQ(snakeCase("QuorvaneClass"), "quorvane_class");
    EXPECT_EQ(snakeCase("HTTPResponse"), "http_response");
    EXPECT_EQ(snakeCase("my-class 2Go"), "my_class_2_go");
    EXPECT_EQ(snakeCase("Order2Item"), "order2_item");
    GeneratorOptions o;
    // Without a part name, the file name comes from the class name. A set part name loses its
    // ".dart" and wins even over an empty class name. A class name of symbols only, with no part
    // name, gives "generated".
    EXPECT_EQ(o.partFileName("ApiUser"), "api_user");
    o.partName = "models.dart";
    EXPECT_EQ(o.partFileName("ApiUser"), "models");
    EXPECT_EQ(o.partFileName(""), "models");
    o.partName = "";
    EXPECT_EQ(o.partFileName("$$"), "generated");
    // Each of the three styles must survive a round trip through its name. The capitalised
    // "Freezed" is not a name styleFromName accepts.
    for (ClassStyle style :
         {ClassStyle::Plain, ClassStyle::JsonSerializable, ClassStyle::Freezed}) {
        EXPECT_EQ(styleFromName(styleName(style)), style);
    }
    EXPECT_EQ(styleFromName("Freezed"), std::nullopt);
}

// A number as the only document produces no class, so the output is empty even in the Freezed
// style.
TEST(OptionsTest, ScalarDocumentsStayEmptyInEveryStyle) {
    GeneratorOptions freezed;
    freezed.style = ClassStyle::Freezed;
    EXPECT_EQ(formatted("5", freezed), "");
    EXPECT_EQ(formatted("{} 5", freezed), "");  // samples of different kinds merge to dynamic
}

}  // namespace
}  // namespace generator::test
