#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

#include "tools/api_playground/exchange/request_variables.h"

class QLineEdit;
class QTextCharFormat;

// Colours the `{{name}}` references of a one-line field (the URL field): one
// colour when the active environment or the globals give the name a value,
// another with a wavy underline when nothing does. The rest of the text keeps
// the field's own colour, and a text without references is left to the field
// as it is. Resting the pointer on a reference shows its value in a tooltip,
// a secret's masked.
//
// The colours reach the field as an input method event that carries formats
// only: no text, so no caret move, no selection change and no undo step. The
// field keeps formats by position, so they are given again after every change
// of the text; not while an input method is composing, which such an event
// would end.
//
// Made with the field as its parent, so it lives as long as the field.
class VariableHighlighter : public QObject {
    Q_OBJECT

  public:
    explicit VariableHighlighter(QLineEdit* field);

    // Keeps the names, and of each value only what a tooltip may show.
    // Nothing is coloured before the first call.
    void setVariables(const ActiveVariables& variables);
    void setDark(bool dark);

    static QColor knownColor(bool dark);
    static QColor unknownColor(bool dark);
    // What a tooltip shows for a secret's value.
    static const QString kSecretMask;

    // The tooltip for the pointer at `pos` (field coordinates): empty when it
    // is not over a reference.
    QString toolTipAt(QPoint pos) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void recolour();
    QTextCharFormat formatOf(bool known) const;
    // The reference under the pointer at `pos`, or null.
    const VariableReference* referenceAt(const QList<VariableReference>& references,
                                         QPoint pos) const;
    // Where the pointer may move without leaving the reference it is on.
    QRect hoverRect(const QList<VariableReference>& references, QPoint pos) const;
    bool showToolTip(QPoint pos, QPoint globalPos);

    QLineEdit* field_;
    std::optional<VariableValues> shown_;  // name to its value as a tooltip shows it
    bool dark_ = true;
    bool formatted_ = false;  // the field holds formats of ours
    bool composing_ = false;  // an input method shows text not yet committed
    bool sending_ = false;    // the input method event is our own
};
