/*
 * Drives the class generator screen through its widgets and checks what it shows, what it stores
 * in the shared state and what it prints. The fixture builds one screen over a provider container
 * and keeps what that first build printed. Typing in the JSON editor or the name field writes to
 * the state, regenerates and prints the result line by line, and a theme change additionally
 * prints the editor's mode line. Further tests cover names that fall back to the default, a sample
 * that does not decode, keyword colours, keeping focus, and leaving the tool and coming back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "../fixtures/default_sample.h"
#include "codeview/code_view.h"
#include "screenshot.h"
#include "shell/app.h"
#include "shell/shell_providers.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"
#include "ui_test_support.h"

namespace {

// The fixture's expected result for the default sample.
const QString& kDefaultResult = kDefaultSampleClass;

class ClassGeneratorTest : public ::testing::Test {
  protected:
    // What the first build printed is kept for the first-display test; the other tests ignore it.
    void SetUp() override {
        testing::internal::CaptureStdout();
        screen_ = std::make_unique<DataClassGeneratorTool>(container_);
        screen_->resize(880, 645);
        screen_->show();
        ui_test::settle();
        firstOutput_ = testing::internal::GetCapturedStdout();
    }

    QPlainTextEdit* editor() const { return screen_->inputField()->codeView()->editor(); }
    codeview::CodeView* output() const { return screen_->outputField()->codeView(); }
    QString shown() const { return output()->editor()->toPlainText(); }
    // The state the screen writes to, read straight from the container.
    const DataClassGenerator& record() { return container_.read(dataClassStateProvider); }

    // Types into the JSON editor at the end of the sample's text (or replaces it).
    void typeIntoEditor(const QString& text) {
        // Focus is given first so the typed keys land in the editor and so that the focus check
        // afterwards holds.
        editor()->setFocus();
        QTest::keyClicks(editor(), text);
        ui_test::settle();
    }
    void replaceSample(const QString& text) {
        // Select all and then insert replaces the whole sample in one edit, as a paste would.
        editor()->selectAll();
        editor()->insertPlainText(text);
        ui_test::settle();
    }
    void typeClassName(const QString& text) {
        // Selecting first makes the typed text replace the current name instead of adding to it.
        screen_->classNameField()->selectAll();
        QTest::keyClicks(screen_->classNameField(), text);
        ui_test::settle();
    }
    void setDark(bool dark) {
        container_.notifier(themeStateProvider).setState(dark);
        ui_test::settle();
    }
    QRgb backgroundOf(codeview::CodeView* view) {
        const QImage image = view->grab().toImage();
        // Sampled 12 pixels in from the bottom-right corner.
        return image.pixel(image.width() - 12, image.height() - 12);  // blank corner, inside
    }

    provider::ProviderContainer container_;
    std::unique_ptr<DataClassGeneratorTool> screen_;
    std::string firstOutput_;
};

TEST_F(ClassGeneratorTest, FirstDisplayShowsTheDefaultSampleAndItsClass) {
    EXPECT_EQ(editor()->toPlainText(), kDefaultSample);
    EXPECT_EQ(screen_->classNameField()->text(), QStringLiteral("QuorvaneClass"));
    EXPECT_EQ(screen_->heading()->text(), QStringLiteral("Data Class Generator"));
    EXPECT_EQ(shown(), kDefaultResult);
    EXPECT_TRUE(output()->editor()->isReadOnly());
    // The console gets the result, line by line (its final line break gives
    // an empty last line), then the editor's mode line: the screen builds
    // first, then the editor inside it.
    EXPECT_EQ(firstOutput_, kDefaultResult.toStdString() + "\nisDark : true\n");
}

TEST_F(ClassGeneratorTest, TypingInTheJsonEditorRegenerates) {
    QTextCursor cursor = editor()->textCursor();
    // The quoted word is 10 characters, so adding 10 puts the caret just after its closing quote;
    // the 13 characters typed there then move it on by 13.
    cursor.setPosition(static_cast<int>(kDefaultSample.indexOf(u"\"quorvane\"") + 10));
    editor()->setTextCursor(cursor);
    typeIntoEditor(QStringLiteral(",\"tags\":[1.5]"));

    EXPECT_EQ(record().jsonInput(),
              QStringLiteral("{\n \"id\":0,\n \"name\":\"quorvane\",\"tags\":[1.5]\n }"));
    EXPECT_EQ(record().className(), QStringLiteral("QuorvaneClass"));
    // The typed number 1.5 makes the new member a list of doubles.
    EXPECT_TRUE(shown().contains(QStringLiteral("  List<double>? tags;\n")))
        << shown().toStdString();
    // The editor keeps its caret while its own text goes round through the state.
    EXPECT_EQ(editor()->textCursor().position(),
              static_cast<int>(kDefaultSample.indexOf(u"\"quorvane\"") + 10 + 13));
    EXPECT_TRUE(editor()->hasFocus());
}

TEST_F(ClassGeneratorTest, EveryKeystrokeReachesTheStateAndTheConsole) {
    testing::internal::CaptureStdout();
    editor()->moveCursor(QTextCursor::End);
    // Two blanks after the closing brace change the stored text, but not the result.
    typeIntoEditor(QStringLiteral("  "));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(record().jsonInput(), kDefaultSample + QStringLiteral("  "));
    // Blanks after the document change nothing in the result, but it is
    // generated and printed again; the editor is not rebuilt.
    EXPECT_NE(printed.find("class QuorvaneClass {"), std::string::npos);
    // No mode line is printed, which shows that the editor was not rebuilt.
    EXPECT_EQ(printed.find("isDark"), std::string::npos);
}

struct NameCase {
    const char* name;
    const char16_t* typed;
    // Only checked as a prefix of the shown text.
    const char16_t* expectedHead;  // how the result begins
};

class ClassNameTest : public ClassGeneratorTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ClassNameTest, TypedNameDecidesTheRootClass) {
    const QString typed = QString::fromUtf16(GetParam().typed);
    // keyClicks with an empty string types nothing, so an empty name is made by selecting the text
    // and deleting it.
    if (typed.isEmpty()) {
        screen_->classNameField()->selectAll();
        QTest::keyClick(screen_->classNameField(), Qt::Key_Delete);
        ui_test::settle();
    } else {
        typeClassName(typed);
    }
    // The field and the state keep what was typed; only the generation differs.
    EXPECT_EQ(screen_->classNameField()->text(), typed);
    EXPECT_EQ(record().className(), typed);
    EXPECT_TRUE(shown().startsWith(QString::fromUtf16(GetParam().expectedHead)))
        << shown().toStdString();
}

// A plain name becomes the root class; an empty name or one with any blank falls back to the
// default name; a hyphenated name is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, ClassNameTest,
    testing::Values(NameCase{"Plain", u"Person", u"class Person {\n  int? id;"},
                    NameCase{"Empty", u"", u"class QuorvaneClass {\n  int? id;"},
                    NameCase{"WithBlank", u"My Class", u"class QuorvaneClass {\n"},
                    NameCase{"TrailingBlank", u"Person ", u"class QuorvaneClass {\n"},
                    // Not an identifier: used unchanged, the formatter refuses the
                    // text, and the view shows the unformatted text under a comment
                    // line that says so.
                    NameCase{"Hyphen", u"my-class", u"// "}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ClassGeneratorTest, RefusedNameStillShowsTheGeneratedText) {
    typeClassName(QStringLiteral("my-class"));
    // The refused text still carries the typed name, and the view is not left busy.
    EXPECT_TRUE(shown().contains(QStringLiteral("class my-class {"))) << shown().toStdString();
    EXPECT_FALSE(output()->isBusy());
}

TEST_F(ClassGeneratorTest, SampleThatDoesNotDecodeEmptiesTheResult) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // An object cut off after its first key does not decode.
    replaceSample(QStringLiteral("{\"id\": "));
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(screen_->result(), QString());
    // rfind from position 0 tests a prefix: standard error must begin with the generator's
    // decoding message.
    EXPECT_EQ(err.rfind("json資料格式化錯誤\n", 0), 0u) << err;
    EXPECT_EQ(out, "\n");  // an empty result prints one empty line
    // No error on the screen itself.
    EXPECT_EQ(screen_->heading()->text(), QStringLiteral("Data Class Generator"));

    // An empty sample also shows nothing, and a top-level array of objects decodes again.
    replaceSample(QString());
    EXPECT_EQ(shown(), QString());
    replaceSample(QStringLiteral("[{\"a\": true}]"));
    EXPECT_TRUE(shown().contains(QStringLiteral("bool? a;"))) << shown().toStdString();
}

TEST_F(ClassGeneratorTest, ThemeToggleRecoloursBothViewsAndRegenerates) {
    EXPECT_EQ(backgroundOf(screen_->inputField()->codeView()), 0xFF1E1E1Eu);
    EXPECT_EQ(backgroundOf(output()), 0xFF1E1E1Eu);
    EXPECT_EQ(screen_->heading()->palette().color(QPalette::WindowText).rgba(), AppColors::grey300);
    EXPECT_EQ(screen_->classNameField()->palette().color(QPalette::Text).rgba(),
              AppColors::grey300);

    // Retyping the name rebuilds the screen, which then listens to the flag
    // after the editor does.
    typeClassName(QStringLiteral("QuorvaneClass"));
    // The caret is put at 5 so that the test can check it survives the theme change.
    QTextCursor caret = editor()->textCursor();
    caret.setPosition(5);
    editor()->setTextCursor(caret);
    testing::internal::CaptureStdout();
    setDark(false);
    const std::string printed = testing::internal::GetCapturedStdout();

    // Both views switch to the light background.
    EXPECT_EQ(backgroundOf(screen_->inputField()->codeView()), 0xFFFEFEFEu);
    EXPECT_EQ(backgroundOf(output()), 0xFFFEFEFEu);
    EXPECT_EQ(screen_->heading()->palette().color(QPalette::WindowText).rgba(), AppColors::grey900);
    EXPECT_EQ(screen_->classNameField()->palette().color(QPalette::Text).rgba(),
              AppColors::grey900);
    EXPECT_EQ(screen_->classNameField()->palette().color(QPalette::PlaceholderText).rgba(),
              AppColors::grey500);
    // The screen, then the editor inside it, whatever order they listen in.
    EXPECT_EQ(printed, kDefaultResult.toStdString() + "\nisDark : false\n");
    // The same result as before the toggle, generated again.
    EXPECT_EQ(shown(), kDefaultResult);
    // The sample did not change, so the editor keeps the caret.
    EXPECT_EQ(editor()->textCursor().position(), 5);

    setDark(true);
    EXPECT_EQ(backgroundOf(screen_->inputField()->codeView()), 0xFF1E1E1Eu);
    EXPECT_EQ(backgroundOf(output()), 0xFF1E1E1Eu);
}

TEST_F(ClassGeneratorTest, ResultKeywordsTakeTheCodeStyleColours) {
    // Reads the colour of the format range that starts the first line, the "class" keyword; it
    // returns 0 when no such range exists, so a missing range shows up as a mismatch.
    const auto keywordColour = [this] {
        const QTextBlock first = output()->editor()->document()->firstBlock();
        for (const QTextLayout::FormatRange& r : first.layout()->formats()) {
            if (r.start == 0) {
                return r.format.foreground().color().rgba();
            }
        }
        return QRgb(0);
    };
    EXPECT_EQ(keywordColour(), 0xFF569CD6u);  // "class" in the dark code style
    setDark(false);
    EXPECT_EQ(keywordColour(), 0xFF7928A1u);  // and in the light one
}

TEST_F(ClassGeneratorTest, RegeneratingDoesNotTakeTheFocusFromTheNameField) {
    // The window is activated so that focus is real and the later focus check means something.
    screen_->activateWindow();
    screen_->classNameField()->setFocus();
    typeClassName(QStringLiteral("Shop"));
    EXPECT_TRUE(screen_->classNameField()->hasFocus());
    EXPECT_TRUE(shown().startsWith(QStringLiteral("class Shop {")));
}

TEST(ClassGeneratorNavigationTest, LeavingAndComingBackKeepsTheSample) {
    provider::ProviderContainer container;
    testing::internal::CaptureStdout();
    ToolView toolView(container);
    toolView.resize(880, 645);
    toolView.show();
    // Index 1 shows the class generator; index 3 moves to another tool.
    container.notifier(optionIndexProvider).setState(1);
    ui_test::settle();
    auto* screen = qobject_cast<DataClassGeneratorTool*>(toolView.currentView());
    ASSERT_NE(screen, nullptr);
    screen->inputField()->codeView()->editor()->selectAll();
    screen->inputField()->codeView()->editor()->insertPlainText(QStringLiteral("{\"b\":1}"));
    // The name is cleared, leaving an empty name in the state.
    screen->classNameField()->clear();
    ui_test::settle();

    container.notifier(optionIndexProvider).setState(3);
    ui_test::settle();
    container.notifier(optionIndexProvider).setState(1);
    ui_test::settle();
    testing::internal::GetCapturedStdout();

    // The current view is fetched again, since coming back gives the tool view a screen built
    // anew.
    screen = qobject_cast<DataClassGeneratorTool*>(toolView.currentView());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputField()->codeView()->editor()->toPlainText(),
              QStringLiteral("{\"b\":1}"));
    // The new field starts from the name in use; the state still holds the empty name.
    EXPECT_EQ(screen->classNameField()->text(), QStringLiteral("QuorvaneClass"));
    EXPECT_EQ(container.read(dataClassStateProvider).className(), QString());
    EXPECT_TRUE(screen->outputField()->codeView()->text().startsWith(
        QStringLiteral("class QuorvaneClass {\n  int? b;")));
}

// The whole window on the class generator, in both modes, for a look.
class ClassGeneratorScreenshotTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_P(ClassGeneratorScreenshotTest, WholeWindowShowsHeadingFieldAndBothViews) {
    const bool dark = GetParam();
    provider::ProviderContainer container;
    testing::internal::CaptureStdout();
    // The state is seeded before the window is built, so the first display already shows this shop
    // sample.
    container.notifier(dataClassStateProvider).update([](const DataClassGenerator& old) {
        return old.copyWith(QStringLiteral("Shop"),
                            QStringLiteral("{\n \"id\": 7,\n \"title\": \"Corner shop\",\n"
                                           " \"open\": true,\n \"rating\": 4.5,\n"
                                           " \"owner\": {\"name\": \"Ada\", \"since\": 2019},\n"
                                           " \"tags\": [\"food\", \"late\"]\n}"));
    });
    App app(container);
    // Index 1 opens the window on the class generator.
    ui_test::showApp(app, container, dark, 1);
    testing::internal::GetCapturedStdout();

    auto* screen = qobject_cast<DataClassGeneratorTool*>(app.toolView()->currentView());
    ASSERT_NE(screen, nullptr);
    // The heading sits in the 20 pixel margin; the two views share the width.
    EXPECT_EQ(screen->heading()->geometry().topLeft(), QPoint(20, 20));
    const QRect in = screen->inputField()->geometry();
    const QRect out = screen->outputField()->geometry();
    // The width can split unevenly by one pixel.
    EXPECT_LE(std::abs(in.width() - out.width()), 1);
    // QRect::right is left plus width minus one, so the minus one turns it into the gap between
    // the views: a right edge of 439 and a left edge of 460 give 20.
    EXPECT_EQ(out.left() - in.right() - 1, 20);
    EXPECT_TRUE(
        screen->outputField()->codeView()->text().startsWith(QStringLiteral("class Shop {")));

    saveScreenshot(app, dark ? QStringLiteral("class_generator_dark")
                             : QStringLiteral("class_generator_light"));
}

// The parameter gives "Dark" or "Light" as each case's name.
INSTANTIATE_TEST_SUITE_P(Modes, ClassGeneratorScreenshotTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
