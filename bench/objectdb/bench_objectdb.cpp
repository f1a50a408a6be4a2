// Latency of the store as the request editor uses it: UI-thread time per
// keystroke (median_us, max_us), how long after the last keystroke the
// stored body equals the editor's text (stored_after_last_ms), and opening.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "tools/api_playground/store/api_tool_g.h"
#include "tools/api_playground/store/local_db_repo.h"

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

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// One keystroke as the request editor makes it, with the tab strip's live
// query subscribed: the UI-thread time of updateRequestBody plus the
// UI-thread time of the event-loop work it causes (the live-list delivery
// after the background writer's commit), with `pauseMs` of typing between
// keystrokes during which the writer works. Times the UI thread only.
void typeKeystrokes(benchmark::State& state, LocalDb& localDb, std::int64_t id, QString text,
                    std::chrono::milliseconds pause) {
    std::vector<double> micros;
    qsizetype delivered = 0;
    auto listen = localDb.listenApiInstances(
        [&delivered](const QList<ApiTool>& list) { delivered += list.isEmpty() ? 0 : 1; });
    objectdb::Subscription sub = QCoro::waitFor(std::move(listen));
    int n = 0;
    for (auto _ : state) {
        // The editor's new text (a fresh string, as the editor hands out).
        text[n % text.size()] = QChar(u'a' + n % 26);
        ++n;
        const auto start = Clock::now();
        localDb.updateRequestBody(id, text);
        QCoreApplication::processEvents();  // what is due already
        double ui = microsSince(start);
        std::this_thread::sleep_for(pause);
        const auto events = Clock::now();
        QCoreApplication::processEvents();  // deliveries that came in meanwhile
        ui += microsSince(events);
        micros.push_back(ui);
        state.SetIterationTime(ui / 1e6);
    }
    // The stored body catches up with the editor after the last keystroke.
    const auto start = Clock::now();
    localDb.flushBodyWrites();
    state.counters["stored_after_last_ms"] = microsSince(start) / 1000.0;
    QCoreApplication::processEvents();
    const std::optional<ApiTool> stored = apiTools(*QCoro::waitFor(localDb.openDB())).get(id);
    if (!stored || stored->reqestBody() != text) {
        state.SkipWithError("the stored body is not the editor's text");
    }
    state.counters["deliveries"] = static_cast<double>(delivered);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["max_us"] = micros.back();
    }
}

// UI-thread time per keystroke in a body of 1, 5 and 15 MiB, one keystroke
// every 30 ms (fast typing).
void BM_BodyKeystrokeLargeBody(benchmark::State& state) {
    const qsizetype size = state.range(0) * 1024 * 1024;
    QTemporaryDir dir;
    {
        LocalDb localDb(dir.path());
        ApiTool tab = ApiTool::newTab().copyWith(QString(size, 'x'));
        const std::int64_t id = QCoro::waitFor(localDb.addApiToolInstance(tab));
        typeKeystrokes(state, localDb, id, QString(size, 'x'), std::chrono::milliseconds(30));
    }
    closeDefault();
}
BENCHMARK(BM_BodyKeystrokeLargeBody)
    ->Arg(1)
    ->Arg(5)
    ->Arg(15)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// UI-thread time per keystroke with 10, 1 000 and 10 000 stored tabs: the
// store write and the tab strip's live-list delivery.
void BM_BodyKeystrokeManyTabs(benchmark::State& state) {
    const int tabs = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    {
        LocalDb localDb(dir.path());
        fill(*objectdb::Database::instance(QStringLiteral("default")), tabs);
        typeKeystrokes(state, localDb, tabs / 2 + 1, QStringLiteral("{\"typed\": 0}"),
                       std::chrono::milliseconds(2));
    }
    closeDefault();
}
BENCHMARK(BM_BodyKeystrokeManyTabs)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(300)
    ->UseManualTime()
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
