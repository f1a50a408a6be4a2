// Code view responsiveness: how long the event loop is blocked at most while a
// large text is shown and coloured, and how fast the lexers run.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_codeview
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QThread>
#include <algorithm>
#include <memory>

#include "codeview/code_view.h"
#include "codeview/lexer.h"

namespace {

using codeview::CodeView;
using codeview::Grammar;

constexpr qsizetype kFiveMb = 5 * 1024 * 1024;

QString jsonText(qsizetype size) {
    QString s = QStringLiteral("[\n");
    for (int i = 0; s.size() < size; ++i) {
        s += QStringLiteral(
                 "  {\n    \"id\": %1,\n    \"name\": \"item \\\"%1\\\"\",\n    \"price\": %1.25,\n"
                 "    \"active\": true,\n    \"tags\": [\"a\", \"b\", null]\n  },\n")
                 .arg(i);
    }
    s += QStringLiteral("  {}\n]\n");
    return s;
}

QString dartText(qsizetype size) {
    QString s;
    for (int i = 0; s.size() < size; ++i) {
        s +=
            QStringLiteral(
                "class Item%1 {\n  int? id;\n  String? name;\n  List<Item%1Tags>? tags;\n\n"
                "  Item%1({this.id, this.name, this.tags});\n\n"
                "  Item%1.fromJson(Map<String, dynamic> json) {\n    id = json['id'];\n"
                "    name = json['name']?.toString();\n    if (json['tags'] != null) {\n"
                "      tags = (json['tags'] as List).map((e) => Item%1Tags.fromJson(e)).toList();\n"
                "    }\n  }\n\n  Map<String, dynamic> toJson() {\n"
                "    return {'id': id, 'name': name, 'tags': tags?.map((e) => "
                "e.toJson()).toList()};\n"
                "  }\n}\n\n")
                .arg(i);
    }
    return s;
}

// Runs `action`, then turns of the event loop until the view has settled.
// Returns the longest single blocking stretch (the action or one turn) in ms,
// and the time until settled in `totalMs`.
template <class Action>
double maxPauseMs(CodeView& view, Action&& action, double& totalMs) {
    QElapsedTimer total;
    total.start();
    QElapsedTimer turn;
    turn.start();
    action();
    double worst = turn.nsecsElapsed() / 1e6;
    while (view.isBusy()) {
        turn.restart();
        QCoreApplication::processEvents();
        worst = std::max(worst, turn.nsecsElapsed() / 1e6);
    }
    // One more turn paints the final state.
    turn.restart();
    QCoreApplication::processEvents();
    worst = std::max(worst, turn.nsecsElapsed() / 1e6);
    totalMs = total.nsecsElapsed() / 1e6;
    return worst;
}

void runLargeText(benchmark::State& state, Grammar grammar, const QString& a, const QString& b,
                  bool editable) {
    CodeView view(grammar);
    view.setEditable(editable);
    view.resize(540, 640);
    view.show();
    QCoreApplication::processEvents();
    double worst = 0;
    double lastTotal = 0;
    bool flip = false;
    for (auto _ : state) {
        const QString& text = flip ? b : a;  // a different text every time
        flip = !flip;
        double total = 0;
        worst = std::max(worst, maxPauseMs(
                                    view, [&] { view.setText(text); }, total));
        lastTotal = total;
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["max_pause_ms"] = worst;
    state.counters["settle_ms"] = lastTotal;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * a.size() * 2);
}

void BM_ShowJson5Mb(benchmark::State& state) {
    static const QString a = jsonText(kFiveMb);
    static const QString b = a + QStringLiteral(" ");
    runLargeText(state, Grammar::Json, a, b, state.range(0) != 0);
}
BENCHMARK(BM_ShowJson5Mb)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("editable")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ShowDart5Mb(benchmark::State& state) {
    static const QString a = dartText(kFiveMb);
    static const QString b = a + QStringLiteral("\n");
    runLargeText(state, Grammar::Dart, a, b, state.range(0) != 0);
}
BENCHMARK(BM_ShowDart5Mb)
    ->Arg(0)
    ->ArgName("editable")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A read-only text built into a document on another thread, then shown:
// the UI thread's longest pause while the view takes the document over and
// disposes of the one it showed before (each round shows a new one). The
// text is the size of a 10 MB JSON response pretty-printed.
void BM_ShowBuiltJson18MChars(benchmark::State& state) {
    static const QString a = jsonText(18 * 1000 * 1000);
    static const QString b = a + QStringLiteral(" ");
    CodeView view(Grammar::Json);
    view.resize(880, 320);
    view.show();
    QCoreApplication::processEvents();
    const codeview::DocumentFormat format = view.documentFormat();
    double worst = 0;
    double buildMs = 0;
    bool flip = false;
    for (auto _ : state) {
        codeview::ReadOnlyDocument built;
        QElapsedTimer building;
        building.start();
        std::unique_ptr<QThread> builder(QThread::create([&, text = flip ? b : a] {
            built = codeview::ReadOnlyDocument(text, format, view.thread());
        }));
        flip = !flip;
        builder->start();
        builder->wait();
        buildMs = static_cast<double>(building.nsecsElapsed()) / 1e6;
        double total = 0;
        worst = std::max(worst, maxPauseMs(
                                    view, [&] { view.showDocument(std::move(built)); }, total));
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["max_pause_ms"] = worst;
    state.counters["build_ms"] = buildMs;
}
BENCHMARK(BM_ShowBuiltJson18MChars)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// Switching the style of a view holding 5 MB.
void BM_RecolourDart5Mb(benchmark::State& state) {
    CodeView view(Grammar::Dart);
    view.resize(540, 640);
    view.show();
    double ignored = 0;
    maxPauseMs(
        view, [&] { view.setText(dartText(kFiveMb)); }, ignored);
    double worst = 0;
    double lastTotal = 0;
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        double total = 0;
        worst = std::max(worst, maxPauseMs(
                                    view,
                                    [&] {
                                        view.setCodeStyle(dark ? codeview::darkCodeStyle()
                                                               : codeview::lightCodeStyle());
                                    },
                                    total));
        lastTotal = total;
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["max_pause_ms"] = worst;
    state.counters["settle_ms"] = lastTotal;
}
BENCHMARK(BM_RecolourDart5Mb)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// One keystroke in an editable view holding 5 MB, until it is painted.
void BM_KeystrokeInJson5Mb(benchmark::State& state) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    view.resize(540, 640);
    view.show();
    double ignored = 0;
    maxPauseMs(
        view, [&] { view.setText(jsonText(kFiveMb)); }, ignored);
    QTextCursor cursor(view.editor()->document());
    cursor.setPosition(40);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("7"));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeInJson5Mb)->Unit(benchmark::kMicrosecond);

// Minified JSON on one line, as a request body is often pasted: many small
// tokens, every one coloured.
QString minifiedJson(qsizetype size) {
    QString s = QStringLiteral("[");
    for (int i = 0; s.size() < size; ++i) {
        s += QStringLiteral(
                 "{\"id\":%1,\"name\":\"item \\\"%1\\\"\",\"price\":%1.25,"
                 "\"active\":true,\"tags\":[\"a\",\"b\",null]},")
                 .arg(i);
    }
    s += QStringLiteral("{}]");
    return s;
}

// A one-line text of some megabytes shown in an editable view, which puts it in pieces.
void BM_ShowJsonLine(benchmark::State& state) {
    const QString a = minifiedJson(state.range(0) << 20);
    const QString b = a + QStringLiteral(" ");
    runLargeText(state, Grammar::Json, a, b, true);
}
BENCHMARK(BM_ShowJsonLine)
    ->ArgName("mib")
    ->Arg(5)
    ->Arg(15)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One key typed in the middle of a megabytes-long line of an editable view,
// sent as the key events a user's key makes, until it is painted.
void BM_KeystrokeInLongJsonLine(benchmark::State& state) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    view.resize(540, 640);
    view.show();
    double ignored = 0;
    maxPauseMs(
        view, [&] { view.setText(minifiedJson(state.range(0) << 20)); }, ignored);
    QPlainTextEdit* editor = view.editor();
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(5000);
    editor->setTextCursor(cursor);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeInLongJsonLine)
    ->Arg(1)
    ->Arg(5)
    ->ArgName("mib")
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

template <Grammar G>
void BM_Lex(benchmark::State& state) {
    const QString text = G == Grammar::Json ? jsonText(1024 * 1024) : dartText(1024 * 1024);
    const auto lexer = codeview::makeLexer(G);
    for (auto _ : state) {
        benchmark::DoNotOptimize(codeview::lexText(*lexer, text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_Lex<Grammar::Json>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lex<Grammar::Dart>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
