/*
 * Builds the playground area from three watched providers: the selected id, the tab map and the
 * theme. Each build looks up the selected tab's editor content in the map. With no content, the
 * area shows the message or the spinner and drops the strip and the editor. Otherwise showEditor
 * makes the strip once and replaces the editor only when the id or the content has changed.
 * responseOpen_ outlives single editors and is flipped through the callback each editor gets;
 * focusNextEditor_ is used up by the first editor made after it is set.
 */
#include "tools/api_playground/tabs/api_tool_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/debug_print.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_tab_actions.h"
#include "tools/api_playground/tabs/api_playground_shortcuts.h"
#include "tools/api_playground/tabs/api_tool_instace_manager.h"
#include "widgets/circular_progress_indicator.h"

ApiToolWindow::ApiToolWindow(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      emptyMessage_(new QLabel(QStringLiteral("Click + to create an\nAPI Playground"), this)),
      spinner_(new CircularProgressIndicator(this)) {
    setObjectName(QStringLiteral("ApiToolWindow"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    emptyMessage_->setObjectName(QStringLiteral("ApiToolEmptyMessage"));
    emptyMessage_->setAlignment(Qt::AlignCenter);
    emptyMessage_->setFont(AppFonts::text());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(emptyMessage_, 1);
    column->addWidget(spinner_, 1, Qt::AlignCenter);
    new ApiPlaygroundShortcuts(container, *this);
    // Not waited for: until the tabs arrive the area shows what the cells
    // hold now. Started before the first build: with the store open, the
    // tabs arrive at once, and the area makes only the editors it keeps
    // instead of one for the tab selected before, replaced at once (with
    // its response printed and shown for nothing).
    enterApiPlayground(container);
    rebuild();
}

ApiToolInstaceManager* ApiToolWindow::strip() const {
    return strip_;
}

ApiPlaygroundTool* ApiToolWindow::editor() const {
    return editor_;
}

void ApiToolWindow::build(provider::WidgetRef& ref) {
    const std::int64_t selected = ref.watch(selectedApiToolIdProvider);
    const ApiToolTabMap& map = ref.watch(apiToolTabMapProvider);
    const bool dark = ref.watch(themeStateProvider);
    emptyMessage_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor(dark ? AppColors::grey300 : AppColors::grey900).name()));

    std::shared_ptr<ApiPlaygroundToolContent> content;
    // With an empty map or a selected id of -1, content stays null.
    if (!map.isEmpty() && selected != -1) {
        content = map.editorOf(selected);
    }
    // The three cases: an empty map shows the message and hides the spinner; a non-empty map
    // without content for the selection shows the spinner; found content hides both.
    emptyMessage_->setVisible(map.isEmpty());
    spinner_->setVisible(!map.isEmpty() && !content);
    // Dropping the strip here means the next editor makes a new strip and starts with the response
    // panel open again.
    if (!content) {
        dropEditor();
        return;
    }
    showEditor(selected, content);
}

void ApiToolWindow::showEditor(std::int64_t id,
                               const std::shared_ptr<ApiPlaygroundToolContent>& content) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    // No strip means this is the first editor since the message or spinner was shown; each such
    // start resets responseOpen_ to true.
    if (!strip_) {
        // The area begins to show an editor.
        responseOpen_ = true;
        common::debugPrint(QStringLiteral("index of tool ") +
                           QString::number(content->tool().index()));
        // Index 0 puts the strip above everything else; the message and spinner stay in the
        // layout, hidden, after it.
        strip_ = new ApiToolInstaceManager(container(), this);
        column->insertWidget(0, strip_);
    }
    // A build from a theme change alone finds the same id and the same shared_ptr (a pointer
    // compare, not a content compare), so the editor and its state are kept.
    if (editor_ && id == shownId_ && content == shownContent_) {
        return;
    }
    if (editor_) {
        column->removeWidget(editor_);
        editor_->hide();
        // deleteLater defers destruction to the event loop, so an editor that is still inside one
        // of its own calls is not destroyed under it.
        editor_->deleteLater();
    }
    editor_ = new ApiPlaygroundTool(
        container(), content, responseOpen_, [this] { toggleResponse(); }, this);
    // Index 1 places the editor right below the strip, and stretch 1 gives it the spare height.
    column->insertWidget(1, editor_, 1);
    editor_->show();
    if (focusNextEditor_) {
        // Cleared first, so only one editor takes the focus per request.
        focusNextEditor_ = false;
        editor_->urlInput()->setFocus();
    }
    shownId_ = id;
    shownContent_ = content;
}

void ApiToolWindow::dropEditor() {
    for (QWidget* w :
         {static_cast<QWidget*>(editor_.data()), static_cast<QWidget*>(strip_.data())}) {
        if (w) {
            layout()->removeWidget(w);
            w->hide();
            w->deleteLater();
        }
    }
    // QPointer would only turn null once deleteLater has really deleted the widgets; clearing now
    // lets the next showEditor see no strip and make a new one.
    editor_ = nullptr;
    strip_ = nullptr;
    shownContent_.reset();
}

void ApiToolWindow::toggleResponse() {
    // The editor shown now is told directly; any later editor gets the flag when it is made.
    responseOpen_ = !responseOpen_;
    if (editor_) {
        editor_->setResponseOpen(responseOpen_);
    }
}
