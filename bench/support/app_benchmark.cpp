/*
 * Prepares the process that the in-app benchmarks run in, and reads its resident memory.
 * runAppBenchmarks first changes the environment (an optional temporary HOME, the offscreen
 * platform when QT_QPA_PLATFORM is unset) and can silence standard output while keeping a
 * duplicate of it for the report. Only then does it build and prepare the QApplication and hand
 * over to Google Benchmark. The order matters because Qt picks its platform while the QApplication
 * is being constructed.
 */
#include "app_benchmark.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "shell/startup.h"
#include "theme/app_fonts.h"

// The second field of statm is the resident size in pages, and multiplying by the page size gives
// decimal megabytes: 25,000 pages of 4096 bytes is 102.4 MB. An unreadable file gives 0.
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    double sizePages = 0;
    double residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) {
        return 0;
    }
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

int runAppBenchmarks(int argc, char** argv, AppBenchmarkOptions options) {
    const bool silenceStandardOutput = options.silenceStandardOutput;
    // The folder exists until the function returns and is removed then; it is created even when
    // temporaryHome is off.
    QTemporaryDir home;
    if (options.temporaryHome) {
        qputenv("HOME", home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::ofstream report;
    if (silenceStandardOutput) {
        std::fflush(stdout);
        // The duplicate keeps the original standard output open under a new descriptor before
        // /dev/null takes descriptor 1, so the reporter can still write there.
        const int reportFd = dup(STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(devNull);
        // Appending: reopening a regular file by its descriptor path would empty it.
        report.open("/proc/self/fd/" + std::to_string(reportFd), std::ios::app);
    }

    QApplication app(argc, argv);
    Startup::prepareApplication();
    // The benchmarks build screens directly, without the tool table that
    // registers the code font with the first screen that needs it.
    AppFonts::loadEmbedded();
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    if (silenceStandardOutput) {
        reporter.SetOutputStream(&report);
        reporter.SetErrorStream(&report);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
