/*
 * Builds the slider panel once from the kFields table and keeps it in step with
 * containerStateProvider. The constructor reads the current record to give each SliderTile its
 * starting value, plus a callback that writes only that tile's field through copyWith. build()
 * watches the theme and the record, then pushes each field's value back into the tile at the same
 * index, so tiles_ and kFields must stay in one order. The constructor's closing rebuild() runs
 * the first build, and paintEvent fills the whole panel with the studio panel colour for the
 * current mode.
 */
#include "tools/container_studio/value_input.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <optional>

#include "theme/theme_providers.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/slider_tile.h"
#include "tools/container_studio/studio_panel.h"

namespace {

// One slider of the panel: its label, its range, and the field it shows and
// changes.
struct SliderField {
    const char* label;
    double min;
    double max;
    // Pointer to the state's const getter for this field, called as (box.*value)().
    double (ContainerStudioState::*value)() const;
    // Pointer to the matching optional member of Changes, so a callback can set just this one
    // member on a fresh Changes.
    std::optional<double> ContainerStudioState::Changes::*change;
};

using State = ContainerStudioState;
using Changes = ContainerStudioState::Changes;

// Table order is tile order: build() pairs tiles_[i] with kFields[i], so an entry added here gets
// a tile and its refresh with no other change. min and max go to the tile as its range.
const SliderField kFields[] = {
    {"Height", 20, 200, &State::height, &Changes::height},
    {"Width", 20, 200, &State::width, &Changes::width},
    {"Border Radius", 0, 100, &State::borderRadius, &Changes::borderRadius},
    {"Shadow Blur Radius", 0, 50, &State::blurRadius, &Changes::blurRadius},
    {"Shadow Spread Radius", 0, 50, &State::spreadRadius, &Changes::spreadRadius},
    {"Shadow X Offset", -50, 50, &State::offsetX, &Changes::offsetX},
    {"Shadow Y Offset", -50, 50, &State::offsetY, &Changes::offsetY},
};

constexpr int kInputPadding = 10;
constexpr int kTileGap = 6;

}  // namespace

ValueInput::ValueInput(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent), scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("ValueInput"));
    // Ignored in both directions: the panel takes whatever size its layout gives it rather than
    // growing to fit seven tiles; the scroll area takes up the difference.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("ValueInputList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(kInputPadding, kInputPadding, kInputPadding, kInputPadding);
    column->setSpacing(kTileGap);
    // Read, not watched: the constructor needs only the starting values, and build() does the
    // watching.
    const ContainerStudioState& box = container.read(containerStateProvider);
    for (const SliderField& field : kFields) {
        auto* tile = new SliderTile(
            container, QString::fromLatin1(field.label), (box.*field.value)(), field.min, field.max,
            [this, change = field.change](double value) {
                // Read, not watched: the panel learns the new value from its
                // own rebuild like everyone else.
                this->container().notifier(containerStateProvider).update([&](const State& old) {
                    // Only this field is set, so copyWith replaces it and keeps every other field
                    // of old; a Width slider moved to 120 yields changes.width = 120.
                    Changes changes;
                    changes.*change = value;
                    return old.copyWith(changes);
                });
            },
            list);
        column->addWidget(tile);
        tiles_.append(tile);
    }
    // Keeps the tiles packed at the top when the viewport is taller than they are.
    column->addStretch(1);

    // The list lies on the panel: no frame, no background of its own.
    scroll_->setObjectName(QStringLiteral("ValueInputScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The sliders take the focus, not the list around them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The list is resized to the viewport, and with the horizontal bar off the tiles always take
    // the panel's width.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(list);
    // Neither the viewport nor the list paints a background, so the fill from paintEvent shows
    // through behind the tiles.
    scroll_->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    // Runs build() once now, which sets dark_ and registers the watches on theme and record.
    rebuild();
}

QColor ValueInput::panelColor() const {
    return studioPanelColor(dark_);
}

void ValueInput::build(provider::WidgetRef& ref) {
    // Kept for panelColor(), which paintEvent uses after build() returns.
    dark_ = ref.watch(themeStateProvider);
    const ContainerStudioState& box = ref.watch(containerStateProvider);
    for (qsizetype i = 0; i < tiles_.size(); ++i) {
        // Both lists were filled in the same loop, so i is a valid index into kFields for every
        // tile.
        tiles_[i]->setValue((box.*kFields[i].value)());
    }
    // Schedules a repaint so a change of mode reaches the panel fill.
    update();
}

void ValueInput::paintEvent(QPaintEvent*) {
    // The colour is translucent black, so this darkens whatever lies beneath rather than covering
    // it.
    QPainter(this).fillRect(rect(), panelColor());
}
