#include "tools/api_playground/tabs/api_tool_instace_manager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/debug_print.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_tab_actions.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/store/playground_store.h"
#include "tools/api_playground/tabs/api_tool_header.h"

namespace {

// Subscribes `strip` to the store's live list; each list is kept and the
// strip rebuilt on the next turn of the event loop, never inside the store
// call that delivered it (which may be a close mark's own press).
QCoro::Task<> subscribe(QPointer<ApiToolInstaceManager> strip, LocalDb& db,
                        std::function<void(const QList<ApiTool>&)> onList,
                        objectdb::Subscription* out) {
    try {
        objectdb::Subscription subscription = co_await db.listenApiInstances(std::move(onList));
        if (strip) {
            *out = std::move(subscription);
        }
    } catch (...) {
        // A failing store leaves the strip empty.
    }
}

}  // namespace

ApiToolInstaceManager::ApiToolInstaceManager(provider::ProviderContainer& container,
                                             QWidget* parent)
    : ConsumerWidget(container, parent),
      scroll_(new QScrollArea(this)),
      row_(new QWidget),
      rowLayout_(new QHBoxLayout(row_)) {
    setObjectName(QStringLiteral("ApiToolInstaceManager"));
    setFixedHeight(stripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    rowLayout_->addStretch(1);
    row_->setAutoFillBackground(false);
    scroll_->setWidget(row_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The tabs take the focus, not the strip around them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    rebuild();
    listen();
}

void ApiToolInstaceManager::listen() {
    QPointer<ApiToolInstaceManager> self(this);
    auto onList = [self](const QList<ApiTool>& tabs) {
        if (self) {
            self->tabs_ = tabs;
            self->markNeedsBuild();
        }
    };
    subscribe(self, playgroundStore(container()), std::move(onList), &subscription_);
}

QList<ApiToolHeader*> ApiToolInstaceManager::headers() const {
    return row_->findChildren<ApiToolHeader*>(Qt::FindDirectChildrenOnly);
}

void ApiToolInstaceManager::onHeaderTapped(provider::Ref& ref, std::int64_t id,
                                           const QList<ApiTool>& tabs) {
    selectApiToolTab(ref, id, tabs);
}

void ApiToolInstaceManager::onCloseTapped(provider::Ref& ref, std::int64_t id,
                                          const QList<ApiTool>& tabs) {
    closeApiToolTab(ref, id, tabs);
}

void ApiToolInstaceManager::build(provider::WidgetRef& ref) {
    common::debugPrint(QStringLiteral("Instance manager built!"));
    const bool dark = ref.watch(themeStateProvider);
    const std::int64_t selected = ref.watch(selectedApiToolIdProvider);
    ref.watch(localDbProvider);

    // The headers show only id, method and title: a new list that changes
    // none of them (a body typed into a tab) keeps the headers as they are,
    // so that a keystroke does not remake a thousand tabs.
    QList<HeaderLook> looks;
    looks.reserve(tabs_.size());
    for (const ApiTool& tool : tabs_) {
        const std::int64_t id = tool.id().value_or(-1);
        looks.append({id, tool.type(), tool.title(), id == selected});
    }
    if (dark == shownDark_ && looks == shownLooks_ && headers().size() == tabs_.size()) {
        return;
    }
    shownDark_ = dark;
    shownLooks_ = looks;

    // The keyboard stays on the tab it was on (its new header), or goes to
    // the selected tab when that one was closed.
    std::optional<std::int64_t> focusedId;
    bool focusOnClose = false;
    const QWidget* focus = QApplication::focusWidget();
    for (ApiToolHeader* header : headers()) {
        if (header == focus || header->isAncestorOf(focus)) {
            focusedId = header->tool().id().value_or(-1);
            focusOnClose = focus != header;
        }
    }

    // Replaced headers go later: this build may run while one of them is
    // still handling a press.
    for (ApiToolHeader* header : headers()) {
        rowLayout_->removeWidget(header);
        header->hide();
        header->setParent(nullptr);
        header->deleteLater();
    }
    QPointer<ApiToolInstaceManager> self(this);
    selectedHeader_ = nullptr;
    int position = 0;
    for (const ApiTool& tool : tabs_) {
        const std::int64_t id = tool.id().value_or(-1);
        // The actions read the latest list at the time of the press.
        auto onTap = [self, id] {
            if (self) {
                const QList<ApiTool> tabs = self->tabs_;
                onHeaderTapped(self->container(), id, tabs);
            }
        };
        auto onClose = [self, id] {
            if (self) {
                const QList<ApiTool> tabs = self->tabs_;
                onCloseTapped(self->container(), id, tabs);
            }
        };
        auto* header = new ApiToolHeader(tool, dark, id == selected, onTap, onClose, row_);
        rowLayout_->insertWidget(position++, header);
        header->show();
        if (id == selected) {
            selectedHeader_ = header;
        }
    }
    if (focusedId) {
        ApiToolHeader* again = selectedHeader_;
        for (ApiToolHeader* header : headers()) {
            if (header->tool().id() == *focusedId) {
                again = header;
            }
        }
        if (again != nullptr) {
            QWidget* stop = focusOnClose && again->tool().id() == *focusedId
                                ? static_cast<QWidget*>(again->closeMark())
                                : again;
            stop->setFocus(Qt::OtherFocusReason);
        }
    }
    revealSelected();
}

void ApiToolInstaceManager::revealSelected() {
    QTimer::singleShot(0, this, [this] {
        if (selectedHeader_) {
            row_->layout()->activate();
            scroll_->ensureWidgetVisible(selectedHeader_, 0, 0);
        }
    });
}

bool ApiToolInstaceManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        // The strip has one direction to scroll in: an ordinary wheel's
        // vertical turn moves it sideways.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        int delta = 0;
        if (!pixels.isNull()) {
            delta = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
        } else {
            const int eighths = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
            delta = eighths * ApiToolHeader::headerHeight / 120 * 2;  // a notch: two strip heights
        }
        QScrollBar* bar = scroll_->horizontalScrollBar();
        bar->setValue(bar->value() - delta);
        return true;
    }
    return ConsumerWidget::eventFilter(watched, event);
}

void ApiToolInstaceManager::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Behind the tabs, along the bottom edge.
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(AppColors::grey500));
}
