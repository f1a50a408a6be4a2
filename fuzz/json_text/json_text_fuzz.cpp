// libFuzzer target over the response JSON helpers and the reader under them. The input is read
// twice: as UTF-8 bytes, and as UTF-16 where every byte of 0x80 or more becomes a surrogate
// (0xD800 + 16 * (byte - 0x80)), so that paired and lone surrogates both occur.
//
// Checked, besides crashes, leaks and undefined behaviour:
// - bytes that are not UTF-8 are never JSON;
// - the UTF-8 and the UTF-16 reader report the same events for the same text, a lone surrogate
//   in UTF-16 reading as U+FFFD written in UTF-8;
// - the structure check agrees with the compact form on texts starting with { or [;
// - the compact form is a fixed point, and pretty-printing it (or the input) compacts back to it;
// - jsonStringLiteral gives a literal that reads back as its text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "common/json_reader.h"
#include "tools/api_playground/http/json_text.h"

namespace {

// What a reader reported, in order, as one text: a tag per event, then the length and bytes of
// its text, so that no two event lists give the same record.
class EventRecord {
  public:
    bool null() { return add('n', {}); }
    bool boolean(bool value) { return add(value ? 't' : 'f', {}); }
    bool number(std::string_view text) { return add('#', text); }
    bool string(std::string_view text) { return add('s', text); }
    bool key(std::string_view text) { return add('k', text); }
    bool startObject() { return add('{', {}); }
    bool endObject() { return add('}', {}); }
    bool startArray() { return add('[', {}); }
    bool endArray() { return add(']', {}); }

    std::string events;

  private:
    bool add(char tag, std::string_view text) {
        events += tag;
        events += std::to_string(text.size());
        events += ':';
        events += text;
        return true;
    }
};

// The events, or nothing when the reader refuses the text.
template <class Unit>
std::optional<std::string> readEvents(std::basic_string_view<Unit> text) {
    EventRecord record;
    common::JsonReader<Unit> reader(text);
    if (reader.read(record).IsError()) {
        return std::nullopt;
    }
    return std::move(record.events);
}

std::optional<std::string> readEvents(const QByteArray& utf8) {
    return readEvents(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::optional<std::string> readEvents(const QString& text) {
    return readEvents(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool startsAsStructure(QStringView text) {
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') {
            return c == u'{' || c == u'[';
        }
    }
    return false;
}

QString withSurrogates(const std::uint8_t* data, std::size_t size) {
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t byte = data[i];
        text[static_cast<qsizetype>(i)] =
            QChar(byte < 0x80 ? byte : static_cast<char16_t>(0xD800 + 16 * (byte - 0x80)));
    }
    return text;
}

// Both readers on one text, given as UTF-16 and as the UTF-8 that means the same; the
// structure check on it; the events when it reads.
std::optional<std::string> checkReadersAgree(const QString& text, const QByteArray& utf8) {
    const std::optional<std::string> events8 = readEvents(utf8);
    const std::optional<std::string> events16 = readEvents(text);
    require(events8 == events16);
    if (startsAsStructure(text)) {
        require(isJsonStructure(text) == events16.has_value());
        require(isJsonStructure(text) == compactJsonText(utf8).has_value());
    } else {
        require(!isJsonStructure(text));
    }
    return events8;
}

void checkCompactAndPretty(const QString& text, const QByteArray& compact) {
    require(compactJsonText(compact) == compact);
    const QString compactText = QString::fromUtf8(compact);
    const bool structure = compact.startsWith('{') || compact.startsWith('[');
    for (const QString& source : {text, compactText}) {
        const QString pretty = prettyJsonStructureText(source);
        require(pretty.isEmpty() != structure);
        if (structure) {
            require(compactJsonText(pretty.toUtf8()) == compact);
        }
        const QString prettyObject = prettyJsonObjectText(source);
        require(prettyObject.isEmpty() != compact.startsWith('{'));
        if (!prettyObject.isEmpty()) {
            require(prettyObject == pretty);
        }
    }
}

// The literal, inside an array, reads back as exactly the one string `utf8`.
void checkStringLiteral(const QString& text, const QByteArray& utf8) {
    const QByteArray array = '[' + jsonStringLiteral(text).toUtf8() + ']';
    require(compactJsonText(array).has_value());
    EventRecord expected;
    expected.startArray();
    expected.string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    expected.endArray();
    require(readEvents(array) == expected.events);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QByteArray> compact = compactJsonText(bytes);
    const QString text = QString::fromUtf8(bytes);
    // Qt decodes malformed UTF-8 to U+FFFD, so only well-formed bytes come back unchanged.
    const bool wellFormed = text.toUtf8() == bytes;
    if (!wellFormed) {
        require(!compact.has_value());
    } else {
        require(checkReadersAgree(text, bytes).has_value() == compact.has_value());
        if (compact) {
            checkCompactAndPretty(text, *compact);
        }
        checkStringLiteral(text, bytes);
    }

    if (std::all_of(data, data + size, [](std::uint8_t byte) { return byte < 0x80; })) {
        return 0;  // the same text as UTF-16: read above already
    }
    const QString surrogates = withSurrogates(data, size);
    const QString replaced = withLoneSurrogatesReplaced(surrogates);
    checkReadersAgree(surrogates, replaced.toUtf8());
    checkStringLiteral(replaced, replaced.toUtf8());
    return 0;
}
