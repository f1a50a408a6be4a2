/*
 * Registers the embedded fonts in two stages and builds the text and code fonts; each stage
 * registers once per run, its result cached in a function-local static.
 */
#include "theme/app_fonts.h"

#include <QStringList>

#include "assets/embedded_fonts.h"

bool AppFonts::loadInterfaceFonts() {
    static const bool loaded = registerEmbeddedFonts(EmbeddedFontGroup::interface);
    return loaded;
}

bool AppFonts::loadEmbedded() {
    // The rest group is registered only if the interface group succeeded; a false is then cached
    // and returned on every later call.
    static const bool loaded =
        loadInterfaceFonts() && registerEmbeddedFonts(EmbeddedFontGroup::rest);
    return loaded;
}

QFont AppFonts::text(int pixelSize, QFont::Weight weight) {
    QFont f;
    f.setFamilies({textFamily, emojiFamily});
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont AppFonts::code(int pixelSize) {
    loadEmbedded();
    QFont f;
    f.setFamilies({codeFamily, emojiFamily});
    f.setPixelSize(pixelSize);
    f.setStyleHint(QFont::Monospace);
    return f;
}
