/*
 * Edits a draft copy of the environments and the globals in a modal dialog, and hands the draft to
 * the environments controller only on Save; Cancel drops it. The list's first row is the globals,
 * and each later row r is draft_.environments[r - 1]. Choosing a row shows that set's variables in
 * the table. showRow first writes the table back into the set shown before, so keepShownTable must
 * run before the draft is read or reshaped. Renames are typed into the list item itself and reach
 * the draft through itemChanged.
 */
#include "tools/api_playground/editor/environments_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/editor/variables_table.h"
#include "tools/api_playground/state/environment_providers.h"
#include "widgets/flat_button.h"

namespace {

const QString kGlobals = QStringLiteral("Globals");

// Builds a flat list button with an 18-pixel glyph before its label, both drawn in the same theme
// grey.
FlatButton* textButton(const QString& text, const QString& name, char16_t glyph, bool dark,
                       QWidget* parent) {
    auto* button = new FlatButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIconGlyph(glyph, 18);
    button->setLabelFont(AppFonts::text(12));
    button->setPadding({6, 4, 8, 4});
    button->setGap(4);
    const QColor colour(dark ? AppColors::grey300 : AppColors::grey800);
    button->setIconColor(colour);
    button->setLabelColor(colour);
    return button;
}

// %1 is the page background, also used for the in-place rename editor; %2 is the text colour; %3
// is the selected row. The Save and Cancel rules match the object names set on those buttons.
QString dialogStyle(bool dark) {
    const QString page = dark ? QStringLiteral("#303030") : QStringLiteral("#FFFFFF");
    const QString text = QColor(dark ? AppColors::grey200 : AppColors::grey800).name();
    const QString selected = dark ? QStringLiteral("#424242") : QStringLiteral("#E3F2FD");
    return QStringLiteral(
               "QDialog { background: %1; }"
               "QLabel { color: %2; }"
               "QListWidget { background: transparent; color: %2; border: 1px solid #9E9E9E;"
               " border-radius: 5px; padding: 4px; outline: none; }"
               "QListWidget::item { padding: 6px 8px; border-radius: 4px; }"
               "QListWidget::item:selected { background: %3; color: %2; }"
               "QListWidget QLineEdit { background: %1; color: %2; border: 1px solid #2196F3; }"
               "QScrollArea { background: transparent; border: none; }"
               "QPushButton#SaveEnvironments { background: #2196F3; color: #FFFFFF; border: none;"
               " border-radius: 18px; padding: 8px 22px; }"
               "QPushButton#SaveEnvironments:hover { background: #3AA0F4; }"
               "QPushButton#CancelEnvironments { background: transparent; color: #2196F3;"
               " border: none; padding: 8px 16px; }")
        .arg(page, text, selected);
}

// Returns the first "Environment n", counting n from 1, that no draft environment already uses.
// With "Environment 1" and "Environment 2" taken, it gives "Environment 3".
QString freshName(const Environments& environments) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Environment %1").arg(n);
        const bool taken = std::any_of(
            environments.environments.begin(), environments.environments.end(),
            [&name](const Environment& environment) { return environment.name == name; });
        if (!taken) {
            return name;
        }
    }
}

}  // namespace

EnvironmentsDialog::EnvironmentsDialog(provider::ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container) {
    setObjectName(QStringLiteral("EnvironmentsDialog"));
    setWindowTitle(QStringLiteral("Environments"));
    setModal(true);
    resize(760, 440);
    const bool dark = container.read(themeStateProvider);
    EnvironmentsController& environments = container.notifier(environmentsProvider);
    // The dialog works on this copy; nothing reaches the controller until save().
    draft_ = environments.current().environments;
    setStyleSheet(dialogStyle(dark));

    auto* title = new QLabel(QStringLiteral("Environments"), this);
    AppTheme::toolHeadingStyle(dark).applyTo(*title);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("EnvironmentList"));
    list_->setFont(AppFonts::text(12));
    list_->setFixedWidth(210);
    add_ = textButton(QStringLiteral("Add"), QStringLiteral("AddEnvironment"), MaterialIcons::add,
                      dark, this);
    rename_ = textButton(QStringLiteral("Rename"), QStringLiteral("RenameEnvironment"),
                         MaterialIcons::edit, dark, this);
    delete_ = textButton(QStringLiteral("Delete"), QStringLiteral("DeleteEnvironment"),
                         MaterialIcons::delete_, dark, this);
    auto* listButtons = new QHBoxLayout;
    listButtons->setSpacing(0);
    listButtons->addWidget(add_);
    listButtons->addWidget(rename_);
    listButtons->addWidget(delete_);
    listButtons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(list_, 1);
    left->addLayout(listButtons);

    heading_ = new QLabel(this);
    AppTheme::subHeadingStyle(dark).applyTo(*heading_);
    // Made without a parent; setWidget on the scroll area takes ownership of it.
    table_ = new VariablesTable;
    table_->setDark(dark);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(table_);
    scroll->setWidgetResizable(true);
    // Both backgrounds are left unfilled so the dialog's page colour shows through behind the
    // table.
    scroll->viewport()->setAutoFillBackground(false);
    table_->setAutoFillBackground(false);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(heading_);
    right->addWidget(scroll, 1);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addLayout(left);
    body->addLayout(right, 1);

    secretsPlace_ = new QLabel(this);
    secretsPlace_->setObjectName(QStringLiteral("SecretsPlace"));
    secretsPlace_->setFont(AppFonts::text(12));
    secretsPlace_->setWordWrap(true);
    secretsPlace_->setText(
        environments.secretsPlace() == SecretsPlace::keyring
            ? QStringLiteral("Secret values are kept in the system keyring.")
            : QStringLiteral("No keyring is running: secret values are kept in the request "
                             "store, a file only you can read."));
    secretsPlace_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor(dark ? AppColors::grey400 : AppColors::grey600).name()));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelEnvironments"));
    save_ = new QPushButton(QStringLiteral("Save"), this);
    save_->setObjectName(QStringLiteral("SaveEnvironments"));
    for (QPushButton* button : {cancel_, save_}) {
        button->setFont(AppFonts::text(13));
        button->setCursor(Qt::PointingHandCursor);
    }
    // Enter in the dialog presses Save.
    save_->setDefault(true);
    auto* foot = new QHBoxLayout;
    foot->addWidget(secretsPlace_, 1);
    foot->addWidget(cancel_);
    foot->addWidget(save_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(title);
    column->addLayout(body, 1);
    column->addLayout(foot);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { showRow(row); });
    // Rename commits arrive here. The globals row and any row past the draft are ignored.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (row <= kGlobalsRow || row - 1 >= draft_.environments.size()) {
            return;
        }
        Environment& environment = draft_.environments[row - 1];
        const QString name = item->text().trimmed();
        // A blank name is refused by putting the old name back. That setText fires itemChanged
        // again, which then stores the same name.
        if (name.isEmpty()) {
            item->setText(environment.name);  // a name is needed
            return;
        }
        environment.name = name;
        // Keeps the heading over the table in step when the renamed environment is the one shown.
        if (row == shownRow_) {
            heading_->setText(name);
        }
    });
    connect(add_, &QAbstractButton::clicked, this, [this] { addEnvironment(); });
    connect(rename_, &QAbstractButton::clicked, this, [this] { renameCurrent(); });
    connect(delete_, &QAbstractButton::clicked, this, [this] { deleteCurrent(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });

    fillList();
    // Opens on the active environment's row, or on the globals when none is active or the active
    // one is not in the draft.
    const std::optional<std::int64_t> active = environments.current().activeId;
    int row = kGlobalsRow;
    for (qsizetype i = 0; i < draft_.environments.size(); ++i) {
        if (active && draft_.environments[i].id == active) {
            row = static_cast<int>(i) + 1;
        }
    }
    list_->setCurrentRow(row);
}

void EnvironmentsDialog::fillList() {
    // Blocks signals so that clearing and refilling fire neither showRow nor the rename handler;
    // callers choose the current row afterwards.
    const QSignalBlocker block(list_);
    list_->clear();
    auto* globals = new QListWidgetItem(kGlobals, list_);
    QFont italic = AppFonts::text(12);
    italic.setItalic(true);
    globals->setFont(italic);
    for (const Environment& environment : draft_.environments) {
        auto* item = new QListWidgetItem(environment.name, list_);
        // Only environment rows are editable; the globals row keeps its fixed name.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

// Copies the table's variables into the set being shown. It does nothing for a row outside the
// list, such as the -1 that deleteCurrent sets.
void EnvironmentsDialog::keepShownTable() {
    if (shownRow_ == kGlobalsRow) {
        draft_.globals = table_->variables();
    } else if (shownRow_ > kGlobalsRow && shownRow_ - 1 < draft_.environments.size()) {
        draft_.environments[shownRow_ - 1].variables = table_->variables();
    }
}

void EnvironmentsDialog::showRow(int row) {
    // Must run before shownRow_ changes, or the table's edits would be lost or written into the
    // newly chosen set.
    keepShownTable();
    shownRow_ = row;
    // Only environment rows can be renamed or deleted. A row that matches neither branch leaves
    // the heading and table as they were.
    const bool environment = row > kGlobalsRow && row - 1 < draft_.environments.size();
    rename_->setEnabled(environment);
    delete_->setEnabled(environment);
    if (row == kGlobalsRow) {
        heading_->setText(kGlobals + QStringLiteral(" (used by every environment)"));
        table_->setVariables(draft_.globals);
    } else if (environment) {
        heading_->setText(draft_.environments[row - 1].name);
        table_->setVariables(draft_.environments[row - 1].variables);
    }
}

// Folds in the table's pending edits, then returns the whole draft.
Environments EnvironmentsDialog::draft() {
    keepShownTable();
    return draft_;
}

void EnvironmentsDialog::addEnvironment() {
    keepShownTable();
    // A new environment has no id until the controller stores it.
    draft_.environments.append({std::nullopt, freshName(draft_), {}});
    auto* item = new QListWidgetItem(draft_.environments.last().name, list_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Selecting the new row runs showRow, which saves the previous table and shows the new, empty
    // one. editItem then opens the name for typing.
    list_->setCurrentItem(item);
    list_->editItem(item);
}

void EnvironmentsDialog::renameCurrent() {
    if (list_->currentRow() > kGlobalsRow) {
        list_->editItem(list_->currentItem());
    }
}

void EnvironmentsDialog::deleteCurrent() {
    const int row = list_->currentRow();
    if (row <= kGlobalsRow || row - 1 >= draft_.environments.size()) {
        return;
    }
    // Set to -1 so that the showRow run by setCurrentRow does not write the table into the
    // environment that has moved up into this position.
    shownRow_ = -1;  // its table goes with it
    draft_.environments.removeAt(row - 1);
    fillList();
    // Selects the row now at the same place, or the last row when the deleted one was last.
    // Deleting row 3 of 3 environments leaves 2, so min(3, 2) selects row 2.
    list_->setCurrentRow(std::min(row, static_cast<int>(draft_.environments.size())));
}

void EnvironmentsDialog::save() {
    // Not waited for: the controller shows the new environments at once and
    // reports a store that refused them on the status bar.
    container_.notifier(environmentsProvider).save(draft());
    accept();
}
