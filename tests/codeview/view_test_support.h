#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>

#include "codeview/code_view.h"

// Runs the event loop until the view has put in and coloured its whole
// text, and once more for what that queued.
inline bool settle(codeview::CodeView& view, int timeoutMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (view.isBusy() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return !view.isBusy();
}

// A JSON array of `lines` objects, one per line, ending with a recognisable number.
inline QString bigJson(int lines) {
    QString s = QStringLiteral("[\n");
    for (int i = 0; i < lines; ++i) {
        s += QStringLiteral("  {\"id\": %1, \"name\": \"item %1\", \"tags\": [\"a\", \"b\"]},\n")
                 .arg(i);
    }
    s += QStringLiteral("  987654321\n]");
    return s;
}

inline QString numberedLines(int lines, const QString& prefix) {
    QString s;
    for (int i = 0; i < lines; ++i) {
        s += prefix + QString::number(i) + u'\n';
    }
    return s;
}

// Selects from `anchor` to `position`, or puts the caret at `position`.
inline void placeCaret(QPlainTextEdit& editor, int position, int anchor = -1) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Scrolls the view to its last line and lets it colour what is then on screen.
inline void scrollToEnd(codeview::CodeView& view) {
    QScrollBar* bar = view.editor()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
}
