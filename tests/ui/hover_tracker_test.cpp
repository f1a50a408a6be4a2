/*
 * Checks that hover::HoverTracker's isHovered answer follows enter and leave events, and that it
 * turns false while its widget is hidden or disabled. It also checks that each change of the
 * answer repaints the widget. HoverPainted paints red or white from the tracker and counts its
 * paints, so a test sees both the answer and whether the screen followed it. Events are sent
 * straight to the widgets, since the headless pointer's position is not known. The second test
 * runs a FlatButton through enter, disable, enable and leave by comparing its pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "hover/hover_tracker.h"
#include "ui_test_support.h"
#include "widgets/flat_button.h"

namespace {

// A widget that paints what its tracker says, and counts its paints.
class HoverPainted : public QWidget {
  public:
    using QWidget::QWidget;

    // Created with the widget as parent, so it lives and dies with the widget it watches.
    hover::HoverTracker* tracker = new hover::HoverTracker(this);
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), tracker->isHovered() ? Qt::red : Qt::white);
    }
};

void sendEnter(QWidget* widget) {
    const QPointF inside(2, 2);
    // Enters at (2, 2), a point inside any widget at least 3 px wide.
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

class HoverTrackerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* column = new QVBoxLayout(&window);
        tracked = new HoverPainted(&window);
        tracked->setMinimumSize(40, 40);
        column->addWidget(tracked);
        window.resize(120, 120);
        window.show();
        ui_test::settle();
        // The headless pointer may start anywhere: begin outside.
        sendLeave(tracked);
        ui_test::settle();
    }

    // Runs `step`, lets the repaints happen, and says whether the widget
    // was painted again.
    bool repaintedBy(const std::function<void()>& step) {
        // Compares the paint count before and after the step and its settling, so only repaints
        // caused by the step count.
        const int before = tracked->paints;
        step();
        ui_test::settle();
        return tracked->paints > before;
    }

    QWidget window;
    HoverPainted* tracked = nullptr;
};

struct Step {
    const char* what;
    std::function<void(QWidget* window, QWidget* tracked)> run;
    bool hovered;
};

// Each story starts with the pointer outside; every step that changes the
// answer repaints the widget.
TEST_F(HoverTrackerTest, FollowsThePointerAndEndsWhenTheWidgetCannotBeHovered) {
    // Each story is a list of steps, each with the hover answer it must leave. Stories 3 and 4
    // show that the tracker remembers the pointer while disabled: enabling again makes it hovered
    // without a new enter.
    const auto enter = [](QWidget*, QWidget* w) { sendEnter(w); };
    const std::vector<std::vector<Step>> stories = {
        {{"enter", enter, true}, {"leave", [](QWidget*, QWidget* w) { sendLeave(w); }, false}},
        {{"enter", enter, true},
         {"hidden while hovered", [](QWidget*, QWidget* w) { w->hide(); }, false},
         {"shown again, no enter yet", [](QWidget*, QWidget* w) { w->show(); }, false},
         {"enter", enter, true}},
        {{"enter", enter, true},
         {"disabled under the pointer", [](QWidget*, QWidget* w) { w->setEnabled(false); }, false},
         {"enabled, pointer still over", [](QWidget*, QWidget* w) { w->setEnabled(true); }, true}},
        {{"disabled first", [](QWidget*, QWidget* w) { w->setEnabled(false); }, false},
         {"enter while disabled", enter, false},
         {"enabled", [](QWidget*, QWidget* w) { w->setEnabled(true); }, true}},
        {{"enter", enter, true},
         {"pointer left the window", [](QWidget* win, QWidget*) { sendLeave(win); }, false}},
    };
    for (size_t s = 0; s < stories.size(); ++s) {
        // The cleanup at the end of each story must have left the tracker unhovered.
        ASSERT_FALSE(tracked->tracker->isHovered()) << "story " << s;
        for (const Step& step : stories[s]) {
            const bool was = tracked->tracker->isHovered();
            const bool repainted = repaintedBy([&] { step.run(&window, tracked); });
            EXPECT_EQ(tracked->tracker->isHovered(), step.hovered)
                << "story " << s << ": " << step.what;
            // A hidden widget cannot paint, and an unchanged answer need not repaint, so the
            // repaint and colour checks run only when the widget shows and the answer changed.
            if (tracked->isVisible() && was != step.hovered) {
                EXPECT_TRUE(repainted) << "story " << s << ": " << step.what;
                const QImage shot = tracked->grab().toImage();
                EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(step.hovered ? Qt::red : Qt::white))
                    << "story " << s << ": " << step.what;
            }
        }
        // Leave, enable and show, so that the next story starts outside, on an enabled and visible
        // widget.
        sendLeave(tracked);
        tracked->setEnabled(true);
        tracked->show();
        ui_test::settle();
    }
}

// A widget of the app with the tracker: the hover wash comes and goes with
// the pointer and is not shown on a disabled button.
TEST_F(HoverTrackerTest, AFlatButtonShowsItsWashOnlyWhileHovered) {
    auto* button = new FlatButton(&window);
    button->setText(QStringLiteral("Copy as Dart"));
    window.layout()->addWidget(button);
    ui_test::settle();
    sendLeave(button);
    button->clearFocus();  // focus shows a wash of its own
    ui_test::settle();
    // A pixel in the middle of the button's top edge, 2 px down, where the wash shows.
    const auto corner = [button] { return button->grab().toImage().pixel(button->width() / 2, 2); };
    const QRgb quiet = corner();
    sendEnter(button);
    ui_test::settle();
    const QRgb hovered = corner();
    EXPECT_NE(hovered, quiet);
    // Disabled under the pointer, the button looks as it does when not hovered; enabling it again
    // brings the wash back without a new enter.
    button->setEnabled(false);
    ui_test::settle();
    EXPECT_EQ(corner(), quiet);
    button->setEnabled(true);
    ui_test::settle();
    EXPECT_EQ(corner(), hovered);
    sendLeave(button);
    ui_test::settle();
    EXPECT_EQ(corner(), quiet);
}

}  // namespace
