#pragma once

#include <QString>

#include "provider/provider_container.h"

class QWidget;

// The Data Class Generator as the tool table sees it: its screen and how
// another tool hands it a JSON sample.

// The generator's screen, DataClassGeneratorTool.
QWidget* createDataClassGeneratorScreen(provider::ProviderContainer& container, QWidget* parent);

// Replaces the sample in the generator's state, as a paste of the whole
// text into its JSON editor would; the class name stays. The screen shows
// it, and its classes, when it is next built.
void setDataClassGeneratorInput(provider::ProviderContainer& container, const QString& json);
