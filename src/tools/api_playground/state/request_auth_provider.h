#pragma once

#include <memory>

#include "provider/provider.h"
#include "tools/api_playground/state/environment_providers.h"
#include "tools/api_playground/store/playground_store.h"
#include "tools/api_playground/store/request_auth_repo.h"

// The tabs' "Auth" settings, their secrets in the same keyring as the
// environments' (tests replace it before anything reads either).
inline const provider::Provider<RequestAuthRepo> requestAuthRepoProvider{[](provider::Ref& ref) {
    return std::make_unique<RequestAuthRepo>(playgroundStore(ref), ref.read(secretKeyringProvider));
}};
