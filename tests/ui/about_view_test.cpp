/*
 * Checks the About screen in both colour modes and the picture files it reads. The parameterised
 * test shows the whole app in dark or light mode, takes the AboutView from the tool view, checks
 * text colours, font sizes, exact texts and the picture's size and position, then saves a
 * screenshot. The picture tests compare each stored scaled file with the scaled source, and check
 * through the process's memory map that showing the view maps no image format plugin.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "screenshot.h"
#include "shell/app.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/about/about_view.h"
#include "ui_test_support.h"
#include "widgets/selectable_text.h"

namespace {

class AboutViewTest : public ::testing::TestWithParam<bool> {
  protected:
    // Preferences are cleared before each case so a mode or setting left by an earlier test cannot
    // change what the app shows first.
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_P(AboutViewTest, TextsTakeTheModeColourAndPictureIs120High) {
    // true runs the dark case, false the light one, as the names given at the end of the file
    // show.
    const bool dark = GetParam();
    provider::ProviderContainer container;
    App app(container);
    ui_test::showApp(app, container, dark);

    // A freshly shown app must open on the About view; the cast gives null for any other view and
    // the assertion stops the case.
    auto* about = qobject_cast<AboutView*>(app.toolView()->currentView());
    ASSERT_NE(about, nullptr);
    // Each mode has one text colour, read from the label's WindowText palette role.
    const QColor expected(dark ? AppColors::grey200 : AppColors::grey900);
    for (SelectableText* text : {about->title(), about->tagline(), about->description()}) {
        EXPECT_EQ(text->palette().color(QPalette::WindowText), expected)
            << text->objectName().toStdString();
    }
    EXPECT_TRUE(about->description()->wordWrap());
    EXPECT_EQ(about->title()->font().pixelSize(), 30);
    EXPECT_EQ(about->tagline()->font().pixelSize(), 20);
    EXPECT_EQ(about->description()->font().pixelSize(), 16);
    // The texts, word for word (the heart is U+1F499).
    EXPECT_EQ(about->title()->text(), QStringLiteral("Quorvane"));
    EXPECT_EQ(about->tagline()->text(),
              QString::fromUtf8("A Quorvane of tools for Flutter Devs.\nWith \xF0\x9F\x92\x99 in "
                                "Flutter for Flutter"));
    EXPECT_EQ(
        about->description()->text(),
        QStringLiteral(
            "This open-source Flutter application streamlines the process of making REST API "
            "calls by offering features such as automatic JSON-to-class conversion and container "
            "generation. By eliminating the need for tedious manual coding, users can focus on "
            "building their application's functionality and features. With this app, developers "
            "can save time and streamline their workflow, ultimately leading to faster, more "
            "efficient development."));

    ASSERT_FALSE(about->image()->pixmap().isNull());
    EXPECT_EQ(about->image()->height(), 120);
    // The pixmap is scaled for the device pixel ratio: at ratio 2 the 120-pixel-high label holds a
    // 240-pixel-high pixmap.
    EXPECT_EQ(about->image()->pixmap().height(),
              qRound(120 * about->image()->pixmap().devicePixelRatio()));
    // The picture sits inside the same 60-pixel margins, at the view's top-left corner.
    EXPECT_EQ(about->image()->geometry().topLeft(), QPoint(60, 60));
    // The description wraps inside the 60 pixel margins.
    EXPECT_LE(about->description()->geometry().right(), about->width() - 60);

    // Each mode writes its own screenshot file, so the two runs do not overwrite each other.
    saveScreenshot(app, dark ? QStringLiteral("about_dark") : QStringLiteral("about_light"));
}

// The picture is stored scaled beside its source; each stored size must be
// what scaling the source gives, or the screen would show a stale picture.
TEST(AboutViewPictureTest, StoredSizesAreTheSourceScaled) {
    const QImage source(AboutView::imagePath);
    ASSERT_FALSE(source.isNull());
    const struct {
        const QString& path;
        int height;
    } sizes[] = {{AboutView::smallImagePath, 120}, {AboutView::mediumImagePath, 240}};
    for (const auto& size : sizes) {
        const QImage stored(size.path);
        ASSERT_EQ(stored.height(), size.height) << size.path.toStdString();
        // Both sides are converted to ARGB32, so pixels are compared and the stored image format
        // does not matter.
        EXPECT_EQ(stored.convertToFormat(QImage::Format_ARGB32),
                  source.scaledToHeight(size.height, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32))
            << size.path.toStdString();
    }
}

// The first screen reads its picture with Qt's own PNG reader; no image
// format plugin is loaded for it (each is a library to map at start-up).
TEST(AboutViewPictureTest, ShowsWithoutLoadingImagePlugins) {
    // Looks for a library mapped from a plugins/imageformats/ folder in this process; checked
    // before and after the view is built.
    const auto pluginsMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("plugins/imageformats/");
    };
    // Once loaded, plugins stay mapped for the process's life, so the check only means something
    // in a fresh process.
    if (pluginsMapped()) {
        GTEST_SKIP() << "an earlier test in this process loaded the plugins (ctest runs each "
                        "test in a process of its own)";
    }
    provider::ProviderContainer container;
    AboutView about(container);
    ASSERT_FALSE(about.image()->pixmap().isNull());
    EXPECT_FALSE(pluginsMapped());
}

// Names the cases Dark and Light instead of numeric indices.
INSTANTIATE_TEST_SUITE_P(Modes, AboutViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
