// Start-up of the application against the floor: whole fresh processes of
// the start-up probe (the app as main() starts it) and of an empty window
// with one label, run in turn, pair by pair, each from its start to its exit
// after the first painted frame. Reported: the median time of each, their
// ratio, and the peak resident memory of each and the difference.
//
// The platform is the environment's QT_QPA_PLATFORM, offscreen when unset;
// run it under Xvfb with QT_QPA_PLATFORM=xcb for the real X figure.
//
// Targets: at most 1.2 x the empty window on X and 1.5 x offscreen, and at
// most 6 MiB more peak memory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct ProbeRun {
    double ms = 0;
    double peakMiB = 0;
};

QProcessEnvironment probeEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // No real preferences or data are touched.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

// One process of `program`, from its start to its exit; nullopt when it did
// not report a first frame or did not exit.
std::optional<ProbeRun> runProbe(const QString& program, const QProcessEnvironment& env) {
    QProcess probe;
    probe.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    probe.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, {});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0) {
        probe.kill();
        probe.waitForFinished();
        return std::nullopt;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const QByteArray report = probe.readAllStandardOutput();
    const qsizetype at = report.indexOf("peak_kb=");
    if (at < 0) {
        return std::nullopt;
    }
    const QByteArray peak = report.mid(at + 8).split('\n').first().trimmed();
    return ProbeRun{ms, peak.toDouble() / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartupAgainstEmptyWindow(benchmark::State& state) {
    QTemporaryDir home;
    const QProcessEnvironment env = probeEnvironment(home);
    const int pairs = static_cast<int>(state.range(0));
    std::vector<double> appMs, emptyMs, appPeak, emptyPeak;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < pairs; ++i) {
            // Alternating which goes first spreads any drift of the machine.
            const bool appFirst = i % 2 == 0;
            std::optional<ProbeRun> app, empty;
            if (appFirst) {
                app = runProbe(QStringLiteral("quorvane_startup_probe"), env);
                empty = runProbe(QStringLiteral("quorvane_empty_window_probe"), env);
            } else {
                empty = runProbe(QStringLiteral("quorvane_empty_window_probe"), env);
                app = runProbe(QStringLiteral("quorvane_startup_probe"), env);
            }
            if (!app || !empty) {
                state.SkipWithError("a probe did not report its first frame and exit");
                return;
            }
            appMs.push_back(app->ms);
            emptyMs.push_back(empty->ms);
            appPeak.push_back(app->peakMiB);
            emptyPeak.push_back(empty->peakMiB);
        }
        state.SetIterationTime(static_cast<double>(total.nsecsElapsed()) / 1e9);
    }
    const double app = median(appMs);
    const double empty = median(emptyMs);
    state.counters["app_ms"] = app;
    state.counters["empty_ms"] = empty;
    state.counters["ratio"] = app / empty;
    state.counters["app_peak_MiB"] = median(appPeak);
    state.counters["empty_peak_MiB"] = median(emptyPeak);
    state.counters["extra_peak_MiB"] = median(appPeak) - median(emptyPeak);
}

BENCHMARK(BM_StartupAgainstEmptyWindow)
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
