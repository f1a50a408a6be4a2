// The embedded fonts reach the font database: the screens name these
// families, and a missing one silently falls back to a system font.
#include <gtest/gtest.h>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "theme/app_fonts.h"

TEST(AppFontsTest, EveryEmbeddedFamilyIsRegistered) {
    ASSERT_TRUE(AppFonts::loadEmbedded());
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {AppFonts::textFamily, AppFonts::iconFamily, AppFonts::emojiFamily,
                                  AppFonts::codeFamily}) {
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
    }
    EXPECT_EQ(QFontInfo(AppFonts::code()).family(), AppFonts::codeFamily);
    EXPECT_EQ(QFontInfo(AppFonts::text()).family(), AppFonts::textFamily);
}

// The embedded fonts are the ones drawn, also where the system has a font of
// the same family installed (Debian's Roboto, its Material Icons as WOFF2):
// a face FreeType opens from a file stays mapped while Qt keeps it.
TEST(AppFontsTest, DrawingUsesTheEmbeddedFilesNotInstalledOnes) {
    ASSERT_TRUE(AppFonts::loadEmbedded());
    QImage canvas(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (const QString& family : {AppFonts::textFamily, AppFonts::iconFamily, AppFonts::emojiFamily,
                                  AppFonts::codeFamily}) {
        QFont font;
        font.setFamilies({family});
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(10, 40, QString::fromUtf8("home Ag \xF0\x9F\x92\x99"));
    }
    painter.end();

    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    for (const char* file : {"Roboto-", "MaterialIcons-", "NotoColorEmoji", "JetBrainsMono-"}) {
        EXPECT_FALSE(mapped.contains(QLatin1String(file))) << file << " was read from disk";
    }
}
