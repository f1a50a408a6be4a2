#pragma once

#include "provider/consumer_widget.h"

class MaterialSwitch;
class QLabel;

// The settings screen: the heading "Settings" and the dark-mode switch, at the
// top left of the tool area.
class SettingsView : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit SettingsView(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    QLabel* darkModeLabel() const { return label_; }
    MaterialSwitch* darkModeSwitch() const { return switch_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QLabel* heading_;
    QLabel* label_;
    MaterialSwitch* switch_;
};
