/*
 * Makes the studio's screen as a new ContainerBuilder, a Qt child of parent.
 */
#include "tools/container_studio/container_studio_tool.h"

#include "tools/container_studio/container_builder.h"

QWidget* createContainerStudioScreen(provider::ProviderContainer& container, QWidget* parent) {
    return new ContainerBuilder(container, parent);
}
