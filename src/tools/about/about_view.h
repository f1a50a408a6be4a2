#pragma once

#include "provider/consumer_widget.h"

class QLabel;
class SelectableText;

// The about screen: the application's picture, name, tagline and a paragraph
// on what it does. The three texts can be selected and copied.
class AboutView : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    // The picture's source, and the same picture scaled to 120 and 240
    // pixels high (with Qt's smooth scaling, as the view would scale it).
    static inline const QString imagePath = QStringLiteral(":/assets/icon/main_icon.png");
    static inline const QString smallImagePath = QStringLiteral(":/assets/icon/main_icon_120.png");
    static inline const QString mediumImagePath = QStringLiteral(":/assets/icon/main_icon_240.png");

    explicit AboutView(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QLabel* image() const { return image_; }
    SelectableText* title() const { return title_; }
    SelectableText* tagline() const { return tagline_; }
    SelectableText* description() const { return description_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QLabel* image_;
    SelectableText* title_;
    SelectableText* tagline_;
    SelectableText* description_;
};
