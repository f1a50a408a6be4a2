#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>

#include "provider/consumer_widget.h"

class ApiPlaygroundTool;
class ApiPlaygroundToolContent;
class ApiToolInstaceManager;
class CircularProgressIndicator;
class QLabel;

// The API playground's area. On creation (every entry into the playground)
// it starts loading the stored tabs; it shows the tab strip above the
// editor of the selected tab, the message "Click + to create an\nAPI
// Playground" while the tab map is empty, and a spinner while no tab is
// selected. Owns the response panel flag shared by the editors it shows,
// and the playground's keys (ApiPlaygroundShortcuts).
class ApiToolWindow : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit ApiToolWindow(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QLabel* emptyMessage() const { return emptyMessage_; }
    CircularProgressIndicator* spinner() const { return spinner_; }
    // Null while the area shows the message or the spinner.
    ApiToolInstaceManager* strip() const;
    ApiPlaygroundTool* editor() const;
    // The next editor this area shows (a new tab's) takes the focus in its
    // URL field, where a user starts a new request.
    void focusUrlOfNextEditor() { focusNextEditor_ = true; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    void showEditor(std::int64_t id, const std::shared_ptr<ApiPlaygroundToolContent>& content);
    void dropEditor();
    void toggleResponse();

    QLabel* emptyMessage_;
    CircularProgressIndicator* spinner_;
    QPointer<ApiToolInstaceManager> strip_;
    QPointer<ApiPlaygroundTool> editor_;
    bool focusNextEditor_ = false;
    std::shared_ptr<ApiPlaygroundToolContent> shownContent_;
    std::int64_t shownId_ = 0;
    bool responseOpen_ = true;
};
