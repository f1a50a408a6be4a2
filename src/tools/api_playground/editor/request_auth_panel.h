#pragma once

#include <QWidget>
#include <functional>

#include "tools/api_playground/record/request_auth.h"

class IconButton;
class QComboBox;
class QLabel;
class QLineEdit;

// The tab's "Auth" setting in one compact row: the kind (None, Bearer token,
// Basic, API key), then the fields of that kind: the token; the user and the
// password; the key's name, its value and whether it goes as a header or as
// a query parameter. The token, the password and the key's value are masked
// until the reveal control beside them is pressed; showing another setting
// or switching the kind masks them again.
//
// Switching the kind keeps what was typed for the others (it stays in the
// setting and in the store), so that switching back finds it; only the
// chosen kind's fields go out with a send.
class RequestAuthPanel : public QWidget {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 30;

    explicit RequestAuthPanel(QWidget* parent = nullptr);

    // Shows the setting; calls no action.
    void setAuth(const RequestAuth& auth);
    // The setting as edited.
    RequestAuth auth() const;
    // Called with auth() after each edit of a field, the kind or the key's
    // place.
    void setOnEdited(std::function<void(const RequestAuth&)> action);

    // What the fold line shows after "Auth": the chosen kind ("Bearer",
    // "Basic", "API key"), nothing while none is chosen.
    QString summary() const { return summaryOf(auth_); }
    static QString summaryOf(const RequestAuth& auth);

    // Whether the secret field of the chosen kind is shown in the clear.
    bool isRevealed() const { return revealed_; }
    void setRevealed(bool revealed);
    void setDark(bool dark);

    QComboBox* kindChoice() const { return kind_; }
    QLabel* noneNote() const { return noneNote_; }
    QLineEdit* tokenField() const { return token_; }
    QLineEdit* userField() const { return user_; }
    QLineEdit* passwordField() const { return password_; }
    QLineEdit* keyNameField() const { return keyName_; }
    QLineEdit* keyValueField() const { return keyValue_; }
    QComboBox* keyPlaceChoice() const { return keyPlace_; }
    IconButton* revealButton() const { return reveal_; }

  private:
    // Shows the chosen kind's fields and masks or shows the secrets.
    void showKind();
    void edited();

    QComboBox* kind_;
    QLabel* noneNote_;
    QLineEdit* token_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* keyName_;
    QLineEdit* keyValue_;
    IconButton* reveal_;
    QComboBox* keyPlace_;
    RequestAuth auth_;
    std::function<void(const RequestAuth&)> onEdited_;
    bool revealed_ = false;
    bool filling_ = false;  // setAuth() is filling the fields: no edit of the user's
};
