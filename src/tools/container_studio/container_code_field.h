#pragma once

#include "provider/consumer_widget.h"

namespace codeview {
class CodeView;
}

// The studio's snippet view: generataCode of the current box in a read-only
// Dart code view (select and copy), in the dark or light code style as the
// dark-mode flag says, on the studio's panel. Each build shows the snippet
// afresh and drops any selection, as a new text holder would.
class ContainerCodeField : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit ContainerCodeField(provider::ProviderContainer& container, QWidget* parent = nullptr);

    codeview::CodeView* codeView() const { return view_; }
    QColor panelColor() const;

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    codeview::CodeView* view_;
    bool dark_ = true;
};
