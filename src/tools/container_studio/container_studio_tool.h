#pragma once

class QWidget;

namespace provider {
class ProviderContainer;
}  // namespace provider

// The container studio as the tool table sees it: its screen; a blank page
// until the studio's screen exists.
QWidget* createContainerStudioScreen(provider::ProviderContainer& container, QWidget* parent);
