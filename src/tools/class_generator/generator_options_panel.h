#pragma once

#include <array>

#include "generator/generator_options.h"
#include "provider/consumer_widget.h"

class MaterialCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The class generator's options, in a small card that the screen's options
// button opens over the result: five check boxes, the style, and the file
// name the part lines use (for the annotated styles). Every change replaces
// the options in generatorOptionsProvider, which regenerates at once like a
// keystroke does, and is stored for the next run.
class GeneratorOptionsPanel : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    enum class Flag { Final, Required, CopyWith, Equality, Dates };

    explicit GeneratorOptionsPanel(provider::ProviderContainer& container,
                                   QWidget* parent = nullptr);

    MaterialCheckBox* checkBox(Flag flag) const { return boxes_[static_cast<int>(flag)]; }
    QComboBox* styleBox() const { return style_; }
    QLineEdit* partNameField() const { return partName_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    // Replaces the options with what `change` makes of them, and stores them.
    template <class Change>
    void change(Change&& change);

    std::array<MaterialCheckBox*, 5> boxes_{};
    std::array<QLabel*, 7> labels_{};
    QComboBox* style_;
    QLineEdit* partName_;
};
