#include "tools/api_playground/http/json_text.h"

#include <cstdint>
#include <string_view>

#include "common/json_reader.h"
#include "common/json_writer.h"

namespace {

// Passes every parse event on to a writer, and stops the read (returns false) once the
// writer's text grows past `maxOutput` bytes.
class BoundedWriter {
  public:
    BoundedWriter(common::JsonWriter& writer, std::size_t maxOutput)
        : w_(writer), maxOutput_(maxOutput) {}

    bool null() { return fits(w_.null()); }
    bool boolean(bool b) { return fits(w_.boolean(b)); }
    bool number(std::string_view text) { return fits(w_.number(text)); }
    bool string(std::string_view text) { return fits(w_.string(text)); }
    bool key(std::string_view text) { return fits(w_.key(text)); }
    bool startObject() { return fits(w_.startObject()); }
    bool endObject() { return fits(w_.endObject()); }
    bool startArray() { return fits(w_.startArray()); }
    bool endArray() { return fits(w_.endArray()); }

    bool outgrown() const { return outgrown_; }

  private:
    bool fits(bool written) {
        outgrown_ = w_.text().size() > maxOutput_;
        return written && !outgrown_;
    }

    common::JsonWriter& w_;
    std::size_t maxOutput_;
    bool outgrown_ = false;
};

enum class Transcoded { ok, broken, outgrown };

Transcoded transcode(QByteArrayView utf8, common::JsonWriter& writer,
                     std::size_t maxOutput = SIZE_MAX) {
    BoundedWriter bounded(writer, maxOutput);
    common::JsonReader<char> reader(
        std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())));
    if (!reader.read(bounded).IsError()) {
        return Transcoded::ok;
    }
    return bounded.outgrown() ? Transcoded::outgrown : Transcoded::broken;
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Indentation grows with depth, so a deeply nested text would pretty-print
// to a size that grows with the square of its length. Past this bound the
// compact text is shown instead.
std::size_t prettyOutputBound(std::size_t inputSize) {
    return 16 * inputSize + (std::size_t(1) << 20);
}

// The first character after JSON's leading whitespace; 0 for none.
QChar firstSignificant(QStringView text) {
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') {
            return c;
        }
    }
    return QChar(0);
}

// Only whether it reads: nothing is kept.
struct StructureCheck {
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number(std::string_view) { return true; }
    bool string(std::string_view) { return true; }
    bool key(std::string_view) { return true; }
    bool startObject() { return true; }
    bool endObject() { return true; }
    bool startArray() { return true; }
    bool endArray() { return true; }
};

bool startsAsStructure(QStringView text) {
    const QChar first = firstSignificant(text);
    return first == u'{' || first == u'[';
}

QString prettyJsonText(const QString& json) {
    const QByteArray utf8 = json.toUtf8();
    common::JsonWriter writer(2);
    switch (transcode(utf8, writer, prettyOutputBound(static_cast<std::size_t>(utf8.size())))) {
        case Transcoded::ok:
            return fromUtf8(writer.text());
        case Transcoded::broken:
            return {};
        case Transcoded::outgrown:
            writer = common::JsonWriter();  // frees the partial text before reading again
            return compactJsonText(utf8).has_value() ? json : QString();
    }
    return {};
}

}  // namespace

std::optional<QByteArray> compactJsonText(const QByteArray& utf8) {
    common::JsonWriter writer;
    writer.reserve(static_cast<std::size_t>(utf8.size()));
    if (transcode(utf8, writer) != Transcoded::ok) {
        return std::nullopt;
    }
    if (std::string_view(writer.text()) == std::string_view(utf8.constData(), utf8.size())) {
        return utf8;
    }
    return QByteArray(writer.text().data(), static_cast<qsizetype>(writer.text().size()));
}

QString withLoneSurrogatesReplaced(const QString& text) {
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole[i];
        if (c.isHighSurrogate() && i + 1 < whole.size() && whole[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            whole[i] = QChar::ReplacementCharacter;
        }
    }
    return whole;
}

QString jsonStringLiteral(const QString& text) {
    const QByteArray utf8 = withLoneSurrogatesReplaced(text).toUtf8();
    common::JsonWriter writer;
    writer.string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return fromUtf8(writer.text());
}

QString prettyJsonObjectText(const QString& json) {
    // Only objects are shown; anything else is not worth a parse.
    if (firstSignificant(json) != u'{') {
        return {};
    }
    return prettyJsonText(json);
}

QString prettyJsonStructureText(const QString& json) {
    if (!startsAsStructure(json)) {
        return {};
    }
    return prettyJsonText(json);
}

JsonShape compactJsonShape(QByteArrayView compact) {
    if (compact.startsWith('{')) {
        return JsonShape::object;
    }
    return compact.startsWith('[') ? JsonShape::array : JsonShape::other;
}

JsonShape jsonShape(const QString& json) {
    if (!isJsonStructure(json)) {
        return JsonShape::other;
    }
    // Valid, so its first non-blank character says which.
    for (const QChar c : json) {
        if (c == u'{') {
            return JsonShape::object;
        }
        if (c == u'[') {
            return JsonShape::array;
        }
    }
    return JsonShape::other;
}

bool isJsonStructure(const QString& json) {
    if (!startsAsStructure(json)) {
        return false;
    }
    // Read as UTF-16 where it is: checking ten megabytes of JSON then costs
    // no UTF-8 copy of them.
    StructureCheck check;
    common::JsonReader<char16_t> reader(std::u16string_view(
        reinterpret_cast<const char16_t*>(json.utf16()), static_cast<std::size_t>(json.size())));
    return !reader.read(check).IsError();
}
