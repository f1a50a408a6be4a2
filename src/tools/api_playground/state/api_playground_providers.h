#pragma once

#include <cstdint>
#include <memory>

#include "provider/provider.h"
#include "tools/api_playground/http/api_tool_repo.h"
#include "tools/api_playground/record/api_tool.h"
#include "tools/api_playground/state/api_tool_controller.h"
#include "tools/api_playground/state/api_tool_tab_map.h"

// The HTTP client of every request tab.
inline const provider::Provider<ApiToolRepo> apiToolRepoProvider{
    [](provider::Ref&) { return std::make_unique<ApiToolRepo>(); }};

// One controller per distinct tab record value, kept for the whole run: an
// equal record finds the controller again with its last response.
inline const provider::StateNotifierProviderFamily<ApiToolController, ApiTool>
    apiControllerProvider{[](provider::Ref& ref, const ApiTool& tool) {
        return std::make_unique<ApiToolController>(tool, ref, ref.read(apiToolRepoProvider));
    }};

// The id of the selected request tab: 0 until the playground is first
// entered (no tab has it), -1 when no tab is selected.
inline const provider::StateProvider<std::int64_t> selectedApiToolIdProvider{
    [](provider::Ref&) { return std::int64_t{0}; }};

// Tab id -> that tab's editor; the only source of editors.
inline const provider::StateProvider<ApiToolTabMap> apiToolTabMapProvider{
    [](provider::Ref&) { return ApiToolTabMap(); }};
