#pragma once

#include <QColor>
#include <QString>
#include <QVariantAnimation>
#include <functional>

#include "provider/consumer_widget.h"

class FlatButton;
class IconButton;

// One entry of the navigation rail: a flat button with the entry's icon and
// label and, for the API Playground entry only, an add button at the right.
// Its background turns grey while its tool is the selected one, animated over
// 300 ms both ways.
class NavigatorOption : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int selectionFadeMs = 300;

    NavigatorOption(provider::ProviderContainer& container, QString label, int toolIndex,
                    std::function<void()> onTap, std::function<void()> onAdd, char16_t icon,
                    QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    int toolIndex() const { return toolIndex_; }
    char16_t icon() const { return icon_; }

    FlatButton* entryButton() const { return entryButton_; }
    // Null for entries without an add action.
    IconButton* addButton() const { return addButton_; }

    // The background as drawn right now (mid-animation while it changes).
    QColor background() const { return background_; }
    bool isMarkedSelected() const { return selected_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString label_;
    int toolIndex_;
    std::function<void()> onTap_;
    std::function<void()> onAdd_;
    char16_t icon_;
    FlatButton* entryButton_;
    IconButton* addButton_ = nullptr;
    bool selected_ = false;
    QColor background_{Qt::transparent};
    QVariantAnimation fade_;
};
