// API playground to Data Class Generator: time from pressing the response's
// "Dart classes" button to the generated classes highlighted on screen, for a
// 1 MB JSON response (and 100 KB for scale), in the whole window. Counters
// split the time: the response pretty-printed for the generator's input, the
// classes generated from it, the press until the generator screen is built,
// and until the generator's own JSON editor has all of the input in and
// highlighted as well. "On screen" is the first paint of the result view
// that draws the classes, their text in and coloured.
//
// A second benchmark sends a 12 MB response once and reports the resident
// memory before the send, once the response is shown, and once its classes
// and the generator's input are on screen after one press.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_response_to_classes
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app_benchmark.h"
#include "await_task.h"
#include "codeview/code_view.h"
#include "generator/dart_code_generator.h"
#include "provider/provider_container.h"
#include "sample_api_response.h"
#include "shell/app.h"
#include "shell/shell_providers.h"
#include "shell/tool_view.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/api_playground_tool.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/http/json_text.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/tabs/api_tool_window.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"

namespace {

// Notes the time of the first paint, of any widget, for which `shows` holds
// (the widget that paints is the argument). It watches the whole application:
// the widget may not exist yet when it starts.
class PaintWatch : public QObject {
  public:
    PaintWatch(const QElapsedTimer& clock, std::function<bool(QObject*)> shows)
        : clock_(clock), shows_(std::move(shows)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Paint && shows_(watched)) {
            seen = true;
            paintedMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        }
        return false;
    }

    bool seen = false;
    double paintedMs = 0;

  private:
    const QElapsedTimer& clock_;
    std::function<bool(QObject*)> shows_;
};

void processUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_ResponseToHighlightedClasses(benchmark::State& state) {
    const QByteArray body = sampleApiResponse(state.range(0));
    TestHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    server.route("/page", {.body = body});

    provider::ProviderContainer container;
    App app(container);
    app.resize(1100, 700);
    app.show();
    container.notifier(optionIndexProvider).setState(0);
    const auto area = [&] { return qobject_cast<ApiToolWindow*>(app.toolView()->currentView()); };
    const auto generator = [&] {
        return qobject_cast<DataClassGeneratorTool*>(app.toolView()->currentView());
    };
    processUntil([&] { return area() != nullptr && area()->editor() != nullptr; });
    ApiPlaygroundTool* editor = area()->editor();
    editor->urlInput()->setText(server.url(QStringLiteral("/page")));
    editor->send();
    ApiToolController& controller = editor->controller();
    processUntil([&] { return !controller.state().requestState(); });
    if (!controller.state().details() || controller.state().details()->statusCode != 200) {
        state.SkipWithError("the send failed");
        return;
    }

    std::vector<double> pressToClasses;
    std::vector<double> pressToInputHighlighted;
    std::vector<double> screenBuilt;
    for (auto _ : state) {
        // Back in the playground: the tab's controller kept the response.
        container.notifier(optionIndexProvider).setState(0);
        processUntil([&] {
            return area() != nullptr && area()->editor() != nullptr &&
                   area()->editor()->classesButton()->isEnabled() &&
                   !area()->editor()->responseWidget()->isPrinting() &&
                   !area()->editor()->responseWidget()->codeView()->isBusy();
        });
        QPushButton* button = area()->editor()->classesButton();

        QElapsedTimer clock;
        PaintWatch painted(clock, [&](QObject* painting) {
            if (generator() == nullptr) {
                return false;
            }
            const codeview::CodeView* result = generator()->outputField()->codeView();
            return painting == result->editor()->viewport() && !generator()->result().isEmpty() &&
                   !result->isBusy() && result->text() == generator()->result();
        });
        clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        processUntil([&] { return generator() != nullptr; });
        screenBuilt.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        processUntil([&] { return painted.seen; });
        const double classesMs = painted.paintedMs;
        processUntil([&] { return !generator()->inputField()->codeView()->isBusy(); });
        const double inputMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(classesMs / 1000.0);
        pressToClasses.push_back(classesMs);
        pressToInputHighlighted.push_back(inputMs);
    }

    // The two big steps on their own.
    QElapsedTimer clock;
    clock.start();
    const QString pretty = prettyJsonStructureText(controller.state().response());
    const double prettyMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    const generator::DartCodeGenerator dart("QuorvaneClass");
    const std::string classes = dart.generate(pretty.toStdString());
    const double generateMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    std::sort(pressToClasses.begin(), pressToClasses.end());
    std::sort(pressToInputHighlighted.begin(), pressToInputHighlighted.end());
    state.counters["response_MB"] = static_cast<double>(body.size()) / 1e6;
    state.counters["input_MB"] = static_cast<double>(pretty.toUtf8().size()) / 1e6;
    state.counters["median_ms"] = pressToClasses[pressToClasses.size() / 2];
    state.counters["max_ms"] = pressToClasses.back();
    state.counters["input_highlighted_ms"] =
        pressToInputHighlighted[pressToInputHighlighted.size() / 2];
    std::sort(screenBuilt.begin(), screenBuilt.end());
    state.counters["screen_built_ms"] = screenBuilt[screenBuilt.size() / 2];
    state.counters["pretty_ms"] = prettyMs;
    state.counters["generate_ms"] = generateMs;
    state.counters["classes_bytes"] = static_cast<double>(classes.size());
}
void BM_MemoryAfterClassesOfALargeResponse(benchmark::State& state) {
    const QByteArray body = sampleApiResponse(state.range(0));
    TestHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    server.route("/page", {.body = body});
    for (auto _ : state) {
        provider::ProviderContainer container;
        App app(container);
        app.resize(1100, 700);
        app.show();
        container.notifier(optionIndexProvider).setState(0);
        const auto area = [&] {
            return qobject_cast<ApiToolWindow*>(app.toolView()->currentView());
        };
        const auto generator = [&] {
            return qobject_cast<DataClassGeneratorTool*>(app.toolView()->currentView());
        };
        processUntil([&] { return area() != nullptr && area()->editor() != nullptr; });
        ApiPlaygroundTool* editor = area()->editor();
        const double before = residentMb();
        QElapsedTimer clock;
        clock.start();
        editor->urlInput()->setText(server.url(QStringLiteral("/page")));
        editor->send();
        processUntil([&] {
            return !editor->controller().state().requestState() &&
                   editor->classesButton()->isEnabled() &&
                   !editor->responseWidget()->isPrinting() &&
                   !editor->responseWidget()->codeView()->isBusy();
        });
        const double shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double shown = residentMb();
        QTest::mouseClick(editor->classesButton(), Qt::LeftButton);
        processUntil([&] {
            return generator() != nullptr && !generator()->result().isEmpty() &&
                   !generator()->outputField()->codeView()->isBusy() &&
                   !generator()->inputField()->codeView()->isBusy();
        });
        // What is left once the event loop has had its turn (the freed heap
        // of the playground's screen is handed back half a second after).
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        const double afterClasses = residentMb();
        // The generator's input is an editable document of the pretty text:
        // its line count is what its memory grows with.
        state.counters["input_lines"] =
            generator()->inputField()->codeView()->editor()->document()->blockCount();
        const double responseMb = static_cast<double>(body.size()) / 1e6;
        state.SetIterationTime(shownMs / 1000.0);
        state.counters["response_MB"] = responseMb;
        state.counters["rss_MB_before_send"] = before;
        state.counters["rss_MB_shown"] = shown;
        state.counters["rss_MB_after_classes"] = afterClasses;
        state.counters["gained_x_response"] = (afterClasses - before) / responseMb;
    }
}
BENCHMARK(BM_MemoryAfterClassesOfALargeResponse)
    ->Arg(12 * 1000 * 1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ResponseToHighlightedClasses)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The controller and the generator screen print their debug lines.
    return runAppBenchmarks(argc, argv, {.silenceStandardOutput = true, .temporaryHome = true});
}
