// Time and heap to format the class generator's raw text of about 10 KB, 100 KB and 1 MB.
// Targets: 1 MB in under 60 ms, growing linearly; at most 40 bytes of heap per input byte.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "dartfmt/dart_formatter.h"
#include "generator/dart_code_generator.h"

// While `counting` is on, every allocation of this program is counted here so that a benchmark
// can read the peak of heap bytes the formatter holds; malloc_usable_size gives the size back
// on delete. Off in the timed loops, where counting would only add to the time.
namespace {
bool counting = false;
long long liveBytes = 0;
long long peakBytes = 0;

void* countedAlloc(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (counting) {
        liveBytes += static_cast<long long>(malloc_usable_size(p));
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return p;
}

void countedFree(void* p) {
    if (!p)
        return;
    if (counting)
        liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(size_t size) {
    return countedAlloc(size);
}
void* operator new[](size_t size) {
    return countedAlloc(size);
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, size_t) noexcept {
    countedFree(p);
}

namespace {

// A JSON sample with `objects` nested objects, each with a mix of member kinds, so that the
// raw text holds many classes with fields, lists, conditionals and maps of every shape.
std::string sample(int objects) {
    std::string json = "{";
    for (int i = 0; i < objects; ++i) {
        if (i)
            json += ",";
        std::string n = std::to_string(i);
        json += "\"member_object_" + n + "\":{\"id\":" + n + ",\"display_name_" + n +
                "\":\"x\",\"price\":1.5,\"is_active\":true,\"tags\":[\"a\"],\"scores\":[[1.5]]," +
                "\"children_of_member_" + n +
                "\":[{\"child_id\":1,\"label\":\"c\"}],\"note\":null}";
    }
    return json + "}";
}

const std::string& rawText(int kilobytes) {
    static std::map<int, std::string> cache;
    auto it = cache.find(kilobytes);
    if (it != cache.end())
        return it->second;
    generator::DartCodeGenerator gen("BenchRoot");
    gen.setConsole([](std::string_view) {}, [](std::string_view) {});
    int objects = 1;
    std::string raw;
    while (true) {
        raw = gen.run(sample(objects), false).raw;
        if (raw.size() >= static_cast<size_t>(kilobytes) * 1024)
            break;
        objects =
            std::max(objects + 1, static_cast<int>(objects * (kilobytes * 1024.0) / raw.size()));
    }
    return cache.emplace(kilobytes, std::move(raw)).first->second;
}

void BM_FormatGeneratedCode(benchmark::State& state) {
    const std::string& raw = rawText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dartfmt::FormatResult result = dartfmt::formatCompilationUnit(raw, {80, 0});
        if (!result.ok)
            state.SkipWithError(result.error.toString().c_str());
        benchmark::DoNotOptimize(result.text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(raw.size()));
    state.counters["raw_bytes"] = static_cast<double>(raw.size());

    // Peak heap of one more run, above what was live before it, per input byte. The result
    // text counts: it is part of what formatting costs.
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
    {
        dartfmt::FormatResult result = dartfmt::formatCompilationUnit(raw, {80, 0});
        benchmark::DoNotOptimize(result.text.data());
    }
    counting = false;
    state.counters["heap_per_byte"] =
        static_cast<double>(peakBytes) / static_cast<double>(raw.size());
}

}  // namespace

BENCHMARK(BM_FormatGeneratedCode)->Arg(10)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
