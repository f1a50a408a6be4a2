/*
 * A labelled slider for one studio field: the label above a MaterialSlider with the given range
 * and starting value, which reports each user move through onChanged_. build recolours the label
 * for the dark-mode flag. An event filter sends wheel events over an unfocused slider on to its
 * parents.
 */
#include "tools/container_studio/slider_tile.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/theme_providers.h"
#include "widgets/material_slider.h"

namespace {

constexpr int kLabelIndent = 8;

}  // namespace

SliderTile::SliderTile(provider::ProviderContainer& container, QString label, double value,
                       double min, double max, std::function<void(double)> onChanged,
                       QWidget* parent)
    : ConsumerWidget(container, parent),
      label_(std::move(label)),
      onChanged_(std::move(onChanged)),
      labelView_(new QLabel(label_, this)),
      slider_(new MaterialSlider(min, max, this)) {
    setObjectName(QStringLiteral("SliderTile"));
    labelView_->setFont(AppFonts::text());
    labelView_->setContentsMargins(kLabelIndent, 0, 0, 0);
    slider_->setAccessibleName(label_);
    // Keys and the wheel move a field by one logical pixel.
    slider_->setSingleStep(1);
    // The value is set before the moved connection exists, so onChanged_ never hears the starting
    // value.
    slider_->setValue(value);
    slider_->installEventFilter(this);
    connect(slider_, &MaterialSlider::moved, this, [this](double v) {
        // Calling an empty std::function would throw, so a tile made without a callback only moves
        // its slider.
        if (onChanged_) {
            onChanged_(v);
        }
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(labelView_);
    column->addWidget(slider_);
    rebuild();
}

double SliderTile::value() const {
    return slider_->value();
}

double SliderTile::min() const {
    return slider_->minimum();
}

double SliderTile::max() const {
    return slider_->maximum();
}

void SliderTile::setValue(double value) {
    slider_->setValue(value);
}

void SliderTile::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    // Copying the palette and changing only WindowText keeps the label's other colour roles.
    QPalette p = labelView_->palette();
    p.setColor(QPalette::WindowText, QColor(dark ? AppColors::grey300 : AppColors::grey900));
    labelView_->setPalette(p);
}

bool SliderTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slider_ && event->type() == QEvent::Wheel && !slider_->hasFocus()) {
        // Unaccepted, the wheel travels on to the slider's parents, up to the
        // scrolling list.
        event->ignore();
        // Returning true keeps the slider from changing under a wheel that merely passes over it.
        // Once the slider has focus, the wheel reaches it as usual.
        return true;
    }
    return ConsumerWidget::eventFilter(watched, event);
}
