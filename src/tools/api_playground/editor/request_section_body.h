#pragma once

#include <QString>
#include <QWidget>

// The body of one request section (the params rows, the header rows, ...),
// shown under the fold line while its section is open. RequestSections also
// takes a plain widget as a body, shown at its own height, whose summary the
// editor sets; this base lets a body fit the room the screen leaves it, take
// the mode and tell its summary itself.
class RequestSectionBody : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // The height the body may take while open; it fits in it as it can
    // (rows scroll), taking at least what it must.
    virtual void setRoom(int height) { (void)height; }
    virtual void setDark(bool dark) { (void)dark; }
    // What the fold button shows after the title, "2" for "Headers (2)";
    // empty for the title alone.
    virtual QString summary() const { return {}; }

  signals:
    void summaryChanged();
};
