// API playground: time from a JSON response's arrival (the HTTP client's
// finished signal) to its pretty-printed, fully highlighted view, for
// responses of 100 KB, 1 MB and 10 MB served from 127.0.0.1; the longest
// stall of the event loop in that time (a 1 ms timer's longest late tick);
// and the resident memory gained once the response is shown.
//
// Also a keystroke in the body editor with 1 000 stored tabs, and with
// bodies of 1, 5 and 15 MiB, each pretty-printed over many lines and as one
// line of minified JSON: the UI thread's time for it, the hand-off to the
// store and the views' refresh included.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_playground
#include <benchmark/benchmark.h>

#include <time.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_benchmark.h"
#include "await_task.h"
#include "codeview/code_view.h"
#include "provider/provider_container.h"
#include "sample_api_response.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/record/api_tool.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/tabs/api_tool_instace_manager.h"
#include "tools/api_playground/tabs/api_tool_window.h"

namespace {

void BM_ResponseArrivalToHighlightedView(benchmark::State& state) {
    // Two responses that differ in one digit, sent in turn, so that every
    // round shows a new response.
    const QByteArray body = sampleApiResponse(state.range(0), 1);
    TestHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    server.route("/json1", {.body = body});
    server.route("/json2", {.body = sampleApiResponse(state.range(0), 2)});
    int round = 0;
    provider::ProviderContainer container;
    auto content = std::make_shared<ApiPlaygroundToolContent>(ApiTool::newTab());
    auto editor = std::make_unique<ApiPlaygroundTool>(container, content, true, nullptr);
    editor->resize(880, 645);
    editor->show();
    QCoreApplication::processEvents();
    codeview::CodeView* view = editor->responseWidget()->codeView();
    ApiToolController& controller = editor->controller();
    QNetworkAccessManager& client = container.read(apiToolRepoProvider).networkAccessManager();

    double worstStall = 0;
    double rssGained = 0;
    for (auto _ : state) {
        const double rssBefore = residentMb();

        QElapsedTimer sinceArrival;
        bool arrived = false;
        const QMetaObject::Connection onArrival =
            QObject::connect(&client, &QNetworkAccessManager::finished, [&] {
                sinceArrival.start();
                arrived = true;
            });
        QElapsedTimer tickClock;
        double stall = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (arrived && tickClock.isValid()) {
                stall = std::max(stall, static_cast<double>(tickClock.nsecsElapsed()) / 1e6);
            }
            tickClock.start();
        });
        ticker.start();
        QCoro::Task<> send =
            controller.sendRequest(server.url(QStringLiteral("/json%1").arg(1 + round++ % 2)));
        test_support::waitUntil(
            [&] {
                // The first block, not the whole text: a long text is not kept
                // outside the document, and copying it out on every poll would
                // be measured too.
                return arrived && !controller.state().requestState() && !view->isBusy() &&
                       view->editor()
                           ->document()
                           ->firstBlock()
                           .text()
                           .replace(QChar::LineSeparator, u'\n')
                           .startsWith(
                               QStringLiteral("{\n  \"page\": %1,").arg(round % 2 == 1 ? 1 : 2));
            },
            60000);
        const double ms = static_cast<double>(sinceArrival.nsecsElapsed()) / 1e6;
        ticker.stop();
        QObject::disconnect(onArrival);
        state.SetIterationTime(ms / 1000.0);
        worstStall = std::max(worstStall, stall);
        rssGained = residentMb() - rssBefore;
    }
    state.counters["response_MB"] = static_cast<double>(body.size()) / 1e6;
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["rss_MB_after_shown"] = residentMb();
    state.counters["rss_MB_gained"] = rssGained;
}
BENCHMARK(BM_ResponseArrivalToHighlightedView)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Arg(10 * 1000 * 1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The shapes of a large body: one line of minified JSON, or the same size
// pretty-printed, one member per line as a user pastes it from a formatter.
enum BodyShape : std::int64_t { oneLine = 0, manyLines = 1 };

QString bodyOfShape(qsizetype bodyBytes, BodyShape shape) {
    if (shape == oneLine) {
        return QStringLiteral("{\"pad\":\"") + QString(bodyBytes, u'a') + QStringLiteral("\"}");
    }
    QString body = QStringLiteral("{\n  \"pad\": \"aaaaaaaa\",\n  \"items\": [\n");
    body.reserve(bodyBytes + 256);
    for (int i = 0; body.size() < bodyBytes; ++i) {
        body += QStringLiteral(
                    "    {\n      \"id\": %1,\n      \"title\": \"Item number %1\",\n"
                    "      \"in_stock\": true\n    },\n")
                    .arg(i);
    }
    body.chop(2);
    body += QStringLiteral("\n  ]\n}\n");
    return body;
}

// Puts `count` tabs in the store, the first with a body of `bodyBytes` in
// `shape` and the method POST (so that its body editor shows); returns the
// first id.
std::int64_t fillStore(LocalDb& db, int count, qsizetype bodyBytes, BodyShape shape) {
    // The store hands out 30 tabs at a time.
    for (QList<ApiTool> tabs = test_support::await(db.getAllApiToolInstances()); !tabs.isEmpty();
         tabs = test_support::await(db.getAllApiToolInstances())) {
        for (const ApiTool& tab : tabs) {
            test_support::await(db.removeApiToolInstance(*tab.id()));
        }
    }
    std::int64_t first = -1;
    for (int i = 0; i < count; ++i) {
        ApiTool tab =
            i == 0 ? ApiTool::newTab().copyWith(bodyOfShape(bodyBytes, shape), RequestType::post)
                   : ApiTool::newTab();
        const std::int64_t id = test_support::await(db.addApiToolInstance(tab));
        if (i == 0) {
            first = id;
        }
    }
    return first;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A keystroke in the body editor, sent as key events to the editor widget
// of the shown tab: the UI thread's CPU time from the key press until the
// events it queued have run (the document change, the colouring, the edit
// handed to the store, the tab strip's refresh), with the store's replies to
// earlier keystrokes as they come in. The writes themselves run on the
// store's writer thread; catch_up_ms is how long the last of them takes to be
// stored after the last keystroke.
void BM_BodyKeystroke(benchmark::State& state) {
    const int tabs = static_cast<int>(state.range(0));
    provider::ProviderContainer container;
    LocalDb& db = container.read(localDbProvider);
    // Tabs beyond the first 30 are stored straight away; the strip lists them all.
    const auto shape = static_cast<BodyShape>(state.range(2));
    const std::int64_t first = fillStore(db, tabs, state.range(1), shape);
    ApiToolWindow area(container);
    area.resize(880, 645);
    area.show();
    QApplication::setActiveWindow(&area);
    test_support::waitUntil(
        [&] { return area.strip() && area.strip()->headers().size() == tabs && area.editor(); },
        120000);
    codeview::CodeView* view = area.editor()->requestBody()->codeView();
    // The first tab, with its body, is the one shown.
    if (!test_support::waitUntil(
            [&] { return !view->isBusy() && view->text().size() >= state.range(1); }, 120000)) {
        state.SkipWithError("the body editor does not show the first tab's body");
        return;
    }
    QPlainTextEdit* body = view->editor();
    body->setFocus();
    QTextCursor cursor = body->textCursor();
    cursor.setPosition(shape == oneLine ? 9 : 12);  // inside the padding string
    body->setTextCursor(cursor);
    const int charactersBefore = body->document()->characterCount();

    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        QTest::keyClick(body, Qt::Key_X);
        // Queued work: the strip's rebuild after the live list's delivery,
        // the store's reports.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const double cpuMs = threadCpuMs() - cpuBefore;
        state.SetIterationTime(cpuMs / 1000.0);
        cpu.push_back(cpuMs);
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const auto keystrokes = static_cast<int>(cpu.size());
    if (body->document()->characterCount() != charactersBefore + keystrokes) {
        state.SkipWithError("the keystrokes did not all reach the body editor");
        return;
    }
    QElapsedTimer catchUp;
    catchUp.start();
    db.flushBodyWrites();
    const double catchUpMs = static_cast<double>(catchUp.nsecsElapsed()) / 1e6;
    // The tab with the smallest id is among the first 30.
    const QList<ApiTool> stored = test_support::await(db.getAllApiToolInstances());
    if (stored.isEmpty() || stored.front().id() != first ||
        stored.front().reqestBody() != view->text()) {
        state.SkipWithError("the stored body is not the editor's text");
        return;
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    state.counters["median_ui_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["max_ui_cpu_ms"] = cpu.back();
    state.counters["median_wall_ms"] = wall[wall.size() / 2];
    state.counters["catch_up_ms"] = catchUpMs;
}
// Arguments: stored tabs, body size, body shape.
BENCHMARK(BM_BodyKeystroke)
    ->ArgNames({"tabs", "body", "multiline"})
    ->Args({1000, 16, oneLine})
    ->Args({1, 1 << 20, oneLine})
    ->Args({1, 1 << 20, manyLines})
    ->Args({1, 5 << 20, manyLines})
    ->Args({1, 15 << 20, manyLines})
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodyKeystroke)
    ->ArgNames({"tabs", "body", "multiline"})
    ->Args({1, 5 << 20, oneLine})
    ->Args({1, 15 << 20, oneLine})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The controller prints its debug lines.
    return runAppBenchmarks(argc, argv, {.silenceStandardOutput = true, .temporaryHome = true});
}
