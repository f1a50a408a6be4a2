#include "shell/tool_view.h"

#include <QVBoxLayout>

#include "theme/theme_providers.h"
#include "tools/about/about_view.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/settings/settings_view.h"

namespace {

using ToolFactory = QWidget* (*)(provider::ProviderContainer&, QWidget*);

// A tool whose screen is not part of the application yet: a blank page.
QWidget* emptyPage(provider::ProviderContainer&, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EmptyToolPage"));
    return page;
}

// The five tool views, in tool index order.
const ToolFactory kTools[ToolView::toolCount] = {
    /* 0 API Playground       */ emptyPage,
    /* 1 Data Class Generator */
    [](provider::ProviderContainer& c, QWidget* parent) -> QWidget* {
        return new DataClassGeneratorTool(c, parent);
    },
    /* 2 Container Studio     */ emptyPage,
    /* 3 Settings             */
    [](provider::ProviderContainer& c, QWidget* parent) -> QWidget* {
        return new SettingsView(c, parent);
    },
    /* 4 About                */
    [](provider::ProviderContainer& c, QWidget* parent) -> QWidget* {
        return new AboutView(c, parent);
    },
};

constexpr int kAboutIndex = 4;

}  // namespace

ToolView::ToolView(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent) {
    setObjectName(QStringLiteral("ToolView"));
    // The shown tool never sets a minimum size for the window: a window too
    // small for a screen cuts it off at the bottom and right.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
}

void ToolView::build(provider::WidgetRef& ref) {
    const int index = ref.watch(optionIndexProvider);
    if (index == shownIndex_ && current_) {
        return;
    }
    const int slot = index >= 0 && index < toolCount ? index : kAboutIndex;
    if (current_) {
        layout()->removeWidget(current_);
        delete current_;
    }
    current_ = kTools[slot](container(), this);
    layout()->addWidget(current_);
    shownIndex_ = index;
}
