#include "tools/api_playground/state/api_tool_tab_actions.h"

#include <memory>

#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "tools/api_playground/state/request_auth_provider.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/store/playground_store.h"

namespace {

ApiToolTabMap::Editor editorFor(const ApiTool& tool) {
    return std::make_shared<ApiPlaygroundToolContent>(tool);
}

// With the tab's stored URL and params rows in it.
QCoro::Task<ApiToolTabMap::Editor> loadedEditorFor(provider::Ref& ref, const ApiTool& tool) {
    ApiToolTabMap::Editor editor = editorFor(tool);
    co_await loadRequestParams(ref, editor, {});
    co_return editor;
}

// A tab just made has nothing stored.
ApiToolTabMap::Editor newEditorFor(const ApiTool& tool) {
    ApiToolTabMap::Editor editor = editorFor(tool);
    editor->setParams({});
    return editor;
}

}  // namespace

const provider::Provider<ToolAction> addApiToolTabActionProvider{[](provider::Ref& ref) {
    auto action = std::make_unique<ToolAction>(ref);
    // Not waited for: the new tab is selected when the store has it.
    action->setHandler([](provider::Ref& r) { storeNewApiToolTab(r); });
    return action;
}};

void addApiToolTab(provider::ProviderContainer& container) {
    container.read(addApiToolTabActionProvider).run();
}

QCoro::Task<> enterApiPlayground(provider::Ref& ref) {
    try {
        LocalDb& db = playgroundStore(ref);
        const QList<ApiTool> tabs = co_await db.getAllApiToolInstances();
        if (tabs.isEmpty()) {
            ApiTool tool = ApiTool::newTab();
            // The store leaves the new id in the record.
            const std::int64_t id = co_await db.addApiToolInstance(tool);
            ref.notifier(apiToolTabMapProvider)
                .setState(ApiToolTabMap().withFirst(id, newEditorFor(tool)));
            ref.notifier(selectedApiToolIdProvider).setState(id);
            co_return;
        }
        ApiToolTabMap map;
        for (const ApiTool& tool : tabs) {
            map = map.withLast(*tool.id(), co_await loadedEditorFor(ref, tool));
        }
        ref.notifier(apiToolTabMapProvider).setState(std::move(map));
        ref.notifier(selectedApiToolIdProvider).setState(*tabs.first().id());
    } catch (...) {
        // Nothing is reported; the cells keep their values.
    }
}

QCoro::Task<> storeNewApiToolTab(provider::Ref& ref) {
    try {
        ApiTool tool = ApiTool::newTab();
        const std::int64_t id = co_await playgroundStore(ref).addApiToolInstance(tool);
        ref.notifier(apiToolTabMapProvider).update([&](const ApiToolTabMap& old) {
            return old.withFirst(id, newEditorFor(tool));
        });
        ref.notifier(selectedApiToolIdProvider).setState(id);
    } catch (...) {
        // Nothing changes and nothing is shown; the rail stays usable.
    }
}

void selectApiToolTab(provider::Ref& ref, std::int64_t id, const QList<ApiTool>& tabs) {
    if (!ref.read(apiToolTabMapProvider).editorOf(id)) {
        for (const ApiTool& tool : tabs) {
            if (tool.id() == id) {
                ref.notifier(apiToolTabMapProvider).update([&](const ApiToolTabMap& old) {
                    return old.withLast(id, editorFor(tool));
                });
                break;
            }
        }
    }
    ref.notifier(selectedApiToolIdProvider).setState(id);
}

void closeApiToolTab(provider::Ref& ref, std::int64_t id, const QList<ApiTool>& tabs) {
    qsizetype position = -1;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (tabs[i].id() == id) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return;  // a second press before the strip redrew
    }
    QList<ApiTool> left = tabs;
    left.removeAt(position);
    if (left.isEmpty()) {
        ref.notifier(selectedApiToolIdProvider).setState(-1);
    } else {
        const ApiTool& next = left[std::min(position, left.size() - 1)];
        selectApiToolTab(ref, *next.id(), left);
    }
    ref.notifier(apiToolTabMapProvider).update([id](const ApiToolTabMap& old) {
        return old.without(id);
    });
    // Not waited for: the live list delivers the shorter list when it is
    // done. The tab goes with its rows, its auth and the auth's keyring entry.
    ref.read(requestAuthRepoProvider).removeTab(id);
}
