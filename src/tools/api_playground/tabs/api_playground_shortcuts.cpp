/*
 * Installs window-wide shortcuts on the playground area and forwards them to the same tab actions
 * the rail and strip use, reading the selected tab id from the provider container. The shortcuts
 * and this object are both children of the area, so they live exactly as long as it does. Sending
 * needs the area's current editor, and closing and moving need its strip; a selected id of -1
 * means no tab is selected.
 */
#include "tools/api_playground/tabs/api_playground_shortcuts.h"

#include <QShortcut>

#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_tab_actions.h"
#include "tools/api_playground/tabs/api_tool_instace_manager.h"
#include "tools/api_playground/tabs/api_tool_window.h"

ApiPlaygroundShortcuts::ApiPlaygroundShortcuts(provider::ProviderContainer& container,
                                               ApiToolWindow& area)
    : QObject(&area), container_(container), area_(area) {
    // Qt::WindowShortcut lets each key fire wherever the focus is in the area's window, not only
    // when the area itself has it.
    const auto bind = [this](QList<QKeySequence> keys, void (ApiPlaygroundShortcuts::*action)()) {
        auto* shortcut = new QShortcut(&area_);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Enter on the keypad is another key than Return.
    bind({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         &ApiPlaygroundShortcuts::sendSelected);
    bind({QKeySequence(Qt::CTRL | Qt::Key_T)}, &ApiPlaygroundShortcuts::addTab);
    bind({QKeySequence(Qt::CTRL | Qt::Key_W)}, &ApiPlaygroundShortcuts::closeSelected);
    // The next and previous keys get their own shortcuts because their lambdas pass a step, which
    // the member-pointer bind cannot do.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &area_);
    next->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, this, [this] { moveSelection(1); });
    // Shift turns Tab into Backtab on most keyboards.
    auto* previous = new QShortcut(&area_);
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    previous->setContext(Qt::WindowShortcut);
    connect(previous, &QShortcut::activated, this, [this] { moveSelection(-1); });
}

void ApiPlaygroundShortcuts::sendSelected() {
    if (ApiPlaygroundTool* editor = area_.editor()) {
        editor->send();
    }
}

void ApiPlaygroundShortcuts::addTab() {
    // The focus request is made before the tab is added, so that the editor the new tab brings
    // takes it.
    area_.focusUrlOfNextEditor();
    addApiToolTab(container_);
}

void ApiPlaygroundShortcuts::closeSelected() {
    ApiToolInstaceManager* strip = area_.strip();
    const std::int64_t selected = container_.read(selectedApiToolIdProvider);
    // Without a strip or a selection, the key does nothing.
    if (strip != nullptr && selected != -1) {
        closeApiToolTab(container_, selected, strip->tabs());
    }
}

void ApiPlaygroundShortcuts::moveSelection(int step) {
    ApiToolInstaceManager* strip = area_.strip();
    // Returning on an empty strip also keeps count above zero for the modulo below.
    if (strip == nullptr || strip->tabs().isEmpty()) {
        return;
    }
    const QList<ApiTool>& tabs = strip->tabs();
    const std::int64_t selected = container_.read(selectedApiToolIdProvider);
    const auto count = static_cast<int>(tabs.size());
    int position = 0;
    // When the selected tab is not in the strip, position ends equal to count.
    while (position < count && tabs[position].id() != selected) {
        ++position;
    }
    // From no selection, forward starts at the first tab and back at the last.
    const int from = position < count ? position : (step > 0 ? count - 1 : 0);
    // The % operator keeps the sign of a negative left side, so count is added before the second
    // modulo: from 0, step -1, count 3 gives (-1 % 3 + 3) % 3 = 2.
    const int to = ((from + step) % count + count) % count;
    selectApiToolTab(container_, *tabs[to].id(), tabs);
}
