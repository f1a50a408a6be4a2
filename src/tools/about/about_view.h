#pragma once

#include "provider/consumer_widget.h"

class QLabel;

// The about screen: the application's picture, name, tagline and a paragraph
// on what it does. The three texts can be selected and copied.
class AboutView : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static inline const QString imagePath = QStringLiteral(":/assets/icon/main_icon.png");

    explicit AboutView(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QLabel* image() const { return image_; }
    QLabel* title() const { return title_; }
    QLabel* tagline() const { return tagline_; }
    QLabel* description() const { return description_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QLabel* image_;
    QLabel* title_;
    QLabel* tagline_;
    QLabel* description_;
};
