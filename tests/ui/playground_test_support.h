/*
 * Test fixture that gives each playground widget test a fresh application. The constructor clears
 * preferences, then deletes every stored tab, then builds the App on the shared provider
 * container, so the App starts on an empty store. A test calls show or enter, then reaches the
 * open ApiToolWindow, its tab strip, editor and headers through accessors. These accessors return
 * null or an empty list while the current view is not an ApiToolWindow.
 */
#pragma once

#include <QList>

#include <gtest/gtest.h>

#include "await_task.h"
#include "shell/app.h"
#include "shell/navigator_option.h"
#include "shell/tool_navigator.h"
#include "shell/tool_view.h"
#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/tabs/api_tool_header.h"
#include "tools/api_playground/tabs/api_tool_instace_manager.h"
#include "tools/api_playground/tabs/api_tool_window.h"
#include "ui_test_support.h"
#include "widgets/flat_button.h"
#include "widgets/icon_button.h"

// Helpers for the API playground's widget tests: the whole application on
// a store emptied before each test.
namespace ui_test {

// Every stored tab, in id order (the store hands out 30 at a time).
inline QList<ApiTool> storedTabs(provider::ProviderContainer& container) {
    // The store is read only through its listener: the awaited subscription s stays alive until
    // return, and settle() runs the event loop so the callback fills all.
    LocalDb& db = container.read(localDbProvider);
    QList<ApiTool> all;
    objectdb::Subscription s = test_support::await(
        db.listenApiInstances([&all](const QList<ApiTool>& tabs) { all = tabs; }));
    settle();
    return all;
}

inline void emptyStore(provider::ProviderContainer& container) {
    LocalDb& db = container.read(localDbProvider);
    // Iterates a list taken before any removal, so deleting tabs cannot disturb the loop; each
    // stored tab's id is dereferenced, so it must be set.
    for (const ApiTool& tab : storedTabs(container)) {
        test_support::await(db.removeApiToolInstance(*tab.id()));
    }
}

class PlaygroundFixture {
  public:
    PlaygroundFixture() {
        clearPreferences();
        emptyStore(container);
        // Built last, so the App never sees the tabs or preferences left by an earlier test.
        app = std::make_unique<App>(container);
    }

    void show(bool dark, std::optional<int> tool = std::nullopt) {
        showApp(*app, container, dark, tool);
    }

    // Shows the app on its About screen, enters the playground and waits for
    // its first tab.
    void enter(bool dark) {
        show(dark, 4);
        // Entry 0 is the playground; opening it on an empty store makes one tab, which the
        // assertion waits for.
        open(0);
        ASSERT_TRUE(waitForHeaders(1));
    }

    // No bounds check: index must be a valid navigator option.
    NavigatorOption* entry(int index) const { return app->navigator()->options()[index]; }
    void pressAdd() { entry(0)->addButton()->click(); }
    void open(int tool) {
        entry(tool)->entryButton()->click();
        settle();
    }

    ApiToolWindow* area() const {
        // qobject_cast yields null when another tool's view is current; strip() and editor() check
        // for that before going further.
        return qobject_cast<ApiToolWindow*>(app->toolView()->currentView());
    }
    ApiToolInstaceManager* strip() const { return area() ? area()->strip() : nullptr; }
    ApiPlaygroundTool* editor() const { return area() ? area()->editor() : nullptr; }
    std::int64_t selectedId() { return container.read(selectedApiToolIdProvider); }
    const ApiToolTabMap& tabMap() { return container.read(apiToolTabMapProvider); }

    QList<ApiToolHeader*> headers() const {
        return strip() ? strip()->headers() : QList<ApiToolHeader*>();
    }
    // Waits until the strip shows `count` tabs.
    bool waitForHeaders(int count) {
        return test_support::waitUntil(
            [&] {
                // settle() inside the predicate lets pending events run on every poll, up to a
                // 5000 timeout.
                settle();
                return headers().size() == count;
            },
            5000);
    }
    // Linear search over the shown headers; null when no tab has that id.
    ApiToolHeader* headerOf(std::int64_t id) const {
        for (ApiToolHeader* h : headers()) {
            if (h->tool().id() == id) {
                return h;
            }
        }
        return nullptr;
    }
    void clickClose(ApiToolHeader* header) {
        QTest::mouseClick(header, Qt::LeftButton, {}, header->closeRect().center());
        settle();
    }
    void clickTab(ApiToolHeader* header) {
        // Clicks near the tab's left edge at half its height, not at the close rect's centre that
        // clickClose uses.
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        settle();
    }

    // Declared before app, so it is destroyed after app, which was built on it.
    provider::ProviderContainer container;
    std::unique_ptr<App> app;
};

}  // namespace ui_test
