#pragma once

#include <QList>
#include <QPointer>
#include <cstdint>

#include "objectdb/subscription.h"
#include "provider/consumer_widget.h"
#include "tools/api_playground/record/api_tool.h"

class ApiToolHeader;
class QHBoxLayout;
class QScrollArea;

// The tab strip: one ApiToolHeader per stored tab, live from the store, in
// ascending id order, marking the selected one. A tap selects a tab; a tap on
// its close mark closes it. Empty until the store's first list arrives.
// Tabs that do not fit scroll sideways, with the wheel (either direction);
// the selected tab is scrolled into view whenever the selection or the list
// changes.
class ApiToolInstaceManager : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int stripHeight = 35;

    explicit ApiToolInstaceManager(provider::ProviderContainer& container,
                                   QWidget* parent = nullptr);

    static void onHeaderTapped(provider::Ref& ref, std::int64_t id, const QList<ApiTool>& tabs);
    static void onCloseTapped(provider::Ref& ref, std::int64_t id, const QList<ApiTool>& tabs);

    // The latest list from the store.
    const QList<ApiTool>& tabs() const { return tabs_; }
    QList<ApiToolHeader*> headers() const;

    // Scrolls the strip so that the selected tab is in view, once the row's
    // layout has placed it.
    void revealSelected();

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What one header shows.
    struct HeaderLook {
        std::int64_t id;
        RequestType type;
        QString title;
        bool selected;
        bool operator==(const HeaderLook&) const = default;
    };

    void listen();

    QScrollArea* scroll_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    QList<ApiTool> tabs_;
    objectdb::Subscription subscription_;
    QList<HeaderLook> shownLooks_;
    QPointer<ApiToolHeader> selectedHeader_;
    bool shownDark_ = false;
};
