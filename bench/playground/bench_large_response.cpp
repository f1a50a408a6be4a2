// API playground: a very large JSON response (100 MB and 240 MB of compact
// JSON, served from another process on 127.0.0.1) sent through the real
// send path into the app's window, then the playground left for another
// tool and entered again, and the tabs switched.
//
// Counters, in megabytes of resident memory above what the process held
// before the send: peak_MB, the highest while the response is received,
// decoded and shown (VmHWM, reset before the send); settled_5s_MB and
// settled_60s_MB, with the event loop idle that long after the response is
// shown. Stalls, the longest time the UI thread went without turning its
// event loop: send_stall_ms (the send until the response is shown),
// reenter_stall_ms (another tool, then the playground again until the
// response is shown again), tabs_stall_ms (the other tab, then this one
// again). shown_s is the time from the send until the response is shown.
//
// Each case runs in a process of its own, so that one case's freed memory
// is not the next one's: run without arguments, the program runs itself once
// per case. Run offscreen: QT_QPA_PLATFORM=offscreen bench_large_response
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app_benchmark.h"
#include "await_task.h"
#include "codeview/code_view.h"
#include "provider/provider_container.h"
#include "sample_api_response.h"
#include "shell/app.h"
#include "shell/shell_providers.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/api_tool_controller.h"
#include "tools/api_playground/state/api_tool_tab_actions.h"
#include "tools/api_playground/tabs/api_tool_header.h"
#include "tools/api_playground/tabs/api_tool_instace_manager.h"
#include "tools/api_playground/tabs/api_tool_window.h"
#include "ui_stall_meter.h"

namespace {

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double statusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        double kb = 0;
        if (name == field + ":" && status >> kb) {
            return kb / 1024.0 * 1.048576;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// Starts the peak (VmHWM) afresh at the resident size now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void idleFor(int ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// The server: another process, so that the body it holds is not counted.
class ServerProcess {
  public:
    explicit ServerProcess(qsizetype bytes) {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments({QStringLiteral("--serve"), QString::number(bytes)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (process_.waitForReadyRead(120000)) {
            port_ = process_.readLine().trimmed().toUShort();
        }
    }
    ~ServerProcess() {
        process_.kill();
        process_.waitForFinished();
    }
    quint16 port() const { return port_; }

  private:
    QProcess process_;
    quint16 port_ = 0;
};

int serve(qsizetype bytes) {
    TestHttpServer server;
    server.route("/big", {.body = sampleApiResponse(bytes)});
    if (!server.start()) {
        return 1;
    }
    std::printf("%u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

void BM_LargeResponse(benchmark::State& state) {
    const qsizetype bytes = state.range(0) * 1000 * 1000;
    ServerProcess server(bytes);
    if (server.port() == 0) {
        state.SkipWithError("no local server");
        return;
    }
    provider::ProviderContainer container;
    App app(container);
    app.resize(1100, 700);
    app.show();
    container.notifier(optionIndexProvider).setState(0);
    auto area = [&] { return app.findChild<ApiToolWindow*>(); };
    auto tabs = [&] { return area() && area()->strip() ? area()->strip()->headers().size() : 0; };
    test_support::waitUntil([&] { return area() && area()->editor(); }, 30000);
    addApiToolTab(container);
    if (!test_support::waitUntil([&] { return tabs() == 2 && area()->editor(); }, 30000)) {
        state.SkipWithError("no second tab");
        return;
    }
    const std::int64_t bigTab = area()->editor()->content()->tool().id().value_or(-1);
    auto shown = [&] {
        ApiPlaygroundTool* editor = area() ? area()->editor() : nullptr;
        return editor != nullptr && editor->content()->tool().id() == bigTab &&
               !editor->controller().state().requestState() &&
               !editor->controller().state().response().isEmpty() &&
               !editor->responseWidget()->isPrinting() &&
               !editor->responseWidget()->codeView()->isBusy();
    };
    idleFor(500);

    for (auto _ : state) {
        const double before = statusMb("VmRSS");
        resetPeak();
        const QString url = QStringLiteral("http://127.0.0.1:%1/big").arg(server.port());
        std::optional<QCoro::Task<>> sending;
        const UiStallMeter::Result send = UiStallMeter::measure(
            [&] { sending.emplace(area()->editor()->controller().sendRequest(url)); }, shown, 200,
            600000);
        if (!send.done) {
            state.SkipWithError("the response was not shown");
            return;
        }
        state.counters["peak_MB"] = statusMb("VmHWM") - before;
        state.counters["send_stall_ms"] = send.longestStallMs;
        state.counters["shown_s"] = send.untilDoneMs / 1000.0;
        idleFor(5000);
        state.counters["settled_5s_MB"] = statusMb("VmRSS") - before;
        idleFor(55000);
        state.counters["settled_60s_MB"] = statusMb("VmRSS") - before;

        auto header = [&](bool big) -> ApiToolHeader* {
            for (ApiToolHeader* h : area()->strip()->headers()) {
                if ((h->tool().id() == bigTab) == big) {
                    return h;
                }
            }
            return nullptr;
        };
        auto click = [](ApiToolHeader* h) {
            QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(5, h->height() / 2));
        };
        const UiStallMeter::Result reenter = UiStallMeter::measure(
            [&] {
                container.notifier(optionIndexProvider).setState(4);
                QCoreApplication::processEvents();
                idleFor(300);
                container.notifier(optionIndexProvider).setState(0);
                // Entering selects the first tab of the strip; the large one is picked again.
                test_support::waitUntil([&] { return tabs() == 2 && area()->editor(); }, 30000);
                if (area()->editor()->content()->tool().id() != bigTab) {
                    click(header(true));
                }
            },
            shown, 500, 600000);
        state.counters["reenter_stall_ms"] = reenter.longestStallMs;
        state.counters["reenter_shown_s"] = reenter.untilDoneMs / 1000.0;

        const UiStallMeter::Result switched = UiStallMeter::measure(
            [&] {
                click(header(false));
                idleFor(300);
                click(header(true));
            },
            shown, 500, 600000);
        state.counters["tabs_stall_ms"] = switched.longestStallMs;
        state.counters["peak_all_MB"] = statusMb("VmHWM") - before;
        state.counters["rss_before_MB"] = before;
    }
    state.counters["response_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LargeResponse)
    ->ArgName("MB")
    ->Arg(100)
    ->Arg(240)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--serve") {
        QCoreApplication app(argc, argv);
        return serve(std::stoll(argv[2]));
    }
    bool filtered = false;
    for (int i = 1; i < argc; ++i) {
        filtered = filtered || std::string(argv[i]).rfind("--benchmark_filter", 0) == 0;
    }
    if (!filtered) {
        // One process per case.
        int failed = 0;
        for (const char* size : {"100", "240"}) {
            const std::string command =
                std::string(argv[0]) + " --benchmark_filter=BM_LargeResponse/MB:" + size + "/";
            failed += std::system(command.c_str()) != 0 ? 1 : 0;
        }
        return failed;
    }
    // The playground prints its debug lines.
    return runAppBenchmarks(argc, argv, {.silenceStandardOutput = true, .temporaryHome = true});
}
