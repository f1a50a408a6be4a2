// The launcher icons in packaging/icons/ are the app icon scaled to each
// installed size with Qt's smooth scaling. After a change of the source icon,
// run this test once with QUORVANE_UPDATE_ICONS=1: it writes them from the
// source, then checks what it wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

QString sourcePath(const QString& relative) {
    return qEnvironmentVariable("QUORVANE_SOURCE_DIR") + QLatin1Char('/') + relative;
}

TEST(PackagingIconsTest, EachSizeIsTheAppIconScaledSmoothly) {
    const QImage source(sourcePath(QStringLiteral("assets/icon/main_icon.png")));
    ASSERT_FALSE(source.isNull()) << "QUORVANE_SOURCE_DIR must name the source tree";
    const bool update = qEnvironmentVariableIntValue("QUORVANE_UPDATE_ICONS") == 1;
    for (const int size : {QUORVANE_ICON_SIZES}) {
        const QString path = sourcePath(QStringLiteral("packaging/icons/%1x%1/%2.png")
                                            .arg(size)
                                            .arg(QStringLiteral(QUORVANE_APP_ID)));
        const QImage expected =
            source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        if (update) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            ASSERT_TRUE(expected.save(path)) << path.toStdString();
        }
        const QImage stored(path);
        ASSERT_EQ(stored.size(), QSize(size, size)) << path.toStdString();
        EXPECT_EQ(stored.convertToFormat(QImage::Format_ARGB32), expected)
            << path.toStdString()
            << " is not the app icon scaled; rewrite it with QUORVANE_UPDATE_ICONS=1";
    }
}

}  // namespace
