#pragma once

struct AppBenchmarkOptions {
    // Drops the debug lines the screens print; the report goes to the
    // original standard output alone.
    bool silenceStandardOutput = false;
    // Points HOME at a fresh folder that is removed afterwards and puts Qt's
    // standard paths in test mode, so that no real preferences or stored tabs
    // are read or written.
    bool temporaryHome = false;
};

// The process's resident memory now, in megabytes (from /proc/self/statm).
double residentMb();

// Runs the registered benchmarks inside a QApplication prepared as the app
// prepares it (offscreen unless QT_QPA_PLATFORM says otherwise).
int runAppBenchmarks(int argc, char** argv, AppBenchmarkOptions options);
