#pragma once

#include "provider/consumer_widget.h"
#include "shell/tool_status.h"
#include "widgets/circular_progress_indicator.h"

class QHBoxLayout;
class QLabel;

// The strip along the bottom of the window: 25 pixels of blue in every status,
// with the status icon and the message in white. No controls.
class StatusBar : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int barHeight = 25;

    explicit StatusBar(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The icon element for a status: a close cross for error, the loader for
    // loading, an empty box of no size for ok. The caller owns it.
    static QWidget* statusBarStateIconBuilder(ToolStatus status);
    // How the loader looks: an indeterminate circular indicator, smaller and
    // white.
    static CircularProgressIndicator::Look loaderLook();

    QLabel* messageLabel() const { return message_; }
    QWidget* statusIcon() const { return icon_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QHBoxLayout* row_;
    QWidget* icon_ = nullptr;
    QLabel* message_;
};
