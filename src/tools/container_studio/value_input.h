#pragma once

#include <QList>

#include "provider/consumer_widget.h"

class QScrollArea;
class SliderTile;

// The studio's slider panel: a vertically scrolling list of seven sliders,
// one per field of the box, each standing at its field's value. A slider's
// movement replaces that one field in containerStateProvider with the value
// exactly as the slider reports it. The tiles are made once; each build gives
// them the values of the new record, so a drag in progress keeps going.
class ValueInput : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit ValueInput(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // In list order: height, width, corner radius, blur, spread, x and y offset.
    const QList<SliderTile*>& tiles() const { return tiles_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QColor panelColor() const;

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QScrollArea* scroll_;
    QList<SliderTile*> tiles_;
    bool dark_ = true;
};
