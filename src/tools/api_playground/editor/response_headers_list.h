#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTableWidget>

// The response headers as a read-only list of name and value, in the order
// the server sent them; the text can be selected and copied, not changed.
// It opens with no cell current or selected, also when it takes the focus
// from the keyboard: nothing looks chosen before the user chooses it.
class ResponseHeadersList : public QTableWidget {
    Q_OBJECT

  public:
    explicit ResponseHeadersList(QWidget* parent = nullptr);

    void setHeaders(const QList<QPair<QByteArray, QByteArray>>& headers);
    void setDark(bool dark);

    // The shown rows as "name: value" lines, for checks and copying.
    QStringList rowTexts() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void clearCurrentCell();
};
