/*
 * Keeps the playground's environments and the active choice as notifier state. ensureLoaded reads
 * them from the repo once; save shows the new list at once, then puts the store's answer in its
 * place; setActive checks an id against the list and writes the choice through
 * ActiveEnvironmentSetting. The saves_ counter links load and save: a load that returns after any
 * save has begun drops its result, so older data never covers newer edits. Unreadable or refused
 * secrets and failed saves go to the status bar as errors.
 */
#include "tools/api_playground/state/environments_controller.h"

#include <QStringList>

#include "shell/status_bar_controller.h"
#include "tools/api_playground/store/active_environment_setting.h"

namespace {

void reportEnvironmentError(provider::Ref& ref, const QString& message) {
    ref.notifier(statusBarController).updateState(ToolStatus::error, message);
}

// The id when it names one of the environments, else none.
std::optional<std::int64_t> existing(const Environments& environments,
                                     std::optional<std::int64_t> id) {
    // Keeps the id only when it is set and found. For example, an id 7 left in the settings after
    // environment 7 was deleted comes back as nullopt.
    return id && environments.find(*id) ? id : std::nullopt;
}

}  // namespace

EnvironmentsController::EnvironmentsController(provider::Ref& ref, EnvironmentRepo& repo)
    : StateNotifier(EnvironmentsState{}), ref_(ref), repo_(repo) {}

QCoro::Task<> EnvironmentsController::ensureLoaded() {
    if (state().loaded) {
        co_return;
    }
    // Taken before the await, so a save that starts while the repo is loading shows up as a
    // different count below.
    const int savesBefore = saves_;
    EnvironmentRepo::Loaded loaded;
    try {
        // On a throw, `loaded` stays default-constructed, and the code below still marks the state
        // loaded with that value.
        loaded = co_await repo_.load();
    } catch (...) {
        // The store could not be opened; the status bar says so already.
    }
    // Checked again after the await. Another ensureLoaded may have finished first, or a save may
    // have set newer environments that this older result must not overwrite.
    if (state().loaded || saves_ != savesBefore) {
        co_return;  // another load or a save came first
    }
    // The id from the settings counts only if it names an environment that was just loaded.
    const std::optional<std::int64_t> active =
        existing(loaded.environments, ActiveEnvironmentSetting().load());
    setState(EnvironmentsState{std::move(loaded.environments), active, true});
    if (!loaded.secretsNotRead.isEmpty()) {
        reportEnvironmentError(
            ref_, QStringLiteral("The secrets of %1 could not be read from the keyring")
                      .arg(loaded.secretsNotRead.join(QStringLiteral(", "))));
    }
}

QCoro::Task<> EnvironmentsController::save(Environments environments) {
    // Counted before the first await, so any load already in flight sees the change and drops its
    // result.
    ++saves_;
    const std::optional<std::int64_t> active = state().activeId;
    // Shown at once; the ids of new environments come with the store's answer.
    setState(EnvironmentsState{environments, existing(environments, active), true});
    EnvironmentRepo::Saved saved;
    try {
        saved = co_await repo_.save(std::move(environments));
    } catch (const std::exception& e) {
        reportEnvironmentError(ref_, QStringLiteral("The environments were not saved: ") +
                                         QString::fromUtf8(e.what()));
        co_return;
    }
    // activeId is read again here because setActive may have run during the await; existing() then
    // drops it if the store's answer no longer holds it.
    setState(EnvironmentsState{saved.environments, existing(saved.environments, state().activeId),
                               true});
    // Written only when the choice now differs from the one held when the save began. For example,
    // if the active environment was removed by this save, the settings become none too.
    if (state().activeId != active) {
        ActiveEnvironmentSetting().save(state().activeId);
    }
    if (!saved.keptInStore.isEmpty()) {
        reportEnvironmentError(
            ref_, QStringLiteral("The keyring refused the secrets of %1: they are kept "
                                 "in the store")
                      .arg(saved.keptInStore.join(QStringLiteral(", "))));
    }
}

void EnvironmentsController::setActive(std::optional<std::int64_t> id) {
    // An unknown id becomes none before it is stored. The setting is written on every call, but
    // listeners are notified only when the active id actually changes.
    id = existing(state().environments, id);
    ActiveEnvironmentSetting().save(id);
    if (id != state().activeId) {
        EnvironmentsState next = state();
        next.activeId = id;
        setState(std::move(next));
    }
}

ActiveVariables EnvironmentsController::activeVariables() const {
    return ::activeVariables(state().environments, state().activeId);
}
