#pragma once

#include <QDialog>

#include "provider/provider_container.h"
#include "tools/api_playground/record/environment.h"

class FlatButton;
class QLabel;
class QListWidget;
class QPushButton;
class VariablesTable;

// The environments editor: "Globals" and every environment on the left
// (add, rename, delete), the chosen one's variables on the right, and at the
// foot where secrets are kept (the keyring or the store), Cancel and Save.
// Edits a copy; Save hands it to the environments' controller, which stores
// it. Deleting the active environment makes none active.
class EnvironmentsDialog : public QDialog {
    Q_OBJECT

  public:
    EnvironmentsDialog(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The environments as edited so far, the shown table included.
    Environments draft();
    // Adds an environment with a fresh name, shows it and starts renaming it.
    void addEnvironment();
    void renameCurrent();
    void deleteCurrent();
    void save();

    QListWidget* list() const { return list_; }
    VariablesTable* table() const { return table_; }
    QLabel* secretsPlaceLine() const { return secretsPlace_; }
    FlatButton* addButton() const { return add_; }
    FlatButton* renameButton() const { return rename_; }
    FlatButton* deleteButton() const { return delete_; }
    QPushButton* saveButton() const { return save_; }

  private:
    // The list row of the globals; environment i is on row i + 1.
    static constexpr int kGlobalsRow = 0;

    void fillList();
    // Keeps what the table shows in the draft, then shows the row's table.
    void showRow(int row);
    void keepShownTable();

    provider::ProviderContainer& container_;
    Environments draft_;
    int shownRow_ = -1;
    QListWidget* list_;
    QLabel* heading_;
    VariablesTable* table_;
    QLabel* secretsPlace_;
    FlatButton* add_;
    FlatButton* rename_;
    FlatButton* delete_;
    QPushButton* cancel_;
    QPushButton* save_;
};
