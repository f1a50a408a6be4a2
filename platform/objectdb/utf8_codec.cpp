/*
 * Converts between UTF-16 QStrings and UTF-8 bytes for stored texts. Encoding copies runs of ASCII
 * directly, joins surrogate pairs into one code point and writes an unpaired surrogate as U+FFFD
 * before emitting one to four bytes. Decoding returns pure ASCII in one step; otherwise it checks
 * each multi-byte sequence by its lead byte and the allowed range of its second byte, and refuses
 * the whole input on the first ill-formed sequence.
 */
#include "objectdb/utf8_codec.h"

namespace objectdb {

void appendUtf8(QStringView text, std::vector<std::uint8_t>& out) {
    const qsizetype n = text.size();
    // One byte per UTF-16 unit is exact for ASCII; longer forms grow the vector as needed.
    out.reserve(out.size() + static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        // Runs of ASCII, the common case, are copied without the checks below.
        qsizetype asciiEnd = i;
        while (asciiEnd < n && text[asciiEnd].unicode() < 0x80) {
            ++asciiEnd;
        }
        if (asciiEnd > i) {
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(asciiEnd - i));
            for (qsizetype k = i; k < asciiEnd; ++k) {
                out[at + static_cast<std::size_t>(k - i)] =
                    static_cast<std::uint8_t>(text[k].unicode());
            }
            // i now points at the first non-ASCII unit, which is encoded below in this same
            // iteration before the loop's ++i.
            i = asciiEnd;
            if (i == n) {
                break;
            }
        }
        char32_t cp = text[i].unicode();
        // A high surrogate followed by a low one is one code point above U+FFFF and uses up both
        // units, e.g. D83D DE00 gives U+1F600.
        if (QChar::isHighSurrogate(cp) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(static_cast<char16_t>(cp), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(cp)) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<std::uint8_t>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            // A pair yields at most U+10FFFF, so the lead byte here lies between 0xF0 and 0xF4.
            out.push_back(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        }
    }
}

std::optional<QString> decodeUtf8Strict(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    std::size_t firstWide = 0;
    while (firstWide < n && bytes[firstWide] < 0x80) {
        ++firstWide;
    }
    if (firstWide == n) {
        // The common case: plain ASCII maps one to one.
        return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(n));
    }
    QString result;
    // Each input byte yields at most one UTF-16 unit, so the byte count bounds the result.
    result.reserve(static_cast<qsizetype>(bytes.size()));
    result.append(QLatin1String(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(firstWide)));
    std::size_t i = firstWide;
    while (i < n) {
        const std::uint8_t b0 = bytes[i];
        if (b0 < 0x80) {
            result.append(QChar(b0));
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, per the table of
        // well-formed byte sequences in the Unicode standard.
        std::size_t len = 0;
        std::uint8_t lo = 0x80;
        std::uint8_t hi = 0xBF;
        char32_t cp = 0;
        // 0xC0 and 0xC1 are left out: they could only start overlong two-byte forms of ASCII.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            cp = b0 & 0x0F;
            // 0xE0 needs a second byte of 0xA0 or more to refuse overlong forms; 0xED is capped at
            // 0x9F so that surrogates U+D800 to U+DFFF are refused.
            if (b0 == 0xE0) {
                lo = 0xA0;
            } else if (b0 == 0xED) {
                hi = 0x9F;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            cp = b0 & 0x07;
            // 0xF0 needs 0x90 or more to refuse overlong forms; 0xF4 is capped at 0x8F so that
            // nothing past U+10FFFF is accepted.
            if (b0 == 0xF0) {
                lo = 0x90;
            } else if (b0 == 0xF4) {
                hi = 0x8F;
            }
        } else {
            // Continuation bytes 0x80 to 0xBF, 0xC0, 0xC1 and 0xF5 to 0xFF cannot start a
            // sequence.
            return std::nullopt;
        }
        // A sequence cut off by the end of the input is refused.
        if (n - i < len) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const std::uint8_t b = bytes[i + k];
            const std::uint8_t min = k == 1 ? lo : 0x80;
            const std::uint8_t max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) {
                return std::nullopt;
            }
            // E.g. C3 A9: cp starts at 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
            cp = (cp << 6) | (b & 0x3F);
        }
        // Code points above U+FFFF take two UTF-16 units in a QString.
        if (cp >= 0x10000) {
            result.append(QChar(QChar::highSurrogate(cp)));
            result.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            result.append(QChar(static_cast<char16_t>(cp)));
        }
        i += len;
    }
    return result;
}

}  // namespace objectdb
