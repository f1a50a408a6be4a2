/*
 * Lays out the heading above one row holding the "Dark Mode" label and switch, and ties their look
 * to themeStateProvider. A click on the switch only asks themeControllerProvider to toggle the
 * mode. The switch's on state, the heading style and the label colour are all set in build(),
 * which the constructor's closing rebuild() runs first.
 */
#include "tools/settings/settings_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "widgets/material_switch.h"

SettingsView::SettingsView(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      heading_(new QLabel(QStringLiteral("Settings"), this)),
      label_(new QLabel(QStringLiteral("Dark Mode"), this)),
      switch_(new MaterialSwitch(this)) {
    setObjectName(QStringLiteral("SettingsView"));
    heading_->setObjectName(QStringLiteral("SettingsHeading"));
    label_->setObjectName(QStringLiteral("DarkModeLabel"));
    switch_->setObjectName(QStringLiteral("DarkModeSwitch"));
    switch_->setAccessibleName(QStringLiteral("Dark Mode"));
    label_->setFont(AppFonts::text());

    // The flag is negated by the controller; what the switch shows comes back
    // through the rebuild.
    connect(switch_, &QAbstractButton::clicked, this,
            [this] { this->container().read(themeControllerProvider).toggleDarkMode(); });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label_);
    // 20 px between label and switch; the stretch after them keeps the pair at the left.
    row->addSpacing(20);
    row->addWidget(switch_);
    row->addStretch(1);

    auto* column = new QVBoxLayout(this);
    // 20 px around everything; the trailing stretch holds the heading and row at the top.
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addLayout(row);
    column->addStretch(1);

    rebuild();
}

void SettingsView::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    AppTheme::toolHeadingStyle(dark).applyTo(*heading_);
    QPalette p = label_->palette();
    // Light grey on dark, near-black on light, applied through WindowText, the role a QLabel draws
    // its text with.
    p.setColor(QPalette::WindowText, QColor(dark ? AppColors::grey300 : AppColors::grey900));
    label_->setPalette(p);
    // Set from the flag rather than from the click, so the switch always shows what the controller
    // decided.
    switch_->setOn(dark);
}
