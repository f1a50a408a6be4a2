#include "tools/api_playground/json_text.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>

namespace {

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

// Forwards every parse event to a writer; numbers go through as raw text.
// Stops (returns false) once the output grows past `maxOutput` bytes.
template <class Writer>
class Forwarder {
  public:
    Forwarder(Writer& writer, const rapidjson::StringBuffer& out, std::size_t maxOutput)
        : w_(writer), out_(out), maxOutput_(maxOutput) {}

    bool Null() { return fits(w_.Null()); }
    bool Bool(bool b) { return fits(w_.Bool(b)); }
    bool Int(int i) { return fits(w_.Int(i)); }
    bool Uint(unsigned u) { return fits(w_.Uint(u)); }
    bool Int64(int64_t i) { return fits(w_.Int64(i)); }
    bool Uint64(uint64_t u) { return fits(w_.Uint64(u)); }
    bool Double(double d) { return fits(w_.Double(d)); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        return fits(w_.RawValue(s, n, rapidjson::kNumberType));
    }
    bool String(const char* s, rapidjson::SizeType n, bool) { return fits(w_.String(s, n)); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return fits(w_.Key(s, n)); }
    bool StartObject() { return fits(w_.StartObject()); }
    bool EndObject(rapidjson::SizeType n) { return fits(w_.EndObject(n)); }
    bool StartArray() { return fits(w_.StartArray()); }
    bool EndArray(rapidjson::SizeType n) { return fits(w_.EndArray(n)); }

    bool outgrown() const { return outgrown_; }

  private:
    bool fits(bool written) {
        outgrown_ = out_.GetSize() > maxOutput_;
        return written && !outgrown_;
    }

    Writer& w_;
    const rapidjson::StringBuffer& out_;
    std::size_t maxOutput_;
    bool outgrown_ = false;
};

enum class Transcoded { ok, broken, outgrown };

template <class Writer>
Transcoded transcode(QByteArrayView utf8, Writer& writer, const rapidjson::StringBuffer& out,
                     std::size_t maxOutput = SIZE_MAX) {
    rapidjson::MemoryStream stream(utf8.data(), static_cast<std::size_t>(utf8.size()));
    rapidjson::Reader reader;
    Forwarder<Writer> forwarder(writer, out, maxOutput);
    if (!reader.Parse<kParseFlags>(stream, forwarder).IsError()) {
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

// A text's UTF-16 code units as a RapidJSON input stream, read where they
// are: checking ten megabytes of JSON then costs no UTF-8 copy of them.
// Like MemoryStream, it reads as 0 at its end.
class Utf16Stream {
  public:
    using Ch = char16_t;

    explicit Utf16Stream(QStringView text)
        : begin_(text.utf16()), next_(begin_), end_(begin_ + text.size()) {}

    Ch Peek() const { return next_ == end_ ? Ch(0) : *next_; }
    Ch Take() { return next_ == end_ ? Ch(0) : *next_++; }
    std::size_t Tell() const { return static_cast<std::size_t>(next_ - begin_); }

    // Read only: the parser writes nothing back into a stream parsed as is.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

  private:
    const Ch* begin_;
    const Ch* next_;
    const Ch* end_;
};

bool startsAsStructure(QStringView text) {
    const QChar first = firstSignificant(text);
    return first == u'{' || first == u'[';
}

QString prettyJsonText(const QString& json) {
    const QByteArray utf8 = json.toUtf8();
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    switch (
        transcode(utf8, writer, buffer, prettyOutputBound(static_cast<std::size_t>(utf8.size())))) {
        case Transcoded::ok:
            break;
        case Transcoded::broken:
            return {};
        case Transcoded::outgrown:
            buffer.Clear();
            return compactJsonText(utf8).has_value() ? json : QString();
    }
    return QString::fromUtf8(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

}  // namespace

std::optional<QByteArray> compactJsonText(QByteArrayView utf8) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (transcode(utf8, writer, buffer) != Transcoded::ok) {
        return std::nullopt;
    }
    return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

QString jsonStringLiteral(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
    return QString::fromUtf8(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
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
    using Utf16 = rapidjson::UTF16<char16_t>;
    Utf16Stream stream(json);
    rapidjson::BaseReaderHandler<Utf16> ignore;
    // Not validated as UTF-16: as toUtf8() would, a lone surrogate passes
    // for a character.
    constexpr unsigned flags = kParseFlags & ~rapidjson::kParseValidateEncodingFlag;
    return !rapidjson::GenericReader<Utf16, Utf16>().Parse<flags>(stream, ignore).IsError();
}
