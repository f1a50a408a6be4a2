/*
 * Shows a combo box of the stored environments after a "No environment" entry, with a button
 * beside it that opens the environments dialog. A pick sends the chosen environment's id, or no
 * id, to the environments controller. Each build() refills the list from the watched environments
 * state and selects the active entry. While build() refills the list, filling_ is set, so the
 * index changes it causes are not sent back as picks.
 */
#include "tools/api_playground/editor/environment_selector.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/editor/choice_style.h"
#include "tools/api_playground/editor/environments_dialog.h"
#include "tools/api_playground/state/environment_providers.h"
#include "widgets/icon_button.h"

namespace {

const QString kNone = QStringLiteral("No environment");

}  // namespace

EnvironmentSelector::EnvironmentSelector(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent) {
    setObjectName(QStringLiteral("EnvironmentSelector"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("EnvironmentChoice"));
    choice_->setFont(AppFonts::text(12));
    choice_->view()->setFont(AppFonts::text(12));
    choice_->setToolTip(QStringLiteral("The environment whose {{variables}} a send uses"));
    choice_->setAccessibleName(QStringLiteral("Environment"));
    choice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The box sizes itself to its longest name, but is at least ten characters and at most 180
    // pixels wide.
    choice_->setMinimumContentsLength(10);
    choice_->setMaximumWidth(180);
    edit_ = new IconButton(MaterialIcons::tune, 20, this);
    edit_->setObjectName(QStringLiteral("EditEnvironments"));
    edit_->setToolTip(QStringLiteral("Edit environments and variables"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(choice_);
    row->addWidget(edit_);

    connect(choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Skips the refill's own index changes and the -1 that an emptied box reports.
        if (filling_ || index < 0) {
            return;
        }
        // The "No environment" item carries no data, so its invalid QVariant becomes no active id.
        const QVariant id = choice_->itemData(index);
        this->container()
            .notifier(environmentsProvider)
            .setActive(id.isValid() ? std::optional<std::int64_t>(id.toLongLong()) : std::nullopt);
    });
    connect(edit_, &QAbstractButton::clicked, this, [this] { openEditor(); });
    // Asks for the environments to be loaded before the first build fills the list.
    container.notifier(environmentsProvider).ensureLoaded();
    rebuild();
}

void EnvironmentSelector::openEditor() {
    EnvironmentsDialog dialog(container(), window());
    dialog.exec();
}

void EnvironmentSelector::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const EnvironmentsState& state = ref.watch(environmentsProvider);
    choice_->setStyleSheet(choiceStyle(dark));
    edit_->setIconColor(QColor(dark ? AppColors::grey300 : AppColors::grey700));

    filling_ = true;
    choice_->clear();
    choice_->addItem(kNone);
    // The box stays on "No environment" when no listed environment has the active id.
    int current = 0;
    for (const Environment& environment : state.environments.environments) {
        if (!environment.id) {
            continue;  // not stored yet: chosen once it has its id
        }
        choice_->addItem(environment.name, QVariant::fromValue<qlonglong>(*environment.id));
        if (environment.id == state.activeId) {
            current = choice_->count() - 1;
        }
    }
    choice_->setCurrentIndex(current);
    filling_ = false;
    // Until there is an environment to choose, only the editor's button
    // shows: the request row stays as it always was.
    choice_->setVisible(choice_->count() > 1);
}
