#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tools/api_playground/state/request_section.h"

class FlatButton;
class QHBoxLayout;
class QVBoxLayout;

// The request's sections under the request row: one slim fold line (as
// high as the gap it stands in, so that the folded screen keeps its layout)
// with a fold button per section, left to right in the order they were
// added, and "Copy as Dart" at its right end; under it, the body of the one
// open section. Opening a section folds the one that was open.
//
// A section is its title, its body and a summary the fold button shows
// after the title ("Headers (2)"): addSection() puts one in. A body that is
// a RequestSectionBody tells its summary itself, takes the mode and fits the
// room the screen leaves it; any other widget shows at its own height, and
// its summary comes through setSummary().
class RequestSections : public QWidget {
    Q_OBJECT

  public:
    static constexpr int foldLineHeight = 20;
    // Below the open body, before the next heading.
    static constexpr int openBottomGap = 12;
    // How long the copy button reads "Copied" after a copy.
    static constexpr int copiedFeedbackMs = 1500;

    explicit RequestSections(QWidget* parent = nullptr);

    // Adds the section's fold button after those added before; `body`
    // becomes a child of this widget.
    void addSection(RequestSection section, const QString& title, QWidget* body);
    void setSummary(RequestSection section, const QString& summary);

    RequestSection openSection() const { return open_; }
    bool isOpen(RequestSection section) const {
        return section != RequestSection::none && section == open_;
    }
    // Shows that section's body (none: all folded); calls no action.
    void setOpenSection(RequestSection section);
    // Called with the open section (none when the one open was folded)
    // when a fold button is pressed.
    void setOnOpenChanged(std::function<void(RequestSection)> action);

    // The height the open body may take.
    void setBodyRoom(int height);
    // The height the open body takes now: 0 while all are folded.
    int bodyHeight() const;
    void setDark(bool dark);
    // The copy button reads "Copied", with a check mark, for
    // copiedFeedbackMs (again from the start on another copy), then "Copy as Dart".
    void showCopied();
    bool showsCopied() const { return copiedTimer_.isActive(); }

    // Null for a section not added.
    FlatButton* foldButton(RequestSection section) const;
    QWidget* body(RequestSection section) const;
    FlatButton* copyAsDartButton() const { return copyAsDart_; }

  private:
    struct Section {
        RequestSection id;
        QString title;
        QString summary;
        FlatButton* fold;
        QWidget* body;
    };

    const Section* find(RequestSection section) const;
    void updateFold(const Section& section);
    void fitOpenBody();

    QList<Section> sections_;
    QHBoxLayout* line_;
    QVBoxLayout* column_;
    FlatButton* copyAsDart_;
    QTimer copiedTimer_;
    std::function<void(RequestSection)> onOpenChanged_;
    RequestSection open_ = RequestSection::none;
    bool dark_ = true;
    bool darkApplied_ = false;
    int bodyRoom_ = 1 << 20;
};
