#include "shell/tool_table.h"

#include <QWidget>
#include <array>

#include "shell/playground_entry.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "tools/about/about_view.h"
#include "tools/class_generator/data_class_generator_entry.h"
#include "tools/container_studio/container_studio_tool.h"
#include "tools/settings/settings_view.h"

namespace {

// For a tool whose screen is one view class built from the container.
template <typename Screen>
QWidget* createScreen(provider::ProviderContainer& container, QWidget* parent) {
    return new Screen(container, parent);
}

// A screen with code views, which draw in the code font: start-up registers
// only the fonts of the first screen, the rest come with the first such
// screen.
template <ToolDescriptor::ScreenFactory create>
QWidget* withCodeFonts(provider::ProviderContainer& container, QWidget* parent) {
    AppFonts::loadEmbedded();
    return create(container, parent);
}

constexpr std::array<ToolDescriptor, ToolTable::toolCount> kTools{{
    {Tool::apiPlayground, "API Playground", MaterialIcons::api,
     withCodeFonts<playground_entry::createScreen>, playground_entry::addTab},
    {Tool::dataClassGenerator, "Data Class Generator", MaterialIcons::dataObject,
     withCodeFonts<createDataClassGeneratorScreen>, nullptr, setDataClassGeneratorInput},
    {Tool::containerStudio, "Container Studio", MaterialIcons::homeRepairService,
     withCodeFonts<createContainerStudioScreen>},
    {Tool::settings, "Settings", MaterialIcons::settings, createScreen<SettingsView>},
    {Tool::about, "About", MaterialIcons::infoOutline, createScreen<AboutView>},
}};

constexpr bool inToolIndexOrder() {
    for (std::size_t i = 0; i < kTools.size(); ++i) {
        if (ToolTable::indexOf(kTools[i].tool) != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(inToolIndexOrder(), "a tool's row is at its tool index");

}  // namespace

std::span<const ToolDescriptor> ToolTable::all() {
    return kTools;
}

const ToolDescriptor& ToolTable::of(Tool tool) {
    return kTools[static_cast<std::size_t>(indexOf(tool))];
}

Tool ToolTable::shownFor(int toolIndex) {
    if (toolIndex < 0 || toolIndex >= toolCount) {
        return Tool::about;
    }
    return kTools[static_cast<std::size_t>(toolIndex)].tool;
}
