// API playground: time from entering the playground (the rail entry's press)
// to the first frame that shows the selected tab's editor, with 1 000 stored
// tabs, with and without 200 {{variables}}: an active environment and the
// globals of 100 each, a fifth of them secret (kept in an in-memory
// keyring). Each round is the first entry of a run: a new state container
// and window, so the environments are loaded as at the first entry; the
// store is opened before the clock starts.
//
// Counters: ui_cpu_ms, the UI thread's processor time until that first
// frame (median; less swayed than the wall time by other processes on a
// shared machine); variables_shown_ms, until the first frame painted once the
// environments are loaded (the choice of the active environment shown);
// longest_stall_ms, the UI thread's longest time without turning its event
// loop in that time.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_enter_playground
#include <benchmark/benchmark.h>

#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app_benchmark.h"
#include "await_task.h"
#include "fake_keyring.h"
#include "provider/provider_container.h"
#include "shell/app.h"
#include "shell/navigator_option.h"
#include "shell/shell_providers.h"
#include "shell/tool_navigator.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/environment_providers.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "ui_stall_meter.h"
#include "widgets/flat_button.h"

namespace {

constexpr int kTabs = 1000;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `count` variables named by `prefix`, every fifth secret.
EnvironmentVariables variables(const QString& prefix, int count) {
    EnvironmentVariables table;
    for (int i = 0; i < count; ++i) {
        table.append({QStringLiteral("%1_%2").arg(prefix).arg(i),
                      QStringLiteral("https://%1-%2.example/api/v1").arg(prefix).arg(i),
                      i % 5 == 0});
    }
    return table;
}

// The store holds exactly `tabs` tabs, and the environments: none, or an
// active one and the globals of `perTable` variables each.
void fillStore(provider::ProviderContainer& container, int tabs, int perTable) {
    LocalDb& db = container.read(localDbProvider);
    // The store hands out 30 tabs at a time.
    for (QList<ApiTool> stored = test_support::await(db.getAllApiToolInstances());
         !stored.isEmpty(); stored = test_support::await(db.getAllApiToolInstances())) {
        for (const ApiTool& tab : stored) {
            test_support::await(db.removeApiToolInstance(*tab.id()));
        }
    }
    for (int i = 0; i < tabs; ++i) {
        ApiTool tab = ApiTool::newTab();
        test_support::await(db.addApiToolInstance(tab));
    }
    EnvironmentsController& environments = container.notifier(environmentsProvider);
    Environments set;
    if (perTable > 0) {
        set.environments = {
            {std::nullopt, QStringLiteral("bench"), variables(QStringLiteral("env"), perTable)}};
        set.globals = variables(QStringLiteral("global"), perTable);
    }
    test_support::await(environments.save(set));
    const QList<Environment>& saved = environments.current().environments.environments;
    environments.setActive(saved.isEmpty() ? std::nullopt : saved.first().id);
}

// Times the first paint of the URL field, and the first paint of anything
// once the environments are loaded.
class FrameWatch : public QObject {
  public:
    FrameWatch(provider::ProviderContainer& container, const QElapsedTimer& clock)
        : container_(container), clock_(clock) {
        qApp->installEventFilter(this);
    }

    std::optional<double> editorShownMs;
    std::optional<double> editorShownCpuMs;  // the UI thread's clock
    std::optional<double> variablesShownMs;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !clock_.isValid()) {
            return false;
        }
        const double ms = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        if (!editorShownMs && qobject_cast<UrlInput*>(watched)) {
            editorShownMs = ms;
            editorShownCpuMs = threadCpuMs();
        }
        if (editorShownMs && !variablesShownMs && container_.read(environmentsProvider).loaded) {
            variablesShownMs = ms;
        }
        return false;
    }

  private:
    provider::ProviderContainer& container_;
    const QElapsedTimer& clock_;
};

void BM_EnterPlayground(benchmark::State& state) {
    const int perTable = static_cast<int>(state.range(0));
    auto keyring = std::make_shared<FakeKeyring::Entries>();
    {
        provider::ProviderContainer setup;
        setup.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        fillStore(setup, kTabs, perTable);
    }
    std::vector<double> variablesShown;
    std::vector<double> uiCpu;
    double worstStall = 0;
    for (auto _ : state) {
        provider::ProviderContainer container;
        container.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        test_support::await(container.read(localDbProvider).getAllApiToolInstances());
        App app(container);
        app.resize(1100, 700);
        app.show();
        container.notifier(themeStateProvider).setState(true);
        container.notifier(optionIndexProvider).setState(4);  // the about screen
        test_support::waitUntil([] { return false; }, App::themeFadeMs + 60);

        QElapsedTimer clock;
        FrameWatch watch(container, clock);
        double cpuAtPress = 0;
        const UiStallMeter::Result run = UiStallMeter::measure(
            [&] {
                cpuAtPress = threadCpuMs();
                clock.start();
                app.navigator()->options()[0]->entryButton()->click();
            },
            [&] { return watch.editorShownMs && watch.variablesShownMs; });
        if (!run.done) {
            state.SkipWithError("the playground did not show its editor");
            return;
        }
        state.SetIterationTime(*watch.editorShownMs / 1000.0);
        variablesShown.push_back(*watch.variablesShownMs);
        uiCpu.push_back(*watch.editorShownCpuMs - cpuAtPress);
        worstStall = std::max(worstStall, run.longestStallMs);
    }
    state.counters["ui_cpu_ms"] = median(uiCpu);
    state.counters["variables_shown_ms"] = median(variablesShown);
    state.counters["longest_stall_ms"] = worstStall;
}
// Argument: variables in the active environment and in the globals, each.
BENCHMARK(BM_EnterPlayground)
    ->ArgName("per_table")
    ->Arg(0)
    ->Arg(100)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The playground prints its debug lines.
    return runAppBenchmarks(argc, argv, {.silenceStandardOutput = true, .temporaryHome = true});
}
