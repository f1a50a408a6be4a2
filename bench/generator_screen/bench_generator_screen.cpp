// Data Class Generator screen: time from a keystroke in the JSON editor to the
// refreshed, fully highlighted result, for samples of 1 KB, 10 KB and 100 KB.
// Each keystroke edits the first key of the sample, so every one changes the
// generated classes (the screen's own console lines go to /dev/null).
//
// Also a sample of 100 000 members pasted into the editor, and one keystroke
// after it: the longest stall of the UI thread for each, until the new
// classes are shown and coloured.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_generator_screen
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_benchmark.h"
#include "codeview/code_view.h"
#include "provider/provider_container.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"
#include "ui_stall_meter.h"

namespace {

// A payload shaped like a real API answer: a few scalar members, a nested
// object of its own, a list of same-shaped records, and a handful of distinct
// nested structures, all growing with the size.
QString sample(qsizetype size) {
    QString s = QStringLiteral(
        "{\n  \"id\": 1,\n  \"status\": \"ok\",\n"
        "  \"meta\": {\"page\": 1, \"per_page\": 50, \"total\": 1234, \"next\": null},\n");
    int group = 0;
    while (s.size() < size) {
        s += QStringLiteral(
                 "  \"group%1\": {\"label\": \"g%1\", \"weight\": %1.5, \"owner\": "
                 "{\"name\": \"Ada\", \"since\": 2019, \"admin\": true}},\n")
                 .arg(group);
        s += QStringLiteral("  \"items%1\": [\n").arg(group);
        for (int i = 0; i < 8; ++i) {
            s +=
                QStringLiteral(
                    "    {\"id\": %1, \"title\": \"Item %1\", \"price\": %1.25, \"in_stock\": "
                    "true, \"tags\": [\"a\", \"b\"], \"rating\": {\"avg\": 4.5, \"count\": %1}},\n")
                    .arg(group * 8 + i);
        }
        s += QStringLiteral(
            "    {\"id\": 0, \"title\": null, \"price\": 0, \"in_stock\": false, "
            "\"tags\": [], \"rating\": null}\n  ],\n");
        ++group;
    }
    s += QStringLiteral("  \"last\": true\n}\n");
    return s;
}

// One object of `keys` members, one a line, as a wide export pastes: the
// four scalar kinds in turn, so that the class has fields of each.
QString wideObject(int keys) {
    QString s = QStringLiteral("{\n");
    s.reserve(static_cast<qsizetype>(keys) * 24);
    for (int i = 0; i < keys; ++i) {
        s += QStringLiteral("  \"key%1\": ").arg(i);
        switch (i % 4) {
            case 0:
                s += QString::number(i);
                break;
            case 1:
                s += QStringLiteral("\"text %1\"").arg(i);
                break;
            case 2:
                s += QStringLiteral("%1.5").arg(i);
                break;
            default:
                s += i % 8 == 3 ? QStringLiteral("true") : QStringLiteral("false");
                break;
        }
        s += i + 1 < keys ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    s += QStringLiteral("}\n");
    return s;
}

class Screen {
  public:
    explicit Screen(const QString& json) {
        // The editor takes its text from the state when it is made.
        c_.notifier(dataClassStateProvider).update([&](const DataClassGenerator& old) {
            return old.copyWith(std::nullopt, json);
        });
        screen_ = std::make_unique<DataClassGeneratorTool>(c_);
        screen_->resize(880, 645);
        screen_->show();
        settle(QString());
        editor()->setFocus();
        // Just after "id" of the first member: edits rename a field.
        QTextCursor caret = editor()->textCursor();
        caret.setPosition(static_cast<int>(json.indexOf(u"\"id\"") + 3));
        editor()->setTextCursor(caret);
    }

    QPlainTextEdit* editor() const { return screen_->inputField()->codeView()->editor(); }

    // One keystroke, then the event loop until the result has changed and both
    // views have put in and coloured their text. Returns the elapsed ms.
    double keystroke(Qt::Key key) {
        const QString before = screen_->result();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(editor(), key, Qt::NoModifier);
        settle(before);
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    const QString& result() const { return screen_->result(); }

    // The new result is shown and both views hold and colour their whole text.
    bool settledAfter(const QString& before) const {
        return screen_->result() != before && !screen_->inputField()->codeView()->isBusy() &&
               !screen_->outputField()->codeView()->isBusy();
    }

  private:
    void settle(const QString& before) {
        do {
            QCoreApplication::processEvents();
        } while (!settledAfter(before));
    }

    provider::ProviderContainer c_;
    std::unique_ptr<DataClassGeneratorTool> screen_;
};

void BM_KeystrokeToHighlightedResult(benchmark::State& state) {
    const QString json = sample(state.range(0));
    Screen screen(json);
    std::vector<double> times;
    bool add = true;
    for (auto _ : state) {
        const double ms = screen.keystroke(add ? Qt::Key_X : Qt::Key_Backspace);
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        add = !add;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["sample_bytes"] = static_cast<double>(json.toUtf8().size());
    state.counters["result_bytes"] = static_cast<double>(screen.result().toUtf8().size());
}
BENCHMARK(BM_KeystrokeToHighlightedResult)
    ->Arg(1024)
    ->Arg(10 * 1024)
    ->Arg(100 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A wide sample pasted over the default one with the paste keys, then one
// keystroke that renames its first member: the UI thread's longest stall
// for each until the new classes are shown, and the time until then.
void BM_PasteWideSampleStall(benchmark::State& state) {
    const QString json = wideObject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Screen screen(QStringLiteral("{\"id\": 0}"));
        QGuiApplication::clipboard()->setText(json);
        const QString before = screen.result();
        screen.editor()->selectAll();
        const UiStallMeter::Result paste =
            UiStallMeter::measure([&] { QTest::keySequence(screen.editor(), QKeySequence::Paste); },
                                  [&] { return screen.settledAfter(before); });

        QTextCursor caret = screen.editor()->textCursor();
        caret.setPosition(static_cast<int>(json.indexOf(u"\"key0\"") + 5));
        screen.editor()->setTextCursor(caret);
        const QString pasted = screen.result();
        const UiStallMeter::Result keystroke =
            UiStallMeter::measure([&] { QTest::keyClick(screen.editor(), Qt::Key_X); },
                                  [&] { return screen.settledAfter(pasted); });
        if (!paste.done || !keystroke.done || !screen.result().contains(u"key0x")) {
            state.SkipWithError("the pasted sample's classes were not shown");
            return;
        }
        state.SetIterationTime((paste.untilDoneMs + keystroke.untilDoneMs) / 1000.0);
        state.counters["paste_stall_ms"] = paste.longestStallMs;
        state.counters["paste_action_ms"] = paste.actionMs;
        state.counters["paste_to_result_ms"] = paste.untilDoneMs;
        state.counters["keystroke_stall_ms"] = keystroke.longestStallMs;
        state.counters["keystroke_to_result_ms"] = keystroke.untilDoneMs;
        state.counters["sample_MB"] = static_cast<double>(json.size()) / 1e6;
        state.counters["result_MB"] = static_cast<double>(screen.result().size()) / 1e6;
    }
}
BENCHMARK(BM_PasteWideSampleStall)
    ->ArgName("keys")
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The screen prints every result on standard output.
    return runAppBenchmarks(argc, argv, {.silenceStandardOutput = true});
}
