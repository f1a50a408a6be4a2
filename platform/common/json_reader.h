#pragma once

#include <rapidjson/error/error.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace common {

// A strict JSON reader (RFC 8259) that reports what it reads to a handler,
// in document order, without building a document:
//
//   bool null();                          bool boolean(bool value);
//   bool number(std::string_view text);   // as written, validated, never converted
//   bool string(std::string_view utf8);   bool key(std::string_view utf8);
//   bool startObject();  bool endObject();  bool startArray();  bool endArray();
//
// A handler that returns false stops the read with kParseErrorTermination at
// the offset of the value it was told about. The views passed to the handler
// live until the handler returns.
//
// The text is read as UTF-8 bytes (`char`) or as UTF-16 code units
// (`char16_t`); strings reach the handler as UTF-8 either way. Malformed
// UTF-8 is refused. A surrogate that is not one half of a pair, whether
// escaped (`"\ud800"`) or raw in UTF-16, reads as U+FFFD, so what the
// handler gets is always valid UTF-8.
//
// Numbers of any length are accepted: what a number means is the handler's
// business. Nesting costs heap, not stack, so no input can overflow the
// stack. Error offsets count code units from the start of the text.
template <class Unit>
class JsonReader {
    static_assert(std::is_same_v<Unit, char> || std::is_same_v<Unit, char16_t>);

  public:
    explicit JsonReader(std::basic_string_view<Unit> text)
        : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

    template <class Handler>
    rapidjson::ParseResult read(Handler& handler) {
        skipBlanks();
        if (at_ == end_) {
            return fail(rapidjson::kParseErrorDocumentEmpty);
        }
        // One loop over the document: `open_` holds the containers around
        // the value being read, '{' or '['.
        while (true) {
            Read got;
            while ((got = readValue(handler)) == Read::opened) {
                if (open_.back() == '{' && !readKey(handler)) {
                    return result_;
                }
            }
            if (got == Read::failed) {
                return result_;
            }
            // After a value: close containers until one wants another member.
            while (true) {
                skipBlanks();
                if (open_.empty()) {
                    if (at_ != end_) {
                        return fail(rapidjson::kParseErrorDocumentRootNotSingular);
                    }
                    return result_;
                }
                const bool inObject = open_.back() == '{';
                const Unit close = inObject ? Unit('}') : Unit(']');
                if (at_ != end_ && *at_ == Unit(',')) {
                    ++at_;
                    if (inObject && !readKey(handler)) {
                        return result_;
                    }
                    break;
                }
                if (at_ != end_ && *at_ == close) {
                    const Unit* closing = at_++;
                    open_.pop_back();
                    if (!(inObject ? handler.endObject() : handler.endArray())) {
                        return failAt(rapidjson::kParseErrorTermination, closing);
                    }
                    continue;
                }
                return fail(inObject ? rapidjson::kParseErrorObjectMissCommaOrCurlyBracket
                                     : rapidjson::kParseErrorArrayMissCommaOrSquareBracket);
            }
        }
    }

  private:
    using Unsigned = std::make_unsigned_t<Unit>;
    static constexpr bool kUtf16 = std::is_same_v<Unit, char16_t>;

    rapidjson::ParseResult fail(rapidjson::ParseErrorCode code) { return failAt(code, at_); }
    rapidjson::ParseResult failAt(rapidjson::ParseErrorCode code, const Unit* where) {
        result_.Set(code, static_cast<std::size_t>(where - begin_));
        return result_;
    }

    void skipBlanks() {
        while (at_ != end_ && (*at_ == Unit(' ') || *at_ == Unit('\n') || *at_ == Unit('\r') ||
                               *at_ == Unit('\t'))) {
            ++at_;
        }
    }

    bool literal(const char* word) {
        for (const char* w = word; *w != '\0'; ++w, ++at_) {
            if (at_ == end_ || *at_ != Unit(*w)) {
                fail(rapidjson::kParseErrorValueInvalid);
                return false;
            }
        }
        return true;
    }

    enum class Read { failed, complete, opened };

    // Reads one value. A container with members is opened and left open
    // (`opened`): its members follow through the loop in read().
    template <class Handler>
    Read readValue(Handler& handler) {
        skipBlanks();
        if (at_ == end_) {
            fail(rapidjson::kParseErrorValueInvalid);
            return Read::failed;
        }
        const Unit* start = at_;
        bool told = true;
        switch (*at_) {
            case Unit('{'):
            case Unit('['): {
                const bool object = *at_ == Unit('{');
                const Unit close = object ? Unit('}') : Unit(']');
                ++at_;
                if (!(object ? handler.startObject() : handler.startArray())) {
                    told = false;
                    break;
                }
                skipBlanks();
                if (at_ != end_ && *at_ == close) {
                    const Unit* closing = at_++;
                    if (!(object ? handler.endObject() : handler.endArray())) {
                        failAt(rapidjson::kParseErrorTermination, closing);
                        return Read::failed;
                    }
                    return Read::complete;
                }
                open_.push_back(object ? '{' : '[');
                return Read::opened;
            }
            case Unit('"'): {
                std::string_view text;
                if (!readString(text)) {
                    return Read::failed;
                }
                told = handler.string(text);
                break;
            }
            case Unit('n'):
                if (!literal("null")) {
                    return Read::failed;
                }
                told = handler.null();
                break;
            case Unit('t'):
                if (!literal("true")) {
                    return Read::failed;
                }
                told = handler.boolean(true);
                break;
            case Unit('f'):
                if (!literal("false")) {
                    return Read::failed;
                }
                told = handler.boolean(false);
                break;
            default: {
                std::string_view text;
                if (!readNumber(text)) {
                    return Read::failed;
                }
                told = handler.number(text);
                break;
            }
        }
        if (!told) {
            failAt(rapidjson::kParseErrorTermination, start);
            return Read::failed;
        }
        return Read::complete;
    }

    // A member's name and its colon; its value follows.
    template <class Handler>
    bool readKey(Handler& handler) {
        skipBlanks();
        if (at_ == end_ || *at_ != Unit('"')) {
            fail(rapidjson::kParseErrorObjectMissName);
            return false;
        }
        const Unit* start = at_;
        std::string_view name;
        if (!readString(name)) {
            return false;
        }
        if (!handler.key(name)) {
            failAt(rapidjson::kParseErrorTermination, start);
            return false;
        }
        skipBlanks();
        if (at_ == end_ || *at_ != Unit(':')) {
            fail(rapidjson::kParseErrorObjectMissColon);
            return false;
        }
        ++at_;
        return true;
    }

    bool isDigit() const { return at_ != end_ && *at_ >= Unit('0') && *at_ <= Unit('9'); }
    void skipDigits() {
        while (isDigit()) {
            ++at_;
        }
    }

    bool readNumber(std::string_view& text) {
        const Unit* start = at_;
        if (*at_ == Unit('-')) {
            ++at_;
        }
        if (!isDigit()) {
            fail(rapidjson::kParseErrorValueInvalid);
            return false;
        }
        if (*at_++ != Unit('0')) {
            skipDigits();
        }
        if (at_ != end_ && *at_ == Unit('.')) {
            ++at_;
            if (!isDigit()) {
                fail(rapidjson::kParseErrorNumberMissFraction);
                return false;
            }
            skipDigits();
        }
        if (at_ != end_ && (*at_ == Unit('e') || *at_ == Unit('E'))) {
            ++at_;
            if (at_ != end_ && (*at_ == Unit('+') || *at_ == Unit('-'))) {
                ++at_;
            }
            if (!isDigit()) {
                fail(rapidjson::kParseErrorNumberMissExponent);
                return false;
            }
            skipDigits();
        }
        if constexpr (kUtf16) {
            scratch_.assign(start, at_);  // digits, signs, '.', 'e': all ASCII
            text = scratch_;
        } else {
            text = std::string_view(start, static_cast<std::size_t>(at_ - start));
        }
        return true;
    }

    // ---- strings

    static bool isHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    static bool isLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

    void appendUtf8(std::uint32_t c) {
        if (c < 0x80) {
            scratch_.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            scratch_.push_back(static_cast<char>(0xC0 | (c >> 6)));
            scratch_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            scratch_.push_back(static_cast<char>(0xE0 | (c >> 12)));
            scratch_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            scratch_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            scratch_.push_back(static_cast<char>(0xF0 | (c >> 18)));
            scratch_.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            scratch_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            scratch_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    // The length of the well-formed UTF-8 sequence at at_ (a lead byte of
    // 0x80 or more), or 0: no overlong forms, no surrogates, nothing past
    // U+10FFFF.
    std::size_t utf8SequenceLength() const {
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(at_[i]); };
        const std::size_t left = static_cast<std::size_t>(end_ - at_);
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return 0;
        }
        if (left < length || byte(1) < low || byte(1) > high) {
            return 0;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) {
                return 0;
            }
        }
        return length;
    }

    int hexDigit(Unit c) const {
        if (c >= Unit('0') && c <= Unit('9')) {
            return int(c - Unit('0'));
        }
        if (c >= Unit('a') && c <= Unit('f')) {
            return int(c - Unit('a')) + 10;
        }
        if (c >= Unit('A') && c <= Unit('F')) {
            return int(c - Unit('A')) + 10;
        }
        return -1;
    }

    // The four hex digits after "\u" at `at`, or -1.
    std::int32_t hex4(const Unit* at) const {
        if (end_ - at < 4) {
            return -1;
        }
        std::int32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(at[i]);
            if (digit < 0) {
                return -1;
            }
            value = value * 16 + digit;
        }
        return value;
    }

    // An escape after its backslash, appended to the scratch text.
    bool readEscape() {
        if (at_ == end_) {
            fail(rapidjson::kParseErrorStringMissQuotationMark);
            return false;
        }
        const Unit c = *at_;
        char plain = 0;
        switch (c) {
            case Unit('"'):
                plain = '"';
                break;
            case Unit('\\'):
                plain = '\\';
                break;
            case Unit('/'):
                plain = '/';
                break;
            case Unit('b'):
                plain = '\b';
                break;
            case Unit('f'):
                plain = '\f';
                break;
            case Unit('n'):
                plain = '\n';
                break;
            case Unit('r'):
                plain = '\r';
                break;
            case Unit('t'):
                plain = '\t';
                break;
            case Unit('u'):
                break;
            default:
                fail(rapidjson::kParseErrorStringEscapeInvalid);
                return false;
        }
        ++at_;
        if (plain != 0) {
            scratch_.push_back(plain);
            return true;
        }
        const std::int32_t unit = hex4(at_);
        if (unit < 0) {
            fail(rapidjson::kParseErrorStringUnicodeEscapeInvalidHex);
            return false;
        }
        at_ += 4;
        std::uint32_t code = static_cast<std::uint32_t>(unit);
        if (isHighSurrogate(code)) {
            // Paired only with a "\u" low half right after it; anything else
            // stays to be read on its own.
            const bool escapeFollows =
                end_ - at_ >= 6 && at_[0] == Unit('\\') && at_[1] == Unit('u');
            const std::int32_t next = escapeFollows ? hex4(at_ + 2) : -1;
            if (next >= 0 && isLowSurrogate(static_cast<std::uint32_t>(next))) {
                code =
                    0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(next) - 0xDC00);
                at_ += 6;
            } else {
                code = 0xFFFD;
            }
        } else if (isLowSurrogate(code)) {
            code = 0xFFFD;
        }
        appendUtf8(code);
        return true;
    }

    // One character of a string other than a quote or a backslash, appended
    // to the scratch text when `copy` is set.
    bool readCharacter(bool copy) {
        const auto c = static_cast<std::uint32_t>(static_cast<Unsigned>(*at_));
        if (c < 0x20) {
            fail(rapidjson::kParseErrorStringInvalidEncoding);
            return false;
        }
        if constexpr (kUtf16) {
            std::uint32_t code = c;
            ++at_;
            if (isHighSurrogate(c) && at_ != end_ &&
                isLowSurrogate(static_cast<std::uint32_t>(*at_))) {
                code = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(*at_) - 0xDC00);
                ++at_;
            } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
                code = 0xFFFD;
            }
            appendUtf8(code);
        } else {
            const std::size_t length = c < 0x80 ? 1 : utf8SequenceLength();
            if (length == 0) {
                fail(rapidjson::kParseErrorStringInvalidEncoding);
                return false;
            }
            if (copy) {
                scratch_.append(at_, length);
            }
            at_ += length;
        }
        return true;
    }

    // A string from its opening quote. UTF-8 text without escapes is passed
    // on where it is; anything else goes through the scratch text.
    bool readString(std::string_view& text) {
        ++at_;
        const Unit* start = at_;
        bool copy = kUtf16;
        scratch_.clear();
        while (true) {
            if (at_ == end_) {
                fail(rapidjson::kParseErrorStringMissQuotationMark);
                return false;
            }
            const Unit c = *at_;
            if (c == Unit('"')) {
                if (copy) {
                    text = scratch_;
                } else if constexpr (!kUtf16) {
                    text = std::string_view(start, static_cast<std::size_t>(at_ - start));
                }
                ++at_;
                return true;
            }
            if (c == Unit('\\')) {
                if (!copy) {
                    if constexpr (!kUtf16) {
                        scratch_.assign(start, at_);
                    }
                    copy = true;
                }
                ++at_;
                if (!readEscape()) {
                    return false;
                }
                continue;
            }
            if (!readCharacter(copy)) {
                return false;
            }
        }
    }

    const Unit* begin_;
    const Unit* at_;
    const Unit* end_;
    std::vector<char> open_;
    std::string scratch_;
    rapidjson::ParseResult result_;
};

}  // namespace common
