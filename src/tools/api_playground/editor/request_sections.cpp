/*
 * Lays out a fold line of section buttons with a copy button at its right end, above a column of
 * section bodies, and shows only the body of the open section. addSection() appends a Section
 * record and wires its fold button to toggle; for a RequestSectionBody it also forwards
 * summaryChanged into setSummary(). setOpenSection() is the one place that shows or hides bodies,
 * refreshes every fold label and passes the current room to the open body through fitOpenBody().
 * setBodyRoom() and setDark() work on the same records. showCopied() swaps the copy button's
 * label, and a single-shot timer puts it back.
 */
#include "tools/api_playground/editor/request_sections.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/request_section_body.h"
#include "widgets/flat_button.h"

namespace {

// The shared look of the fold buttons and the copy button, fixed at foldLineHeight so that the
// line never grows.
FlatButton* slimButton(const QString& label, const QString& objectName, QWidget* parent) {
    auto* button = new FlatButton(parent);
    button->setObjectName(objectName);
    button->setText(label);
    button->setLabelFont(AppFonts::text(12));
    button->setPadding(QMargins(2, 0, 8, 0));
    button->setGap(2);
    button->setFixedHeight(RequestSections::foldLineHeight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

RequestSections::RequestSections(QWidget* parent)
    : QWidget(parent),
      line_(new QHBoxLayout),
      column_(new QVBoxLayout(this)),
      copyAsDart_(
          slimButton(QStringLiteral("Copy as Dart"), QStringLiteral("CopyAsDartButton"), this)) {
    setObjectName(QStringLiteral("RequestSections"));
    // As tall as its content: spare space goes to the body and the response,
    // never into the fold line.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    copyAsDart_->setIconGlyph(MaterialIcons::contentCopy, 14);
    copyAsDart_->setGap(4);
    copyAsDart_->setToolTip(QStringLiteral("Copy the request as Dart code for package:http"));
    // As wide as its longer label: "Copied" does not move the button.
    copyAsDart_->setMinimumWidth(copyAsDart_->sizeHint().width());
    copiedTimer_.setSingleShot(true);
    copiedTimer_.setInterval(copiedFeedbackMs);
    // Restores the label once the timer runs out; each new showCopied() pushes this back.
    connect(&copiedTimer_, &QTimer::timeout, this, [this] {
        copyAsDart_->setText(QStringLiteral("Copy as Dart"));
        copyAsDart_->setIconGlyph(MaterialIcons::contentCopy, 14);
    });

    line_->setContentsMargins(0, 0, 0, 0);
    line_->setSpacing(4);
    line_->addStretch(1);
    line_->addWidget(copyAsDart_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addLayout(line_);
    setDark(true);
}

void RequestSections::addSection(RequestSection section, const QString& title, QWidget* body) {
    FlatButton* fold = slimButton(title, QString(), this);
    const QString name = title + QStringLiteral("Fold");
    // The object name is the title plus Fold, without spaces: "Query Params" gives
    // "QueryParamsFold". The copy is needed because remove() works in place and name is const.
    fold->setObjectName(QString(name).remove(u' '));
    // After the fold buttons added before, before the stretch.
    line_->insertWidget(static_cast<int>(sections_.size()), fold);
    body->setParent(this);
    column_->addWidget(body);
    sections_.append(Section{section, title, QString(), fold, body});
    // The same colour setDark() gives, so that a section added after setDark() matches the other
    // buttons.
    const QColor muted(dark_ ? AppColors::grey400 : AppColors::grey700);
    fold->setLabelColor(muted);
    fold->setIconColor(muted);
    if (auto* sectionBody = qobject_cast<RequestSectionBody*>(body)) {
        sectionBody->setDark(dark_);
        connect(sectionBody, &RequestSectionBody::summaryChanged, this,
                [this, section, sectionBody] { setSummary(section, sectionBody->summary()); });
        // Takes the body's current summary now, since summaryChanged reports only later changes.
        sections_.last().summary = sectionBody->summary();
    }
    connect(fold, &FlatButton::clicked, this, [this, section] {
        // A click on the open section's button folds everything; a click on any other opens that
        // one. The action runs only from here, not from setOpenSection().
        setOpenSection(open_ == section ? RequestSection::none : section);
        if (onOpenChanged_) {
            onOpenChanged_(open_);
        }
    });
    updateFold(sections_.last());
    // Reapplies the open state, so the new body stays hidden unless its id is the open one.
    setOpenSection(open_);
}

void RequestSections::setSummary(RequestSection section, const QString& summary) {
    for (Section& s : sections_) {
        // Updates every entry with that id, and skips the label work when the text has not
        // changed.
        if (s.id == section && s.summary != summary) {
            s.summary = summary;
            updateFold(s);
        }
    }
}

void RequestSections::updateFold(const Section& section) {
    // A title of Headers with summary 2 reads "Headers (2)"; an empty summary leaves the title
    // alone.
    section.fold->setText(section.summary.isEmpty()
                              ? section.title
                              : QStringLiteral("%1 (%2)").arg(section.title, section.summary));
    section.fold->setIconGlyph(
        isOpen(section.id) ? MaterialIcons::expandMore : MaterialIcons::chevronRight, 16);
    // The label's width changes with the summary, so the layout must take the button's new size.
    section.fold->updateGeometry();
}

void RequestSections::setOpenSection(RequestSection section) {
    // An id with no section added falls back to none, so open_ names either an added section or
    // none.
    open_ = find(section) ? section : RequestSection::none;
    for (const Section& s : sections_) {
        s.body->setVisible(isOpen(s.id));
        updateFold(s);
    }
    // The gap below shows only while a section is open, so a fully folded widget is just the fold
    // line.
    column_->setContentsMargins(0, 0, 0, open_ == RequestSection::none ? 0 : openBottomGap);
    fitOpenBody();
}

void RequestSections::setOnOpenChanged(std::function<void(RequestSection)> action) {
    onOpenChanged_ = std::move(action);
}

void RequestSections::setBodyRoom(int height) {
    if (height != bodyRoom_) {
        bodyRoom_ = height;
        fitOpenBody();
    }
}

void RequestSections::fitOpenBody() {
    if (const Section* open = find(open_)) {
        if (auto* body = qobject_cast<RequestSectionBody*>(open->body)) {
            // Only a RequestSectionBody gets the room; a plain widget keeps its own height.
            body->setRoom(bodyRoom_);
        }
    }
}

int RequestSections::bodyHeight() const {
    const Section* open = find(open_);
    if (!open) {
        return 0;
    }
    const QWidget* body = open->body;
    // The size hint clamped to the body's limits. A row list fixes its height, so both limits are
    // equal: five rows give 5*28 + 4*4 = 156.
    return std::clamp(body->sizeHint().height(), body->minimumHeight(), body->maximumHeight());
}

void RequestSections::setDark(bool dark) {
    // darkApplied_ lets the constructor's first call through even though dark_ already starts
    // true.
    if (dark == dark_ && darkApplied_) {
        return;  // every build of the editor says so: nothing to paint again
    }
    dark_ = dark;
    darkApplied_ = true;
    const QColor muted(dark ? AppColors::grey400 : AppColors::grey700);
    copyAsDart_->setLabelColor(muted);
    copyAsDart_->setIconColor(muted);
    for (const Section& s : sections_) {
        s.fold->setLabelColor(muted);
        s.fold->setIconColor(muted);
        if (auto* body = qobject_cast<RequestSectionBody*>(s.body)) {
            body->setDark(dark);
        }
    }
}

void RequestSections::showCopied() {
    copyAsDart_->setText(QStringLiteral("Copied"));
    copyAsDart_->setIconGlyph(MaterialIcons::check, 14);
    // start() on a running timer restarts it, so a second copy lengthens the feedback.
    copiedTimer_.start();
}

// Returns the first match; the pointer is into sections_, so it is good only until that list
// changes.
const RequestSections::Section* RequestSections::find(RequestSection section) const {
    for (const Section& s : sections_) {
        if (s.id == section) {
            return &s;
        }
    }
    return nullptr;
}

FlatButton* RequestSections::foldButton(RequestSection section) const {
    const Section* s = find(section);
    return s ? s->fold : nullptr;
}

QWidget* RequestSections::body(RequestSection section) const {
    const Section* s = find(section);
    return s ? s->body : nullptr;
}
