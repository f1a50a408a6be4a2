/*
 * Lays out a compact JSON text as pretty-printed rows without ever building the pretty text: a
 * Cursor walks the compact bytes and readRow() adds indentation and line breaks as it goes,
 * cutting any line longer than kRowBytes into continuation pieces. index() walks the whole text
 * once, saving a Cursor every kRowsPerMark rows and counting rows, the widest piece and the total
 * text size. rows() and textBetween() start from the nearest saved Cursor and replay readRow()
 * from there, so a read costs at most kRowsPerMark rows of replay before its own rows.
 */
#include "tools/api_playground/http/pretty_json_rows.h"

#include <algorithm>
#include <limits>

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so any other byte begins a character and a cut
// made before it never splits one.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

PrettyJsonRows::PrettyJsonRows(QByteArray compact) : compact_(std::move(compact)) {
    index();
}

// Reads one piece from `c` and advances it, appending the bytes to `out` when it is not null.
// Returns true when the piece was cut at kRowBytes and the line goes on in the next piece, and
// false when the line or the text ends.
bool PrettyJsonRows::readRow(Cursor& c, QByteArray* out, int& length) const {
    const char* data = compact_.constData();
    const qint64 size = compact_.size();
    length = 0;
    auto put = [&](qint64 from, int n) {
        if (out != nullptr) {
            out->append(data + from, n);
        }
        length += n;
        c.pos += n;
    };
    for (;;) {
        // Pending indentation comes out first; it may span several pieces when it is wider than
        // kRowBytes.
        if (c.spaces > 0) {
            if (length >= kRowBytes) {
                return true;
            }
            const int n = std::min(c.spaces, kRowBytes - length);
            if (out != nullptr) {
                out->append(n, ' ');
            }
            length += n;
            c.spaces -= n;
            continue;
        }
        if (c.pos >= size) {
            return false;
        }
        const char b = data[c.pos];
        // Inside strings, and for the whole text once pretty_ is off, bytes are copied unchanged.
        // Quotes and backslashes are tracked so an escaped quote does not end the string.
        if (c.inString || !pretty_) {
            // A piece never ends inside a character.
            if (length >= kRowBytes && startsCharacter(b)) {
                return true;
            }
            if (c.escape) {
                c.escape = false;
            } else if (b == '\\' && c.inString) {
                c.escape = true;
            } else if (b == '"') {
                c.inString = !c.inString;
            }
            put(c.pos, 1);
            continue;
        }
        // Closing a container that holds something starts a line of its own
        // first, also in a full row.
        if ((b == '}' || b == ']') && !c.closeReady) {
            --c.depth;
            c.spaces = 2 * c.depth;
            c.closeReady = true;
            return false;
        }
        if (length >= kRowBytes) {
            return true;
        }
        switch (b) {
            case '{':
            case '[':
                // Only an empty pair that sits directly together counts, since the compact form
                // has no blanks between the brackets.
                if (c.pos + 1 < size && data[c.pos + 1] == (b == '{' ? '}' : ']')) {
                    put(c.pos, 2);  // empty: "{}" and "[]" stay on the line
                    continue;
                }
                put(c.pos, 1);
                ++c.depth;
                c.spaces = 2 * c.depth;
                return false;
            case '}':
            case ']':
                c.closeReady = false;
                put(c.pos, 1);
                continue;
            case ',':
                put(c.pos, 1);
                c.spaces = 2 * c.depth;
                return false;
            case ':':
                put(c.pos, 1);
                c.spaces = 1;
                continue;
            case '"':
                c.inString = true;
                put(c.pos, 1);
                continue;
            default:
                put(c.pos, 1);
                continue;
        }
    }
}

// If the pretty layout would grow past the bound, every count is reset and the walk restarts with
// pretty_ off, splitting the compact text into plain pieces.
void PrettyJsonRows::index() {
    // As prettyJsonObjectText(): past this size the text is shown as it came.
    const qint64 bound = 16 * compact_.size() + (qint64(1) << 20);
    Cursor c;
    for (;;) {
        if (rowCount_ % kRowsPerMark == 0) {
            marks_.push_back(c);
        }
        int length = 0;
        const bool continues = readRow(c, nullptr, length);
        ++rowCount_;
        widest_ = std::max(widest_, length);
        // A row is last only when it ends a line, all input is read and no indentation is pending.
        // The byte total adds a newline after each line except the last, and none after a
        // continuation piece.
        const bool last = !continues && c.pos >= compact_.size() && c.spaces == 0;
        textBytes_ += length + (continues || last ? 0 : 1);
        if (pretty_ && textBytes_ > bound) {
            pretty_ = false;
            marks_.clear();
            c = Cursor();
            rowCount_ = 0;
            widest_ = 0;
            textBytes_ = 0;
            continue;
        }
        if (last) {
            break;
        }
    }
    marks_.shrink_to_fit();
}

// index() always counts at least one row, so clamping into 0 to rowCount_ - 1 gives a valid mark
// index.
PrettyJsonRows::Cursor PrettyJsonRows::cursorAt(qint64 row) const {
    row = std::clamp<qint64>(row, 0, rowCount_ - 1);
    Cursor c = marks_[static_cast<size_t>(row / kRowsPerMark)];
    int length = 0;
    for (qint64 skip = row % kRowsPerMark; skip > 0; --skip) {
        readRow(c, nullptr, length);
    }
    return c;
}

std::vector<PrettyJsonRows::Row> PrettyJsonRows::rows(qint64 first, int count) const {
    std::vector<Row> out;
    if (first < 0 || first >= rowCount_ || count <= 0) {
        return out;
    }
    count = static_cast<int>(std::min<qint64>(count, rowCount_ - first));
    out.reserve(static_cast<size_t>(count));
    Cursor c = cursorAt(first);
    int length = 0;
    for (int i = 0; i < count; ++i) {
        Row row;
        // Each row records the string state at its start, so a piece that begins inside a string
        // can still be shown as part of one.
        row.inString = c.inString;
        row.afterEscape = c.escape;
        row.continues = readRow(c, &row.utf8, length);
        out.push_back(std::move(row));
    }
    return out;
}

// fromByte and toByte are offsets into the first and last rows' pieces, clamped to their sizes.
// Continuation pieces are joined without a newline between them.
QByteArray PrettyJsonRows::textBetween(qint64 fromRow, int fromByte, qint64 toRow,
                                       int toByte) const {
    fromRow = std::clamp<qint64>(fromRow, 0, rowCount_ - 1);
    toRow = std::clamp<qint64>(toRow, 0, rowCount_ - 1);
    if (toRow < fromRow || (toRow == fromRow && toByte <= fromByte)) {
        return {};
    }
    QByteArray out;
    if (fromRow == 0 && toRow == rowCount_ - 1) {
        out.reserve(textBytes_);
    }
    Cursor c = cursorAt(fromRow);
    QByteArray edge;
    int length = 0;
    for (qint64 row = fromRow; row <= toRow; ++row) {
        const bool first = row == fromRow;
        const bool last = row == toRow;
        bool continues = false;
        if (first || last) {
            edge.clear();
            continues = readRow(c, &edge, length);
            const qsizetype from = first ? std::clamp<qsizetype>(fromByte, 0, edge.size()) : 0;
            const qsizetype to =
                last ? std::clamp<qsizetype>(toByte, from, edge.size()) : edge.size();
            out.append(edge.constData() + from, to - from);
        } else {
            continues = readRow(c, &out, length);
        }
        if (!last && !continues) {
            out.append('\n');
        }
    }
    return out;
}

QByteArray PrettyJsonRows::text() const {
    return textBetween(0, 0, rowCount_ - 1, std::numeric_limits<int>::max());
}
