// Time from process start to the first frame of the shown window, and the
// resident memory at that moment, over fresh processes of the start-up probe
// on the offscreen platform. Reported as the median of 10 runs.
//
// Targets: first frame under 250 ms, resident memory under 80 MB.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

QString probePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane_startup_probe");
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    QTemporaryDir home;  // no real preferences or data are touched
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    double rssMb = 0;
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        probe.start(probePath(), {});
        QByteArray report;
        while (probe.waitForReadyRead(10000)) {
            report += probe.readAllStandardOutput();
            const qsizetype at = report.indexOf("quorvane-startup: rss_kb=");
            if (at >= 0 && report.indexOf('\n', at) >= 0) {
                break;
            }
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        const qsizetype at = report.indexOf("quorvane-startup: rss_kb=");
        if (at < 0) {
            state.SkipWithError("the probe did not report a first frame");
            probe.kill();
            probe.waitForFinished();
            return;
        }
        const QByteArray value = report.mid(at + 25, report.indexOf('\n', at) - at - 25);
        rssMb = value.toDouble() / 1024.0;
        state.SetIterationTime(seconds);
        probe.waitForFinished(10000);
    }
    state.counters["rss_MB"] = rssMb;
}

BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
