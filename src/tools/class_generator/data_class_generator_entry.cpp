/*
 * Entry points for the Data Class Generator: one makes its screen, the other writes a sample into
 * its shared state.
 */
#include "tools/class_generator/data_class_generator_entry.h"

#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/data_class_providers.h"

QWidget* createDataClassGeneratorScreen(provider::ProviderContainer& container, QWidget* parent) {
    return new DataClassGeneratorTool(container, parent);
}

void setDataClassGeneratorInput(provider::ProviderContainer& container, const QString& json) {
    container.notifier(dataClassStateProvider).update([&json](const DataClassGenerator& old) {
        // copyWith(nullopt, json) replaces only jsonInput and keeps the class name.
        return old.copyWith(std::nullopt, json);
    });
}
