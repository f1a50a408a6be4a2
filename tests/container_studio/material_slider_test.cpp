#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "widgets/material_slider.h"

namespace {

// A 240 px slider: its track runs from x 20 to x 220, so one pixel is a
// quarter of the range 0..50's unit.
class MaterialSliderTest : public testing::Test {
  protected:
    void SetUp() override {
        slider.resize(240, MaterialSlider::preferredHeight);
        slider.setValue(10);
        slider.show();
        QCoreApplication::processEvents();
    }

    // Mouse events at exact, fractional positions, as a precise pointer gives them.
    void mouse(QEvent::Type type, double x, Qt::MouseButtons buttons = Qt::LeftButton) {
        const QPointF at(x, 20);
        QMouseEvent event(type, at, slider.mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&slider, &event);
    }
    bool wheel(int delta) {
        const QPointF at(120, 20);
        QWheelEvent event(at, slider.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QApplication::sendEvent(&slider, &event);
        return event.isAccepted();
    }
    QList<double> moves() const {
        QList<double> values;
        for (const QList<QVariant>& args : spy) {
            values.append(args.at(0).toDouble());
        }
        return values;
    }

    MaterialSlider slider{0, 50};
    QSignalSpy spy{&slider, &MaterialSlider::moved};
};

TEST_F(MaterialSliderTest, PressAndDragReportTheValueUnderThePointerUnrounded) {
    EXPECT_EQ(slider.trackRect().left(), 20);
    EXPECT_EQ(slider.trackRect().right(), 220);
    mouse(QEvent::MouseButtonPress, 134.46);  // (134.46 - 20) / 200 * 50
    mouse(QEvent::MouseMove, 140.5);
    mouse(QEvent::MouseButtonRelease, 140.5, Qt::NoButton);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_DOUBLE_EQ(moves()[0], 28.615);
    EXPECT_DOUBLE_EQ(moves()[1], 30.125);
    EXPECT_DOUBLE_EQ(slider.value(), 30.125);
    EXPECT_FALSE(slider.isDragging());
    // Moving without a button pressed moves nothing.
    mouse(QEvent::MouseMove, 60, Qt::NoButton);
    EXPECT_EQ(spy.size(), 2);
}

TEST_F(MaterialSliderTest, DraggingPastTheEndsStopsAtTheRange) {
    mouse(QEvent::MouseButtonPress, 100);
    mouse(QEvent::MouseMove, -300);
    mouse(QEvent::MouseMove, -10);  // still past the left end: no new value
    mouse(QEvent::MouseMove, 900);
    mouse(QEvent::MouseButtonRelease, 900, Qt::NoButton);
    EXPECT_EQ(moves(), (QList<double>{20, 0, 50}));
    for (const double v : moves()) {
        EXPECT_GE(v, slider.minimum());
        EXPECT_LE(v, slider.maximum());
    }
}

TEST_F(MaterialSliderTest, KeysMoveBySingleStepPageAndToTheEnds) {
    slider.setSingleStep(1);
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_Left);
    QTest::keyClick(&slider, Qt::Key_Left);
    QTest::keyClick(&slider, Qt::Key_PageUp);
    QTest::keyClick(&slider, Qt::Key_End);
    QTest::keyClick(&slider, Qt::Key_Up);  // at the end: nothing to report
    QTest::keyClick(&slider, Qt::Key_Home);
    QTest::keyClick(&slider, Qt::Key_Down);
    EXPECT_EQ(moves(), (QList<double>{11, 10, 9, 14, 50, 0}));
}

TEST_F(MaterialSliderTest, WheelMovesBySingleStepsAndLetsGoAtTheEnds) {
    slider.setSingleStep(2);
    EXPECT_TRUE(wheel(120));
    EXPECT_TRUE(wheel(-240));
    // A high-resolution wheel: two half notches make one step.
    EXPECT_TRUE(wheel(60));
    EXPECT_TRUE(wheel(60));
    EXPECT_EQ(moves(), (QList<double>{12, 8, 10}));
    slider.setValue(50);
    EXPECT_FALSE(wheel(120));  // the list around it may scroll instead
    EXPECT_TRUE(wheel(-120));
    EXPECT_EQ(slider.value(), 48);
}

TEST_F(MaterialSliderTest, SetValueShowsWithoutReportingAndStaysInRange) {
    slider.setValue(57.23);
    EXPECT_EQ(slider.value(), 50);
    slider.setValue(-3);
    EXPECT_EQ(slider.value(), 0);
    slider.setValue(qQNaN());
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(spy.size(), 0);
}

TEST_F(MaterialSliderTest, PaintsActiveTrackThumbAndHoverHalo) {
    slider.setValue(25);  // thumb at x 120
    slider.clearFocus();  // a focused slider shows the halo too
    ASSERT_FALSE(slider.hasFocus());
    QEvent leave(QEvent::Leave);  // the headless cursor may start over the window
    QApplication::sendEvent(&slider, &leave);
    ASSERT_FALSE(slider.isHovered());
    const auto shot = [this] { return slider.grab().toImage(); };
    QImage image = shot();
    const int y = MaterialSlider::preferredHeight / 2;
    EXPECT_EQ(image.pixel(60, y), AppColors::blue);                          // active part
    EXPECT_EQ(image.pixel(180, y), AppTheme::surfaceVariantColor().rgba());  // the rest
    EXPECT_EQ(image.pixel(120, y), AppColors::blue);                         // thumb
    const QRgb quiet = image.pixel(120, y - 16);  // inside the halo's circle, off the thumb

    QEnterEvent enter(QPointF(120, y), QPointF(120, y), slider.mapToGlobal(QPointF(120, y)));
    QApplication::sendEvent(&slider, &enter);
    EXPECT_TRUE(slider.isHovered());
    const QRgb hovered = shot().pixel(120, y - 16);
    EXPECT_NE(hovered, quiet);
    mouse(QEvent::MouseButtonPress, 120);
    const QRgb pressed = shot().pixel(120, y - 16);
    EXPECT_NE(pressed, hovered);  // the pressed halo is stronger
    mouse(QEvent::MouseButtonRelease, 120, Qt::NoButton);
}

}  // namespace
