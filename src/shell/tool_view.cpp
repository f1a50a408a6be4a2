#include "shell/tool_view.h"

#include <QVBoxLayout>

#include "shell/shell_providers.h"
#include "shell/tool_table.h"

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
    if (current_) {
        layout()->removeWidget(current_);
        delete current_;
    }
    current_ = ToolTable::of(ToolTable::shownFor(index)).createScreen(container(), this);
    layout()->addWidget(current_);
    shownIndex_ = index;
}
