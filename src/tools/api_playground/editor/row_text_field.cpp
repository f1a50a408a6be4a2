#include "tools/api_playground/editor/row_text_field.h"

#include <QLineEdit>

#include "theme/app_fonts.h"

QLineEdit* rowTextField(const QString& placeholder, const QString& objectName, int height,
                        QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    // What the empty field shows is what it holds: its name for a screen reader.
    edit->setAccessibleName(placeholder);
    edit->setFont(AppFonts::text(12));
    edit->setFixedHeight(height);
    return edit;
}
