#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A name or value field of an editable row (header rows, variable rows):
// the text font, a placeholder, and the given height.
QLineEdit* rowTextField(const QString& placeholder, const QString& objectName, int height,
                        QWidget* parent);
