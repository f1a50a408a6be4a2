/*
 * Builds the navigation rail from the tool table: one NavigatorOption per descriptor, stacked in a
 * scroll area. Tapping an entry sets optionIndexProvider to that tool's index, and an entry whose
 * descriptor has an add action runs it from its add button. build only watches the theme state and
 * repaints, and paintEvent draws the blue edge.
 */
#include "shell/tool_navigator.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/navigator_option.h"
#include "shell/shell_providers.h"
#include "shell/tool_table.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "widgets/flat_button.h"

ToolNavigator::ToolNavigator(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent), scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("ToolNavigator"));
    setFixedWidth(railWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const ToolDescriptor& tool : ToolTable::all()) {
        const int toolIndex = ToolTable::indexOf(tool.tool);
        // Each tap writes its own index, captured by value; for example the third row,
        // containerStudio, sets the index to 2. The container is captured by reference, so it must
        // outlive the rail.
        auto onTap = [&container, toolIndex] {
            container.notifier(optionIndexProvider).update([toolIndex](int) { return toolIndex; });
        };
        // onAdd stays empty when the descriptor has no add action, and the entry then shows no add
        // button; in the table only apiPlayground has one.
        std::function<void()> onAdd;
        if (tool.addAction != nullptr) {
            onAdd = [&container, add = tool.addAction] { add(container); };
        }
        auto* option = new NavigatorOption(container, QString::fromUtf8(tool.label), toolIndex,
                                           onTap, onAdd, tool.icon, list);
        options_.append(option);
        column->addWidget(option);
    }
    // The stretch after the last entry keeps the entries packed at the top when the rail is taller
    // than the list.
    column->addStretch(1);

    scroll_->setWidget(list);
    // The list takes the viewport's width, and with the horizontal bar off the entries never
    // scroll sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The entries take the focus, not the list around them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the list fills its background, so the rail's own background shows
    // through.
    scroll_->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    auto* row = new QVBoxLayout(this);
    // The right pixel is the blue line.
    row->setContentsMargins(0, 0, 1, 0);
    row->setSpacing(0);
    row->addWidget(scroll_);

    // Where the keyboard starts when the window first shows.
    if (!options_.isEmpty()) {
        options_.first()->entryButton()->setFocus(Qt::OtherFocusReason);
    }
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
    // The line fills the rightmost column, x = width() - 1, which is 219 for the 220-pixel rail;
    // the 1-pixel right margin keeps the scroll area off it.
    p.fillRect(QRect(width() - 1, 0, 1, height()), QColor(AppColors::blue));
}
