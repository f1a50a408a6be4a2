#include "tools/api_playground/tabs/api_tool_header.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/accessible_role.h"

namespace {

constexpr int kButtonPadding = 12;  // left and right, inside the button
constexpr int kBadgeGap = 5;
constexpr int kCloseGap = 10;
constexpr int kCloseSize = 14;
constexpr int kCloseTarget = 24;  // the close mark's own tap target

// The close mark as the keyboard and assistive technology know it: a button
// over the mark that the header paints. The pointer's presses go to the
// header, which tells the mark from the rest of the tab.
class CloseMark : public QAbstractButton {
  public:
    explicit CloseMark(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("ApiToolHeaderClose"));
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("focusRingRadius", kCloseTarget / 2);
    }

  protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

ApiToolHeader::ApiToolHeader(ApiTool tool, bool dark, bool selected, std::function<void()> onTap,
                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      tool_(std::move(tool)),
      dark_(dark),
      selected_(selected),
      onTap_(std::move(onTap)),
      onClose_(std::move(onClose)),
      closeMark_(new CloseMark(this)) {
    setObjectName(QStringLiteral("ApiToolHeader"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Tab reaches it; a click selects the tab without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    accessibility::setAccessibleRole(this, QAccessible::PageTab);
    accessibility::setAccessibleSelected(this, selected_);
    setAccessibleName(spokenName());
    closeMark_->setAccessibleName(tr("Close tab %1").arg(spokenName()));
    connect(closeMark_, &QAbstractButton::clicked, this, [this] {
        // Copied: the action may lead to this header being replaced.
        if (const auto action = onClose_) {
            action();
        }
    });
    setFixedSize(sizeHint());
}

QString ApiToolHeader::spokenName() const {
    return requestTypeText(tool_.type()) + u' ' + tool_.title();
}

QString ApiToolHeader::badgeText() const {
    // The tab is narrow: DELETE and OPTIONS are shortened, the others read
    // as the method.
    if (tool_.type() == RequestType::delete_)
        return QStringLiteral("DEL");
    if (tool_.type() == RequestType::options)
        return QStringLiteral("OPT");
    return requestTypeText(tool_.type());
}

QColor ApiToolHeader::badgeColor() const {
    switch (tool_.type()) {
        case RequestType::get:
        case RequestType::head:
        case RequestType::options:
            return QColor(AppColors::green500);
        case RequestType::post:
        case RequestType::put:
        case RequestType::patch:
            return QColor(AppColors::amber500);
        case RequestType::delete_:
            return QColor(AppColors::red500);
    }
    return {};
}

QColor ApiToolHeader::titleColor() const {
    return QColor(dark_ ? AppColors::grey300 : AppColors::grey800);
}

QColor ApiToolHeader::background() const {
    if (!selected_) {
        return QColor::fromRgba(AppColors::selectionGrey);
    }
    return dark_ ? AppTheme::darkTheme().pageBackground : QColor(AppColors::white);
}

QSize ApiToolHeader::sizeHint() const {
    const QFontMetrics metrics(AppFonts::text(12));
    const int width = kButtonPadding + metrics.horizontalAdvance(badgeText()) + kBadgeGap +
                      metrics.horizontalAdvance(tool_.title()) + kCloseGap + kCloseTarget +
                      kButtonPadding - (kCloseTarget - kCloseSize) / 2;
    return {width, headerHeight};
}

QRect ApiToolHeader::closeRect() const {
    const int right = width() - kButtonPadding + (kCloseTarget - kCloseSize) / 2;
    return {right - kCloseTarget, (headerHeight - kCloseTarget) / 2, kCloseTarget, kCloseTarget};
}

void ApiToolHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background());
    if (hover_->isHovered()) {
        // The flat button's hover wash.
        p.fillRect(rect(), QColor(0x14, 0x21, 0x96, 0x14));
    }
    const QColor line(AppColors::grey500);
    p.fillRect(QRect(width() - 1, 0, 1, headerHeight), line);
    if (!selected_) {
        p.fillRect(QRect(0, headerHeight - 1, width(), 1), line);
    }

    const QFont font = AppFonts::text(12);
    const QFontMetrics metrics(font);
    p.setFont(font);
    int x = kButtonPadding;
    p.setPen(badgeColor());
    const QString badge = badgeText();
    p.drawText(QRect(x, 0, metrics.horizontalAdvance(badge), headerHeight), Qt::AlignVCenter,
               badge);
    x += metrics.horizontalAdvance(badge) + kBadgeGap;
    p.setPen(titleColor());
    p.drawText(QRect(x, 0, metrics.horizontalAdvance(tool_.title()), headerHeight),
               Qt::AlignVCenter, tool_.title());

    QFont icons(AppFonts::iconFamily);
    icons.setPixelSize(kCloseSize);
    p.setFont(icons);
    p.drawText(closeRect(), Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::close));
}

void ApiToolHeader::mousePressEvent(QMouseEvent* event) {
    pressedOnClose_ = closeRect().contains(event->position().toPoint());
    event->accept();
}

void ApiToolHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    // Copied: the action may lead to this header being replaced.
    const auto action = pressedOnClose_ ? onClose_ : onTap_;
    if (action) {
        action();
    }
}

void ApiToolHeader::keyPressEvent(QKeyEvent* event) {
    if (!accessibility::isActivationKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        // Copied: the action may lead to this header being replaced.
        if (const auto action = onTap_) {
            action();
        }
    }
}

void ApiToolHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    closeMark_->setGeometry(closeRect());
}
