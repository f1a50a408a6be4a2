#pragma once

#include "provider/consumer_widget.h"

namespace codeview {
class CodeView;
}

// The class generator's JSON editor. Every edit replaces the sample in
// dataClassStateProvider. Rebuilt only when the dark-mode flag changes: it
// then takes the style for the flag and the sample from the state again.
class InputCodeField : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit InputCodeField(provider::ProviderContainer& container, QWidget* parent = nullptr);

    codeview::CodeView* codeView() const { return view_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    codeview::CodeView* view_;
};
