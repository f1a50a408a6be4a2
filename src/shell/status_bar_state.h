#pragma once

#include <QString>

#include "shell/tool_status.h"

// What the status bar shows: a message and the status that picks its icon.
// Immutable; a change makes a new record.
class StatusBarState {
  public:
    StatusBarState(QString message, ToolStatus status)
        : message_(std::move(message)), status_(status) {}

    const QString& message() const { return message_; }
    ToolStatus status() const { return status_; }

    StatusBarState copyWith(QString message, ToolStatus status) const {
        return StatusBarState(std::move(message), status);
    }

  private:
    QString message_;
    ToolStatus status_;
};
