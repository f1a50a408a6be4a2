/*
 * Lays out the Container Studio screen: a title over two equal halves, the left stacking the
 * preview above the value sliders and the right holding the code snippet. The constructor makes
 * every child and layout first, then calls rebuild; build only restyles the four labels for the
 * dark-mode flag.
 */
#include "tools/container_studio/container_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "tools/container_studio/container_code_field.h"
#include "tools/container_studio/contianer_visualiser.h"
#include "tools/container_studio/value_input.h"

namespace {

constexpr int kBuilderMargin = 20;
constexpr int kBuilderGap = 20;
constexpr int kHeadingGap = 8;

// A half of the screen: its own column, with no size of its own to ask for,
// so that both halves get the same width whatever they hold.
QWidget* half(QWidget* parent, QVBoxLayout*& column) {
    auto* widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return widget;
}

}  // namespace

ContainerBuilder::ContainerBuilder(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      heading_(new QLabel(QStringLiteral("Container Studio"), this)),
      preview_(new QLabel(QStringLiteral("Preview"), this)),
      values_(new QLabel(QStringLiteral("Values"), this)),
      code_(new QLabel(QStringLiteral("Code"), this)),
      visualiser_(new ContainerVisualiser(container, this)),
      valueInput_(new ValueInput(container, this)),
      codeField_(new ContainerCodeField(container, this)) {
    setObjectName(QStringLiteral("ContainerBuilder"));
    heading_->setObjectName(QStringLiteral("ContainerStudioHeading"));
    for (QLabel* label : subHeadings()) {
        label->setContentsMargins(0, kHeadingGap, 0, kHeadingGap);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The children were made with this as parent, and adding them to a half's layout moves them
    // into that half. Stretch 1 on the preview and on the sliders splits the column's spare height
    // evenly between them, while the labels keep their natural height.
    QVBoxLayout* left = nullptr;
    QWidget* leftHalf = half(this, left);
    left->addWidget(preview_);
    left->addWidget(visualiser_, 1);
    left->addWidget(values_);
    left->addWidget(valueInput_, 1);

    QVBoxLayout* right = nullptr;
    QWidget* rightHalf = half(this, right);
    right->addWidget(code_);
    right->addWidget(codeField_, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kBuilderGap);
    // Equal stretch plus the halves' Ignored policy gives each half the same width. On a screen
    // 1000 wide, 960 is left inside the margins, minus the 20 gap, so each half gets 470.
    row->addWidget(leftHalf, 1);
    row->addWidget(rightHalf, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kBuilderMargin, kBuilderMargin, kBuilderMargin, kBuilderMargin);
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addLayout(row, 1);
    // rebuild is called last, once every label exists, because build styles them.
    rebuild();
}

void ContainerBuilder::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    AppTheme::toolHeadingStyle(dark).applyTo(*heading_);
    for (QLabel* label : subHeadings()) {
        AppTheme::subHeadingStyle(dark).applyTo(*label);
    }
}
