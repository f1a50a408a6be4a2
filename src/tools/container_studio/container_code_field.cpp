/*
 * Shows the generated Dart snippet of the current box in a code view on the studio's panel colour.
 * Each build reads the theme flag and the box, restyles and refills the view, clears any
 * selection, and repaints. paintEvent uses the flag that build stored.
 */
#include "tools/container_studio/container_code_field.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "codeview/code_view.h"
#include "theme/theme_providers.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/generata_code.h"
#include "tools/container_studio/studio_panel.h"

ContainerCodeField::ContainerCodeField(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      view_(new codeview::CodeView(codeview::Grammar::Dart, this)) {
    setObjectName(QStringLiteral("ContainerCodeField"));
    view_->setObjectName(QStringLiteral("ContainerCodeView"));
    view_->editor()->setAccessibleName(QStringLiteral("Container code"));
    // Ignored lets the layout size the view to the space it is given rather than to the snippet's
    // length.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    rebuild();
}

QColor ContainerCodeField::panelColor() const {
    return studioPanelColor(dark_);
}

void ContainerCodeField::build(provider::WidgetRef& ref) {
    dark_ = ref.watch(themeStateProvider);
    const QString snippet = generataCode(ref.watch(containerStateProvider));
    view_->setCodeStyle(dark_ ? codeview::darkCodeStyle() : codeview::lightCodeStyle());
    view_->setText(snippet);
    // textCursor returns a copy, so the cleared selection takes effect only once it is set back.
    QTextCursor caret = view_->editor()->textCursor();
    if (caret.hasSelection()) {
        caret.clearSelection();
        view_->editor()->setTextCursor(caret);
    }
    update();
}

void ContainerCodeField::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), panelColor());
}
