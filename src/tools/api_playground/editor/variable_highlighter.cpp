/*
 * Colours the `{{name}}` references of a line edit and answers the tooltip requests over them.
 * setVariables, setDark and every textChanged lead to recolour, which sends the field one input
 * method event carrying a TextFormat attribute per reference. The event filter on the field shows
 * a reference's tooltip and follows input method composition: while text is being composed
 * recolour does nothing, and once it is committed a queued recolour puts the formats back.
 * sending_ marks the highlighter's own events so the filter does not take them for the input
 * method's.
 */
#include "tools/api_playground/editor/variable_highlighter.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QToolTip>

#include "theme/app_colors.h"

namespace {

// A value longer than this is cut short in the tooltip.
constexpr qsizetype kToolTipValueChars = 200;

// An empty value reads "(empty)" so the tooltip never ends at "=". A 250-character value becomes
// its first 200 characters and an ellipsis.
QString toolTipValue(const QString& value) {
    if (value.isEmpty()) {
        return QStringLiteral("(empty)");
    }
    if (value.size() > kToolTipValueChars) {
        return value.left(kToolTipValueChars) + QChar(0x2026);
    }
    return value;
}

}  // namespace

const QString VariableHighlighter::kSecretMask = QString(6, QChar(0x2022));

VariableHighlighter::VariableHighlighter(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] { recolour(); });
}

void VariableHighlighter::setVariables(const ActiveVariables& variables) {
    VariableValues shown;
    shown.reserve(variables.values.size());
    // A secret's value is replaced by the mask here, so it is never kept.
    for (auto value = variables.values.cbegin(); value != variables.values.cend(); ++value) {
        shown.insert(value.key(), variables.secrets.contains(value.key())
                                      ? kSecretMask + QStringLiteral(" (secret)")
                                      : toolTipValue(value.value()));
    }
    // The map compares the values as clipped, so a change past the 200th character of a long value
    // causes no recolour.
    if (shown == shown_) {
        return;
    }
    shown_ = std::move(shown);
    recolour();
}

void VariableHighlighter::setDark(bool dark) {
    if (dark == dark_) {
        return;
    }
    dark_ = dark;
    recolour();
}

QColor VariableHighlighter::knownColor(bool dark) {
    return QColor(dark ? AppColors::green300 : AppColors::green800);
}

QColor VariableHighlighter::unknownColor(bool dark) {
    return QColor(dark ? AppColors::red300 : AppColors::red700);
}

QTextCharFormat VariableHighlighter::formatOf(bool known) const {
    QTextCharFormat format;
    format.setForeground(known ? knownColor(dark_) : unknownColor(dark_));
    if (!known) {
        // Not by colour alone; an underline leaves the glyphs' widths as they are.
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(unknownColor(dark_));
    }
    return format;
}

void VariableHighlighter::recolour() {
    // No formats before the first setVariables, and none while composing, which an event of ours
    // would end.
    if (composing_ || !shown_) {
        return;
    }
    const QString text = field_->text();
    QList<QInputMethodEvent::Attribute> formats;
    if (indexOfDoubleBrace(text) >= 0) {
        // Attributes count from the caret.
        const int caret = field_->cursorPosition();
        for (const VariableReference& reference : variableReferences(text)) {
            formats.append({QInputMethodEvent::TextFormat, static_cast<int>(reference.from) - caret,
                            static_cast<int>(reference.length),
                            formatOf(shown_->contains(reference.name))});
        }
    }
    // No references now and none sent before: nothing to clear. Otherwise an empty list still goes
    // out and clears the old formats.
    if (formats.isEmpty() && !formatted_) {
        return;
    }
    formatted_ = !formats.isEmpty();
    QInputMethodEvent event(QString(), formats);
    // sendEvent passes through this object's own filter; the flag keeps that from changing
    // composing_.
    sending_ = true;
    QCoreApplication::sendEvent(field_, &event);
    sending_ = false;
}

const VariableReference* VariableHighlighter::referenceAt(
    const QList<VariableReference>& references, QPoint pos) const {
    // The caret position nearest the pointer is inside the reference only
    // when the pointer is over its characters, not past the end of the text.
    const int caret = field_->cursorPositionAt(pos);
    for (const VariableReference& reference : references) {
        // Strict bounds: the caret before "{{" or after "}}" lies between characters outside the
        // reference. A reference from 5 with length 8 matches carets 6 to 12.
        if (reference.from < caret && caret < reference.from + reference.length) {
            return &reference;
        }
    }
    return nullptr;
}

QRect VariableHighlighter::hoverRect(const QList<VariableReference>& references, QPoint pos) const {
    const VariableReference* under = referenceAt(references, pos);
    // Widens one pixel at a time while the same reference stays under the x position.
    auto on = [&](int x) { return referenceAt(references, QPoint(x, pos.y())) == under; };
    int left = pos.x();
    int right = pos.x();
    while (left > 0 && on(left - 1)) {
        --left;
    }
    while (right + 1 < field_->width() && on(right + 1)) {
        ++right;
    }
    // The rectangle spans the field's height, so moving up or down keeps the tooltip.
    return QRect(left, 0, right - left + 1, field_->height());
}

QString VariableHighlighter::toolTipAt(QPoint pos) const {
    const QString text = field_->text();
    if (!shown_ || indexOfDoubleBrace(text) < 0) {
        return {};
    }
    const QList<VariableReference> references = variableReferences(text);
    const VariableReference* reference = referenceAt(references, pos);
    if (!reference) {
        return {};
    }
    const auto value = shown_->constFind(reference->name);
    if (value == shown_->cend()) {
        return QStringLiteral("%1 has no value in the active environment or the globals")
            .arg(reference->name);
    }
    return QStringLiteral("%1 = %2").arg(reference->name, *value);
}

bool VariableHighlighter::showToolTip(QPoint pos, QPoint globalPos) {
    const QString tip = toolTipAt(pos);
    if (tip.isEmpty()) {
        return false;
    }
    // Values are shown as typed, never read as markup.
    QToolTip::showText(globalPos, Qt::convertFromPlainText(tip, Qt::WhiteSpaceNoWrap), field_,
                       hoverRect(variableReferences(field_->text()), pos));
    return true;
}

bool VariableHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) {
        return false;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (showToolTip(help->pos(), help->globalPos())) {
            return true;
        }
        // Leaves the field's own tooltip to the default handling; hides one only when the field
        // has none.
        if (field_->toolTip().isEmpty()) {
            QToolTip::hideText();  // a reference's tooltip from a moment ago
        }
        return false;
    }
    if (event->type() == QEvent::InputMethod && !sending_) {
        // An input method's own event puts its formats in place of ours.
        composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        if (!composing_) {
            QMetaObject::invokeMethod(
                this, [this] { recolour(); }, Qt::QueuedConnection);
        }
    }
    return false;
}
