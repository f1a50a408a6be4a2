// The class generator's options card: changes regenerate at once, are kept
// between runs, and give the text the command-line tool gives for the same
// flags.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include "codeview/code_view.h"
#include "generator/dart_code_generator.h"
#include "screenshot.h"
#include "shell/app.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/generator_options_panel.h"
#include "tools/class_generator/output_code_field.h"
#include "ui_test_support.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

namespace {

using Flag = GeneratorOptionsPanel::Flag;

// Two records, each with a member the other lacks and an "at" that holds a date string, so the
// Dates option has something to change.
const QString kSample = QStringLiteral(
    "{\"id\": 1, \"user_name\": \"ann\", \"at\": \"2024-01-01T10:00:00Z\", \"tags\": [\"a\"]}\n"
    "{\"id\": 2, \"user_name\": \"bob\", \"at\": \"2024-01-02T10:00:00Z\", \"note\": null}");

// The text the generator library gives for the sample with these options.
QString libraryText(const QString& root, const generator::GeneratorOptions& options) {
    // The independent expectation: the library itself, given the same root name and options, with
    // both console callbacks left empty so that nothing reaches standard output.
    generator::DartCodeGenerator generator(root.toStdString());
    generator.setOptions(options);
    generator.setConsole([](std::string_view) {}, [](std::string_view) {});
    return QString::fromStdString(generator.generate(kSample.toStdString()));
}

// Each test starts with preferences cleared and with a screen built over a container whose state
// already holds the name "Account" and the two-line sample, so every option is checked against the
// same input.
class ClassGeneratorOptionsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Cleared before the first open so that options stored by an earlier test are not read
        // into this run.
        ui_test::clearPreferences();
        open();
    }
    // Cleared again so that options chosen here do not reach later tests.
    void TearDown() override { ui_test::clearPreferences(); }

    // A fresh run: a new state container and screen, as after a restart.
    void open() {
        // The old screen goes first, while the container it was built over still exists.
        screen_.reset();
        container_ = std::make_unique<provider::ProviderContainer>();
        // The state is seeded before the screen is built, so the first generation already uses
        // "Account" and the sample.
        container_->notifier(dataClassStateProvider).update([](const DataClassGenerator& old) {
            return old.copyWith(QStringLiteral("Account"), kSample);
        });
        // The first generation prints its result; it is captured and thrown away to keep the test
        // output quiet.
        testing::internal::CaptureStdout();
        screen_ = std::make_unique<DataClassGeneratorTool>(*container_);
        screen_->resize(880, 645);
        screen_->show();
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }

    GeneratorOptionsPanel* panel() const { return screen_->optionsPanel(); }
    QString shown() const { return screen_->outputField()->codeView()->editor()->toPlainText(); }
    // Each click can regenerate and print, so standard output is captured around it and discarded.
    void click(QWidget* widget) {
        testing::internal::CaptureStdout();
        QTest::mouseClick(widget, Qt::LeftButton);
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }
    // Clicks the button only while the card is hidden, so calling this twice never closes it
    // again; the assertion ends only this helper, not the calling test.
    void openOptions() {
        if (panel()->isHidden()) {
            click(screen_->optionsButton());
        }
        ASSERT_TRUE(panel()->isVisible());
    }
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // signal is emitted by hand to reach the panel as a real choice would.
    void chooseStyle(int index) {
        testing::internal::CaptureStdout();
        panel()->styleBox()->setCurrentIndex(index);
        emit panel()->styleBox()->activated(index);
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<provider::ProviderContainer> container_;
    std::unique_ptr<DataClassGeneratorTool> screen_;
};

TEST_F(ClassGeneratorOptionsTest, AllOffByDefaultWithTheCardClosed) {
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_FALSE(container_->read(generatorOptionsProvider).anyOn());
    EXPECT_EQ(shown(), libraryText(QStringLiteral("Account"), {}));
    // With no option on, the button's icon stays grey; it turns blue once any option is on.
    EXPECT_EQ(screen_->optionsButton()->iconColor(), QColor(AppColors::grey400));
    openOptions();
    for (Flag flag : {Flag::Final, Flag::Required, Flag::CopyWith, Flag::Equality, Flag::Dates}) {
        EXPECT_FALSE(panel()->checkBox(flag)->isChecked());
    }
    EXPECT_EQ(panel()->styleBox()->currentIndex(), 0);
    EXPECT_FALSE(panel()->partNameField()->isEnabled());
    // The part name is off while the style is the first one, and its placeholder is the class name
    // in lower case: "Account" gives "account".
    EXPECT_EQ(panel()->partNameField()->placeholderText(), QStringLiteral("account"));
}

TEST_F(ClassGeneratorOptionsTest, EachChangeRegeneratesAtOnceAndIsStored) {
    openOptions();
    click(panel()->checkBox(Flag::CopyWith));
    EXPECT_TRUE(shown().contains(QStringLiteral("Account copyWith(")));
    EXPECT_EQ(screen_->optionsButton()->iconColor(), QColor(AppColors::blue));
    click(panel()->checkBox(Flag::Dates));
    EXPECT_TRUE(shown().contains(QStringLiteral("DateTime? at;")));
    generator::GeneratorOptions expected;
    // Only these two are set; every other field keeps its default, which must match what the two
    // clicks left on screen.
    expected.copyWith = expected.dates = true;
    EXPECT_EQ(shown(), libraryText(QStringLiteral("Account"), expected));

    // The settings store is read directly: every flag is stored as the text "true" or "false",
    // including those never touched, such as Final.
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    EXPECT_EQ(settings.value(QStringLiteral("GENERATOR_COPY_WITH")).toString(),
              QStringLiteral("true"));
    EXPECT_EQ(settings.value(QStringLiteral("GENERATOR_FINAL")).toString(),
              QStringLiteral("false"));

    // A second click turns the option off, and the next generation drops the method.
    click(panel()->checkBox(Flag::CopyWith));
    EXPECT_FALSE(shown().contains(QStringLiteral("copyWith(")));
}

TEST_F(ClassGeneratorOptionsTest, OptionsSurviveARestartAndMatchTheCommandLine) {
    openOptions();
    click(panel()->checkBox(Flag::Required));
    click(panel()->checkBox(Flag::Equality));
    click(panel()->checkBox(Flag::Dates));
    // Index 2 selects the freezed style, which is what enables the part name field.
    chooseStyle(2);  // freezed
    ASSERT_TRUE(panel()->partNameField()->isEnabled());
    panel()->partNameField()->setFocus();
    testing::internal::CaptureStdout();
    // The field gets focus first so that the typed keys land in it; its text then names the part
    // file in the result.
    QTest::keyClicks(panel()->partNameField(), QStringLiteral("api_models"));
    ui_test::settle();
    testing::internal::GetCapturedStdout();
    const QString before = shown();
    EXPECT_TRUE(before.contains(QStringLiteral("part 'api_models.freezed.dart';")))
        << before.toStdString();

    // Preferences are not cleared here, so the new container loads what the previous run stored.
    open();  // a new run reads the stored options
    const generator::GeneratorOptions& options = container_->read(generatorOptionsProvider);
    EXPECT_TRUE(options.requiredFields && options.equality && options.dates);
    EXPECT_FALSE(options.finalFields || options.copyWith);
    EXPECT_EQ(options.style, generator::ClassStyle::Freezed);
    EXPECT_EQ(options.partName, "api_models");
    EXPECT_EQ(shown(), before);
    openOptions();
    EXPECT_TRUE(panel()->checkBox(Flag::Required)->isChecked());
    EXPECT_FALSE(panel()->checkBox(Flag::Final)->isChecked());
    EXPECT_EQ(panel()->styleBox()->currentIndex(), 2);
    EXPECT_EQ(panel()->partNameField()->text(), QStringLiteral("api_models"));

    // The command-line tool with the same choices writes the same text.
    QProcess tool;
    // The same choices as flags, with the sample on standard input; closing the write channel
    // marks the end of the input, and 30 seconds bounds the wait.
    tool.start(
        QStringLiteral(QUORVANE_DARTGEN),
        {QStringLiteral("--class"), QStringLiteral("Account"), QStringLiteral("--required"),
         QStringLiteral("--equality"), QStringLiteral("--dates"), QStringLiteral("--style"),
         QStringLiteral("freezed"), QStringLiteral("--part-name"), QStringLiteral("api_models")});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write(kSample.toUtf8());
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    // Byte for byte the text the screen showed before the restart.
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()), before);
}

TEST_F(ClassGeneratorOptionsTest, EscapeOrAPressOutsideClosesTheCard) {
    openOptions();
    // Escape sent to a box inside the card closes the card and unchecks its button.
    QTest::keyClick(panel()->checkBox(Flag::Final), Qt::Key_Escape);
    ui_test::settle();
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_FALSE(screen_->optionsButton()->isChecked());
    openOptions();
    click(panel()->checkBox(Flag::Final));  // inside: stays open
    EXPECT_TRUE(panel()->isVisible());
    // As the window system delivers it: to the window first, then to the widget under the press.
    MaterialCheckBox* dates = panel()->checkBox(Flag::Dates);
    QWindow* window = screen_->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    testing::internal::CaptureStdout();
    // The press is sent to the window at the Dates box's centre, mapped into window coordinates;
    // it must count as inside, so the card stays open and the box toggles.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      dates->mapTo(screen_->window(), dates->rect().center()));
    ui_test::settle();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(dates->isChecked());
    // A press on the name field is outside the card and closes it, while the Final choice made
    // earlier is kept.
    click(screen_->classNameField());
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_TRUE(container_->read(generatorOptionsProvider).finalFields);
}

// The whole window with the options card open, in both modes, for a look.
class ClassGeneratorOptionsScreenshotTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override { ui_test::clearPreferences(); }
    void TearDown() override { ui_test::clearPreferences(); }
};

// Options are saved through the repository before the container exists, so the window opens with
// them already loaded.
TEST_P(ClassGeneratorOptionsScreenshotTest, CardOverTheResult) {
    const bool dark = GetParam();
    generator::GeneratorOptions options;
    options.finalFields = options.requiredFields = options.copyWith = true;
    options.style = generator::ClassStyle::JsonSerializable;
    GeneratorOptionsRepo().save(options);
    provider::ProviderContainer container;
    testing::internal::CaptureStdout();
    container.notifier(dataClassStateProvider).update([](const DataClassGenerator& old) {
        return old.copyWith(QStringLiteral("Shop"), kSample);
    });
    App app(container);
    ui_test::showApp(app, container, dark, 1);
    auto* screen = qobject_cast<DataClassGeneratorTool*>(app.toolView()->currentView());
    ASSERT_NE(screen, nullptr);
    // Opened directly instead of by a click, so the screenshot shows the card over the result.
    screen->setOptionsOpen(true);
    ui_test::settle();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(screen->optionsPanel()->isVisible());
    // The card lies over the result, inside the window, below its button.
    const QRect card = screen->optionsPanel()->geometry();
    // The card must fit inside the screen, start below its button, and overlap the result view.
    EXPECT_TRUE(screen->rect().contains(card));
    EXPECT_GT(card.top(), screen->optionsButton()->geometry().bottom());
    EXPECT_TRUE(screen->outputField()->geometry().intersects(card));
    saveScreenshot(app, dark ? QStringLiteral("class_generator_options_dark")
                             : QStringLiteral("class_generator_options_light"));
}

// The parameter gives "Dark" or "Light" as each case's name.
INSTANTIATE_TEST_SUITE_P(Modes, ClassGeneratorOptionsScreenshotTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
