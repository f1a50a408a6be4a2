// Speed of the class generator over synthetic samples.
//
//   bench_generator [benchmark options]
//   bench_generator --write-corpus KIND SIZE FILE   writes a sample and exits
//     KIND: realistic (SIZE in bytes), list (SIZE objects), wide (SIZE members),
//           distinct (SIZE structures), deep (SIZE levels), siblings (SIZE similar sibling
//           objects), fieldnames (SIZE clashing field names), classnames (SIZE clashing class
//           names)
//
// The memory check of a 100 MB sample is a whole process:
//   bench_generator --write-corpus realistic 100000000 /tmp/big.json
//   /usr/bin/time -v quorvane-dartgen --raw /tmp/big.json >/dev/null

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "corpus.h"
#include "generator/dart_code_generator.h"

namespace {

using generator::DartCodeGenerator;
using generator::bench::Corpus;

// Both console callbacks discard their text, so generator runs print nothing into the benchmark
// output. The configured generator is returned by value.
DartCodeGenerator quietGenerator() {
    DartCodeGenerator generator("Bench");
    generator.setConsole([](std::string_view) {}, [](std::string_view) {});
    return generator;
}

// Options are set once, before the timed loop, and the same JSON is generated on every iteration.
// Throughput is reported against the input size, with the input and output byte counts as
// counters. The output count is taken from the last iteration's text.
void runGenerate(benchmark::State& state, const std::string& json, bool format,
                 const generator::GeneratorOptions& options = {}) {
    DartCodeGenerator generator = quietGenerator();
    generator.setOptions(options);
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        const DartCodeGenerator::Result result = generator.run(json, format);
        outputBytes = result.text.size();
        // Passing the size to DoNotOptimize keeps the result in use, so the run inside the loop
        // cannot be dropped as dead code.
        benchmark::DoNotOptimize(outputBytes);
    }
    // Reports iterations times input bytes. For example, 3 iterations over a 1,000,000-byte sample
    // report 3,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
    state.counters["input_bytes"] = static_cast<double>(json.size());
    state.counters["output_bytes"] = static_cast<double>(outputBytes);
}

void BM_RealisticRaw(benchmark::State& state) {
    // The sample is built before the timed loop, so building it is not timed. The static string is
    // overwritten with each argument's sample.
    static std::string json;
    json = Corpus::realistic(static_cast<std::size_t>(state.range(0)));
    runGenerate(state, json, false);
}
BENCHMARK(BM_RealisticRaw)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_RealisticFormatted(benchmark::State& state) {
    static std::string json;
    json = Corpus::realistic(static_cast<std::size_t>(state.range(0)));
    runGenerate(state, json, true);
}
// Formatting is measured at one size only, 1,000,000 bytes.
BENCHMARK(BM_RealisticFormatted)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The options against none, formatted, in each style: the options must cost little next to
// decoding and merging the sample.
generator::GeneratorOptions everyOption(generator::ClassStyle style) {
    // Turns on five flags and picks the style. The AllOff capture never calls this, so its style
    // argument has no effect.
    generator::GeneratorOptions options;
    options.finalFields = options.requiredFields = options.copyWith = options.equality =
        options.dates = true;
    options.style = style;
    return options;
}
void BM_Options(benchmark::State& state, bool on, generator::ClassStyle style) {
    static std::string json;
    json = Corpus::realistic(static_cast<std::size_t>(state.range(0)));
    // With `on` false, default-constructed options are used whatever style was captured.
    runGenerate(state, json, true, on ? everyOption(style) : generator::GeneratorOptions{});
}
BENCHMARK_CAPTURE(BM_Options, AllOff, false, generator::ClassStyle::Plain)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Options, AllOnPlain, true, generator::ClassStyle::Plain)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Options, AllOnFreezed, true, generator::ClassStyle::Freezed)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// Time per object should stay flat as the list grows.
void BM_SameShapedList(benchmark::State& state) {
    const std::string json = Corpus::sameShapedList(static_cast<std::size_t>(state.range(0)));
    runGenerate(state, json, false);
    // The object count is recorded as n, so Complexity(oN) can fit the times against it. A good
    // fit means time per object stays flat as the list grows.
    state.SetComplexityN(state.range(0));
}
// Each size doubles the last, from 12,500 to 100,000 objects, which gives the linear fit four
// points.
BENCHMARK(BM_SameShapedList)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_WideObject(benchmark::State& state) {
    runGenerate(state, Corpus::wideObject(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(BM_WideObject)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_DistinctStructures(benchmark::State& state) {
    runGenerate(state, Corpus::distinctStructures(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(BM_DistinctStructures)->Arg(2'000)->Unit(benchmark::kMillisecond);

void BM_DistinctStructuresFormatted(benchmark::State& state) {
    runGenerate(state, Corpus::distinctStructures(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(BM_DistinctStructuresFormatted)->Arg(2'000)->Unit(benchmark::kMillisecond);

void BM_Deep(benchmark::State& state) {
    runGenerate(state, Corpus::deep(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(BM_Deep)->Arg(500)->Unit(benchmark::kMillisecond);

// Shapes that once took time quadratic in their size; time per member should
// stay flat as they grow.
using CorpusMaker = std::string (*)(std::size_t);
// `make` is a plain function pointer. The capture-free lambdas below convert to it, and each picks
// one sample generator.
void BM_Hostile(benchmark::State& state, CorpusMaker make) {
    const std::string json = make(static_cast<std::size_t>(state.range(0)));
    runGenerate(state, json, false);
    state.SetComplexityN(state.range(0));
}
// The second argument to similarSiblings selects the variant that the capture's name describes.
BENCHMARK_CAPTURE(BM_Hostile, SimilarSiblings,
                  [](std::size_t n) { return Corpus::similarSiblings(n, 0); })
    ->Arg(4'000)
    ->Arg(16'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile, SimilarSiblingsEmptyOrFullList,
                  [](std::size_t n) { return Corpus::similarSiblings(n, 1); })
    ->Arg(4'000)
    ->Arg(16'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile, SimilarSiblingsNullsApart,
                  [](std::size_t n) { return Corpus::similarSiblings(n, 2); })
    ->Arg(4'000)
    ->Arg(16'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile, ClashingFieldNames,
                  [](std::size_t n) { return Corpus::clashingFieldNames(n); })
    ->Arg(5'000)
    ->Arg(20'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile, ClashingClassNames,
                  [](std::size_t n) { return Corpus::clashingClassNames(n); })
    ->Arg(5'000)
    ->Arg(20'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The size is parsed with strtoull in base 10, so non-numeric text gives 0 and an empty-sized
// sample. An unknown kind returns 2 before any file is opened. A failed open or write returns 1,
// and success returns 0.
int writeCorpus(const char* kind, const char* sizeText, const char* path) {
    const auto size = static_cast<std::size_t>(std::strtoull(sizeText, nullptr, 10));
    std::string json;
    if (std::strcmp(kind, "realistic") == 0) {
        json = Corpus::realistic(size);
    } else if (std::strcmp(kind, "list") == 0) {
        json = Corpus::sameShapedList(size);
    } else if (std::strcmp(kind, "wide") == 0) {
        json = Corpus::wideObject(size);
    } else if (std::strcmp(kind, "distinct") == 0) {
        json = Corpus::distinctStructures(size);
    } else if (std::strcmp(kind, "deep") == 0) {
        json = Corpus::deep(size);
    } else if (std::strcmp(kind, "siblings") == 0) {
        // Only the size is passed, so the sample uses similarSiblings' default variant.
        json = Corpus::similarSiblings(size);
    } else if (std::strcmp(kind, "fieldnames") == 0) {
        json = Corpus::clashingFieldNames(size);
    } else if (std::strcmp(kind, "classnames") == 0) {
        json = Corpus::clashingClassNames(size);
    } else {
        std::fprintf(stderr, "unknown corpus kind %s\n", kind);
        return 2;
    }
    // Binary mode writes the bytes as they are, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out << json;
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Corpus mode is taken only with exactly three values after the flag. Any other use of the
    // flag falls through to the benchmark library's argument handling.
    if (argc == 5 && std::strcmp(argv[1], "--write-corpus") == 0) {
        return writeCorpus(argv[2], argv[3], argv[4]);
    }
    benchmark::Initialize(&argc, argv);
    // Returns 1 if arguments remain that the library did not consume, such as --write-corpus with
    // the wrong number of values.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
