/*
 * A method combo box whose items are the display texts in ordinal order (kRequestTypes), styled as
 * a grey field with a white list. A pick by the user calls the action with the method read back
 * from the item's text, while setRequestType only moves the selection.
 */
#include "tools/api_playground/request_type_drop_down.h"

#include <QAbstractItemView>

#include "theme/app_fonts.h"
#include "common/debug_print.h"

RequestTypeDropDown::RequestTypeDropDown(std::function<void(RequestType)> onChanged,
                                         QWidget* parent)
    : QComboBox(parent), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("RequestTypeDropDown"));
    for (const RequestType type : kRequestTypes) {
        addItem(requestTypeText(type));
    }
    setFont(AppFonts::text(12));
    view()->setFont(AppFonts::text(12));
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral(
        "QComboBox { background: #9E9E9E; border: none; padding: 7px; color: #1A1C1E; }"
        "QComboBox::drop-down { border: none; width: 18px; }"
        "QComboBox QAbstractItemView { background: #FFFFFF; color: #1A1C1E;"
        " selection-background-color: #E0E0E0; selection-color: #1A1C1E; }"));
    // activated fires only for a pick by the user, not for setCurrentIndex, so setRequestType
    // never calls the action back.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString text = itemText(index);
        debugPrint(QStringLiteral("Selected state is ") + text);
        if (onChanged_) {
            onChanged_(requestTypeFromText(text));
        }
    });
}

void RequestTypeDropDown::setRequestType(RequestType type) {
    setCurrentIndex(findText(requestTypeText(type)));
}
