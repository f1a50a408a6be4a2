#pragma once

// The fonts embedded in this library, in two groups, so that start-up
// registers only what the first screen draws: registering a font has the
// font database read most of its file, which then stays in memory.
enum class EmbeddedFontGroup {
    // Roboto Regular and Medium, Material Icons, Noto Color Emoji.
    interface,
    // JetBrains Mono (Regular, Bold, Italic) for code, and Roboto Bold.
    rest,
};

// Registers one group with Qt's font database. Needs a QGuiApplication.
// Returns false when a font could not be registered.
bool registerEmbeddedFonts(EmbeddedFontGroup group);
