#pragma once

#include <QLineEdit>

// The URL field: one line, text size 12, an outline that is grey and turns
// blue with the focus, square on the left and rounded (5 px) on the right.
// Typing changes only the text it shows; Enter does nothing.
class UrlInput : public QLineEdit {
    Q_OBJECT

  public:
    explicit UrlInput(QWidget* parent = nullptr);

    void setDark(bool dark);
};
