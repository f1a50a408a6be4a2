/*
 * Routes every paste into the URL field through one paste handler, and makes the variable
 * highlighter the constructor then hands the dark flag to. The paste keys and the context menu's
 * Paste both end in pasteText, which offers the text to the handler and inserts it only when the
 * handler declines. The middle-button paste of the selection is caught on release and offered to
 * the handler too; a declined one is left to QLineEdit. The highlighter is a child of the field
 * and takes the dark flag together with the style sheet.
 */
#include "tools/api_playground/editor/url_input.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "tools/api_playground/editor/variable_highlighter.h"

UrlInput::UrlInput(QWidget* parent)
    : QLineEdit(parent), highlighter_(new VariableHighlighter(this)) {
    setObjectName(QStringLiteral("UrlInput"));
    setFont(AppFonts::text(12));
    setDark(true);
}

void UrlInput::setDark(bool dark) {
    const QString text = QColor(dark ? AppColors::grey200 : AppColors::grey800).name();
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1;"
                                 " border: 1px solid #9E9E9E; border-top-right-radius: 5px;"
                                 " border-bottom-right-radius: 5px; padding: 13px 4px 13px 4px; }"
                                 "QLineEdit:focus { border-color: #2196F3; }")
                      .arg(text));
    highlighter_->setDark(dark);
}

void UrlInput::setVariables(const ActiveVariables& variables) {
    highlighter_->setVariables(variables);
}

void UrlInput::setPasteHandler(std::function<bool(const QString&)> handler) {
    pasteHandler_ = std::move(handler);
}

void UrlInput::pasteText(const QString& text) {
    // A read-only field takes nothing; the handler does not see the text either.
    if (isReadOnly()) {
        return;
    }
    if (pasteHandler_ && pasteHandler_(text)) {
        return;
    }
    // Reached when there is no handler or it returned false; insert replaces any selected text.
    insert(text);
}

void UrlInput::keyPressEvent(QKeyEvent* event) {
    // Matches whatever keys the platform binds to Paste, so they never reach QLineEdit's own
    // paste.
    if (event == QKeySequence::Paste) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void UrlInput::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = createStandardContextMenu();
    // The standard Paste, routed through the handler.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Drops every connection of the action, the field's own paste among them, so the text is
        // not pasted twice.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    // popup returns at once and the caller owns the menu, so it deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void UrlInput::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only where the clipboard has a selection; when the handler declines, the base class pastes
    // it as usual.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        const QString text = clipboard->text(QClipboard::Selection);
        if (pasteHandler_ && pasteHandler_(text)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}
