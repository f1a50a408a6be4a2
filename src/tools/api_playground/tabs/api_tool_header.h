#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "hover/hover_tracker.h"
#include "tools/api_playground/record/api_tool.h"

// One tab of the strip: the method badge, the title and a close mark, on a
// grey wash unless it is the selected tab, which opens onto the editor below
// (no bottom line). A press on the close mark runs the close action; a press
// anywhere else the tap action.
//
// For the keyboard the tab and its close mark are two stops: Return, Enter
// or Space on the tab runs the tap action, on the close mark the close
// action. Assistive technology reads the tab as a page tab named after its
// method and title ("GET New"), the mark as "Close tab GET New".
class ApiToolHeader : public QWidget {
    Q_OBJECT

  public:
    static constexpr int headerHeight = 35;

    ApiToolHeader(ApiTool tool, bool dark, bool selected, std::function<void()> onTap,
                  std::function<void()> onClose, QWidget* parent = nullptr);

    const ApiTool& tool() const { return tool_; }
    bool isSelected() const { return selected_; }
    // "GET", "POST", "PATCH" or "DEL".
    QString badgeText() const;
    QColor badgeColor() const;
    QColor titleColor() const;
    QColor background() const;
    // Where the close mark takes presses.
    QRect closeRect() const;
    // The close mark's stop for the keyboard, over closeRect().
    QAbstractButton* closeMark() const { return closeMark_; }
    // The method in full and the title: "DELETE Users".
    QString spokenName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ApiTool tool_;
    bool dark_;
    bool selected_;
    std::function<void()> onTap_;
    std::function<void()> onClose_;
    bool pressedOnClose_ = false;
    QAbstractButton* closeMark_;
    hover::HoverTracker* hover_ = new hover::HoverTracker(this);  // a child of this widget
};
