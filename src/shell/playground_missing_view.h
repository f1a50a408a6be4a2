#pragma once

#include "provider/consumer_widget.h"

class SelectableText;

// What the tool area shows for the API playground when its module cannot be
// loaded: why, in the mode's text colour, selectable so it can be copied
// into a report.
class PlaygroundMissingView : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    PlaygroundMissingView(const QString& message, provider::ProviderContainer& container,
                          QWidget* parent = nullptr);

    SelectableText* message() const { return message_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    SelectableText* message_;
};
