#include "shell/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "shell/status_bar_controller.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/circular_progress_indicator.h"

StatusBar::StatusBar(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent), row_(new QHBoxLayout(this)), message_(new QLabel(this)) {
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    message_->setObjectName(QStringLiteral("StatusBarMessage"));
    message_->setFont(AppFonts::text(10));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(false);
    // A long message runs past the right edge instead of widening the window.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    message_->setPalette(p);

    // Icon and message sit side by side from the very left edge.
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    row_->addWidget(message_, 1, Qt::AlignVCenter);

    rebuild();
}

CircularProgressIndicator::Look StatusBar::loaderLook() {
    // White on the blue bar, in a 20 x 20 box drawn at 0.8 about its centre;
    // the tail lags a quarter turn as the arc grows.
    return {.boxSize = 20,
            .strokeWidth = 2,
            .color = QColor(Qt::white),
            .cycleMs = 1400,
            .scale = 0.8,
            .tailLagDegrees = 90};
}

QWidget* StatusBar::statusBarStateIconBuilder(ToolStatus status) {
    switch (status) {
        case ToolStatus::error: {
            // Size and colour are the theme's icon defaults.
            auto* cross = new QLabel(MaterialIcons::glyph(MaterialIcons::close));
            cross->setObjectName(QStringLiteral("StatusBarErrorIcon"));
            // The glyph is a character of the icon font: read as what it means.
            cross->setAccessibleName(QStringLiteral("Error"));
            cross->setFont(MaterialIcons::font(24));
            cross->setAlignment(Qt::AlignCenter);
            cross->setFixedSize(24, 24);
            QPalette p = cross->palette();
            p.setColor(QPalette::WindowText, AppTheme::defaultIconColor());
            cross->setPalette(p);
            return cross;
        }
        case ToolStatus::loading: {
            auto* loader = new CircularProgressIndicator(loaderLook());
            loader->setObjectName(QStringLiteral("StatusBarLoader"));
            loader->setAccessibleName(QStringLiteral("Loading"));
            return loader;
        }
        case ToolStatus::ok:
            break;
    }
    auto* none = new QWidget;
    none->setObjectName(QStringLiteral("StatusBarNoIcon"));
    none->setFixedSize(0, 0);
    return none;
}

void StatusBar::build(provider::WidgetRef& ref) {
    const StatusBarState& state = ref.watch(statusBarController);
    if (icon_ != nullptr) {
        row_->removeWidget(icon_);
        delete icon_;
    }
    icon_ = statusBarStateIconBuilder(state.status());
    icon_->setParent(this);
    row_->insertWidget(0, icon_, 0, Qt::AlignVCenter);
    // The empty box of `ok` takes no room, so the text moves to the left.
    icon_->show();
    message_->setText(state.message());
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(AppColors::blue));
}
