#pragma once

#include <QComboBox>
#include <functional>

#include "tools/api_playground/record/request_type.h"

// The method selector: "GET", "POST", "PATCH", "DELETE" on a grey field
// without an underline, with the drop-down arrow at its right. A pick prints "Selected state is "
// and the entry's text, then calls the action with the method.
class RequestTypeDropDown : public QComboBox {
    Q_OBJECT

  public:
    explicit RequestTypeDropDown(std::function<void(RequestType)> onChanged,
                                 QWidget* parent = nullptr);

    // Shows the method of the tab's state; never calls the action.
    void setRequestType(RequestType type);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(RequestType)> onChanged_;
};
