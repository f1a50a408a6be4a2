/*
 * Gives callers the playground's LocalDb through the provider container, and the first read in a
 * run also sends the store's startup problems and later failed body saves to the status bar.
 * playgroundStore reads storeReportsProvider before localDbProvider, so the factory has already
 * run reportOnStatusBar by the time any caller holds the database.
 */
#include "tools/api_playground/store/playground_store.h"

#include <memory>

#include "provider/provider.h"
#include "shell/status_bar_controller.h"
#include "tools/api_playground/store/local_db_repo.h"

namespace {

void reportOnStatusBar(provider::Ref& ref, LocalDb& db) {
    StatusBarController& bar = ref.notifier(statusBarController);
    // Only one startup problem is shown. An open failure comes before a moved-aside store, and a
    // moved-aside store comes before a read-only one.
    if (const std::optional<QString> failure = db.openFailure()) {
        bar.updateState(ToolStatus::error,
                        QStringLiteral("The request store could not be opened: ") + *failure);
    } else if (const std::optional<QString> movedTo = db.takeMovedAsideStore()) {
        bar.updateState(ToolStatus::error,
                        QStringLiteral("The request store was damaged and moved to ") + *movedTo +
                            QStringLiteral("; the tabs start empty"));
    } else if (db.isReadOnly()) {
        bar.updateState(ToolStatus::error,
                        QStringLiteral("The request store is read-only: changes will not be kept"));
    }
    // The listener is installed in every case, even after an open failure. Reports of saves that
    // worked are ignored, and only failed ones reach the bar with the store's error text.
    db.setBodySaveListener([&bar](const LocalDb::BodySaveReport& report) {
        if (!report.saved) {
            bar.updateState(ToolStatus::error,
                            QStringLiteral("The body was not saved: ") + report.error);
        }
    });
}

// Its creation wires the reports: once per run, on the first use.
struct StoreReports {};
const provider::Provider<StoreReports> storeReportsProvider{[](provider::Ref& ref) {
    reportOnStatusBar(ref, ref.read(localDbProvider));
    return std::make_unique<StoreReports>();
}};

}  // namespace

LocalDb& playgroundStore(provider::Ref& ref) {
    ref.read(storeReportsProvider);
    return ref.read(localDbProvider);
}
