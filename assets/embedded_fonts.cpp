#include "assets/embedded_fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QString>

namespace {

const char* const kInterfaceFonts[] = {
    ":/fonts/Roboto-Regular.ttf",
    ":/fonts/Roboto-Medium.ttf",
    ":/fonts/MaterialIcons-Regular.ttf",
    ":/fonts/NotoColorEmoji.ttf",
};
const char* const kOtherFonts[] = {
    ":/fonts/JetBrainsMono-Regular.ttf",
    ":/fonts/JetBrainsMono-Bold.ttf",
    ":/fonts/JetBrainsMono-Italic.ttf",
    ":/fonts/Roboto-Bold.ttf",
};

// The fonts are stored uncompressed, so the font database can use the bytes
// where they lie in the binary instead of a heap copy (the emoji font alone is
// about 10 MB).
bool registerFont(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.size() == 0) {
        return false;
    }
    QByteArray bytes;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                        static_cast<qsizetype>(resource.size()));
    } else {
        bytes = resource.uncompressedData();
    }
    return QFontDatabase::addApplicationFontFromData(bytes) >= 0;
}

}  // namespace

// The fonts' object file sits in a static library, where nothing else
// would pull it into the program; registered once however many groups are.
static void initFontResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(quorvane_fonts);
        return true;
    }();
    (void)registered;
}

bool registerEmbeddedFonts(EmbeddedFontGroup group) {
    initFontResources();
    // The system's fonts go into the database first. A font registered
    // before that is shadowed by an installed font of the same family and
    // style (Debian's Roboto, or its Material Icons as WOFF2, which FreeType
    // then decompresses at the first icon drawn); registered after, it
    // takes that family and style over.
    QFontDatabase::families();
    bool ok = true;
    const auto& fonts = group == EmbeddedFontGroup::interface ? kInterfaceFonts : kOtherFonts;
    for (const char* path : fonts) {
        ok = registerFont(QString::fromLatin1(path)) && ok;
    }
    return ok;
}
