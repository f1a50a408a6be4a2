/*
 * Tests the API playground's URL field, where references written as {{name}} are coloured as known
 * or unknown against the active environment and the globals, and the tooltip shows a reference's
 * value or masks a secret. FormatSpy filters every input method event in the application and
 * records, for each line edit, the text, colour and wavy underline of every TextFormat attribute.
 * This lets the tests compare what the field was told to draw. Before each test the fixture sets
 * the keyring provider and saves two environments plus globals, and after each test it saves an
 * empty set. Helpers turn a reference into a caret point and send a tooltip help event there, and
 * pixel and contrast helpers check what reaches the screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolTip>

#include <chrono>
#include <cmath>

#include <qcoro/qcorotimer.h>

#include "fake_keyring.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "theme/app_theme.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/editor/variable_highlighter.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/environment_providers.h"

namespace {

// Stored as a secret in the local environment. The tests check that it never appears in the hover
// tooltip, the field's own toolTip() or its display text, and that its first six characters stay
// out of the tooltip.
const QString kSecretValue = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0");

// One coloured stretch of a field as the field was told to draw it.
struct SpanFormat {
    // Cut from the field's text at the attribute's position, so a span that covers the wrong
    // characters shows up as a text mismatch.
    QString text;
    QColor color;
    // Set when the underline style is WaveUnderline; unknown() expects it and known() does not.
    bool wavy = false;

    // The defaulted comparison lets EXPECT_EQ compare whole lists of spans in order.
    bool operator==(const SpanFormat&) const = default;
};

// Prints quoted text, the colour name and "wavy", so a failing list comparison shows which span
// differs.
std::ostream& operator<<(std::ostream& out, const SpanFormat& span) {
    return out << '"' << span.text.toStdString() << "\" " << span.color.name().toStdString()
               << (span.wavy ? " wavy" : "");
}

// Sees every input method event any line edit gets, the ones that reach a
// field made after it too, and keeps the formats of the last one per field.
class FormatSpy : public QObject {
  public:
    // Filtering on qApp rather than on one field also catches fields built later, such as a second
    // tab's editor or the editor in the loading test.
    FormatSpy() { qApp->installEventFilter(this); }

    // A field that was never sent a format gets an empty list from value().
    QList<SpanFormat> spans(QLineEdit* field) const { return spans_.value(field); }
    // Counts every input method event, including those with no format attributes; a field never
    // sent one gives 0.
    int events(QLineEdit* field) const { return events_.value(field); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || event->type() != QEvent::InputMethod) {
            return false;
        }
        // Counted before any attribute is read, so an event that only takes formats away still
        // raises the count.
        ++events_[field];
        QList<SpanFormat>& spans = spans_[field];
        // Only the latest event is kept. An event with no TextFormat attribute leaves an empty
        // list, which is how a test sees formats removed.
        spans.clear();
        for (const QInputMethodEvent::Attribute& a :
             static_cast<QInputMethodEvent*>(event)->attributes()) {
            if (a.type != QInputMethodEvent::TextFormat) {
                continue;
            }
            // Worked case: with the text "{{base}}/x" and the caret at its end (10), an attribute
            // with start -10 and length 8 covers mid(0, 8), which is "{{base}}".
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            // Attributes count from the caret.
            spans.append({field->text().mid(field->cursorPosition() + a.start, a.length),
                          format.foreground().color(),
                          format.underlineStyle() == QTextCharFormat::WaveUnderline});
        }
        // Never consumes the event, so the field still handles it as it would without the spy.
        return false;
    }

  private:
    // Keyed by the field's pointer; holds only the spans of that field's last event.
    QHash<QObject*, QList<SpanFormat>> spans_;
    // Running total per field across the whole test.
    QHash<QObject*, int> events_;
};

// The expected span for a reference that has a value: the known colour for the given mode and no
// underline.
SpanFormat known(const QString& text, bool dark) {
    return {text, VariableHighlighter::knownColor(dark), false};
}
// The expected span for a reference without a value: the unknown colour and a wavy underline.
SpanFormat unknown(const QString& text, bool dark) {
    return {text, VariableHighlighter::unknownColor(dark), true};
}

// WCAG relative luminance and contrast ratio.
double luminance(const QColor& c) {
    // Linearises one sRGB channel in 0..1. Values up to 0.03928 scale linearly and higher ones
    // follow the power curve; for example, 0.5 gives about 0.214.
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1.0 and black gives 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Max and min make the argument order irrelevant. The ratio runs from 1 to 21; black on white
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Counts pixels whose RGB distance to `color` is at most 40, with alpha ignored. An offset of
// (+20, +20, +20) gives 1200 ≤ 1600 and counts; (+30, +30, 0) gives 1800 and does not.
int pixelsNear(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            const int dr = p.red() - color.red();
            const int dg = p.green() - color.green();
            const int db = p.blue() - color.blue();
            count += dr * dr + dg * dg + db * db <= 40 * 40 ? 1 : 0;
        }
    }
    return count;
}

// A point over the middle of `part`'s first occurrence in the field: where
// the caret stands between its middle characters.
QPoint pointOver(QLineEdit* field, const QString& part) {
    // The caret is restored afterwards, because the spy reads attribute offsets relative to it and
    // later steps expect it unmoved.
    const int keep = field->cursorPosition();
    // For "{{base}}" at index 0, the caret goes to 0 + 8 / 2 = 4, between "a" and "s".
    field->setCursorPosition(static_cast<int>(field->text().indexOf(part) + part.size() / 2));
    // The centre of the caret rectangle, in the field's own coordinates, as the help event needs.
    const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    field->setCursorPosition(keep);
    return at;
}

// The tooltip shown when the pointer rests at `pos`, or empty when none is.
QString toolTipAt(QLineEdit* field, QPoint pos) {
    // Gone at once: hideText() lets a tooltip linger for a moment.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The tooltip's top-level widget is hidden directly, so isVisible() below reflects only
        // this request.
        if (w->inherits("QTipLabel")) {
            w->hide();
        }
    }
    // sendEvent delivers the event synchronously, so the tooltip has already been shown or
    // withheld when the next line reads it.
    QHelpEvent help(QEvent::ToolTip, pos, field->mapToGlobal(pos));
    QCoreApplication::sendEvent(field, &help);
    // If no tooltip is visible the result is an empty string, which is what tests compare against
    // for positions off any reference.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// container, enter(), editor(), selectedId(), pressAdd(), clickTab(), headerOf(), waitForHeaders()
// and app all come from PlaygroundFixture.
class ApiPlaygroundUrlVariablesTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override {
        // The keyring is in place before the environments are saved, and it is backed by the
        // fixture's shared entries.
        container.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        Environments set;
        // The ids are left empty here; idOf() reads them from the state after the save.
        // Environment 0, "local", holds base, a secret token and markup; environment 1, "staging",
        // holds only base.
        set.environments = {
            {std::nullopt,
             QStringLiteral("local"),
             {{QStringLiteral("base"), QStringLiteral("http://127.0.0.1:8080"), false},
              {QStringLiteral("token"), kSecretValue, true},
              {QStringLiteral("markup"), QStringLiteral("<b>bold</b> & co"), false}}},
            {std::nullopt,
             QStringLiteral("staging"),
             {{QStringLiteral("base"), QStringLiteral("https://staging.example"), false}}},
        };
        // The globals apply with any environment active and with none.
        set.globals = {{QStringLiteral("version"), QStringLiteral("v2"), false}};
        // Awaited so that every test starts with the environments stored and in state.
        test_support::await(environments().save(set));
    }

    void TearDown() override {
        QToolTip::hideText();
        // Saving an empty set leaves no environments behind for the next test.
        test_support::await(environments().save({}));
    }

    EnvironmentsController& environments() { return container.notifier(environmentsProvider); }
    const EnvironmentsState& state() { return container.read(environmentsProvider); }
    // The index follows the order saved in SetUp. Dereferencing the optional id relies on the save
    // having assigned one.
    std::int64_t idOf(int index) { return *state().environments.environments[index].id; }

    // Settles after switching, so recolouring has run before the next assertion reads the spy.
    void activate(std::optional<std::int64_t> id) {
        environments().setActive(id);
        ui_test::settle();
    }
    UrlInput* url() { return editor()->urlInput(); }

    // Shared by the FakeKeyring set in SetUp and the SlowKeyring of the loading test, so both see
    // the same stored entries.
    std::shared_ptr<FakeKeyring::Entries> keyring = std::make_shared<FakeKeyring::Entries>();
    // Built with the fixture, so it sees every input method event from the start of each test.
    FormatSpy spy;
};

TEST_F(ApiPlaygroundUrlVariablesTest, EachReferenceIsColouredByWhetherItHasAValue) {
    // The expected spans below use the dark colour variants, matching the true passed here.
    enter(true);
    activate(idOf(0));  // local: base, token (secret), markup; globals: version
    struct Case {
        const char* name;
        QString url;
        QList<std::pair<QString, bool>> spans;  // text, known
    };
    // Taken together, the cases show that only {{ followed by a name and }} is a reference. Blanks
    // inside the braces are allowed, a third brace stays outside the span, and names may hold dots
    // and dashes. Empty or blank braces, a name starting with a digit, broken braces and JSON give
    // no span.
    const QList<Case> cases = {
        {"known and global",
         QStringLiteral("{{base}}/users?v={{version}}"),
         {{QStringLiteral("{{base}}"), true}, {QStringLiteral("{{version}}"), true}}},
        {"unknown between known",
         QStringLiteral("{{base}}/{{userId}}/{{token}}"),
         {{QStringLiteral("{{base}}"), true},
          {QStringLiteral("{{userId}}"), false},
          {QStringLiteral("{{token}}"), true}}},
        {"adjacent",
         QStringLiteral("{{base}}{{nope}}{{version}}"),
         {{QStringLiteral("{{base}}"), true},
          {QStringLiteral("{{nope}}"), false},
          {QStringLiteral("{{version}}"), true}}},
        {"blanks inside the braces",
         QStringLiteral("{{ base }}/x?{{\tnope }}"),
         {{QStringLiteral("{{ base }}"), true}, {QStringLiteral("{{\tnope }}"), false}}},
        {"a third brace before",
         QStringLiteral("x/{{{base}}}"),
         {{QStringLiteral("{{base}}"), true}}},
        {"broken braces", QStringLiteral("http://h/{{a/{{base}/{base}}"), {}},
        {"JSON in the query", QStringLiteral("http://h/?q={\"a\":{\"b\":1}}&r={{\"c\":2}}"), {}},
        {"empty and blank braces", QStringLiteral("http://h/{{}}/{{ }}/{{1x}}"), {}},
        {"names with dots and dashes",
         QStringLiteral("{{api.v-1_x}}/{{version}}"),
         {{QStringLiteral("{{api.v-1_x}}"), false}, {QStringLiteral("{{version}}"), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a field that already has formats, so a case that expects no spans
        // shows the formats were removed, not merely never given.
        url()->setText(QStringLiteral("{{base}}"));  // a text with formats before each case
        url()->setText(c.url);
        QList<SpanFormat> expected;
        for (const auto& [text, isKnown] : c.spans) {
            expected.append(isKnown ? known(text, true) : unknown(text, true));
        }
        // The whole list is compared in order, so an extra, missing or misplaced span fails.
        EXPECT_EQ(spy.spans(url()), expected);
    }
}

// Without `{{` the field is the plain field it always was: it is never sent
// a format, whatever the environments or the mode do.
TEST_F(ApiPlaygroundUrlVariablesTest, ATextWithoutReferencesIsLeftToTheField) {
    // The field starts in dark mode, and the text typed and set here never contains {{.
    enter(true);
    url()->setText(QStringLiteral("http://127.0.0.1:8080/users?q={\"a\":1}"));
    QTest::keyClicks(url(), QStringLiteral("&base=1"));
    activate(idOf(0));
    // Switching to light mode is the last change with no reference present; the spans after it are
    // light.
    container.notifier(themeStateProvider).setState(false);
    ui_test::settle();
    // None of the typing, the environment switch or the mode switch produced a single input method
    // event.
    EXPECT_EQ(spy.events(url()), 0);

    // Formats that were given are taken back when the last reference goes.
    url()->setText(QStringLiteral("{{base}}/x"));
    EXPECT_EQ(spy.spans(url()), QList<SpanFormat>{known(QStringLiteral("{{base}}"), false)});
    url()->setText(QStringLiteral("http://h/x"));
    // Two events: one that gave the format and one that took it back.
    EXPECT_EQ(spy.events(url()), 2);
    EXPECT_TRUE(spy.spans(url()).isEmpty());
}

TEST_F(ApiPlaygroundUrlVariablesTest, TheColoursFollowTheEnvironmentsTheModeAndTheShownTab) {
    // Light mode, so the expected spans pass false until the theme switch below.
    enter(false);
    // Remembered so the test can return to this tab after adding a second one.
    const std::int64_t firstTab = selectedId();
    const QString text = QStringLiteral("{{base}}/{{token}}?v={{version}}");
    url()->setText(text);
    // No environment: the globals alone.
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{unknown(QStringLiteral("{{base}}"), false),
                                                   unknown(QStringLiteral("{{token}}"), false),
                                                   known(QStringLiteral("{{version}}"), false)}));

    activate(idOf(0));
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{known(QStringLiteral("{{base}}"), false),
                                                   known(QStringLiteral("{{token}}"), false),
                                                   known(QStringLiteral("{{version}}"), false)}));

    activate(idOf(1));  // staging has no token
    // Only index 1 is checked, because only {{token}} changes when switching from local to
    // staging.
    EXPECT_EQ(spy.spans(url())[1], unknown(QStringLiteral("{{token}}"), false));
    // The tooltip agrees with the colour.
    EXPECT_TRUE(toolTipAt(url(), pointOver(url(), QStringLiteral("{{token}}")))
                    .contains(QStringLiteral("no value")));

    // The environments editor gives staging a token.
    Environments edited = state().environments;
    edited.environments[1].variables.append(
        {QStringLiteral("token"), QStringLiteral("staging-token"), false});
    test_support::await(environments().save(edited));
    ui_test::settle();
    // Saving alone recolours the shown field, without switching environments.
    EXPECT_EQ(spy.spans(url())[1], known(QStringLiteral("{{token}}"), false));
    EXPECT_TRUE(toolTipAt(url(), pointOver(url(), QStringLiteral("{{token}}")))
                    .contains(QStringLiteral("token = staging-token")));

    // Switching to dark mode keeps every reference known and changes only the colour variant.
    container.notifier(themeStateProvider).setState(true);
    ui_test::settle();
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{known(QStringLiteral("{{base}}"), true),
                                                   known(QStringLiteral("{{token}}"), true),
                                                   known(QStringLiteral("{{version}}"), true)}));

    // A second tab, coloured as it is typed; the environment changes while it shows.
    pressAdd();
    // The new tab's header must appear before the field belongs to it.
    ASSERT_TRUE(waitForHeaders(2));
    ASSERT_NE(selectedId(), firstTab);
    // Typed key by key, so the last event carries both references once the final }} closes
    // {{token}}.
    QTest::keyClicks(url(), QStringLiteral("{{base}}/{{token}}"));
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{known(QStringLiteral("{{base}}"), true),
                                                   known(QStringLiteral("{{token}}"), true)}));
    // With no environment active only the globals count, and this URL uses none of them.
    activate(std::nullopt);
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{unknown(QStringLiteral("{{base}}"), true),
                                                   unknown(QStringLiteral("{{token}}"), true)}));

    // Back on the first tab, its URL is coloured for the environment of now.
    clickTab(headerOf(firstTab));
    ASSERT_EQ(url()->text(), text);
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{unknown(QStringLiteral("{{base}}"), true),
                                                   unknown(QStringLiteral("{{token}}"), true),
                                                   known(QStringLiteral("{{version}}"), true)}));
    EXPECT_TRUE(toolTipAt(url(), pointOver(url(), QStringLiteral("{{base}}")))
                    .contains(QStringLiteral("no value")));

    // A curl command pasted into the field fills it, coloured.
    url()->pasteText(QStringLiteral("curl '{{base}}/items?v={{version}}'"));
    ui_test::settle();
    EXPECT_EQ(url()->text(), QStringLiteral("{{base}}/items?v={{version}}"));
    EXPECT_EQ(spy.spans(url()), (QList<SpanFormat>{unknown(QStringLiteral("{{base}}"), true),
                                                   known(QStringLiteral("{{version}}"), true)}));
}

TEST_F(ApiPlaygroundUrlVariablesTest, TheTooltipShowsTheValueAndNeverASecret) {
    enter(true);
    activate(idOf(0));
    url()->setText(
        QStringLiteral("{{base}}/users/{{userId}}?token={{token}}&m={{markup}}&v={{ version }}"));
    ui_test::settle();
    struct Case {
        const char* name;
        QString over;     // the text the pointer rests on
        QString shows;    // in the tooltip, as it reads
        QString neverIn;  // not in it
    };
    const QList<Case> cases = {
        {"plain value",
         QStringLiteral("{{base}}"),
         QStringLiteral("base = http://127.0.0.1:8080"),
         {}},
        {"global with blanks", QStringLiteral("{{ version }}"), QStringLiteral("version = v2"), {}},
        {"secret", QStringLiteral("{{token}}"),
         QStringLiteral("token = ") + VariableHighlighter::kSecretMask +
             QStringLiteral(" (secret)"),
         kSecretValue.left(6)},
        {"unknown",
         QStringLiteral("{{userId}}"),
         QStringLiteral("userId has no value in the active environment or the globals"),
         {}},
        // Shown as typed, not read as markup.
        {"markup in the value", QStringLiteral("{{markup}}"),
         QStringLiteral("markup = &lt;b&gt;bold&lt;/b&gt; &amp; co"), QStringLiteral("<b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each tooltip is read with the pointer over the middle of the case's reference.
        const QString tip = toolTipAt(url(), pointOver(url(), c.over));
        EXPECT_TRUE(tip.contains(c.shows)) << tip.toStdString();
        // An empty neverIn means the case has nothing that must be absent.
        if (!c.neverIn.isEmpty()) {
            EXPECT_FALSE(tip.contains(c.neverIn)) << tip.toStdString();
        }
    }
    // Off the references: over plain text, and past the end of the text.
    EXPECT_EQ(toolTipAt(url(), pointOver(url(), QStringLiteral("/users/"))), QString());
    // Eight pixels from the right edge, past the end of the text, no tooltip.
    EXPECT_EQ(toolTipAt(url(), QPoint(url()->width() - 8, url()->height() / 2)), QString());
    // The secret is nowhere the field could show it.
    EXPECT_FALSE(url()->toolTip().contains(kSecretValue));
    EXPECT_FALSE(url()->displayText().contains(kSecretValue));
}

// A tab's editor made before the environments are loaded says nothing of
// its references until they are: not "unknown" for what is merely not read yet.
TEST_F(ApiPlaygroundUrlVariablesTest, NothingIsColouredBeforeTheEnvironmentsAreLoaded) {
    // A keyring that takes its time, as the system's may.
    class SlowKeyring final : public SecretKeyring {
      public:
        // Wraps a FakeKeyring over the same entries and delays each read by 100 ms. This keeps
        // loading unfinished while the editor is built.
        explicit SlowKeyring(std::shared_ptr<FakeKeyring::Entries> entries) : inner_(entries) {}
        bool isAvailable() const override { return inner_.isAvailable(); }
        QCoro::Task<std::optional<QString>> read(QString key) override {
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
            co_return co_await inner_.read(key);
        }
        QCoro::Task<bool> write(QString key, QString value) override {
            return inner_.write(key, value);
        }
        QCoro::Task<bool> remove(QString key) override { return inner_.remove(key); }

      private:
        FakeKeyring inner_;
    };
    // A separate container whose environments provider starts unloaded, unlike the fixture's
    // container, which SetUp has loaded.
    provider::ProviderContainer nextRun;
    nextRun.notifier(secretKeyringProvider).setState(std::make_shared<SlowKeyring>(keyring));
    // The URL is set on the content before the editor exists, so the editor starts with references
    // in its text.
    auto content = std::make_shared<ApiPlaygroundToolContent>(ApiTool::newTab());
    content->setUrl(QStringLiteral("{{base}}/x?v={{version}}"));
    ApiPlaygroundTool editor(nextRun, content, true, nullptr);
    // The rest of the test depends on the editor having been built before loading finished.
    ASSERT_FALSE(nextRun.read(environmentsProvider).loaded);
    UrlInput* field = editor.urlInput();
    // Before loading, the field has had no format at all, not even "unknown" ones.
    EXPECT_EQ(spy.events(field), 0);
    // Asks the field's highlighter directly, without a help event, and expects no tooltip text
    // before loading.
    EXPECT_EQ(field->variableHighlighter()->toolTipAt(pointOver(field, QStringLiteral("{{base}}"))),
              QString());

    // Polls for up to 5000 ms and settles on each poll, so the delayed keyring reads can complete.
    ASSERT_TRUE(test_support::waitUntil(
        [&] {
            ui_test::settle();
            return nextRun.read(environmentsProvider).loaded;
        },
        5000));
    ui_test::settle();
    // Once loaded, the field is coloured without being edited: {{base}} unknown and {{version}}
    // known.
    EXPECT_EQ(spy.spans(field), (QList<SpanFormat>{unknown(QStringLiteral("{{base}}"), true),
                                                   known(QStringLiteral("{{version}}"), true)}));
}

// The same keys on a plain line edit and on the URL field, with the
// colours changing in between: text, caret, selection, undo and redo agree.
TEST_F(ApiPlaygroundUrlVariablesTest, TypingCaretSelectionAndUndoAreThoseOfAPlainField) {
    enter(true);
    // A plain QLineEdit that gets the same keys, as the reference the URL field must match.
    QLineEdit plain;
    plain.show();
    UrlInput* field = url();
    field->setFocus();
    // Runs each step on both fields and settles, then compares the text, caret, selection, and
    // undo and redo availability.
    auto both = [&](auto&& step) {
        step(&plain);
        step(field);
        ui_test::settle();
        EXPECT_EQ(field->text(), plain.text());
        EXPECT_EQ(field->cursorPosition(), plain.cursorPosition());
        EXPECT_EQ(field->selectedText(), plain.selectedText());
        EXPECT_EQ(field->isUndoAvailable(), plain.isUndoAvailable());
        EXPECT_EQ(field->isRedoAvailable(), plain.isRedoAvailable());
    };
    // "{{id" is unclosed, so it is not a reference until the }} typed after the environment
    // switch.
    both([](QLineEdit* f) { QTest::keyClicks(f, QStringLiteral("{{base}}/users/{{id")); });
    activate(idOf(0));
    both([](QLineEdit* f) { QTest::keyClicks(f, QStringLiteral("}}/x")); });
    // Position 8 is just after "{{base}}".
    both([](QLineEdit* f) { f->setCursorPosition(8); });
    both([](QLineEdit* f) { QTest::keyClicks(f, QStringLiteral("/v1")); });
    // With the caret at 11 after "/v1", four Shift+Left presses select positions 7 to 11, that is
    // "}/v1".
    both([](QLineEdit* f) {
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
        }
    });
    // Recolouring while text is selected must leave the selection unchanged.
    activate(idOf(1));  // recoloured while text is selected
    EXPECT_EQ(field->selectedText(), QStringLiteral("}/v1"));
    // Deleting the selection also removes a closing brace of {{base}}.
    both([](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Backspace); });
    // Six undos, then six redos after the environment changes back, compared step by step with the
    // plain field.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        both([](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier); });
    }
    activate(idOf(0));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        both([](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Y, Qt::ControlModifier); });
    }
    // The paste keys still go through the field's paste handling.
    QGuiApplication::clipboard()->setText(QStringLiteral("?t={{token}}"));
    // Moves the caret to the end without selecting, then pastes with the keyboard.
    both([](QLineEdit* f) {
        f->end(false);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    });
    // local is active again, so the pasted {{token}} becomes the last span, coloured as known.
    EXPECT_EQ(spy.spans(field).last(), known(QStringLiteral("{{token}}"), true));
}

TEST_F(ApiPlaygroundUrlVariablesTest, TheScreenShowsTheColoursReadablyInBothModes) {
    // The whole check runs once in dark mode and once in light mode.
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        enter(dark);
        activate(idOf(0));
        // The URL holds known and unknown references, so both colours should be drawn.
        url()->setText(QStringLiteral("{{base}}/users/{{userId}}/orders?token={{token}}"));
        ui_test::settle();
        // The field has no background of its own: grabbed with what is behind it.
        const QImage shown =
            app->grab(QRect(url()->mapTo(app.get(), QPoint(0, 0)), url()->size())).toImage();
        // Row 3 at the middle column is taken as the background.
        const QColor background = shown.pixelColor(shown.width() / 2, 3);
        for (const QColor& color :
             {VariableHighlighter::knownColor(dark), VariableHighlighter::unknownColor(dark)}) {
            // 4.5 is the WCAG AA contrast minimum for normal text.
            EXPECT_GE(contrast(color, background), 4.5) << color.name().toStdString();
            // More than 20 pixels near each colour shows that the colour actually reaches the
            // screen.
            EXPECT_GT(pixelsNear(shown, color), 20) << color.name().toStdString();
        }
        // The sampled background is the theme's page background, which confirms that the field
        // paints no fill of its own.
        EXPECT_EQ(background, AppTheme::of(dark).pageBackground);
        saveScreenshot(*app, QString::fromLatin1(dark ? "api_playground_url_variables_dark"
                                                      : "api_playground_url_variables_light"));

        // The tooltip over the secret, drawn onto the window it floats over.
        ASSERT_FALSE(toolTipAt(url(), pointOver(url(), QStringLiteral("{{token}}"))).isEmpty());
        QWidget* tip = nullptr;
        // Picks the visible tooltip label, the one toolTipAt() just showed.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible()) {
                tip = w;
            }
        }
        ASSERT_NE(tip, nullptr);
        QPixmap withTip = app->grab();
        // The tooltip floats in its own window, so its grab is painted at its global position
        // minus the window's global origin.
        QPainter(&withTip).drawPixmap(tip->pos() - app->mapToGlobal(QPoint(0, 0)), tip->grab());
        saveScreenshot(withTip,
                       QString::fromLatin1(dark ? "api_playground_url_variable_tip_dark"
                                                : "api_playground_url_variable_tip_light"));

        // The same address written out has none of these colours.
        url()->setText(QStringLiteral("http://127.0.0.1:8080/users/7/orders?token=x"));
        ui_test::settle();
        const QImage plain =
            app->grab(QRect(url()->mapTo(app.get(), QPoint(0, 0)), url()->size())).toImage();
        // With no references in the text, no pixels close to either colour remain.
        EXPECT_EQ(pixelsNear(plain, VariableHighlighter::knownColor(dark)), 0);
        EXPECT_EQ(pixelsNear(plain, VariableHighlighter::unknownColor(dark)), 0);
    }
}

}  // namespace
