/*
 * Creates the blank placeholder page, owned by the given parent when one is passed.
 */
#include "shell/empty_tool_page.h"

#include <QWidget>

QWidget* createEmptyToolPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EmptyToolPage"));
    return page;
}
