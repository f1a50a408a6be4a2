// The generator options, combination by combination, against expected files checked by hand
// (tests/generator/options/expected; the all-off rows hold the text the generator gave before
// the options existed).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dartfmt/dart_formatter.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

const std::filesystem::path kCases = QUORVANE_OPTION_CASES_DIR;

// Builds options from flag words. Each known word switches its field on, and the `||` form keeps a
// field on once any word has set it, so order and repeats make no difference. An unknown word
// matches no comparison and is ignored. For example, {"final", "dates"} sets finalFields and dates
// and leaves the other three as a default-constructed GeneratorOptions has them.
GeneratorOptions options(std::initializer_list<const char*> flags, ClassStyle style = {},
                         std::string partName = {}) {
    GeneratorOptions o;
    for (std::string_view flag : flags) {
        o.finalFields = o.finalFields || flag == "final";
        o.requiredFields = o.requiredFields || flag == "required";
        o.copyWith = o.copyWith || flag == "copyWith";
        o.equality = o.equality || flag == "equality";
        o.dates = o.dates || flag == "dates";
    }
    o.style = style;
    o.partName = std::move(partName);
    return o;
}

// One row of the table. The name is also the test's name, through the name generator below. The
// sample picks the JSON file under the "samples" folder.
struct OptionCase {
    const char* name;  // also the expected file's name
    const char* sample;
    GeneratorOptions options;
};

// gtest finds this overload to print a parameter in failure messages, so a failing row shows its
// case name.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionTableTest : public testing::TestWithParam<OptionCase> {};

// Runs the generator on the row's sample with the root class "Demo" and the row's options. The
// formatted result must equal the expected file byte for byte.
TEST_P(OptionTableTest, GivesTheExpectedFormattedText) {
    const OptionCase& c = GetParam();
    DartCodeGenerator generator("Demo");
    generator.setOptions(c.options);
    std::string errors;
    // Console output is discarded. Error output is collected, because a run can report errors and
    // still end Ok, and this test requires none.
    generator.setConsole([](std::string_view) {}, [&](std::string_view e) { errors += e; });
    const DartCodeGenerator::Result result =
        generator.run(readText(kCases / "samples" / (std::string(c.sample) + ".json")));
    // ASSERT ends the test on a failed status, so the text comparisons below run only on a
    // successful result.
    ASSERT_EQ(result.status, DartCodeGenerator::Result::Status::Ok) << result.message;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(result.text, readText(kCases / "expected" / (std::string(c.name) + ".dart")));
    // What the formatter gives for the raw text, and a fixed point of it.
    const dartfmt::FormatResult again = dartfmt::formatCompilationUnit(result.text, {80, 0});
    ASSERT_TRUE(again.ok) << again.error.toString();
    EXPECT_EQ(again.text, result.text);
}

const ClassStyle kJson = ClassStyle::JsonSerializable;
const ClassStyle kFreezed = ClassStyle::Freezed;
// Switches on all five flags that `options()` knows, with the default style.
const auto kAllPlain = {"final", "required", "copyWith", "equality", "dates"};

// Seventeen rows over four samples. The last lambda names each instance after its row, so the
// names must be unique and usable as gtest test names. Only the last row sets a part name,
// "api_models".
INSTANTIATE_TEST_SUITE_P(
    Combinations, OptionTableTest,
    testing::Values(OptionCase{"nested_all_off", "nested", options({})},
                    OptionCase{"nested_final", "nested", options({"final"})},
                    OptionCase{"nested_required", "nested", options({"required"})},
                    OptionCase{"nested_copy_with", "nested", options({"copyWith"})},
                    OptionCase{"nested_equality", "nested", options({"equality"})},
                    OptionCase{"nested_all_plain", "nested", options(kAllPlain)},
                    OptionCase{"nested_json_serializable", "nested", options({}, kJson)},
                    OptionCase{"nested_freezed_required", "nested",
                               options({"required"}, kFreezed)},
                    OptionCase{"several_all_off", "several", options({})},
                    OptionCase{"several_required", "several", options({"required"})},
                    OptionCase{"several_json_serializable_final_required", "several",
                               options({"final", "required"}, kJson)},
                    OptionCase{"awkward_all_plain", "awkward", options(kAllPlain)},
                    OptionCase{"awkward_json_serializable", "awkward", options({}, kJson)},
                    OptionCase{"awkward_freezed", "awkward", options({}, kFreezed)},
                    OptionCase{"dates_dates", "dates", options({"dates"})},
                    OptionCase{"dates_dates_required", "dates", options({"dates", "required"})},
                    OptionCase{"dates_freezed_part_name", "dates",
                               options({"dates", "required"}, kFreezed, "api_models")}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// For each sample, one generator is never given options and another is given a default-constructed
// GeneratorOptions. Both must produce the same raw text, so explicit defaults behave like no
// options at all.
TEST(OptionTableTest, AllOffIsTheUnchangedText) {
    // The same generation with default options and with options explicitly all off.
    for (const char* sample : {"nested", "several", "awkward", "dates"}) {
        const std::string json = readText(kCases / "samples" / (std::string(sample) + ".json"));
        DartCodeGenerator plain("Demo");
        DartCodeGenerator off("Demo");
        off.setOptions(GeneratorOptions{});
        for (DartCodeGenerator* g : {&plain, &off}) {
            // Both sinks discard what they receive, so neither run's messages reach the test
            // output.
            g->setConsole([](std::string_view) {}, [](std::string_view) {});
        }
        // The sample's name is appended to the failure message, so a mismatch names its input.
        EXPECT_EQ(plain.run(json, false).raw, off.run(json, false).raw) << sample;
    }
}

}  // namespace
}  // namespace generator::test
