/*
 * Wraps a read-only Dart code view for the generated classes and restyles it when the dark-mode
 * flag changes. setCode, showDocument and documentFormat pass straight to the view.
 */
#include "tools/class_generator/output_code_field.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <utility>

#include "codeview/code_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"

OutputCodeField::OutputCodeField(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      view_(new codeview::CodeView(codeview::Grammar::Dart, this)) {
    setObjectName(QStringLiteral("OutputCodeField"));
    view_->setObjectName(QStringLiteral("OutputCodeView"));
    view_->editor()->setAccessibleName(QStringLiteral("Dart classes"));
    view_->setBorder(QColor(AppColors::blue), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    rebuild();
}

void OutputCodeField::setCode(const QString& code) {
    view_->setText(code);
}

// The document is taken by value and moved into the view, so one built on a worker reaches it
// without another copy.
void OutputCodeField::showDocument(codeview::ReadOnlyDocument document) {
    view_->showDocument(std::move(document));
}

codeview::DocumentFormat OutputCodeField::documentFormat() const {
    return view_->documentFormat();
}

// The theme is the only provider watched, so a new result never rebuilds this field; the screen
// shows results through setCode or showDocument.
void OutputCodeField::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    view_->setCodeStyle(dark ? codeview::darkCodeStyle() : codeview::lightCodeStyle());
}
