#pragma once

#include <QString>
#include <functional>

#include "provider/consumer_widget.h"

class MaterialSlider;
class QLabel;

// One labelled slider of the studio: the label, slightly indented, over a
// continuous slider across the tile's width. The label is grey 300 in dark
// mode and grey 900 in light mode. Every movement of the thumb calls onChanged
// with the new value exactly as the slider reports it; the tile shows the
// value its owner gives it with setValue().
//
// The mouse wheel moves the slider only while it has the keyboard focus (a
// click or Tab gives it); over any other slider the wheel goes on to the
// list around the tiles, which scrolls, so that scrolling the list never
// moves a slider that happens to pass under the pointer.
class SliderTile : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    SliderTile(provider::ProviderContainer& container, QString label, double value, double min,
               double max, std::function<void(double)> onChanged, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    double value() const;
    double min() const;
    double max() const;
    void setValue(double value);

    QLabel* labelView() const { return labelView_; }
    MaterialSlider* slider() const { return slider_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString label_;
    std::function<void(double)> onChanged_;
    QLabel* labelView_;
    MaterialSlider* slider_;
};
