/*
 * Builds the strip that stands in for the hidden title bar: a fixed-height strip with the window
 * buttons at its right end, over a one-pixel blue line. Each build sets only the buttons'
 * foreground colour from the dark-mode flag.
 */
#include "shell/app_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "window/title_bar_behavior.h"
#include "window/window_buttons.h"

AppHeader::AppHeader(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      strip_(new QWidget(this)),
      buttons_(new desktop::WindowButtons(strip_)) {
    setObjectName(QStringLiteral("AppHeader"));
    setFixedHeight(headerHeight);

    strip_->setObjectName(QStringLiteral("AppHeaderStrip"));
    strip_->setFixedHeight(stripHeight);
    auto* stripRow = new QHBoxLayout(strip_);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    // The stretch takes all spare width, which pushes the window buttons to the right end;
    // AlignTop pins them to the strip's top edge.
    stripRow->addStretch(1);
    stripRow->addWidget(buttons_, 0, Qt::AlignTop);
    desktop::TitleBarBehavior::install(strip_);

    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("AppHeaderLine"));
    line->setFixedHeight(1);
    // Without auto fill the palette's Window colour is never painted, and the line would not show
    // against the page background.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor(AppColors::blue));
    line->setPalette(p);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(strip_);
    column->addWidget(line);

    rebuild();
}

void AppHeader::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    buttons_->setForeground(QColor(dark ? AppColors::grey300 : AppColors::grey900));
}
