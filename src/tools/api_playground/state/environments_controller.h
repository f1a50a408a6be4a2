#pragma once

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "provider/provider.h"
#include "tools/api_playground/exchange/request_variables.h"
#include "tools/api_playground/record/environment.h"
#include "tools/api_playground/store/environment_repo.h"

// The environments as the playground knows them, and the active one.
struct EnvironmentsState {
    Environments environments;
    std::optional<std::int64_t> activeId;  // none active
    bool loaded = false;
};

// Holds the environments for the whole run: loads them from the store once,
// saves the editor's changes, and keeps the choice of the active one between
// runs. What the user should learn (secrets that could not be read from or
// written to the keyring) goes to the status bar.
class EnvironmentsController : public provider::StateNotifier<EnvironmentsState> {
  public:
    EnvironmentsController(provider::Ref& ref, EnvironmentRepo& repo);

    // Loads them unless they are loaded; a store that cannot be opened
    // leaves none (the status bar already says why).
    QCoro::Task<> ensureLoaded();
    // Replaces every environment and the globals with `environments`, in
    // the state at once and in the store; an active environment that is no
    // longer there falls back to none.
    QCoro::Task<> save(Environments environments);
    // Chooses the active environment (nullopt: none) and keeps the choice.
    void setActive(std::optional<std::int64_t> id);

    const EnvironmentsState& current() const { return state(); }
    // The values a send uses now.
    ActiveVariables activeVariables() const;
    // Where secrets are kept now.
    SecretsPlace secretsPlace() const { return repo_.secretsPlace(); }

  private:
    provider::Ref& ref_;
    EnvironmentRepo& repo_;
    // Counts saves, so that a load that finishes after a save does not put
    // the older environments back.
    int saves_ = 0;
};
