/*
 * Tests codeview::CodeHighlighter on a text document: the colour it gives a token in a fixed JSON
 * or Dart sample under each of three code styles, whether comments are italic, the styles' root
 * colours, and how an edit that opens or breaks a block comment recolours later lines. Each test
 * builds a CodeDocument, attaches a highlighter made from makeLexer and a style, then sets the
 * text. colourOf and formatAt read back the format found at a piece of text. Expected colours are
 * written as ARGB values.
 */
#include <gtest/gtest.h>

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

#include "codeview/code_highlighter.h"
#include "codeview/code_style.h"
#include "format_probe.h"

namespace {

using codeview::CodeStyle;
using codeview::Grammar;

// One member with a number, a literal and a string, so each JSON token kind has a first occurrence
// to look up.
const QString kJson = QStringLiteral("{\"id\": 0, \"ok\": true, \"s\": \"x\"}");
// Needles match their first occurrence, so the order matters here: "int" must not turn up in
// "@override", "class Box" or "// note" before "int?" does. A change to this sample can move a
// match onto another token.
const QString kDart = QStringLiteral(
    "@override\n"
    "class Box {\n"
    "  // note\n"
    "  int? area(String side) => 'v';\n"
    "}\n");

enum class Style { Light, Dark, PlaygroundDark };

// A document laid out like a code view's (without a layout a document reports no changes).
struct CodeDocument : QTextDocument {
    // The layout is parented to the document, so the document deletes it.
    CodeDocument() { setDocumentLayout(new QPlainTextDocumentLayout(this)); }
};

// Maps each case's enum to the shared style object. The return after the switch gives the function
// a value on every path.
const CodeStyle& styleOf(Style s) {
    switch (s) {
        case Style::Light:
            return codeview::lightCodeStyle();
        case Style::Dark:
            return codeview::darkCodeStyle();
        case Style::PlaygroundDark:
            return codeview::playgroundDarkCodeStyle();
    }
    return codeview::lightCodeStyle();
}

struct ColourCase {
    const char* name;
    Style style;
    Grammar grammar;
    const char* needle;            // first occurrence in the sample
    std::optional<QRgb> expected;  // none: drawn in the view's default colour
};

class HighlighterColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(HighlighterColourTest, ColoursTokenAsTabled) {
    const ColourCase& c = GetParam();
    CodeDocument doc;
    // The highlighter is attached before setPlainText, so the text is highlighted as it goes in.
    // It is declared after doc, so it is destroyed first.
    codeview::CodeHighlighter highlighter(codeview::makeLexer(c.grammar), styleOf(c.style), &doc);
    doc.setPlainText(c.grammar == Grammar::Json ? kJson : kDart);
    const auto colour = colourOf(doc, QString::fromUtf8(c.needle));
    if (c.expected) {
        ASSERT_TRUE(colour.has_value()) << c.needle;
        // Comparing #AARRGGBB names instead of raw numbers makes a failure print both colours in
        // readable form.
        EXPECT_EQ(QColor::fromRgba(*colour).name(QColor::HexArgb).toStdString(),
                  QColor::fromRgba(*c.expected).name(QColor::HexArgb).toStdString());
    } else {
        EXPECT_FALSE(colour.has_value()) << c.needle;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, HighlighterColourTest,
    testing::Values(
        // Dark code style.
        ColourCase{"DarkJsonMember", Style::Dark, Grammar::Json, "\"id\"", 0xFF9CDCFE},
        ColourCase{"DarkJsonNumber", Style::Dark, Grammar::Json, "0", 0xFFB8D7A3},
        ColourCase{"DarkJsonLiteral", Style::Dark, Grammar::Json, "true", 0xFF569CD6},
        ColourCase{"DarkJsonString", Style::Dark, Grammar::Json, "\"x\"", 0xFFD69D85},
        ColourCase{"DarkJsonPunctuation", Style::Dark, Grammar::Json, "{", std::nullopt},
        ColourCase{"DarkDartKeyword", Style::Dark, Grammar::Dart, "class", 0xFF569CD6},
        ColourCase{"DarkDartTitle", Style::Dark, Grammar::Dart, "Box", 0xFFDCDCDC},
        ColourCase{"DarkDartBuiltIn", Style::Dark, Grammar::Dart, "int", 0xFF4EC9B0},
        ColourCase{"DarkDartComment", Style::Dark, Grammar::Dart, "// note", 0xFF57A64A},
        ColourCase{"DarkDartMeta", Style::Dark, Grammar::Dart, "@override", 0xFF9B9B9B},
        ColourCase{"DarkDartParams", Style::Dark, Grammar::Dart, "side", 0xFFDCDCDC},
        ColourCase{"DarkDartString", Style::Dark, Grammar::Dart, "'v'", 0xFFD69D85},
        // Light code style: it has no entry for JSON member names.
        ColourCase{"LightJsonMember", Style::Light, Grammar::Json, "\"id\"", std::nullopt},
        ColourCase{"LightJsonNumber", Style::Light, Grammar::Json, "0", 0xFFAA5D00},
        ColourCase{"LightJsonLiteral", Style::Light, Grammar::Json, "true", 0xFFAA5D00},
        ColourCase{"LightJsonString", Style::Light, Grammar::Json, "\"x\"", 0xFF008000},
        ColourCase{"LightDartKeyword", Style::Light, Grammar::Dart, "class", 0xFF7928A1},
        ColourCase{"LightDartTitle", Style::Light, Grammar::Dart, "Box", 0xFF007FAA},
        ColourCase{"LightDartBuiltIn", Style::Light, Grammar::Dart, "String", 0xFFAA5D00},
        ColourCase{"LightDartComment", Style::Light, Grammar::Dart, "// note", 0xFF696969},
        ColourCase{"LightDartMeta", Style::Light, Grammar::Dart, "@override", 0xFFAA5D00},
        ColourCase{"LightDartParams", Style::Light, Grammar::Dart, "side", 0xFFAA5D00},
        // Playground dark code style.
        ColourCase{"PlaygroundJsonMember", Style::PlaygroundDark, Grammar::Json, "\"id\"",
                   std::nullopt},
        ColourCase{"PlaygroundJsonNumber", Style::PlaygroundDark, Grammar::Json, "0", 0xFFB65611},
        ColourCase{"PlaygroundJsonString", Style::PlaygroundDark, Grammar::Json, "\"x\"",
                   0xFF60AC39},
        ColourCase{"PlaygroundDartKeyword", Style::PlaygroundDark, Grammar::Dart, "class",
                   0xFFB854D4},
        ColourCase{"PlaygroundDartTitle", Style::PlaygroundDark, Grammar::Dart, "Box", 0xFF6684E1},
        ColourCase{"PlaygroundDartComment", Style::PlaygroundDark, Grammar::Dart, "// note",
                   0xFF999580}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(HighlighterStyleTest, OnlyTheDarkStyleSetsCommentsInItalic) {
    for (Style s : {Style::Light, Style::Dark, Style::PlaygroundDark}) {
        CodeDocument doc;
        codeview::CodeHighlighter highlighter(codeview::makeLexer(Grammar::Dart), styleOf(s), &doc);
        doc.setPlainText(kDart);
        // formatAt reads the format at the offset of the comment's first slash.
        const auto format = formatAt(doc, static_cast<int>(kDart.indexOf(u"// note")));
        ASSERT_TRUE(format.has_value());
        // Among the three styles, only Dark expects italic comments.
        EXPECT_EQ(format->fontItalic(), s == Style::Dark);
    }
}

TEST(HighlighterStyleTest, RootColoursAsTabled) {
    EXPECT_EQ(codeview::lightCodeStyle().background().rgba(), 0xFFFEFEFEu);
    EXPECT_EQ(codeview::lightCodeStyle().foreground().rgba(), 0xFF545454u);
    EXPECT_EQ(codeview::darkCodeStyle().background().rgba(), 0xFF1E1E1Eu);
    EXPECT_EQ(codeview::darkCodeStyle().foreground().rgba(), 0xFFDCDCDCu);
    EXPECT_EQ(codeview::playgroundDarkCodeStyle().background().rgba(), 0xFF20201Du);
    EXPECT_EQ(codeview::playgroundDarkCodeStyle().foreground().rgba(), 0xFFA6A28Cu);
    // Light's "strong" entry is bold with no colour, so such text keeps the view's foreground.
    const codeview::TextStyle* strong = codeview::lightCodeStyle().find("strong");
    ASSERT_NE(strong, nullptr);
    EXPECT_TRUE(strong->bold);
    EXPECT_FALSE(strong->color.has_value());
}

TEST(HighlighterStyleTest, EditsRecolourFollowingLinesOnlyAsFarAsNeeded) {
    // Opening a block comment colours the lines after it; closing it restores them.
    CodeDocument doc;
    codeview::CodeHighlighter highlighter(codeview::makeLexer(Grammar::Dart),
                                          codeview::darkCodeStyle(), &doc);
    // Three lines, each with the built-in type "int", which Dark colours 0xFF4EC9B0 until a
    // comment covers it.
    doc.setPlainText(QStringLiteral("int a;\nint b;\nint c;\n"));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("/* "));
    EXPECT_EQ(colourOf(doc, QStringLiteral("int c")), 0xFF57A64Au);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("*/ int d;"));
    cursor.setPosition(0);
    // Deleting offset 0 removes the "/" and leaves "* int a;", so no comment opens any more. The
    // highlighter must then redo the lines below, and "int c" goes back to the built-in colour.
    cursor.deleteChar();
    EXPECT_EQ(colourOf(doc, QStringLiteral("int c")), 0xFF4EC9B0u);
}

}  // namespace
