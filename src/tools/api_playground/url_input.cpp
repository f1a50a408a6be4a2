/*
 * A line edit whose text colour follows the theme. setDark replaces the whole style sheet on each
 * call, so the outline, radius and padding are set again along with the colour.
 */
#include "tools/api_playground/url_input.h"

#include "theme/app_colors.h"
#include "theme/app_fonts.h"

UrlInput::UrlInput(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("UrlInput"));
    setFont(AppFonts::text(12));
    // Starts in the dark colours until a caller sets the theme.
    setDark(true);
}

void UrlInput::setDark(bool dark) {
    const QString text = QColor(dark ? AppColors::grey200 : AppColors::grey800).name();
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1;"
                                 " border: 1px solid #9E9E9E; border-top-right-radius: 5px;"
                                 " border-bottom-right-radius: 5px; padding: 13px 4px 13px 4px; }"
                                 "QLineEdit:focus { border-color: #2196F3; }")
                      .arg(text));
}
