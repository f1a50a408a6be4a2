#pragma once

// What the status bar reports about the last long-running operation.
enum class ToolStatus { error, loading, ok };
