// API playground: a curl command with thousands of -H options pasted into
// the URL field of a stored tab, then the headers section folded and opened
// again: the UI thread's longest stall for each (the paste opens the
// section itself), with the header rows the tab ends up with.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_curl_paste
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "app_benchmark.h"
#include "await_task.h"
#include "provider/provider_container.h"
#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/editor/request_headers_section.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/tabs/api_tool_window.h"
#include "ui_stall_meter.h"
#include "widgets/flat_button.h"

namespace {

// As a browser's "Copy as cURL" gives it, with `headers` -H options.
QString curlWithHeaders(int headers) {
    QString line = QStringLiteral("curl 'https://api.example.com/v1/items?page=2'");
    for (int i = 0; i < headers; ++i) {
        line += QStringLiteral(" \\\n  -H 'X-Trace-%1: 0f3c9a%1'").arg(i);
    }
    return line;
}

void BM_CurlPasteManyHeadersStall(benchmark::State& state) {
    const int headers = static_cast<int>(state.range(0));
    const QString line = curlWithHeaders(headers);
    provider::ProviderContainer container;
    LocalDb& db = container.read(localDbProvider);
    // The home is a fresh folder: this is the only tab.
    ApiTool tab = ApiTool::newTab();
    test_support::await(db.addApiToolInstance(tab));
    ApiToolWindow area(container);
    area.resize(880, 645);
    area.show();
    QApplication::setActiveWindow(&area);
    if (!test_support::waitUntil(
            [&] { return area.editor() && area.editor()->headersSection()->isEnabled(); }, 60000)) {
        state.SkipWithError("the tab's editor did not show");
        return;
    }
    RequestHeadersSection* section = area.editor()->headersSection();
    RequestSections* sections = area.editor()->sections();
    FlatButton* fold = sections->foldButton(RequestSection::headers);
    const auto isOpen = [sections] { return sections->isOpen(RequestSection::headers); };
    UrlInput* url = area.editor()->urlInput();

    for (auto _ : state) {
        if (isOpen()) {
            fold->click();
        }
        QGuiApplication::clipboard()->setText(line);
        url->setFocus();
        url->clear();
        const UiStallMeter::Result paste =
            UiStallMeter::measure([&] { QTest::keySequence(url, QKeySequence::Paste); },
                                  [&] { return isOpen() && section->rowWidgets().size() > 1; });
        fold->click();
        QCoreApplication::processEvents();
        const UiStallMeter::Result open =
            UiStallMeter::measure([&] { fold->click(); }, [&] { return isOpen(); });
        if (!paste.done || !open.done) {
            state.SkipWithError("the pasted headers were not shown");
            return;
        }
        state.SetIterationTime((paste.untilDoneMs + open.untilDoneMs) / 1000.0);
        state.counters["paste_stall_ms"] = paste.longestStallMs;
        state.counters["open_stall_ms"] = open.longestStallMs;
        state.counters["rows"] = static_cast<double>(section->rows().size());
    }
    db.flushBodyWrites();
}
BENCHMARK(BM_CurlPasteManyHeadersStall)
    ->ArgName("headers")
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The controller prints its debug lines.
    return runAppBenchmarks(argc, argv, {.silenceStandardOutput = true, .temporaryHome = true});
}
