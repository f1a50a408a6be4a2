/*
 * Wraps an editable JSON CodeView. The edit action passed in goes straight to the view, and the
 * text goes in and out through the view. showText() returns CodeView::readBack() of what it set,
 * so the caller counts later edit positions against that same text.
 */
#include "tools/api_playground/editor/request_body.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "codeview/code_view.h"
#include "theme/app_colors.h"

RequestBody::RequestBody(std::function<void(const common::TextEdit&)> onEdited, QWidget* parent)
    : QWidget(parent), view_(new codeview::CodeView(codeview::Grammar::Json, this)) {
    setObjectName(QStringLiteral("RequestBody"));
    view_->setObjectName(QStringLiteral("RequestBodyView"));
    view_->setBorder(QColor(AppColors::blue), 1);
    view_->setEditable(true);
    view_->setOnEdited(std::move(onEdited));
    view_->editor()->setAccessibleName(QStringLiteral("Request Body"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void RequestBody::setDark(bool dark) {
    // Dark mode takes the playground's own dark code style; light mode takes the shared light
    // style.
    view_->setCodeStyle(dark ? codeview::playgroundDarkCodeStyle() : codeview::lightCodeStyle());
}

QString RequestBody::showText(const QString& text) {
    view_->setText(text);
    return codeview::CodeView::readBack(text);
}

QString RequestBody::text() const {
    return view_->text();
}
