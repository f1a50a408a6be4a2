/*
 * Builds the options card's controls once and keeps them in step with generatorOptionsProvider.
 * The constructor lays out one check box row per kFlags entry, then the style box and the part
 * file field. It connects each control to change(), which edits one field of the current options,
 * saves them through GeneratorOptionsRepo and sets the provider. build() pushes the options back
 * into the controls, so that filling a control from the state never turns into another change.
 */
#include "tools/class_generator/generator_options_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/theme_providers.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/data_class_providers.h"
#include "widgets/material_check_box.h"

namespace {

using generator::ClassStyle;
using generator::GeneratorOptions;

// The check boxes in Flag order: their labels and the option each sets.
struct FlagRow {
    const char* label;
    // The bool member of GeneratorOptions that the row's check box sets; both the toggle handler
    // and build() apply it with .* so each box reads and writes the same option.
    bool GeneratorOptions::*option;
};
// The order must match Flag and boxes_: checkBox(Flag::Dates) reads boxes_[4], which the
// constructor fills from the fifth entry here. Reordering one without the others wires a box to
// another option.
constexpr FlagRow kFlags[] = {
    {"Final fields", &GeneratorOptions::finalFields},
    {"Non-null where the sample proves it", &GeneratorOptions::requiredFields},
    {"copyWith", &GeneratorOptions::copyWith},
    {"==, hashCode and toString", &GeneratorOptions::equality},
    {"DateTime for date-time strings", &GeneratorOptions::dates},
};
// Indexed by the style box's item index, whose items come from kStyleLabels in the same order, so
// index 1 maps to JsonSerializable. build() goes the other way by casting options.style to int,
// which relies on the enum's values following this order.
constexpr ClassStyle kStyles[] = {ClassStyle::Plain, ClassStyle::JsonSerializable,
                                  ClassStyle::Freezed};
constexpr const char* kStyleLabels[] = {"Plain classes", "json_serializable", "freezed"};

constexpr int kPanelPadding = 12;

}  // namespace

GeneratorOptionsPanel::GeneratorOptionsPanel(provider::ProviderContainer& container,
                                             QWidget* parent)
    : ConsumerWidget(container, parent),
      style_(new QComboBox(this)),
      partName_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("GeneratorOptionsPanel"));
    setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kPanelPadding, kPanelPadding / 2, kPanelPadding, kPanelPadding);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    int row = 0;
    for (const FlagRow& flag : kFlags) {
        auto* box = new MaterialCheckBox(this);
        auto* label = new QLabel(QString::fromUtf8(flag.label), this);
        label->setFont(AppFonts::text(14));
        label->setBuddy(box);
        // row counts the flag rows; after the loop it is 5, the first grid row below the check
        // boxes.
        boxes_[static_cast<std::size_t>(row)] = box;
        labels_[static_cast<std::size_t>(row)] = label;
        grid->addWidget(box, row, 0);
        grid->addWidget(label, row, 1);
        // The member pointer is captured by value, and the lambda hands change() an edit of just
        // that one flag.
        connect(box, &MaterialCheckBox::toggled, this, [this, option = flag.option](bool on) {
            change([&](GeneratorOptions& o) { o.*option = on; });
        });
        ++row;
    }

    auto* styleLabel = new QLabel(QStringLiteral("Style"), this);
    auto* partLabel = new QLabel(QStringLiteral("Part file"), this);
    // labels_ holds the five flag labels at 0 to 4, then the style and part labels at 5 and 6,
    // filling all seven slots.
    labels_[5] = styleLabel;
    labels_[6] = partLabel;
    for (const char* label : kStyleLabels) {
        style_->addItem(QString::fromUtf8(label));
    }
    // The labels name their fields for a screen reader.
    styleLabel->setBuddy(style_);
    partLabel->setBuddy(partName_);
    style_->setObjectName(QStringLiteral("GeneratorStyleBox"));
    partName_->setObjectName(QStringLiteral("GeneratorPartNameField"));
    for (QWidget* w : {static_cast<QWidget*>(styleLabel), static_cast<QWidget*>(partLabel),
                       static_cast<QWidget*>(style_), static_cast<QWidget*>(partName_)}) {
        w->setFont(AppFonts::text(14));
    }
    grid->addWidget(styleLabel, row, 0, 1, 2);
    grid->addWidget(style_, row + 1, 0, 1, 2);
    grid->addWidget(partLabel, row + 2, 0, 1, 2);
    grid->addWidget(partName_, row + 3, 0, 1, 2);
    // Rows 5 and 7 hold the two captions; with a vertical spacing of 0, these minimum heights are
    // the only room above the style box and the part field.
    grid->setRowMinimumHeight(row, 28);
    grid->setRowMinimumHeight(row + 2, 28);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex in build(),
    // so refreshing the box stores nothing.
    connect(style_, &QComboBox::activated, this,
            [this](int index) { change([&](GeneratorOptions& o) { o.style = kStyles[index]; }); });
    // textEdited, unlike textChanged, is not emitted by setText in build(). The name is trimmed
    // before it is stored, so "  x " is kept as "x".
    connect(partName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([&](GeneratorOptions& o) { o.partName = text.trimmed().toStdString(); });
    });
    rebuild();
}

template <class Change>
void GeneratorOptionsPanel::change(Change&& change) {
    // Each change starts from the provider's current options, so quick edits of different controls
    // all survive. The options are saved before the provider is set.
    GeneratorOptions options = container().read(generatorOptionsProvider);
    change(options);
    GeneratorOptionsRepo().save(options);
    container().notifier(generatorOptionsProvider).setState(std::move(options));
}

void GeneratorOptionsPanel::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const GeneratorOptions& options = ref.watch(generatorOptionsProvider);
    const DataClassGenerator& record = ref.watch(dataClassStateProvider);

    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Without the blocker, setChecked would emit toggled, call change() and save the options
        // again on every build.
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(options.*kFlags[i].option);
        boxes_[i]->setOffColor(QColor(dark ? AppColors::grey500 : AppColors::grey600));
    }
    {
        const QSignalBlocker quiet(style_);
        style_->setCurrentIndex(static_cast<int>(options.style));
    }
    // The part lines only exist in the annotated styles; the field shows the
    // file name they get when it is left empty.
    partName_->setEnabled(options.style != ClassStyle::Plain);
    // The placeholder is what default options, which have no part name, make of the current root
    // class name. Because dataClassStateProvider is watched, it follows the class name field.
    partName_->setPlaceholderText(QString::fromStdString(generator::GeneratorOptions{}.partFileName(
        DataClassGeneratorTool::rootClassName(record.className()).toStdString())));
    // While the user types, the text is left alone: setting it to the trimmed stored name would
    // drop a trailing space as it is typed.
    if (!partName_->hasFocus()) {
        partName_->setText(QString::fromStdString(options.partName));
    }

    // The card's colours for the flag; they fill %1 (card), %2 (lines), %3 (text) and %4 (field
    // background) in the style sheet below.
    const QString text = dark ? QStringLiteral("#E0E0E0") : QStringLiteral("#212121");
    const QString card = dark ? QStringLiteral("#303030") : QStringLiteral("#FFFFFF");
    const QString line = dark ? QStringLiteral("#616161") : QStringLiteral("#E0E0E0");
    const QString field = dark ? QStringLiteral("#424242") : QStringLiteral("#F5F5F5");
    setStyleSheet(
        QStringLiteral("#GeneratorOptionsPanel { background: %1; border: 1px solid %2;"
                       " border-radius: 4px; }"
                       "QLabel { color: %3; background: transparent; }"
                       "QComboBox, QLineEdit { color: %3; background: %4; border: none;"
                       " border-bottom: 1px solid %2; padding: 4px 6px; }"
                       "QLineEdit:focus, QComboBox:focus { border-bottom: 2px solid #2196F3; }"
                       "QLineEdit:disabled { color: #9E9E9E; }"
                       "QComboBox QAbstractItemView { color: %3; background: %1;"
                       " selection-background-color: #2196F3; }")
            .arg(card, line, text, field));
}
