/*
 * Turns each status report into a new state through copyWith and setState; it starts from an OK
 * status.
 */
#include "shell/status_bar_controller.h"

StatusBarController::StatusBarController()
    : StateNotifier(StatusBarState(QStringLiteral("OK"), ToolStatus::ok)) {}

void StatusBarController::updateState(ToolStatus status, std::optional<QString> message) {
    switch (status) {
        case ToolStatus::ok:
            setState(state().copyWith(QStringLiteral("OK"), ToolStatus::ok));
            return;
        case ToolStatus::loading:
            setState(state().copyWith(QStringLiteral("loading"), ToolStatus::loading));
            return;
        case ToolStatus::error:
            // An empty string passed as the message is kept as it is; only a missing message gets
            // the default text.
            setState(state().copyWith(message.value_or(QStringLiteral("Something went wrong")),
                                      ToolStatus::error));
            return;
    }
}
