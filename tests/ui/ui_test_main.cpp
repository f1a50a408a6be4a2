// Shared main of the widget tests: a QApplication on the offscreen platform
// with the application's fonts and style, and nothing written outside a
// temporary folder (settings, data, cache).
#include "shell/startup.h"
#include "test_sandbox.h"
#include "theme/app_fonts.h"

int main(int argc, char** argv) {
    return runWidgetTests(argc, argv, [] {
        Startup::prepareApplication();
        // The tests build screens directly, without the tool table that
        // registers the code font with the first screen that needs it.
        AppFonts::loadEmbedded();
    });
}
