#include "shell/app.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/app_header.h"
#include "shell/open_tool_action.h"
#include "shell/status_bar.h"
#include "shell/tool_navigator.h"
#include "shell/tool_opener.h"
#include "shell/tool_view.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "widgets/focus_order.h"
#include "widgets/keyboard_access.h"

App::App(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      header_(new AppHeader(container, this)),
      navigator_(new ToolNavigator(container, this)),
      toolView_(new ToolView(container, this)),
      statusBar_(new StatusBar(container, this)),
      keyboard_(new KeyboardAccess(this)) {
    setObjectName(QStringLiteral("App"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(navigator_);
    middle->addWidget(toolView_, 1);
    column->addLayout(middle, 1);
    column->addWidget(statusBar_);

    fade_.setDuration(themeFadeMs);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        background_ = v.value<QColor>();
        update();
    });

    // Tools hand their output to one another through the tool table, which
    // only the shell knows.
    container.read(openToolActionProvider)
        .setHandler([&container](Tool tool, const QString& input) {
            return openToolWithInput(container, tool, input);
        });

    rebuild();
    // Not awaited: until the stored preference arrives the flag's initial
    // value keeps the window dark.
    container.read(themeControllerProvider).initTheme();
}

void App::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const QColor target = AppTheme::of(dark).pageBackground;
    if (!background_.isValid()) {
        // First build: nothing to fade from.
        background_ = target;
        targetBackground_ = target;
        return;
    }
    if (target == targetBackground_) {
        return;
    }
    targetBackground_ = target;
    fade_.stop();
    fade_.setStartValue(background_);
    fade_.setEndValue(target);
    fade_.start();
}

void App::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
}

bool App::focusNextPrevChild(bool next) {
    // The window buttons last: they close and shrink the window, and a
    // keyboard user starts from the rail.
    return focus_order::moveFocus({navigator_, toolView_, statusBar_, header_}, next) ||
           ConsumerWidget::focusNextPrevChild(next);
}
