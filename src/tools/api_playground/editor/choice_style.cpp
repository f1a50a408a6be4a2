/*
 * Builds the Qt style sheet for the editor's compact combo boxes, choosing the text and popup
 * colours from the dark flag.
 */
#include "tools/api_playground/editor/choice_style.h"

#include <QColor>

#include "theme/app_colors.h"

QString choiceStyle(bool dark) {
    const QString text = QColor(dark ? AppColors::grey200 : AppColors::grey800).name();
    const QString popup = dark ? QStringLiteral("#303030") : QStringLiteral("#FFFFFF");
    // %1 is the text colour, shared by the box and its popup list; %2 is the popup's background.
    return QStringLiteral(
               "QComboBox { background: transparent; color: %1; border: 1px solid #9E9E9E;"
               " border-radius: 5px; padding: 4px 8px; }"
               "QComboBox:focus { border-color: #2196F3; }"
               "QComboBox::drop-down { border: none; width: 18px; }"
               "QComboBox QAbstractItemView { background: %2; color: %1;"
               " selection-background-color: #2196F3; selection-color: #FFFFFF; }")
        .arg(text, popup);
}
