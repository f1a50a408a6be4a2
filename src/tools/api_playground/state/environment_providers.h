#pragma once

#include <memory>

#include "provider/provider.h"
#include "tools/api_playground/state/environments_controller.h"
#include "tools/api_playground/store/environment_repo.h"
#include "tools/api_playground/store/playground_store.h"
#include "tools/api_playground/store/secret_keyring.h"

// The keyring that secrets go to: the system's. Tests replace it before
// anything reads environmentRepoProvider.
inline const provider::StateProvider<std::shared_ptr<SecretKeyring>> secretKeyringProvider{
    [](provider::Ref&) { return std::shared_ptr<SecretKeyring>(systemKeyring()); }};

inline const provider::Provider<EnvironmentRepo> environmentRepoProvider{[](provider::Ref& ref) {
    return std::make_unique<EnvironmentRepo>(playgroundStore(ref), ref.read(secretKeyringProvider));
}};

// The environments and the active one, for the whole run.
inline const provider::StateNotifierProvider<EnvironmentsController> environmentsProvider{
    [](provider::Ref& ref) {
        return std::make_unique<EnvironmentsController>(ref, ref.read(environmentRepoProvider));
    }};
