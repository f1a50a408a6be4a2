/*
 * A combo box that lists the request methods in kRequestTypesInMenuOrder, styled by its own sheet,
 * with the native arrow hidden and a font glyph painted in its place. Only the activated signal,
 * which Qt sends for the user's picks, reports a change: it logs the item's text and maps it back
 * through requestTypeFromText() to call the stored action. So setRequestType() can move the index
 * without calling it.
 */
#include "tools/api_playground/editor/request_type_drop_down.h"

#include <QAbstractItemView>
#include <QPainter>

#include "common/debug_print.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

RequestTypeDropDown::RequestTypeDropDown(std::function<void(RequestType)> onChanged,
                                         QWidget* parent)
    : QComboBox(parent), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("RequestTypeDropDown"));
    for (const RequestType type : kRequestTypesInMenuOrder) {
        addItem(requestTypeText(type));
    }
    setFont(AppFonts::text(12));
    view()->setFont(AppFonts::text(12));
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral(
        "QComboBox { background: #9E9E9E; border: none; padding: 7px; color: #1A1C1E; }"
        "QComboBox::drop-down { border: none; width: 24px; }"
        "QComboBox::down-arrow { image: none; }"
        "QComboBox QAbstractItemView { background: #FFFFFF; color: #1A1C1E;"
        " selection-background-color: #E0E0E0; selection-color: #1A1C1E; }"));
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString text = itemText(index);
        common::debugPrint(QStringLiteral("Selected state is ") + text);
        if (onChanged_) {
            onChanged_(requestTypeFromText(text));
        }
    });
}

void RequestTypeDropDown::setRequestType(RequestType type) {
    // findText() returns -1 for a text that is not among the items, and setCurrentIndex(-1) leaves
    // the box with no current item.
    setCurrentIndex(findText(requestTypeText(type)));
}

void RequestTypeDropDown::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter p(this);
    QFont icons(AppFonts::iconFamily);
    icons.setPixelSize(24);
    p.setFont(icons);
    // Draws the arrow over the 24-pixel drop-down area that the sheet reserves at the right edge,
    // after the base class has painted.
    p.setPen(QColor(0xFF1A1C1E));
    p.drawText(QRect(width() - 24, 0, 24, height()), Qt::AlignCenter,
               MaterialIcons::glyph(MaterialIcons::arrowDropDown));
}
