/*
 * Wraps an editable JSON code view that writes every edit into dataClassStateProvider and takes
 * its colours from the dark-mode flag. The view's change callback replaces only the sample.
 * build() sets the code style and loads the view from the state again.
 */
#include "tools/class_generator/input_code_field.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "codeview/code_view.h"
#include "common/debug_print.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/class_generator/data_class_providers.h"

InputCodeField::InputCodeField(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      view_(new codeview::CodeView(codeview::Grammar::Json, this)) {
    setObjectName(QStringLiteral("InputCodeField"));
    view_->setObjectName(QStringLiteral("InputCodeView"));
    view_->editor()->setAccessibleName(QStringLiteral("JSON input"));
    view_->setBorder(QColor(AppColors::blue), 1);
    view_->setEditable(true);
    // std::nullopt leaves the class name unchanged. update derives the new state from the old one,
    // so a name typed in the meantime is kept.
    view_->setOnChanged([this](const QString& text) {
        this->container()
            .notifier(dataClassStateProvider)
            .update(
                [&](const DataClassGenerator& old) { return old.copyWith(std::nullopt, text); });
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    rebuild();
}

void InputCodeField::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    // Writes "isDark : true" or "isDark : false" on the debug console on each build.
    common::debugPrint(QStringLiteral("isDark : ") +
                       (dark ? QStringLiteral("true") : QStringLiteral("false")));
    view_->setCodeStyle(dark ? codeview::darkCodeStyle() : codeview::lightCodeStyle());
    // Read, not watched: the editor is the one changing the sample. The same
    // text leaves the caret and the selection where they are.
    view_->setText(ref.read(dataClassStateProvider).jsonInput());
}
