#pragma once

#include <QString>

#include "provider/consumer_widget.h"

class InputCodeField;
class OutputCodeField;
class QLabel;
class QLineEdit;

// The Data Class Generator screen: a class name field and the JSON editor on
// the left, the generated Dart classes on the right. Every change of the
// sample, the name or the dark-mode flag generates the classes again, prints
// them to the console and shows them.
class DataClassGeneratorTool : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static inline const QString defaultClassName = QStringLiteral("QuorvaneClass");

    explicit DataClassGeneratorTool(provider::ProviderContainer& container,
                                    QWidget* parent = nullptr);

    // The root class name for a typed name: the typed name, or
    // defaultClassName when it is empty or holds a blank.
    static QString rootClassName(const QString& typed);

    QLabel* heading() const { return heading_; }
    QLineEdit* classNameField() const { return classNameField_; }
    InputCodeField* inputField() const { return input_; }
    OutputCodeField* outputField() const { return output_; }
    // What the last build generated.
    const QString& result() const { return result_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QLabel* heading_;
    QLineEdit* classNameField_;
    InputCodeField* input_ = nullptr;  // made after the first build
    OutputCodeField* output_;
    QString result_;
};
