/*
 * Draws one entry of the navigation rail and animates its selection background. Each build
 * recolours the icon and label from the dark-mode flag, then compares the watched tool index with
 * this entry's own index. When the selection changes, it fades the painted background between the
 * selection grey and the same grey at alpha 0, and each step of the fade triggers a repaint. Taps
 * and the optional add action go straight to the callbacks given at construction.
 */
#include "shell/navigator_option.h"

#include <QHBoxLayout>
#include <QPainter>

#include "shell/shell_providers.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "widgets/flat_button.h"
#include "widgets/icon_button.h"

#include "theme/material_icons.h"

NavigatorOption::NavigatorOption(provider::ProviderContainer& container, QString label,
                                 int toolIndex, std::function<void()> onTap,
                                 std::function<void()> onAdd, char16_t icon, QWidget* parent)
    : ConsumerWidget(container, parent),
      label_(std::move(label)),
      toolIndex_(toolIndex),
      onTap_(std::move(onTap)),
      onAdd_(std::move(onAdd)),
      icon_(icon),
      entryButton_(new FlatButton(this)) {
    setObjectName(QStringLiteral("NavigatorOption"));
    entryButton_->setText(label_);
    entryButton_->setIconGlyph(icon_, 24);
    entryButton_->setPadding(QMargins(20, 20, 20, 20));
    entryButton_->setGap(10);
    connect(entryButton_, &QAbstractButton::clicked, this, [this] { onTap_(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(entryButton_);
    row->addStretch(1);
    // The add button is created only when onAdd holds a callable, which is why build checks
    // addButton_ for null.
    if (onAdd_) {
        addButton_ = new IconButton(MaterialIcons::add, 18, this);
        addButton_->setToolTip(tr("New request tab"));
        connect(addButton_, &QAbstractButton::clicked, this, [this] { onAdd_(); });
        row->addWidget(addButton_);
        row->addSpacing(4);
    }

    fade_.setDuration(selectionFadeMs);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        background_ = v.value<QColor>();
        update();
    });

    rebuild();
}

void NavigatorOption::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const int index = ref.watch(optionIndexProvider);

    const QColor foreground(dark ? AppColors::grey300 : AppColors::grey900);
    entryButton_->setIconColor(dark ? QColor(AppColors::grey300) : QColor(AppColors::blue));
    entryButton_->setLabelColor(foreground);
    if (addButton_ != nullptr) {
        addButton_->setIconColor(foreground);
    }

    const bool selected = index == toolIndex_;
    // The colours above are refreshed on every build, but the background changes only when the
    // selection flips. On the first build buildCount() is 0, so an entry that starts unselected
    // still falls through and gets its transparent target.
    if (selected == selected_ && buildCount() > 0) {
        return;
    }
    selected_ = selected;
    // Transparent is the selection grey at alpha 0, so the fade only changes
    // the alpha.
    const QColor target = selected ? QColor::fromRgba(AppColors::selectionGrey)
                                   : QColor::fromRgba(AppColors::selectionGrey & 0x00FFFFFF);
    if (buildCount() == 0) {
        background_ = target;
        return;
    }
    // Stopping the fade and restarting it from background_ lets a change reverse mid-fade. A
    // deselect 150 ms into the 300 ms fade-in starts from the colour drawn at that moment, not
    // from full grey.
    fade_.stop();
    fade_.setStartValue(background_);
    fade_.setEndValue(target);
    fade_.start();
}

void NavigatorOption::paintEvent(QPaintEvent*) {
    if (background_.alpha() == 0) {
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), background_);
}
