// The embedded fonts reach the font database: the screens name these
// families, and a missing one silently falls back to a system font.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>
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
