#include <gtest/gtest.h>

#include <unistd.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QThreadPool>
#include <cstdio>
#include <string>

#include "codeview/code_view.h"
#include "generator/dart_code_generator.h"
#include "screenshot.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"
#include "ui_test_support.h"

// Samples too large to generate in the build: generated on a worker thread,
// the newest change winning, each shown generation writing to the console
// just what the build would have written.
namespace {

// A sample of `keys` members after a list whose element makes the generator
// print console lines (its "ios" trace); `first` names the first member, so
// that two samples give told-apart classes. Unclosed, it does not decode.
QString largeSample(int keys, const QString& first, bool closed = true) {
    QString s = QStringLiteral("{\n  \"l\": [{\"ios\": {\"a\": 1}, \"b\": {\"c\": 1}}],\n");
    s.reserve(static_cast<qsizetype>(keys) * 24);
    s += QStringLiteral("  \"%1\": \"first\"").arg(first);
    for (int i = 0; i < keys; ++i) {
        s += QStringLiteral(",\n  \"key%1\": %2")
                 .arg(i)
                 .arg(i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2.5"));
    }
    if (closed) {
        s += QStringLiteral("\n}\n");
    }
    return s;
}

// What the generator itself writes for a sample, its console lines and its
// messages in one stream as they come, with the text it returns: the
// independent account of what the screen has to write and show.
struct DirectGeneration {
    std::string console;
    QString text;
};

DirectGeneration generateDirectly(const QString& rootName, const QString& json) {
    DirectGeneration g;
    generator::DartCodeGenerator generator(rootName.toStdString());
    generator.setConsole([&g](std::string_view line) { (g.console += line) += '\n'; },
                         [&g](std::string_view message) { g.console += message; });
    g.text = QString::fromStdString(generator.generate(json.toStdString()));
    return g;
}

// Standard output and standard error into one file, so that the order of
// what goes to each is kept.
class ConsoleCapture {
  public:
    ConsoleCapture() {
        file_.open();
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = dup(STDOUT_FILENO);
        savedErr_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDOUT_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~ConsoleCapture() { finish(); }

    // Everything written since the capture began.
    std::string finish() {
        if (savedOut_ >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedOut_, STDOUT_FILENO);
            dup2(savedErr_, STDERR_FILENO);
            close(savedOut_);
            close(savedErr_);
            savedOut_ = savedErr_ = -1;
        }
        file_.seek(0);
        return file_.readAll().toStdString();
    }

  private:
    QTemporaryFile file_;
    int savedOut_ = -1;
    int savedErr_ = -1;
};

class ClassGeneratorLargeSampleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::internal::CaptureStdout();
        screen_ = std::make_unique<DataClassGeneratorTool>(container_);
        screen_->resize(880, 645);
        screen_->show();
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }

    QPlainTextEdit* editor() const { return screen_->inputField()->codeView()->editor(); }
    codeview::CodeView* output() const { return screen_->outputField()->codeView(); }

    // A paste of `text` over the whole sample, and the build it starts.
    void replaceSample(const QString& text) {
        editor()->selectAll();
        editor()->insertPlainText(text);
        ui_test::settle();
    }
    // Until every generation started has ended and what it queued has run.
    void finishGenerations() {
        QThreadPool::globalInstance()->waitForDone();
        ui_test::settle();
        while (output()->isBusy()) {
            ui_test::settle();
        }
    }

    provider::ProviderContainer container_;
    std::unique_ptr<DataClassGeneratorTool> screen_;
};

struct ShownCase {
    const char* name;
    const char16_t* className;
    bool decodes;
};

class LargeSampleShownTest : public ClassGeneratorLargeSampleTest,
                             public testing::WithParamInterface<ShownCase> {};

TEST_P(LargeSampleShownTest, WritesAndShowsWhatTheGeneratorGives) {
    const QString className = QString::fromUtf16(GetParam().className);
    const QString json = largeSample(6000, QStringLiteral("name"), GetParam().decodes);
    ASSERT_GE(json.size(), DataClassGeneratorTool::kGenerateAsideFromChars);
    const DirectGeneration expected =
        generateDirectly(DataClassGeneratorTool::rootClassName(className), json);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    screen_->classNameField()->setText(className);
    ui_test::settle();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    ConsoleCapture console;
    replaceSample(json);
    const bool generatingAside = screen_->isGenerating();
    finishGenerations();
    const std::string written = console.finish();

    EXPECT_TRUE(generatingAside);
    EXPECT_FALSE(screen_->isGenerating());
    EXPECT_EQ(screen_->result(), expected.text);
    EXPECT_EQ(output()->text(), expected.text);
    // The generator's lines and messages as they came, then the result a
    // line each; before the result nothing was written.
    EXPECT_EQ(written, expected.console + expected.text.toStdString() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, LargeSampleShownTest,
    testing::Values(
        // Its "ios" lines on standard output, then the classes.
        ShownCase{"Decodes", u"Shop", true},
        // The decoding message on standard error; an empty result view and one empty line.
        ShownCase{"DoesNotDecode", u"Shop", false},
        // Lines on standard output, the formatter's refusal on standard
        // error, then the raw text under its comment line.
        ShownCase{"FormatRefused", u"my-class", true}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

struct OvertakenCase {
    const char* name;
    bool decodes;  // the overtaken sample
};

class OvertakenGenerationTest : public ClassGeneratorLargeSampleTest,
                                public testing::WithParamInterface<OvertakenCase> {};

TEST_P(OvertakenGenerationTest, ANewerSmallSampleWinsAndTheLargeOneStaysUnwritten) {
    const QString large = largeSample(40000, QStringLiteral("overtakenMember"), GetParam().decodes);
    const QString small = QStringLiteral("{\"winner\": 1}");
    const DirectGeneration expected =
        generateDirectly(DataClassGeneratorTool::defaultClassName, small);
    const QString before = output()->text();

    ConsoleCapture console;
    replaceSample(large);
    const bool generatingAside = screen_->isGenerating();
    const QString shownMeanwhile = output()->text();
    replaceSample(small);
    const QString resultAtOnce = screen_->result();
    // The large sample's generation has ended, whenever it did.
    finishGenerations();
    const std::string written = console.finish();

    ASSERT_TRUE(generatingAside);
    // The view keeps the last result while the next one is made; the small
    // sample's comes at once, in the build.
    EXPECT_EQ(shownMeanwhile, before);
    EXPECT_EQ(resultAtOnce, expected.text);
    EXPECT_FALSE(screen_->isGenerating());
    EXPECT_EQ(screen_->result(), expected.text);
    EXPECT_EQ(output()->text(), expected.text);
    // Only the small sample's generation wrote: no "ios" line, no decoding
    // message, no line of the large sample's classes.
    EXPECT_EQ(written, expected.console + expected.text.toStdString() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Samples, OvertakenGenerationTest,
                         testing::Values(OvertakenCase{"Decodes", true},
                                         OvertakenCase{"DoesNotDecode", false}),
                         [](const testing::TestParamInfo<OvertakenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ClassGeneratorLargeSampleTest, OfSeveralLargeSamplesOnlyTheLastIsShownAndWritten) {
    const QString last = largeSample(8000, QStringLiteral("lastMember"));
    const DirectGeneration expected =
        generateDirectly(DataClassGeneratorTool::defaultClassName, last);

    ConsoleCapture console;
    for (const QString& first : {QStringLiteral("firstMember"), QStringLiteral("secondMember")}) {
        replaceSample(largeSample(40000, first));
    }
    replaceSample(last);
    finishGenerations();
    const std::string written = console.finish();

    EXPECT_EQ(screen_->result(), expected.text);
    EXPECT_EQ(output()->text(), expected.text);
    EXPECT_EQ(written, expected.console + expected.text.toStdString() + "\n");

    // A change of mode generates the same text again: printed again, and the
    // view, which already shows it, keeps its document (and with it the
    // caret and the selection).
    const QTextDocument* shownDocument = output()->editor()->document();
    testing::internal::CaptureStdout();
    container_.notifier(themeStateProvider).setState(false);
    ui_test::settle();
    finishGenerations();
    const std::string again = testing::internal::GetCapturedStdout();
    EXPECT_EQ(again, "isDark : false\n" + expected.console + expected.text.toStdString() + "\n");
    EXPECT_EQ(output()->editor()->document(), shownDocument);
    EXPECT_EQ(output()->text(), expected.text);

    saveScreenshot(*screen_, QStringLiteral("class_generator_large_sample"));
}

TEST_F(ClassGeneratorLargeSampleTest, LeavingTheScreenDropsTheGenerationUnwritten) {
    ConsoleCapture console;
    replaceSample(largeSample(40000, QStringLiteral("goneMember")));
    const bool generatingAside = screen_->isGenerating();
    screen_.reset();
    QThreadPool::globalInstance()->waitForDone();
    ui_test::settle();
    const std::string written = console.finish();
    ASSERT_TRUE(generatingAside);
    EXPECT_EQ(written, "");
}

}  // namespace
