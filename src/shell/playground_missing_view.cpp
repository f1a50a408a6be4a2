/*
 * Shows the load-failure message as word-wrapped, selectable text inside a 60-pixel margin; the
 * stretch below keeps the text at the top. Each build sets the text colour from the dark-mode
 * flag.
 */
#include "shell/playground_missing_view.h"

#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/theme_providers.h"
#include "widgets/selectable_text.h"

PlaygroundMissingView::PlaygroundMissingView(const QString& message,
                                             provider::ProviderContainer& container,
                                             QWidget* parent)
    : ConsumerWidget(container, parent),
      message_(new SelectableText(message, AppFonts::text(), this)) {
    setObjectName(QStringLiteral("PlaygroundMissing"));
    message_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(60, 60, 60, 60);
    column->addWidget(message_);
    column->addStretch(1);
    rebuild();
}

void PlaygroundMissingView::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    // Only the WindowText role is changed; the rest of the label's palette stays as it was.
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, QColor(dark ? AppColors::grey200 : AppColors::grey900));
    message_->setPalette(p);
}
