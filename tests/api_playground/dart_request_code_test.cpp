#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dartfmt/dart_formatter.h"
#include "tools/api_playground/exchange/dart_request_code.h"

namespace {

// Appends code point cp to out as UTF-8.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The values of the single-quoted string literals in Dart source, in order,
// decoded as Dart does; nullopt with a reason when a literal would not
// compile or would not hold plain text: a raw line end, an unescaped `$`
// (interpolation), an unknown \x or \u form, an unclosed literal. Only what
// the request code writes is understood: no raw, triple-quoted or
// double-quoted strings, and no quotes in comments.
std::optional<std::vector<std::string>> decodeLiterals(const std::string& code, std::string* why) {
    std::vector<std::string> values;
    std::size_t i = 0;
    auto hex = [&](std::size_t from, std::size_t count) -> std::optional<char32_t> {
        if (from + count > code.size() || count == 0) {
            return std::nullopt;
        }
        char32_t v = 0;
        for (std::size_t k = from; k < from + count; ++k) {
            const char c = code[k];
            const int d = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
            if (d < 0) {
                return std::nullopt;
            }
            v = v * 16 + static_cast<char32_t>(d);
        }
        return v;
    };
    while ((i = code.find('\'', i)) != std::string::npos) {
        std::string value;
        ++i;
        for (;;) {
            if (i >= code.size()) {
                *why = "unclosed literal";
                return std::nullopt;
            }
            const char c = code[i];
            if (c == '\'') {
                ++i;
                break;
            }
            if (c == '\n' || c == '\r') {
                *why = "line end inside a literal";
                return std::nullopt;
            }
            if (c == '$') {
                *why = "interpolation in a literal";
                return std::nullopt;
            }
            if (c != '\\') {
                value += c;
                ++i;
                continue;
            }
            const char e = i + 1 < code.size() ? code[i + 1] : '\0';
            i += 2;
            switch (e) {
                case 'n':
                    value += '\n';
                    break;
                case 'r':
                    value += '\r';
                    break;
                case 't':
                    value += '\t';
                    break;
                case 'b':
                    value += '\b';
                    break;
                case 'f':
                    value += '\f';
                    break;
                case 'v':
                    value += '\v';
                    break;
                case 'x': {
                    const std::optional<char32_t> v = hex(i, 2);
                    if (!v) {
                        *why = "bad \\x escape";
                        return std::nullopt;
                    }
                    appendUtf8(value, *v);
                    i += 2;
                    break;
                }
                case 'u': {
                    std::optional<char32_t> v;
                    if (i < code.size() && code[i] == '{') {
                        const std::size_t close = code.find('}', i);
                        if (close != std::string::npos && close - i - 1 <= 6) {
                            v = hex(i + 1, close - i - 1);
                            i = close + 1;
                        }
                    } else {
                        v = hex(i, 4);
                        i += 4;
                    }
                    if (!v) {
                        *why = "bad \\u escape";
                        return std::nullopt;
                    }
                    appendUtf8(value, *v);
                    break;
                }
                case '\n':
                case '\r':
                case '\0':
                    *why = "backslash at a line end";
                    return std::nullopt;
                default:  // \\ \' \$ \" and any other character stand for themselves
                    value += e;
            }
        }
        values.push_back(std::move(value));
    }
    return values;
}

struct AwkwardCase {
    const char* name;
    RequestType method;
    QString url;
    RequestHeaders headers;
    QString body;
};

class CopyAsDart : public ::testing::TestWithParam<AwkwardCase> {};

TEST_P(CopyAsDart, FormattedCodeHoldsTheExactTexts) {
    const AwkwardCase& c = GetParam();
    const std::string code =
        DartRequestCode::write(c.method, c.url, c.headers, c.body).toStdString();

    const dartfmt::FormatResult again = dartfmt::formatCompilationUnit(code);
    ASSERT_TRUE(again.ok) << again.error.toString() << "\n" << code;
    EXPECT_EQ(again.text, code);

    // What a send from the playground sends: the body as JSON unless a row
    // names its type.
    const bool withBody = c.method != RequestType::get && !c.body.isEmpty();
    std::vector<std::string> expected;
    if (withBody) {
        expected.push_back("dart:convert");
    }
    expected.push_back("package:http/http.dart");
    expected.push_back(c.url.toStdString());
    const bool typeNamed = std::any_of(c.headers.begin(), c.headers.end(), [](const auto& h) {
        return h.enabled && h.name.toLower() == QStringLiteral("content-type");
    });
    if (withBody && !typeNamed) {
        expected.push_back("Content-Type");
        expected.push_back("application/json");
    }
    for (const RequestHeader& header : c.headers) {
        if (header.enabled) {
            expected.push_back(header.name.toStdString());
            expected.push_back(header.value.toStdString());
        }
    }
    if (withBody) {
        expected.push_back(c.body.toStdString());
    }
    std::string why;
    const std::optional<std::vector<std::string>> literals = decodeLiterals(code, &why);
    ASSERT_TRUE(literals.has_value()) << why << "\n" << code;
    EXPECT_EQ(*literals, expected) << code;
}

INSTANTIATE_TEST_SUITE_P(
    AwkwardInputs, CopyAsDart,
    ::testing::Values(
        AwkwardCase{
            "PlainGetWithoutHeaders", RequestType::get, "https://api.example.com/users", {}, ""},
        AwkwardCase{"QuotesAndDollars",
                    RequestType::post,
                    "https://x.io/q?name='O\"Brien'&v=$x",
                    {{"Authorization", "Bearer ${token}", true}, {"X-Quote", "it's \"so\"", true}},
                    R"({"price": "$5", "who": "Ann's"})"},
        AwkwardCase{"BackslashesAndLineEnds",
                    RequestType::patch,
                    R"(https://x.io/a\b)",
                    {{"X-Path", R"(C:\Users\n)", true}},
                    "{\n  \"a\": \"line\\nbreak\",\r\n\t\"b\": 1\n}\n"},
        AwkwardCase{"ControlCharacters",
                    RequestType::delete_,
                    "https://x.io/d",
                    {},
                    QString::fromUtf8("nul\x01 bell\x07 esc\x1b del\x7f end\\")},
        AwkwardCase{"NonAscii",
                    RequestType::post,
                    QStringLiteral(u"https://x.io/caf\u00e9/\u65e5\u672c"),
                    {{QStringLiteral("X-Name"), QStringLiteral(u"J\u00fcrgen \U0001F600"), true}},
                    QStringLiteral(u"{\"emoji\":\"\U0001F680\",\"sep\":\"\u2028\"}")},
        AwkwardCase{"DisabledRowsLeftOut",
                    RequestType::get,
                    "https://x.io",
                    {{"Accept", "application/json", true}, {"X-Off", "no", false}},
                    "ignored"},
        AwkwardCase{
            "LongTextsNeedSplitting",
            RequestType::post,
            "https://very-long-host-name.example.com/api/v1/resources/with/a/long/path?"
            "and=query&parameters=1",
            {{"Authorization",
              "Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4ifQ", true},
             {"Content-Type", "application/json", true},
             {"Accept", "application/json", true}},
            "{\"a\":1}"},
        AwkwardCase{"EmptyTexts", RequestType::delete_, "", {{"", "", true}}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(CopyAsDartCall, ChoosesTheFunctionOfTheMethod) {
    const QString url = QStringLiteral("https://x.io");
    EXPECT_TRUE(DartRequestCode::write(RequestType::get, url, {}, {}).contains("await http.get("));
    EXPECT_TRUE(
        DartRequestCode::write(RequestType::post, url, {}, {}).contains("await http.post("));
    EXPECT_TRUE(
        DartRequestCode::write(RequestType::patch, url, {}, {}).contains("await http.patch("));
    EXPECT_TRUE(
        DartRequestCode::write(RequestType::delete_, url, {}, {}).contains("await http.delete("));
    EXPECT_TRUE(DartRequestCode::write(RequestType::put, url, {}, "x").contains("await http.put("));
    EXPECT_TRUE(
        DartRequestCode::write(RequestType::head, url, {}, {}).contains("await http.head("));
    EXPECT_FALSE(DartRequestCode::write(RequestType::get, url, {}, "x").contains("body:"));
    EXPECT_FALSE(DartRequestCode::write(RequestType::head, url, {}, "x").contains("body:"));
    // package:http has no function for OPTIONS: a Request of its own.
    const QString options =
        DartRequestCode::write(RequestType::options, url, {{"Accept", "*/*", true}}, "x");
    EXPECT_TRUE(options.contains("http.Request('OPTIONS', Uri.parse('https://x.io'))"))
        << options.toStdString();
    EXPECT_TRUE(options.contains("request.headers.addAll({'Accept': '*/*'});"))
        << options.toStdString();
    EXPECT_TRUE(options.contains("await http.Response.fromStream(await request.send())"))
        << options.toStdString();
    EXPECT_FALSE(options.contains("'x'"));
}

TEST(CopyAsDartCall, RepeatedHeaderNamesShareOneEntry) {
    const RequestHeaders headers = {{"Cookie", "a=1", true},
                                    {"Accept", "text/html", true},
                                    {"cookie", "b=2", true},
                                    {"ACCEPT", "application/json", true}};
    const std::string code =
        DartRequestCode::write(RequestType::get, "https://x.io", headers, {}).toStdString();
    std::string why;
    const auto literals = decodeLiterals(code, &why);
    ASSERT_TRUE(literals.has_value()) << why;
    const std::vector<std::string> expected = {
        "package:http/http.dart",     "https://x.io", "Cookie", "a=1; b=2", "Accept",
        "text/html, application/json"};
    EXPECT_EQ(*literals, expected) << code;
}

}  // namespace

namespace {

TEST(DartRequestCodeTest, SecretsAreReadFromTheEnvironmentAndNeverWritten) {
    const QString token = DartRequestCode::secretPlaceholder(0);
    const QString key = DartRequestCode::secretPlaceholder(1);
    const QString code = DartRequestCode::write(
        RequestType::post, QStringLiteral("https://api.example/x?key=") + key,
        {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token, true},
         {QStringLiteral("X-Key"), key, true}},
        QStringLiteral("{\"t\": \"") + token + QStringLiteral("\"}"),
        {QStringLiteral("token"), QStringLiteral("api-key"), QStringLiteral("response")});
    const std::string text = code.toStdString();
    EXPECT_FALSE(code.contains(QChar(0xE000)) || code.contains(QChar(0xE001))) << text;
    EXPECT_NE(text.find("// e.g. flutter run --dart-define=token=...\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("const token = String.fromEnvironment('token');\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("const apiKey = String.fromEnvironment('api-key');\n"), std::string::npos)
        << text;
    // Only the secrets the request uses are declared.
    EXPECT_EQ(text.find("'response'"), std::string::npos) << text;
    EXPECT_NE(text.find("Uri.parse('https://api.example/x?key=' + apiKey)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("'Authorization': 'Bearer ' + token"), std::string::npos) << text;
    // A value that is the secret alone is the constant itself.
    EXPECT_NE(text.find("'X-Key': apiKey"), std::string::npos) << text;
    EXPECT_NE(text.find("utf8.encode('{\"t\": \"' + token + '\"}')"), std::string::npos) << text;
    // Laid out by the formatter, which a program it could not read would skip.
    const dartfmt::FormatResult again = dartfmt::formatCompilationUnit(text);
    ASSERT_TRUE(again.ok) << text;
    EXPECT_EQ(again.text, text);
}

}  // namespace

namespace {

TEST(DartRequestCodeTest, BasicAuthIsEncodedByTheProgramWithItsSecretsReadFromTheEnvironment) {
    const QString password = DartRequestCode::secretPlaceholder(0);
    const QString user = DartRequestCode::secretPlaceholder(1);
    struct Case {
        const char* name;
        QString value;
        QStringList secrets;
        std::string expected;
    };
    const Case cases[] = {
        {"plain",
         DartRequestCode::basicAuthValue(QStringLiteral("alice"), QStringLiteral("p'w")),
         {},
         "'Authorization': 'Basic ' + base64Encode(utf8.encode('alice:p\\'w'))"},
        {"a secret password",
         DartRequestCode::basicAuthValue(QStringLiteral("alice"), password),
         {QStringLiteral("password")},
         "'Authorization': 'Basic ' + base64Encode(utf8.encode('alice:' + password))"},
        {"both secret",
         DartRequestCode::basicAuthValue(user, password),
         {QStringLiteral("password"), QStringLiteral("user")},
         "'Authorization': 'Basic ' + base64Encode(utf8.encode(user + ':' + password))"},
    };
    for (const Case& c : cases) {
        // A GET: no body asks for dart:convert, the encoding does.
        const QString code = DartRequestCode::write(
            RequestType::get, QStringLiteral("https://api.example/me"),
            {{QStringLiteral("Authorization"), c.value, true}}, QString(), c.secrets);
        const std::string text = code.toStdString();
        // However the formatter split the line.
        const std::string flat = code.simplified().toStdString();
        EXPECT_NE(flat.find(c.expected), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(text.rfind("import 'dart:convert';\n", 0), 0u) << c.name << "\n" << text;
        for (const char16_t mark : {0xE000, 0xE001, 0xE002, 0xE003}) {
            EXPECT_FALSE(code.contains(QChar(mark))) << c.name << "\n" << text;
        }
        const dartfmt::FormatResult again = dartfmt::formatCompilationUnit(text);
        ASSERT_TRUE(again.ok) << c.name << "\n" << text;
        EXPECT_EQ(again.text, text) << c.name;
    }
}

}  // namespace
