#include "tools/api_playground/json_text.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string_view>

#include "common/json_reader.h"
#include "common/json_sink.h"

namespace {

// Forwards every parse event to a writer; numbers go through as raw text.
// Stops (returns false) once the output grows past `maxOutput` bytes.
template <class Writer>
class Forwarder {
  public:
    Forwarder(Writer& writer, const common::JsonSink& out, std::size_t maxOutput)
        : w_(writer), out_(out), maxOutput_(maxOutput) {}

    bool null() { return fits(w_.Null()); }
    bool boolean(bool b) { return fits(w_.Bool(b)); }
    bool number(std::string_view text) {
        return fits(w_.RawValue(text.data(), size(text), rapidjson::kNumberType));
    }
    bool string(std::string_view text) { return fits(w_.String(text.data(), size(text))); }
    bool key(std::string_view text) { return fits(w_.Key(text.data(), size(text))); }
    bool startObject() { return fits(w_.StartObject()); }
    bool endObject() { return fits(w_.EndObject()); }
    bool startArray() { return fits(w_.StartArray()); }
    bool endArray() { return fits(w_.EndArray()); }

    bool outgrown() const { return outgrown_; }

  private:
    static rapidjson::SizeType size(std::string_view text) {
        return static_cast<rapidjson::SizeType>(text.size());
    }

    bool fits(bool written) {
        outgrown_ = out_.size() > maxOutput_;
        return written && !outgrown_;
    }

    Writer& w_;
    const common::JsonSink& out_;
    std::size_t maxOutput_;
    bool outgrown_ = false;
};

enum class Transcoded { ok, broken, outgrown };

template <class Writer>
Transcoded transcode(QByteArrayView utf8, Writer& writer, const common::JsonSink& out,
                     std::size_t maxOutput = SIZE_MAX) {
    Forwarder<Writer> forwarder(writer, out, maxOutput);
    common::JsonReader<char> reader(std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())));
    if (!reader.read(forwarder).IsError()) {
        return Transcoded::ok;
    }
    return forwarder.outgrown() ? Transcoded::outgrown : Transcoded::broken;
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
    common::JsonSink buffer;
    rapidjson::PrettyWriter<common::JsonSink> writer(buffer);
    writer.SetIndent(' ', 2);
    switch (
        transcode(utf8, writer, buffer, prettyOutputBound(static_cast<std::size_t>(utf8.size())))) {
        case Transcoded::ok:
            break;
        case Transcoded::broken:
            return {};
        case Transcoded::outgrown:
            buffer.clear();
            return compactJsonText(utf8).has_value() ? json : QString();
    }
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(buffer.size()));
}

}  // namespace

std::optional<QByteArray> compactJsonText(QByteArrayView utf8) {
    common::JsonSink buffer;
    // The compact form is never longer than its input: blanks go, and every
    // escape the writer makes was one in the input too.
    buffer.reserve(static_cast<std::size_t>(utf8.size()));
    rapidjson::Writer<common::JsonSink> writer(buffer);
    if (transcode(utf8, writer, buffer) != Transcoded::ok) {
        return std::nullopt;
    }
    return buffer.take();
}

QString jsonStringLiteral(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    common::JsonSink buffer;
    rapidjson::Writer<common::JsonSink> writer(buffer);
    writer.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(buffer.size()));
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

bool isJsonStructure(const QString& json) {
    if (!startsAsStructure(json)) {
        return false;
    }
    // Read as UTF-16 where it is: checking ten megabytes of JSON then costs
    // no UTF-8 copy of them.
    StructureCheck check;
    common::JsonReader<char16_t> reader(
        std::u16string_view(reinterpret_cast<const char16_t*>(json.utf16()),
                            static_cast<std::size_t>(json.size())));
    return !reader.read(check).IsError();
}
