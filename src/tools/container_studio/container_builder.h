#pragma once

#include "provider/consumer_widget.h"

class QLabel;
class ContainerVisualiser;
class ValueInput;
class ContainerCodeField;

// The Container Studio screen: the title, then two halves of equal width. On
// the left the "Preview" of the box over the "Values" sliders, sharing the
// height; on the right the "Code" snippet. It watches only the dark-mode flag
// (for its headings): moving a slider rebuilds the three views inside, not
// the screen.
class ContainerBuilder : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit ContainerBuilder(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    // "Preview", "Values", "Code".
    QList<QLabel*> subHeadings() const { return {preview_, values_, code_}; }
    ContainerVisualiser* visualiser() const { return visualiser_; }
    ValueInput* valueInput() const { return valueInput_; }
    ContainerCodeField* codeField() const { return codeField_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QLabel* heading_;
    QLabel* preview_;
    QLabel* values_;
    QLabel* code_;
    ContainerVisualiser* visualiser_;
    ValueInput* valueInput_;
    ContainerCodeField* codeField_;
};
