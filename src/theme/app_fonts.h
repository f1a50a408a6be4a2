#pragma once

#include <QFont>
#include <QString>

// The fonts embedded in the binary (Roboto, Material Icons, Noto Color Emoji,
// JetBrains Mono) and the fonts built from them.
class AppFonts {
  public:
    static inline const QString textFamily = QStringLiteral("Roboto");
    static inline const QString iconFamily = QStringLiteral("Material Icons");
    static inline const QString emojiFamily = QStringLiteral("Noto Color Emoji");
    static inline const QString codeFamily = QStringLiteral("JetBrains Mono");

    // The default text size of the screens, in logical pixels.
    static constexpr int defaultTextSize = 14;

    // Registers the fonts the interface draws everywhere (Roboto, the icons,
    // the emoji), which the first screen needs. Safe to call more than once;
    // returns false when a font could not be registered.
    static bool loadInterfaceFonts();
    // Registers every embedded font, the code font too: before a screen with
    // code views is built. Safe to call more than once; returns false when a
    // font could not be registered.
    static bool loadEmbedded();

    // Roboto at the given size, falling back to the emoji font for the glyphs
    // Roboto lacks.
    static QFont text(int pixelSize = defaultTextSize, QFont::Weight weight = QFont::Normal);
    // JetBrains Mono at the given size (registered first if it is not yet).
    static QFont code(int pixelSize = 12);
};
