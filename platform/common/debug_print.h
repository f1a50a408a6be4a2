#pragma once

#include <QString>

// Writes one debug line to standard output and flushes it at once, so that a
// pipe or a killed process never loses the last lines. The application's only
// log; nothing else goes to standard output.
void debugPrint(const QString& line);
