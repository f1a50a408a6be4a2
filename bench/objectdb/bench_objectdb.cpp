// Latency of the store as the request editor uses it. Each figure is also
// reported as a median ("median_us"), since the target is a median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "tools/api_playground/api_tool_g.h"
#include "tools/api_playground/local_db_repo.h"

namespace {

using Clock = std::chrono::steady_clock;

void fill(objectdb::Database& db, int tabs) {
    db.writeTxnSync([&] {
        auto collection = apiTools(db);
        for (int i = 0; i < tabs; ++i) {
            ApiTool tab = ApiTool::newTab().copyWith(QStringLiteral("{\"tab\": %1}").arg(i));
            collection.put(tab);
        }
    });
}

void reportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

void closeDefault() {
    if (auto db = objectdb::Database::instance(QStringLiteral("default"))) {
        db->close();
    }
}

// updateRequestBody with one live query subscribed (the tab strip): reads
// the stored tab, writes the changed copy in one transaction and delivers
// the whole list to the listener.
void BM_UpdateRequestBody(benchmark::State& state) {
    const int tabs = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    {
        LocalDb localDb(dir.path());
        fill(*objectdb::Database::instance(QStringLiteral("default")), tabs);

        qsizetype delivered = 0;
        auto listen = localDb.listenApiInstances(
            [&delivered](const QList<ApiTool>& list) { delivered = list.size(); });
        objectdb::Subscription sub = QCoro::waitFor(std::move(listen));

        const std::int64_t id = tabs / 2 + 1;
        std::vector<double> micros;
        int n = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            // Completes at once: the store works synchronously on this thread.
            auto task = localDb.updateRequestBody(id, QStringLiteral("{\"typed\": %1}").arg(++n));
            micros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if (!task.isReady() || delivered != tabs) {
                state.SkipWithError("update did not complete synchronously");
                break;
            }
        }
        reportMedian(state, micros);
    }
    closeDefault();
}
BENCHMARK(BM_UpdateRequestBody)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same update without any listener: the cost of the read and the write alone.
void BM_UpdateRequestBodyUnwatched(benchmark::State& state) {
    const int tabs = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    {
        LocalDb localDb(dir.path());
        fill(*objectdb::Database::instance(QStringLiteral("default")), tabs);
        const std::int64_t id = tabs / 2 + 1;
        int n = 0;
        for (auto _ : state) {
            auto task = localDb.updateRequestBody(id, QStringLiteral("{\"typed\": %1}").arg(++n));
            benchmark::DoNotOptimize(task.isReady());
        }
    }
    closeDefault();
}
BENCHMARK(BM_UpdateRequestBodyUnwatched)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// Opening an existing store: probe, WAL set-up, schema check, statements.
void BM_OpenStore(benchmark::State& state) {
    const int tabs = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    {
        auto db = objectdb::Database::open(QStringLiteral("default"), dir.path(),
                                           {apiToolSchema().descriptor});
        fill(*db, tabs);
        db->close();
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto db = objectdb::Database::open(QStringLiteral("default"), dir.path(),
                                           {apiToolSchema().descriptor});
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        state.PauseTiming();
        db->close();
        state.ResumeTiming();
    }
    reportMedian(state, micros);
}
BENCHMARK(BM_OpenStore)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // QCoro's waitFor runs an event loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
