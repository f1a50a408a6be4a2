#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "provider/provider.h"
#include "shell/status_bar_state.h"

// Owns the status shown in the status bar. Every report replaces the state and
// notifies, also when it repeats the previous one.
class StatusBarController : public provider::StateNotifier<StatusBarState> {
  public:
    StatusBarController();

    // ok -> "OK" and loading -> "loading" whatever message is given; error ->
    // the given message, or "Something went wrong" when none is given.
    void updateState(ToolStatus status, std::optional<QString> message = std::nullopt);
};

// The one status of the window. Reporters read its notifier at the moment of
// reporting; the status bar watches it.
inline const provider::StateNotifierProvider<StatusBarController> statusBarController{
    [](provider::Ref&) { return std::make_unique<StatusBarController>(); }};
