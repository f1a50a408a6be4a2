#pragma once

#include <QVariantAnimation>

#include "provider/consumer_widget.h"
#include "tools/container_studio/container_box_painter.h"
#include "tools/container_studio/container_studio_state.h"

// The studio's live preview: a panel with the box of containerStateProvider
// in its middle. A new box does not jump: size, corner radius and shadow move
// from the box as it is shown now to the new one over 200 ms at constant
// speed, so a value that arrives during the move continues from where the box
// is. The first build shows its box at once.
class ContainerVisualiser : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int animationMs = 200;

    explicit ContainerVisualiser(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The box as it is painted now (between two boxes while it moves).
    const ContainerStudioState& shownBox() const { return shown_; }
    // The box it moves towards: the last one built.
    const ContainerStudioState& targetBox() const { return target_; }
    // The move; tests step it with setCurrentTime().
    QVariantAnimation& animation() { return animation_; }
    QColor panelColor() const;
    const ContainerBoxPainter& boxPainter() const { return painter_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    ContainerBoxPainter painter_;
    QVariantAnimation animation_;
    ContainerStudioState from_;
    ContainerStudioState target_;
    ContainerStudioState shown_;
    bool dark_ = true;
    bool built_ = false;
};
