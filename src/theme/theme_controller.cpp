/*
 * Connects the preference store to themeStateProvider: initTheme copies the stored flag in once,
 * and toggleDarkMode flips it and writes the new value back.
 */
#include "theme/theme_controller.h"

#include "common/debug_print.h"
#include "theme/theme_providers.h"

QCoro::Task<> ThemeController::initTheme() {
    const std::optional<bool> isDarkEnabled =
        co_await ref_.read(sharedPrefsRepoProvider).isDarkModeEnabled();
    if (!isDarkEnabled) {
        co_return;
    }
    common::debugPrint(QStringLiteral("Inside init theme : isDarkEnabled = ") +
                       (*isDarkEnabled ? QStringLiteral("true") : QStringLiteral("false")));
    // The repo answers true when no entry is stored, so a first run switches to dark mode.
    ref_.notifier(themeStateProvider).update([value = *isDarkEnabled](bool) { return value; });
}

void ThemeController::toggleDarkMode() {
    // The save starts inside the update with the flipped value, so the stored value matches the
    // provider's; for example, current false stores true and returns true.
    ref_.notifier(themeStateProvider).update([this](bool current) {
        const bool next = !current;
        // Not awaited: the write finishes on the event loop.
        ref_.read(sharedPrefsRepoProvider).saveIsDarkMode(next);
        return next;
    });
}
