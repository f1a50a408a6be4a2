#include "shell/tool_navigator.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/navigator_option.h"
#include "theme/app_colors.h"
#include "theme/material_icons.h"
#include "theme/theme_providers.h"

namespace {

struct Entry {
    const char* label;
    char16_t icon;
};

// In tool index order.
const Entry kEntries[] = {
    {"API Playground", MaterialIcons::api},
    {"Data Class Generator", MaterialIcons::dataObject},
    {"Container Studio", MaterialIcons::homeRepairService},
    {"Settings", MaterialIcons::settings},
    {"About", MaterialIcons::infoOutline},
};

}  // namespace

ToolNavigator::ToolNavigator(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent), scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("ToolNavigator"));
    setFixedWidth(railWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int index = 0;
    for (const Entry& entry : kEntries) {
        const int toolIndex = index++;
        auto onTap = [&container, toolIndex] {
            container.notifier(optionIndexProvider).update([toolIndex](int) { return toolIndex; });
        };
        std::function<void()> onAdd;
        if (toolIndex == 0) {
            onAdd = [&container] { container.read(addApiToolTabActionProvider).run(); };
        }
        auto* option = new NavigatorOption(container, QString::fromUtf8(entry.label), toolIndex,
                                           onTap, onAdd, entry.icon, list);
        options_.append(option);
        column->addWidget(option);
    }
    column->addStretch(1);

    scroll_->setWidget(list);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    auto* row = new QVBoxLayout(this);
    // The right pixel is the blue line.
    row->setContentsMargins(0, 0, 1, 0);
    row->setSpacing(0);
    row->addWidget(scroll_);

    rebuild();
}

void ToolNavigator::build(provider::WidgetRef& ref) {
    // Watched so that the rail refreshes with the theme; its entries pick
    // their own colours.
    ref.watch(themeStateProvider);
    update();
}

void ToolNavigator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(width() - 1, 0, 1, height()), QColor(AppColors::blue));
}
