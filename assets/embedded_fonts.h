#pragma once

// Registers the fonts embedded in this library with Qt's font database:
// Roboto (Regular, Medium, Bold), Material Icons, Noto Color Emoji and
// JetBrains Mono (Regular, Bold, Italic). Needs a QGuiApplication. Returns
// false when a font could not be registered.
bool registerEmbeddedFonts();
