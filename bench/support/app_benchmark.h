#pragma once

// Runs the registered benchmarks inside a QApplication prepared as the app
// prepares it (offscreen unless QT_QPA_PLATFORM says otherwise). With
// `silenceStandardOutput` the debug lines the screens print are dropped and
// the report goes to the original standard output alone.
int runAppBenchmarks(int argc, char** argv, bool silenceStandardOutput);
