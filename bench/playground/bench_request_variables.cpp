// What putting the variables into a request adds to a send: a 1 MB JSON body
// with references in it, a URL and a few header rows, 50 variables.
// Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "tools/api_playground/exchange/request_variables.h"

namespace {

constexpr int kVariables = 50;
constexpr qsizetype kBodyBytes = 1'000'000;

VariableValues values() {
    VariableValues values;
    for (int i = 0; i < kVariables; ++i) {
        values.insert(QStringLiteral("var%1").arg(i), QStringLiteral("value-%1").arg(i));
    }
    return values;
}

// Small JSON objects with ordinary JSON braces, the name of every
// `every`-th one a reference to one of the variables.
QString body(int every) {
    QString text = QStringLiteral("[");
    for (int i = 0; text.size() < kBodyBytes; ++i) {
        const QString name = i % every == 0 ? QStringLiteral("{{var%1}}").arg(i % kVariables)
                                            : QStringLiteral("plain");
        text += QStringLiteral("{\"id\": %1, \"name\": \"%2\", \"tags\": {\"a\": 1}},\n")
                    .arg(i)
                    .arg(name);
    }
    text += QStringLiteral("{}]");
    return text;
}

void BM_ResolveRequestWithAMegabyteBody(benchmark::State& state) {
    const VariableValues variables = values();
    const QString json = body(static_cast<int>(state.range(0)));
    const RequestHeaders rows = {
        {QStringLiteral("Authorization"), QStringLiteral("Bearer {{var1}}"), true},
        {QStringLiteral("X-Trace"), QStringLiteral("{{var2}}"), true},
        {QStringLiteral("Accept"), QStringLiteral("application/json"), true}};
    const QString url = QStringLiteral("{{var0}}/users/{{var3}}?page=2");
    for (auto _ : state) {
        ResolvedRequest resolved = resolveRequest(url, rows, json, variables);
        benchmark::DoNotOptimize(resolved.body.data());
        if (!resolved.missing.isEmpty()) {
            state.SkipWithError("a variable was missing");
        }
    }
    state.SetBytesProcessed(state.iterations() * json.size() * 2);
}
// A reference in every 100th object (about 200 in all), and in every one
// (about 20 000).
BENCHMARK(BM_ResolveRequestWithAMegabyteBody)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same body without a single reference: the cost of looking.
void BM_ResolveRequestWithoutReferences(benchmark::State& state) {
    const VariableValues variables = values();
    const QString json = body(kBodyBytes);
    for (auto _ : state) {
        ResolvedRequest resolved =
            resolveRequest(QStringLiteral("http://h/x"), {}, json, variables);
        benchmark::DoNotOptimize(resolved.body.data());
    }
}
BENCHMARK(BM_ResolveRequestWithoutReferences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
