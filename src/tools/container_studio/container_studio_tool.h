#pragma once

class QWidget;

namespace provider {
class ProviderContainer;
}  // namespace provider

// The container studio as the tool table sees it: its screen, ContainerBuilder,
// built afresh each time the studio is chosen (its values live in
// containerStateProvider).
QWidget* createContainerStudioScreen(provider::ProviderContainer& container, QWidget* parent);
