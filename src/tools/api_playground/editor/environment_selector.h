#pragma once

#include "provider/consumer_widget.h"

class IconButton;
class QComboBox;

// The compact choice of the active environment beside Send: "No environment"
// and every environment by name, then a button that opens the environments
// editor. Loads the environments the first time it is shown.
class EnvironmentSelector : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit EnvironmentSelector(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QComboBox* choice() const { return choice_; }
    IconButton* editButton() const { return edit_; }
    // Opens the environments editor (modal) over the window.
    void openEditor();

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QComboBox* choice_;
    IconButton* edit_;
    bool filling_ = false;  // the list is being refilled: picks are not the user's
};
