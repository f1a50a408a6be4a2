// Container studio: the time of one frame while the box changes, that is one
// new value reaching the screen (the preview, the sliders and the snippet
// rebuilt, the snippet put into its code view and coloured) plus one
// animation frame of the preview painted at the screen's size. Every frame
// is a new shape, so a blurred shadow is rendered afresh each time (the
// cache only helps while nothing but the offsets moves).
//
//   Blur0             the initial box moving between two heights, no blur
//   Blur50Spread50    the largest box and shadow, width moving by a pixel
//   BlurSliderDrag    the blur slider dragged by the mouse from 0 to 50 and
//                     back with spread 50, one pointer move a frame
//   PaintLargestShadowOnly  the painter alone at blur 50, spread 50
//
// Target: under 8 ms a frame at the largest blur. Run offscreen:
// QT_QPA_PLATFORM=offscreen bench_container_studio
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <vector>

#include "app_benchmark.h"
#include "codeview/code_view.h"
#include "provider/provider_container.h"
#include "tools/container_studio/container_box_painter.h"
#include "tools/container_studio/container_builder.h"
#include "tools/container_studio/container_code_field.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/contianer_visualiser.h"
#include "tools/container_studio/slider_tile.h"
#include "tools/container_studio/value_input.h"
#include "widgets/material_slider.h"

namespace {

using State = ContainerStudioState;

constexpr int kBlurTile = 3;  // "Shadow Blur Radius"

class Studio {
  public:
    explicit Studio(const State& start) {
        c_.notifier(containerStateProvider).setState(start);
        screen_ = std::make_unique<ContainerBuilder>(c_);
        screen_->resize(880, 645);  // the tool area of the 1100 x 700 window
        screen_->show();
        settle();
        frame_ = QImage(screen_->visualiser()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void set(const State::Changes& changes) {
        c_.notifier(containerStateProvider).update([&](const State& old) {
            return old.copyWith(changes);
        });
    }

    // One pointer move on the blur slider, pressed since the drag began.
    void dragBlurTo(double x) {
        MaterialSlider* slider = screen_->valueInput()->tiles().at(kBlurTile)->slider();
        const QPointF at(x, slider->height() / 2.0);
        const QEvent::Type type = dragging_ ? QEvent::MouseMove : QEvent::MouseButtonPress;
        QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
        dragging_ = true;
    }
    double blurSliderWidth() const {
        return screen_->valueInput()->tiles().at(kBlurTile)->slider()->width();
    }

    // The new value reaches the views, and the preview paints a frame a
    // little into its move.
    void frame() {
        settle();
        ContainerVisualiser* preview = screen_->visualiser();
        preview->animation().setCurrentTime(40);
        frame_.fill(Qt::transparent);
        preview->render(&frame_);
    }

    const ContainerVisualiser& preview() const { return *screen_->visualiser(); }

  private:
    void settle() {
        do {
            QCoreApplication::processEvents();
        } while (screen_->codeField()->codeView()->isBusy() ||
                 screen_->visualiser()->needsBuild() || screen_->codeField()->needsBuild());
    }

    provider::ProviderContainer c_;
    std::unique_ptr<ContainerBuilder> screen_;
    QImage frame_;
    bool dragging_ = false;
};

template <class Step>
void runFrames(benchmark::State& state, Studio& studio, Step step) {
    std::vector<double> times;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        step(i++);
        studio.frame();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    state.counters["max_ms"] = times.back();
    state.counters["shadow_renders"] = studio.preview().boxPainter().shadowRenders();
}

void BM_Blur0(benchmark::State& state) {
    Studio studio{State()};
    runFrames(state, studio, [&](int i) { studio.set({.height = i % 2 ? 100.0 : 120.0}); });
}
BENCHMARK(BM_Blur0)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_Blur50Spread50(benchmark::State& state) {
    Studio studio{State(200, 200, 20, 50, 50, 20, 20)};
    runFrames(state, studio, [&](int i) { studio.set({.width = i % 2 ? 200.0 : 199.0}); });
}
BENCHMARK(BM_Blur50Spread50)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_BlurSliderDrag(benchmark::State& state) {
    Studio studio{State(200, 200, 20, 0, 50, 20, 20)};
    // Across the track and back, a pixel or two a move, as a hand drags.
    const double left = MaterialSlider::haloRadius;
    const double right = studio.blurSliderWidth() - MaterialSlider::haloRadius;
    runFrames(state, studio, [&](int i) {
        const int span = static_cast<int>(right - left);
        const int step = (i * 3 / 2) % (2 * span);
        studio.dragBlurTo(left + (step < span ? step : 2 * span - step) + 0.37);
    });
}
BENCHMARK(BM_BlurSliderDrag)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The painter alone: the largest box and shadow painted on a preview-sized
// image, a new shape each time, with none of the screen around it.
void BM_PaintLargestShadowOnly(benchmark::State& state) {
    ContainerBoxPainter painter;
    QImage image(420, 260, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(p, QRectF(image.rect()), State(200, 200 - (i++ % 2), 20, 50, 50, 20, 20));
    }
    state.counters["shadow_renders"] = painter.shadowRenders();
}
BENCHMARK(BM_PaintLargestShadowOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runAppBenchmarks(argc, argv, {});
}
