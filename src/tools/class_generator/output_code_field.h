#pragma once

#include <QString>

#include "provider/consumer_widget.h"

namespace codeview {
class CodeView;
}

// The class generator's result viewer: the generated Dart code, read-only
// (select and copy), in the dark or light code style as the dark-mode flag says.
class OutputCodeField : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit OutputCodeField(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The text to show; the screen gives it on each of its builds.
    void setCode(const QString& code);

    codeview::CodeView* codeView() const { return view_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    codeview::CodeView* view_;
};
