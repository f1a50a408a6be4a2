// The "Params" section: rows kept in step with the URL's query both ways,
// stored with the URL beside the tab, sent as the URL's query; and the fold
// line that opens one request section at a time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "fake_keyring.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/request_auth_panel.h"
#include "tools/api_playground/editor/request_headers_section.h"
#include "tools/api_playground/editor/request_params_section.h"
#include "tools/api_playground/editor/request_row.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/environment_providers.h"
#include "tools/api_playground/store/api_tool_params.h"
#include "widgets/flat_button.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

// A failing comparison of rows shows them.
static void PrintTo(const QueryParam& p, std::ostream* os) {
    *os << (p.enabled ? "on " : "off ") << p.name.toStdString() << '=' << p.value.toStdString();
}

namespace {

// Types the text key by key; a letter beyond ASCII as a key with that text.
void typeInto(QWidget* widget, const QString& text) {
    // ASCII characters go through keyClicks. Any other character is sent as a Key_unknown event
    // that carries the character as its text, so the field receives it as typed text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

class ApiPlaygroundParamsTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override {
        // Only the server is set up here; each test calls enter itself, after any globals it needs
        // have been saved.
        ASSERT_TRUE(server.start());
        server.route("/echo", {.echo = true});
    }

    // Saves these as the globals, with a keyring of their own.
    void saveGlobals(EnvironmentVariables globals) {
        // The fake keyring, with empty entries, is installed before the save, so the save uses it.
        // `await` holds the test until the save has finished.
        container.notifier(secretKeyringProvider)
            .setState(std::make_shared<FakeKeyring>(std::make_shared<FakeKeyring::Entries>()));
        Environments set;
        set.globals = std::move(globals);
        test_support::await(container.notifier(environmentsProvider).save(set));
    }

    RequestSections* sections() { return editor()->sections(); }
    RequestParamsSection* params() { return editor()->paramsSection(); }
    QList<RequestRow*> rows() { return params()->rowWidgets(); }
    UrlInput* url() { return editor()->urlInput(); }

    void clickFold(RequestSection section) {
        QTest::mouseClick(sections()->foldButton(section), Qt::LeftButton);
        ui_test::settle();
    }
    void openParams() {
        // Clicking the fold of the section that is already open closes it, so the click happens
        // only when Params is closed.
        if (!sections()->isOpen(RequestSection::params)) {
            clickFold(RequestSection::params);
        }
    }

    // Types a row into the empty last row, as the user does.
    void typeRow(const QString& name, const QString& value) {
        RequestRow* last = rows().last();
        // Rows are typed only into a blank last row; each typed row leaves a new blank row after
        // it.
        ASSERT_TRUE(last->isBlank());
        last->nameField()->setFocus();
        typeInto(last->nameField(), name);
        last->valueField()->setFocus();
        typeInto(last->valueField(), value);
        ui_test::settle();
    }
    void retypeValue(int row, const QString& value) {
        QLineEdit* field = rows()[row]->valueField();
        field->setFocus();
        // Selecting all first makes the keys replace the old value instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, value);
        ui_test::settle();
    }
    void clickMark(int row) {
        QTest::mouseClick(rows()[row]->mark(), Qt::LeftButton);
        ui_test::settle();
    }
    void clickRemove(int row) {
        QTest::mouseClick(rows()[row]->removeButton(), Qt::LeftButton);
        ui_test::settle();
    }
    // Types into the URL field at `at` (-1: the end), checking after every
    // key that the caret stays right after what was typed.
    void typeInUrl(qsizetype at, const QString& text) {
        url()->setFocus();
        // A negative `at` starts typing at the end of the current text.
        const int start = static_cast<int>(at < 0 ? url()->text().size() : at);
        url()->setCursorPosition(start);
        for (qsizetype i = 0; i < text.size(); ++i) {
            QTest::keyClicks(url(), text.mid(i, 1));
            // Each key makes the rows follow the URL; the caret must stay right after the typed
            // character, e.g. start + 1 after the first key.
            ASSERT_EQ(url()->cursorPosition(), start + i + 1)
                << "after " << text.left(i + 1).toStdString();
        }
        ui_test::settle();
    }
    void eraseInUrl(const QString& piece) {
        // Erases the first occurrence of `piece` by selecting it and pressing Backspace, after
        // which the caret must sit where the piece began.
        const qsizetype at = url()->text().indexOf(piece);
        ASSERT_GE(at, 0) << piece.toStdString();
        url()->setFocus();
        url()->setSelection(static_cast<int>(at), static_cast<int>(piece.size()));
        QTest::keyClick(url(), Qt::Key_Backspace);
        ASSERT_EQ(url()->cursorPosition(), at);
        ui_test::settle();
    }

    std::optional<ApiToolParams> storedParams(std::int64_t tabId) {
        LocalDb& db = container.read(localDbProvider);
        // Flushes pending writes before reading, so the record reflects the last edit.
        db.flushBodyWrites();
        ui_test::settle();
        return test_support::await(db.getRequestParams(tabId));
    }

    QString statusMessage() { return container.read(statusBarController).message(); }

    TestHttpServer server;
};

QueryParam on(const char* name, const char16_t* value) {
    return {QString::fromLatin1(name), QString::fromUtf16(value), true};
}
QueryParam off(const char* name, const char16_t* value) {
    return {QString::fromLatin1(name), QString::fromUtf16(value), false};
}

TEST_F(ApiPlaygroundParamsTest, RowsAndTheUrlFollowEachOtherThroughEveryKindOfEdit) {
    enter(true);
    const std::int64_t tab = selectedId();
    const QString base = server.url(QStringLiteral("/echo"));
    url()->setFocus();
    QTest::keyClicks(url(), base);
    openParams();

    // One edit with the URL query (after `base`) and the rows expected once it has been made.
    struct Step {
        const char* name;
        std::function<void()> edit;
        const char16_t* query;  // the URL after `base`
        QueryParams rows;
    };
    // The steps show the rules. Row values are percent-encoded into the URL (a space as %20, & as
    // %26). A disabled row leaves the query but keeps its place among the rows, and comes back at
    // that place when enabled again. A '+' typed into the URL reads as a literal '+' in its row
    // and turns into %2B only once a row edit rewrites the query. The fragment survives every
    // rewrite, and {{...}} variables stay unencoded both ways.
    const Step steps[] = {
        {"a row typed", [&] { typeRow("q", "a b&c"); }, u"?q=a%20b%26c", {on("q", u"a b&c")}},
        {"another row",
         [&] { typeRow("page", "2"); },
         u"?q=a%20b%26c&page=2",
         {on("q", u"a b&c"), on("page", u"2")}},
        {"a row disabled",
         [&] { clickMark(0); },
         u"?page=2",
         {off("q", u"a b&c"), on("page", u"2")}},
        {"a pair typed into the URL",
         [&] { typeInUrl(-1, "&sort=name"); },
         u"?page=2&sort=name",
         {off("q", u"a b&c"), on("page", u"2"), on("sort", u"name")}},
        {"a value edited inside the URL",
         [&] { typeInUrl(url()->text().indexOf("&sort"), "0"); },
         u"?page=20&sort=name",
         {off("q", u"a b&c"), on("page", u"20"), on("sort", u"name")}},
        // The URL stays as typed: its '+' is not made %2B while typing.
        {"an encoded value typed into the URL",
         [&] { typeInUrl(-1, "&s=%C3%A9+x"); },
         u"?page=20&sort=name&s=%C3%A9+x",
         {off("q", u"a b&c"), on("page", u"20"), on("sort", u"name"), on("s", u"\u00e9+x")}},
        {"a pair removed from the URL",
         [&] { eraseInUrl("&sort=name"); },
         u"?page=20&s=%C3%A9+x",
         {off("q", u"a b&c"), on("page", u"20"), on("s", u"\u00e9+x")}},
        {"a fragment typed",
         [&] { typeInUrl(-1, "#frag"); },
         u"?page=20&s=%C3%A9+x#frag",
         {off("q", u"a b&c"), on("page", u"20"), on("s", u"\u00e9+x")}},
        {"a row's value edited: the fragment stays",
         [&] { retypeValue(1, "3"); },
         u"?page=3&s=%C3%A9%2Bx#frag",
         {off("q", u"a b&c"), on("page", u"3"), on("s", u"\u00e9+x")}},
        {"a variable in a row stays as written",
         [&] { typeRow("token", "{{tok}}"); },
         u"?page=3&s=%C3%A9%2Bx&token={{tok}}#frag",
         {off("q", u"a b&c"), on("page", u"3"), on("s", u"\u00e9+x"), on("token", u"{{tok}}")}},
        {"a variable typed into the URL",
         [&] { typeInUrl(url()->text().indexOf('#'), "&id={{ id }}"); },
         u"?page=3&s=%C3%A9%2Bx&token={{tok}}&id={{ id }}#frag",
         {off("q", u"a b&c"), on("page", u"3"), on("s", u"\u00e9+x"), on("token", u"{{tok}}"),
          on("id", u"{{ id }}")}},
        {"the disabled row enabled again: back in its place",
         [&] { clickMark(0); },
         u"?q=a%20b%26c&page=3&s=%C3%A9%2Bx&token={{tok}}&id={{ id }}#frag",
         {on("q", u"a b&c"), on("page", u"3"), on("s", u"\u00e9+x"), on("token", u"{{tok}}"),
          on("id", u"{{ id }}")}},
        {"a row removed with its mark",
         [&] { clickRemove(1); },
         u"?q=a%20b%26c&s=%C3%A9%2Bx&token={{tok}}&id={{ id }}#frag",
         {on("q", u"a b&c"), on("s", u"\u00e9+x"), on("token", u"{{tok}}"), on("id", u"{{ id }}")}},
        {"another row disabled",
         [&] { clickMark(1); },
         u"?q=a%20b%26c&token={{tok}}&id={{ id }}#frag",
         {on("q", u"a b&c"), off("s", u"\u00e9+x"), on("token", u"{{tok}}"),
          on("id", u"{{ id }}")}},
        {"the query erased from the URL: the disabled row stays",
         [&] { eraseInUrl("?q=a%20b%26c&token={{tok}}&id={{ id }}"); },
         u"#frag",
         {off("s", u"\u00e9+x")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        // An ASSERT inside a helper returns only from that helper, so the loop checks for the
        // fatal failure itself and stops.
        if (HasFatalFailure()) {
            return;
        }
        // The URL field, the section's rows, the tab content's params and its URL must all agree
        // after every step.
        EXPECT_EQ(url()->text(), base + QString::fromUtf16(step.query));
        EXPECT_EQ(params()->rows(), step.rows);
        EXPECT_EQ(editor()->content()->params(), step.rows);
        EXPECT_EQ(editor()->content()->url(), url()->text());
        // One row more to type into.
        EXPECT_EQ(rows().size(), step.rows.size() + 1);
        // The fold label counts only the enabled rows. For example, after "a row disabled" there
        // are two rows with one enabled, so the label reads "Params (1)".
        const qsizetype inQuery = std::count_if(step.rows.begin(), step.rows.end(),
                                                [](const QueryParam& p) { return p.enabled; });
        EXPECT_EQ(
            sections()->foldButton(RequestSection::params)->text(),
            inQuery == 0 ? QStringLiteral("Params") : QStringLiteral("Params (%1)").arg(inQuery));
        // The store keeps the tab id, the URL as shown and every row, including the disabled ones.
        EXPECT_EQ(storedParams(tab), (ApiToolParams{tab, url()->text(), step.rows}));
    }
}

TEST_F(ApiPlaygroundParamsTest, ASendGoesWithTheQueryOfTheRowsAndItsVariablesEncoded) {
    // The global `term` holds characters that need encoding once it is substituted into a query
    // value.
    saveGlobals({{QStringLiteral("term"), QStringLiteral("a b&c=d"), false}});
    // The expected path shows the substituted variable encoded (space %20, & %26, = %3D), "é /" as
    // %C3%A9%20%2F, and the disabled "off" row left out.
    const QByteArray expected = "/echo?q=a%20b%26c%3Dd&raw=%C3%A9%20%2F&n=1";
    // The route is registered on this exact path and query, so only a request that was encoded
    // exactly like this reaches it.
    server.route(expected, {.echo = true});

    enter(true);
    url()->setFocus();
    QTest::keyClicks(url(), server.url(QStringLiteral("/echo?")));
    openParams();
    typeRow("q", "{{term}}");
    typeRow("raw", QStringLiteral(u"\u00e9 /"));
    typeRow("off", "1");
    // Row 2 is "off", which is disabled here and so never appears in the query.
    clickMark(2);
    typeRow("n", "1");
    // The URL shows the variable unexpanded, while the typed raw value is already encoded there.
    EXPECT_EQ(url()->text(), server.url(QStringLiteral("/echo?q={{term}}&raw=%C3%A9%20%2F&n=1")));

    ApiToolController& controller = editor()->controller();
    testing::internal::CaptureStdout();
    editor()->sendButton()->click();
    test_support::waitUntil([&] { return !controller.state().requestState(); });
    ui_test::settle();
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().last().path, expected);
    // "OK" in the status bar shows that the request reached the route above.
    EXPECT_EQ(statusMessage(), "OK");
    // The URL keeps its variable as written.
    EXPECT_EQ(url()->text(), server.url(QStringLiteral("/echo?q={{term}}&raw=%C3%A9%20%2F&n=1")));

    // An empty set is saved so that the globals from this test do not stay in the store.
    test_support::await(container.notifier(environmentsProvider).save({}));
}

TEST_F(ApiPlaygroundParamsTest, UrlAndRowsComeBackOnReturnAndInTheNextRun) {
    enter(true);
    const std::int64_t first = selectedId();
    // The URL holds a bare space, an encoded brace and a fragment; port 9 is only typed, never
    // sent to.
    const QString typed = QStringLiteral("http://127.0.0.1:9/p?a=1 2&b=%7B#f");
    url()->setFocus();
    QTest::keyClicks(url(), typed);
    // Typing leaves the URL as typed, the blank unencoded.
    ASSERT_EQ(url()->text(), typed);
    openParams();
    typeRow("off", "x");
    clickMark(2);
    // Rows hold the decoded values: "1 2" from the bare space and "{" from %7B.
    const QueryParams expected = {on("a", u"1 2"), on("b", u"{"), off("off", u"x")};
    ASSERT_EQ(params()->rows(), expected);
    // An edit of the rows writes the query anew from them.
    const QString kept = QStringLiteral("http://127.0.0.1:9/p?a=1%202&b=%7B#f");
    // After the row edit the query is rebuilt from the enabled rows: the space becomes %20, %7B
    // stays, and the disabled row stays out.
    ASSERT_EQ(url()->text(), kept);
    // A second tab with a URL of its own.
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    const std::int64_t second = selectedId();
    ASSERT_NE(second, first);
    // A new tab starts with an empty URL of its own.
    EXPECT_EQ(url()->text(), "");
    QTest::keyClicks(url(), "http://second/?s=2");

    const auto check = [&] {
        ASSERT_TRUE(waitForHeaders(2));
        clickTab(headerOf(first));
        EXPECT_EQ(url()->text(), kept);
        EXPECT_EQ(params()->rows(), expected);
        EXPECT_EQ(sections()->foldButton(RequestSection::params)->text(), "Params (2)");
        // The disabled row must be shown whenever the Params section is open.
        EXPECT_TRUE(rows()[2]->isVisible() || !sections()->isOpen(RequestSection::params));
        // An unchecked mark means the row is disabled.
        EXPECT_FALSE(rows()[2]->mark()->isChecked());
        clickTab(headerOf(second));
        EXPECT_EQ(url()->text(), "http://second/?s=2");
        EXPECT_EQ(params()->rows(), (QueryParams{on("s", u"2")}));
    };
    {
        SCOPED_TRACE("leaving the playground and coming back");
        // Leaving for another view and coming back must show each tab's URL and rows again.
        open(3);
        open(0);
        check();
    }
    {
        SCOPED_TRACE("the next run, on the store reopened");
        container.read(localDbProvider).flushBodyWrites();
        ui_test::settle();
        app.reset();
        // Pending writes are flushed, the app is destroyed and the default database is closed, so
        // the next App opens the store afresh, as a new run would.
        objectdb::Database::instance(QStringLiteral("default"))->close();
        provider::ProviderContainer nextRun;
        App nextApp(nextRun);
        ui_test::showApp(nextApp, nextRun, false, 0);
        // The new app may take up to 5 seconds to show its two tabs and an editor.
        ASSERT_TRUE(test_support::waitUntil(
            [&] {
                ui_test::settle();
                auto* area = qobject_cast<ApiToolWindow*>(nextApp.toolView()->currentView());
                return area && area->strip()->headers().size() == 2 && area->editor();
            },
            5000));
        auto* area = qobject_cast<ApiToolWindow*>(nextApp.toolView()->currentView());
        const ApiToolTabMap& map = nextRun.read(apiToolTabMapProvider);
        // The tab map gives each tab's editor content by tab id.
        ASSERT_TRUE(map.editorOf(first));
        EXPECT_EQ(map.editorOf(first)->url(), kept);
        EXPECT_EQ(map.editorOf(first)->params(), expected);
        EXPECT_EQ(map.editorOf(second)->url(), "http://second/?s=2");
        EXPECT_EQ(area->editor()->urlInput()->text(), kept);
        EXPECT_EQ(area->editor()->paramsSection()->rows(), expected);
        // The tabs' own records keep their url property as it was.
        for (const ApiTool& tab : ui_test::storedTabs(nextRun)) {
            // The tab records keep the default URL of a new tab; the typed URL is held in the
            // params record instead.
            EXPECT_EQ(tab.url(), ApiTool::newTab().url());
        }
        // Closing a tab takes its URL and rows along.
        nextRun.read(localDbProvider).flushBodyWrites();
        test_support::await(nextRun.read(localDbProvider).removeApiToolInstance(second));
        EXPECT_FALSE(test_support::await(nextRun.read(localDbProvider).getRequestParams(second)));
        objectdb::Database& db = *test_support::await(nextRun.read(localDbProvider).openDB());
        // Only the first tab's params record remains once the second tab is gone.
        EXPECT_EQ(apiToolParams(db).count(), 1u);
    }
}

TEST_F(ApiPlaygroundParamsTest, OneSectionIsOpenAtATimeAndEachTabKeepsItsOwn) {
    enter(true);
    const std::int64_t first = selectedId();
    FlatButton* paramsFold = sections()->foldButton(RequestSection::params);
    FlatButton* headersFold = sections()->foldButton(RequestSection::headers);
    // Side by side, left to right, on the one slim line, "Copy as Dart" last.
    EXPECT_EQ(paramsFold->text(), "Params");
    EXPECT_EQ(headersFold->text(), "Headers");
    // The folds sit left to right on one line: each ends before the next begins, at the same top.
    EXPECT_LT(paramsFold->geometry().right(), headersFold->geometry().left());
    EXPECT_EQ(paramsFold->geometry().top(), headersFold->geometry().top());
    FlatButton* authFold = sections()->foldButton(RequestSection::auth);
    ASSERT_NE(authFold, nullptr);
    EXPECT_EQ(authFold->text(), "Auth");
    EXPECT_LT(headersFold->geometry().right(), authFold->geometry().left());
    EXPECT_EQ(authFold->geometry().top(), headersFold->geometry().top());
    EXPECT_LT(authFold->geometry().right(), sections()->copyAsDartButton()->geometry().left());
    // With nothing open, the sections area is just the fold line's height.
    EXPECT_EQ(sections()->height(), RequestSections::foldLineHeight);

    struct Press {
        RequestSection pressed;
        RequestSection open;
    };
    // Pressing the fold of the open section closes it, leaving none open; pressing another fold
    // opens that one and closes the rest.
    const Press presses[] = {
        {RequestSection::params, RequestSection::params},
        {RequestSection::headers, RequestSection::headers},
        {RequestSection::params, RequestSection::params},
        {RequestSection::params, RequestSection::none},
        {RequestSection::auth, RequestSection::auth},
        {RequestSection::headers, RequestSection::headers},
    };
    for (const Press& press : presses) {
        clickFold(press.pressed);
        EXPECT_EQ(sections()->openSection(), press.open);
        EXPECT_EQ(editor()->content()->openSection(), press.open);
        // Only the open section's panel is visible, and the area grows past the fold line exactly
        // when a section is open.
        EXPECT_EQ(params()->isVisible(), press.open == RequestSection::params);
        EXPECT_EQ(editor()->headersSection()->isVisible(), press.open == RequestSection::headers);
        EXPECT_EQ(editor()->authPanel()->isVisible(), press.open == RequestSection::auth);
        EXPECT_EQ(sections()->height() > RequestSections::foldLineHeight,
                  press.open != RequestSection::none);
    }
    // A new tab starts folded; the first one keeps its open section.
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    EXPECT_EQ(sections()->openSection(), RequestSection::none);
    clickFold(RequestSection::params);
    clickTab(headerOf(first));
    // The first tab still shows Headers, the section it had open before the second tab opened
    // Params.
    EXPECT_EQ(sections()->openSection(), RequestSection::headers);
    EXPECT_TRUE(editor()->headersSection()->isVisible());
    EXPECT_FALSE(params()->isVisible());
}

// Many params rows scroll and leave the response its room, as header rows do.
TEST_F(ApiPlaygroundParamsTest, ManyRowsScrollInsteadOfPushingTheResponseOut) {
    enter(true);
    url()->setFocus();
    QString many = QStringLiteral("http://h/?");
    for (int i = 0; i < 12; ++i) {
        // Twelve pairs, each followed by '&'; the trailing '&' adds no row, so 12 rows plus the
        // blank row make 13.
        many += QStringLiteral("p%1=%1&").arg(i);
    }
    QTest::keyClicks(url(), many);
    openParams();
    ASSERT_EQ(rows().size(), 13);
    // The wait lets the panel animation finish before any height is measured.
    ui_test::runFor(ApiPlaygroundTool::panelAnimationMs + 50);
    QWidget* response = editor()->responseWidget();
    const int responseBottom = response->mapTo(editor(), QPoint(0, 0)).y() + response->height();
    // The response must end at least 20 px above the editor's bottom and keep at least 100 px of
    // height.
    EXPECT_LE(responseBottom, editor()->height() - 20);
    EXPECT_GE(response->height(), 100);
    // Thirteen rows fit in less than six rows of height, so the rest scroll.
    EXPECT_LT(params()->height(), 6 * RequestRow::rowHeight);
}

TEST_F(ApiPlaygroundParamsTest, OpenSectionScreenshots) {
    saveGlobals({{QStringLiteral("token"), QStringLiteral("t0k"), false}});
    // The route matches the query with the disabled "debug" row left out and {{token}} replaced by
    // t0k.
    server.route("/echo?page=2&q=a%20b%26c&token=t0k", {.echo = true});
    for (const bool dark : {true, false}) {
        enter(dark);
        openParams();
        // Rows are typed only when the list holds just its blank row, so a pass that finds them
        // already in place keeps them.
        if (rows().size() == 1) {
            url()->setFocus();
            QTest::keyClicks(url(), server.url(QStringLiteral("/echo?page=2")));
            typeRow("q", "a b&c");
            typeRow("token", "{{token}}");
            typeRow("debug", "1");
            clickMark(3);
        }
        // An answer first, so that its details line shows beside "Response".
        ApiToolController& controller = editor()->controller();
        testing::internal::CaptureStdout();
        editor()->sendButton()->click();
        test_support::waitUntil([&] { return !controller.state().requestState(); });
        ui_test::settle();
        testing::internal::GetCapturedStdout();
        // The focus goes to the blank row's name field, which must be visible even with the rows
        // above it.
        rows().last()->nameField()->setFocus();
        ui_test::runFor(NavigatorOption::selectionFadeMs + 50);
        EXPECT_TRUE(rows().last()->isVisible());
        EXPECT_EQ(statusMessage(), "OK");
        saveScreenshot(*app, QString::fromLatin1(dark ? "api_playground_params_dark"
                                                      : "api_playground_params_light"));
    }
    test_support::await(container.notifier(environmentsProvider).save({}));
}

}  // namespace
