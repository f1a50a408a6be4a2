#pragma once

#include <QString>

#include "provider/consumer_widget.h"

namespace codeview {
class CodeView;
class ReadOnlyDocument;
struct DocumentFormat;
}  // namespace codeview

// The class generator's result viewer: the generated Dart code, read-only
// (select and copy), in the dark or light code style as the dark-mode flag says.
class OutputCodeField : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit OutputCodeField(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The text to show; the same text as shown keeps the selection.
    void setCode(const QString& code);
    // The text of a document built for this view (documentFormat()) on
    // another thread; shown at once.
    void showDocument(codeview::ReadOnlyDocument document);
    codeview::DocumentFormat documentFormat() const;

    codeview::CodeView* codeView() const { return view_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    codeview::CodeView* view_;
};
