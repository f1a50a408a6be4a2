/*
 * Builds the one-row auth editor and keeps a RequestAuth in auth_ as the value it reports.
 * setAuth() fills the widgets while filling_ is raised, so the combo boxes' change signals are
 * ignored. A user's edit goes through edited(), which rebuilds auth_ from every field and calls
 * the action. showKind() then reads auth_.kind to pick which widgets show and whether the secrets
 * are masked.
 */
#include "tools/api_playground/editor/request_auth_panel.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/choice_style.h"
#include "tools/api_playground/editor/row_text_field.h"
#include "widgets/icon_button.h"

namespace {

// 30 - 4 = 26: the height of the fields and combo boxes inside the 30-high row.
constexpr int kFieldHeight = RequestAuthPanel::rowHeight - 4;

// In the order of AuthKind.
const QString kKindLabels[] = {QStringLiteral("None"), QStringLiteral("Bearer token"),
                               QStringLiteral("Basic"), QStringLiteral("API key")};

// A combo box sized to its longest item, with its popup list given the same font as the box,
// because the view's font is set apart from the box's.
QComboBox* choice(const QString& objectName, const QString& tip, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setToolTip(tip);
    box->setFont(AppFonts::text(12));
    box->view()->setFont(AppFonts::text(12));
    box->setFixedHeight(kFieldHeight);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

}  // namespace

RequestAuthPanel::RequestAuthPanel(QWidget* parent)
    : QWidget(parent),
      kind_(choice(QStringLiteral("AuthKind"),
                   QStringLiteral("What the request sends to authenticate"), this)),
      noneNote_(new QLabel(QStringLiteral("The request is sent without authentication"), this)),
      token_(
          rowTextField(QStringLiteral("Token"), QStringLiteral("AuthToken"), kFieldHeight, this)),
      user_(rowTextField(QStringLiteral("User"), QStringLiteral("AuthUser"), kFieldHeight, this)),
      password_(rowTextField(QStringLiteral("Password"), QStringLiteral("AuthPassword"),
                             kFieldHeight, this)),
      keyName_(rowTextField(QStringLiteral("Key name"), QStringLiteral("AuthKeyName"), kFieldHeight,
                            this)),
      keyValue_(rowTextField(QStringLiteral("Value"), QStringLiteral("AuthKeyValue"), kFieldHeight,
                             this)),
      reveal_(new IconButton(MaterialIcons::visibility, 16, this)),
      keyPlace_(choice(QStringLiteral("AuthKeyPlace"),
                       QStringLiteral("Send the key as a header or as a query parameter"), this)) {
    setObjectName(QStringLiteral("RequestAuthPanel"));
    setFixedHeight(rowHeight);
    // The items go in the order of kKindLabels, so an item's index equals the AuthKind value;
    // setAuth() and edited() cast between the two.
    for (const QString& label : kKindLabels) {
        kind_->addItem(label);
    }
    kind_->setAccessibleName(QStringLiteral("Auth"));
    keyPlace_->setAccessibleName(QStringLiteral("Key sent as"));
    // Header is index 0 and Query is index 1, which is how keyInQuery is mapped in setAuth() and
    // in edited().
    keyPlace_->addItem(QStringLiteral("Header"));
    keyPlace_->addItem(QStringLiteral("Query"));
    noneNote_->setObjectName(QStringLiteral("AuthNoneNote"));
    noneNote_->setFont(AppFonts::text(12));
    token_->setToolTip(
        QStringLiteral("Sent as \"Authorization: Bearer <token>\"; {{variables}} "
                       "are filled in"));
    reveal_->setObjectName(QStringLiteral("AuthReveal"));
    reveal_->setFixedSize(24, 24);

    // The stretch factors share the room among the visible fields only, because a hidden widget
    // takes no space in the layout.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(kind_);
    row->addWidget(noneNote_, 1);
    row->addWidget(token_, 1);
    row->addWidget(user_, 2);
    row->addWidget(password_, 2);
    row->addWidget(keyName_, 2);
    row->addWidget(keyValue_, 3);
    row->addWidget(reveal_);
    row->addWidget(keyPlace_);

    // textEdited fires only when the user types, not on setText(), so setAuth() raises no edit
    // through these fields.
    for (QLineEdit* field : {token_, user_, password_, keyName_, keyValue_}) {
        connect(field, &QLineEdit::textEdited, this, [this] { edited(); });
    }
    // currentIndexChanged does fire on setCurrentIndex(), hence the filling_ check. When the user
    // switches the kind, the secrets are masked and edited() runs before showKind(), because
    // showKind() reads the kind from auth_, which only edited() updates.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) {
            return;
        }
        revealed_ = false;
        edited();
        showKind();
    });
    connect(keyPlace_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) {
            edited();
        }
    });
    connect(reveal_, &IconButton::clicked, this, [this] { setRevealed(!revealed_); });
    // Lays out the row for the default-constructed auth_ before any setAuth().
    showKind();
}

void RequestAuthPanel::setAuth(const RequestAuth& auth) {
    // filling_ stays raised while the combo boxes are set. Their change signals then neither call
    // the action nor overwrite auth_ from half-filled fields.
    filling_ = true;
    auth_ = auth;
    kind_->setCurrentIndex(static_cast<int>(auth.kind));
    token_->setText(auth.token);
    user_->setText(auth.user);
    password_->setText(auth.password);
    keyName_->setText(auth.keyName);
    keyValue_->setText(auth.keyValue);
    keyPlace_->setCurrentIndex(auth.keyInQuery ? 1 : 0);
    filling_ = false;
    // A setting that is shown anew always starts masked.
    revealed_ = false;
    showKind();
}

RequestAuth RequestAuthPanel::auth() const {
    return auth_;
}

void RequestAuthPanel::setOnEdited(std::function<void(const RequestAuth&)> action) {
    onEdited_ = std::move(action);
}

void RequestAuthPanel::edited() {
    // Rebuilds the whole setting from every field, including the fields of kinds that are not
    // shown, so text typed for another kind survives a switch. An empty kind box gives -1, which
    // is clamped to 0, the first kind.
    auth_ = RequestAuth{static_cast<AuthKind>(std::max(0, kind_->currentIndex())),
                        token_->text(),
                        user_->text(),
                        password_->text(),
                        keyName_->text(),
                        keyValue_->text(),
                        keyPlace_->currentIndex() == 1};
    if (onEdited_) {
        onEdited_(auth_);
    }
}

QString RequestAuthPanel::summaryOf(const RequestAuth& auth) {
    // none, and any value outside these cases, fall through to an empty string.
    switch (auth.kind) {
        case AuthKind::none:
            break;
        case AuthKind::bearer:
            return QStringLiteral("Bearer");
        case AuthKind::basic:
            return QStringLiteral("Basic");
        case AuthKind::apiKey:
            return QStringLiteral("API key");
    }
    return {};
}

void RequestAuthPanel::setRevealed(bool revealed) {
    revealed_ = revealed;
    showKind();
}

void RequestAuthPanel::showKind() {
    const AuthKind kind = auth_.kind;
    noneNote_->setVisible(kind == AuthKind::none);
    token_->setVisible(kind == AuthKind::bearer);
    user_->setVisible(kind == AuthKind::basic);
    password_->setVisible(kind == AuthKind::basic);
    keyName_->setVisible(kind == AuthKind::apiKey);
    keyValue_->setVisible(kind == AuthKind::apiKey);
    keyPlace_->setVisible(kind == AuthKind::apiKey);
    reveal_->setVisible(kind != AuthKind::none);
    // Every secret field gets the echo mode, whether shown or not, so switching the kind never
    // shows a secret unmasked.
    const QLineEdit::EchoMode echo = revealed_ ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit* secret : {token_, password_, keyValue_}) {
        secret->setEchoMode(echo);
    }
    // The glyph says what a click does.
    reveal_->setGlyph(revealed_ ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
    reveal_->setToolTip(revealed_ ? QStringLiteral("Hide the secret")
                                  : QStringLiteral("Show the secret"));
}

void RequestAuthPanel::setDark(bool dark) {
    // The placeholders take the muted colour through each field's palette; the combo boxes take
    // theirs through a style sheet.
    const QColor muted(dark ? AppColors::grey500 : AppColors::grey600);
    for (QLineEdit* edit : {token_, user_, password_, keyName_, keyValue_}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::PlaceholderText, muted);
        edit->setPalette(p);
    }
    for (QComboBox* box : {kind_, keyPlace_}) {
        box->setStyleSheet(choiceStyle(dark));
    }
    reveal_->setIconColor(muted);
    noneNote_->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
}
