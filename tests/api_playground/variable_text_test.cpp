// `{{name}}` references in request text and their replacement at send time.
#include "tools/api_playground/exchange/variable_text.h"

#include <gtest/gtest.h>

namespace {

// "loop" refers to itself, to show a value is never resolved again; "empty" is a known name with
// an empty value, which is not the same as a missing one.
const VariableValues kValues{
    {QStringLiteral("base"), QStringLiteral("https://api.test")},
    {QStringLiteral("id"), QStringLiteral("42")},
    {QStringLiteral("api.key-2"), QStringLiteral("k")},
    {QStringLiteral("loop"), QStringLiteral("{{loop}}/{{id}}")},
    {QStringLiteral("empty"), QString()},
};

TEST(VariableTextTest, Resolution) {
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* resolved;
        QStringList missing;
    };
    // A name may hold dots and dashes but may not start with a digit. Blanks around the name are
    // trimmed, but a blank inside it is not allowed. With three opening braces, the reference
    // starts at the last two, so "{{{id}}}" becomes "{42}" with one literal brace on each side.
    const Case cases[] = {
        {"no references", u"plain text", u"plain text", {}},
        {"in a URL", u"{{base}}/users/{{id}}?x=1", u"https://api.test/users/42?x=1", {}},
        {"nested in text", u"a{{id}}b{{id}}c", u"a42b42c", {}},
        {"blanks around the name", u"{{ id }}|{{\tid}}", u"42|42", {}},
        {"dots and dashes", u"{{api.key-2}}", u"k", {}},
        {"empty value", u"[{{empty}}]", u"[]", {}},
        {"unknown names stay and are named once",
         u"{{nope}}/{{id}}/{{nope}}/{{other}}",
         u"{{nope}}/42/{{nope}}/{{other}}",
         {QStringLiteral("nope"), QStringLiteral("other")}},
        {"a value is put in once, not resolved again", u"{{loop}}", u"{{loop}}/{{id}}", {}},
        {"JSON braces are not references", u"{\"a\":{\"b\":1}}", u"{\"a\":{\"b\":1}}", {}},
        {"JSON in double braces", u"{{\"a\":1}}", u"{{\"a\":1}}", {}},
        {"empty braces", u"{{}} {{ }}", u"{{}} {{ }}", {}},
        {"a name may not start with a digit", u"{{1x}}", u"{{1x}}", {}},
        {"a blank inside the name", u"{{a b}}", u"{{a b}}", {}},
        {"a third opening brace", u"{{{id}}}", u"{42}", {}},
        {"unclosed", u"{{id", u"{{id", {}},
        {"one closing brace", u"{{id}", u"{{id}", {}},
    };
    for (const Case& c : cases) {
        const ResolvedText resolved = resolveVariables(QString::fromUtf16(c.text), kValues);
        EXPECT_EQ(resolved.text, QString::fromUtf16(c.resolved)) << c.name;
        EXPECT_EQ(resolved.missing, c.missing) << c.name;
    }
}

TEST(VariableTextTest, ReferencesGiveTheirSpansForColouring) {
    const QString text = QStringLiteral("x{{ base }}y{{id}}{{{z}}");
    const QList<VariableReference> references = variableReferences(text);
    ASSERT_EQ(references.size(), 3);
    // from is the index of the first brace of the reference, and length covers both pairs of
    // braces and any blanks. For example, "{{ base }}" starts at 1 and spans 10 characters. In
    // "{{{z}}", the stray brace sits at 18 and the reference starts at 19.
    EXPECT_EQ(references[0], (VariableReference{1, 10, QStringLiteral("base")}));
    EXPECT_EQ(references[1], (VariableReference{12, 6, QStringLiteral("id")}));
    EXPECT_EQ(references[2], (VariableReference{19, 5, QStringLiteral("z")}));
    for (const VariableReference& r : references) {
        EXPECT_TRUE(text.sliced(r.from, r.length).startsWith(u"{{"));
        EXPECT_TRUE(text.sliced(r.from, r.length).endsWith(u"}}"));
    }
}

}  // namespace
