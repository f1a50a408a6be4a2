/*
 * Splits one line of Dart source into coloured tokens and returns a packed integer that carries
 * what the line leaves open into the next line's call. lexLine unpacks that integer into a
 * DartState. LineLexer first finishes a block comment or triple-quoted string carried over from
 * the line before, then steps through the rest of the line one token at a time. Alongside the
 * tokens it tracks brace, paren and parameter-list depth, which braces open class-like bodies, and
 * where a statement starts, so that a name followed by "(" can be told apart as a declaration or a
 * call. The state a line receives must be the one the line above returned, so the results chain
 * only in document order.
 */
#include "codeview/dart_lexer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "codeview/lex_util.h"

namespace codeview {

namespace {

// Modes 0 to 5 fit the three low bits of the packed state. Every mode other than kCode means the
// next line starts inside a comment or a multi-line string.
enum Mode : int {
    kCode = 0,
    kBlockComment = 1,
    kTripleSingle = 2,     // '''
    kTripleDouble = 3,     // """
    kRawTripleSingle = 4,  // r'''
    kRawTripleDouble = 5,  // r"""
};

// Each cap is the largest value its field can hold in the packed state: 31 in five bits, 63 in
// six, eight class-body bits, and 7 in three bits. Counts beyond a cap are held at it instead of
// spilling into the next field.
constexpr int kMaxCommentDepth = 31;
constexpr int kMaxBraceDepth = 63;
constexpr int kMaxTrackedClassDepth = 8;
constexpr int kMaxParenDepth = 7;

// What a line leaves open, packed into the highlighter's non-negative block state.
struct DartState {
    int mode = kCode;
    int commentDepth = 0;
    int braceDepth = 0;
    unsigned classBodies = 0;  // bit d-1: the brace at depth d opened a class-like body
    bool classHeader = false;  // a class-like keyword was seen, its body's "{" not yet
    int parenDepth = 0;        // open "(" and "[", saturated
    // Zero when no parameter list is open. Otherwise it is the parenDepth that the list's "("
    // reached.
    int paramDepth = 0;        // paren depth of the declaration parameter list being read
    // Set when the line ended partway through a statement, so that the next line's first word is
    // not taken as the start of a declaration.
    bool midStatement = false;

    // From the low bit up: mode in bits 0–2, comment depth 3–7, brace depth 8–13, class bodies
    // 14–21, class header 22, paren depth 23–25, parameter depth 26–28, midStatement 29. For
    // example, a line left inside a comment nested twice packs to 1 | 2<<3 = 17, and decode(17)
    // gives mode 1 and depth 2.
    static DartState decode(int v) {
        DartState s;
        s.mode = v & 0x7;
        s.commentDepth = (v >> 3) & 0x1f;
        s.braceDepth = (v >> 8) & 0x3f;
        s.classBodies = static_cast<unsigned>(v >> 14) & 0xff;
        s.classHeader = ((v >> 22) & 1) != 0;
        s.parenDepth = (v >> 23) & 0x7;
        s.paramDepth = (v >> 26) & 0x7;
        s.midStatement = ((v >> 29) & 1) != 0;
        return s;
    }

    // Only classBodies is masked here; the other fields rely on the caps to stay inside their
    // bits, which keeps bit 30 and the sign bit clear.
    int encode() const {
        return mode | (commentDepth << 3) | (braceDepth << 8) |
               static_cast<int>((classBodies & 0xff) << 14) | (classHeader ? 1 << 22 : 0) |
               (parenDepth << 23) | (paramDepth << 26) | (midStatement ? 1 << 29 : 0);
    }

    // Only depths 1 to 8 can be marked. A brace nested deeper never counts as a class body, so no
    // name inside it is taken as a member declaration.
    bool inClassBody() const {
        return braceDepth >= 1 && braceDepth <= kMaxTrackedClassDepth &&
               (classBodies & (1u << (braceDepth - 1))) != 0;
    }
    // Called on "{" after the depth rises and on "}" before it falls. A bit left over from an
    // earlier class at the same depth is therefore cleared when a non-class brace reuses that
    // depth.
    void markBody(bool isClass) {
        if (braceDepth >= 1 && braceDepth <= kMaxTrackedClassDepth) {
            const unsigned bit = 1u << (braceDepth - 1);
            classBodies = isClass ? (classBodies | bit) : (classBodies & ~bit);
        }
    }
};

// What came before the current token in the statement, enough to tell a
// declaration "Type name(" from a call.
enum class Prev {
    Start,       // nothing yet: start of a statement or member
    TypeLike,    // a name, a type, "void", or the ">" / "?" closing a type
    LeadingDot,  // "." after the member's first name: Name.named(
    Other,
};

// A word in this list is coloured as a keyword before the literal, built-in and type checks run.
constexpr auto kKeywords = std::to_array<std::u16string_view>({
    u"abstract", u"as",         u"assert", u"async",   u"await",     u"base",      u"break",
    u"case",     u"catch",      u"class",  u"const",   u"continue",  u"covariant", u"default",
    u"deferred", u"do",         u"else",   u"enum",    u"export",    u"extends",   u"extension",
    u"external", u"factory",    u"final",  u"finally", u"for",       u"get",       u"hide",
    u"if",       u"implements", u"import", u"in",      u"interface", u"is",        u"late",
    u"library",  u"mixin",      u"new",    u"on",      u"operator",  u"part",      u"required",
    u"rethrow",  u"return",     u"sealed", u"set",     u"show",      u"static",    u"super",
    u"switch",   u"sync",       u"this",   u"throw",   u"try",       u"typedef",   u"var",
    u"void",     u"when",       u"while",  u"with",    u"yield",
});

// Besides their colour, these names leave the word before a following name type-like, so "String
// name(" reads as a declaration.
constexpr auto kBuiltIns = std::to_array<std::u16string_view>({
    u"BigInt",   u"Comparable", u"DateTime", u"Duration",     u"Enum",     u"Error",  u"Exception",
    u"Function", u"Future",     u"FutureOr", u"Iterable",     u"Iterator", u"List",   u"Map",
    u"MapEntry", u"Never",      u"Null",     u"Object",       u"Pattern",  u"Record", u"RegExp",
    u"Set",      u"Stream",     u"String",   u"StringBuffer", u"Symbol",   u"Type",   u"Uri",
    u"bool",     u"double",     u"dynamic",  u"identical",    u"int",      u"num",    u"print",
});

// Keywords that may precede a member's type or name without ending its start.
constexpr auto kModifiers = std::to_array<std::u16string_view>({
    u"abstract",
    u"const",
    u"covariant",
    u"external",
    u"factory",
    u"final",
    u"late",
    u"static",
});

// Compares UTF-16 code units exactly, so the match is case-sensitive.
template <std::size_t N>
bool contains(const std::array<std::u16string_view, N>& words, QStringView w) {
    const std::u16string_view key(w.utf16(), static_cast<std::size_t>(w.size()));
    return std::find(words.begin(), words.end(), key) != words.end();
}

bool isClassLikeKeyword(QStringView w) {
    return w == u"class" || w == u"enum" || w == u"mixin" || w == u"extension";
}

// Upper-camel names are types by Dart's naming convention; ALL_CAPS constants are not.
bool looksLikeType(QStringView w) {
    // A leading underscore is looked past. "_Foo" is a type, "MAX_SIZE" has no lower-case letter
    // and is not, and a lone "T" is. A lone "_" is not, because its first character is not
    // upper-case.
    const QChar first = w[0] == u'_' && w.size() > 1 ? w[1] : w[0];
    if (!first.isUpper()) {
        return false;
    }
    return w.size() == 1 || std::any_of(w.begin(), w.end(), [](QChar c) { return c.isLower(); });
}

qsizetype skipSpaces(QStringView line, qsizetype pos) {
    while (pos < line.size() && line[pos].isSpace()) {
        ++pos;
    }
    return pos;
}

// Scans a (possibly nested) block comment from `pos` at nesting `depth`;
// returns where it ends, with `depth` 0 when it closed on this line.
qsizetype blockCommentEnd(QStringView line, qsizetype pos, int& depth) {
    while (pos < line.size()) {
        if (line[pos] == u'/' && pos + 1 < line.size() && line[pos + 1] == u'*') {
            depth = std::min(depth + 1, kMaxCommentDepth);
            pos += 2;
        } else if (line[pos] == u'*' && pos + 1 < line.size() && line[pos + 1] == u'/') {
            --depth;
            pos += 2;
            if (depth == 0) {
                return pos;
            }
        } else {
            ++pos;
        }
    }
    return pos;
}

// End of the interpolation whose "{" is at `brace`: after its matching
// brace, or the line's end.
qsizetype interpolationEnd(QStringView line, qsizetype brace) {
    // Counts every brace from the opening one and ignores strings inside the interpolation.
    // "${m['k']}" ends after its "}", while an unmatched "{" runs the interpolation to the line's
    // end.
    int depth = 0;
    for (qsizetype i = brace; i < line.size(); ++i) {
        if (line[i] == u'{') {
            ++depth;
        } else if (line[i] == u'}' && --depth == 0) {
            return i + 1;
        }
    }
    return line.size();
}

// Emits the string body from `pos` up to its closing delimiter (one quote, or
// three for a triple-quoted string), splitting out interpolations. Returns the
// index after the closing delimiter, or -1 when the line ended first.
qsizetype scanStringBody(QStringView line, qsizetype pos, QChar quote, bool triple, bool raw,
                         std::vector<Token>& out) {
    qsizetype segment = pos;
    qsizetype i = pos;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line[i];
        // An escape skips the backslash and the character after it, so an escaped quote never
        // closes the string. Raw strings have neither escapes nor interpolation.
        if (c == u'\\' && !raw) {
            i += 2;
        } else if (c == quote &&
                   (!triple || (i + 2 < n && line[i + 1] == quote && line[i + 2] == quote))) {
            const qsizetype end = i + (triple ? 3 : 1);
            pushToken(out, segment, end, TokenClass::String);
            return end;
        } else if (c == u'$' && !raw && i + 1 < n &&
                   (line[i + 1] == u'{' || line[i + 1].isLetter() || line[i + 1] == u'_')) {
            // The text before the "$" becomes one String token and the interpolation a Subst
            // token. For "a$name b" that gives "a", then "$name", then the rest from " b" onward.
            pushToken(out, segment, i, TokenClass::String);
            qsizetype end;
            if (line[i + 1] == u'{') {
                end = interpolationEnd(line, i + 1);
            } else {
                end = i + 2;
                while (end < n && (line[end].isLetterOrNumber() || line[end] == u'_')) {
                    ++end;
                }
            }
            pushToken(out, i, end, TokenClass::Subst);
            i = segment = end;
        } else {
            ++i;
        }
    }
    // The min guards the case of a backslash as the last character, where i has stepped past n.
    pushToken(out, segment, std::min(i, n), TokenClass::String);
    return -1;
}

qsizetype dartNumberEnd(QStringView line, qsizetype pos) {
    const qsizetype n = line.size();
    auto digitsEnd = [&](qsizetype i, auto isDigit) {
        // An underscore counts as a digit separator anywhere except as the line's last character.
        while (i < n && (isDigit(line[i]) || (line[i] == u'_' && i + 1 < n))) {
            ++i;
        }
        return i;
    };
    auto dec = [](QChar c) { return isAsciiDigit(c); };
    // A hex number needs at least one character after "0x". A bare "0x" at the line's end reads as
    // the decimal "0", one character long.
    if (line[pos] == u'0' && pos + 2 < n && (line[pos + 1] == u'x' || line[pos + 1] == u'X')) {
        auto hex = [](QChar c) {
            return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        };
        return digitsEnd(pos + 2, hex);
    }
    qsizetype i = digitsEnd(pos, dec);
    // A fraction needs a digit after the dot, so in "1.toString()" only "1" is a number. An
    // exponent is taken only when digits follow its optional sign: "2.5e-3" is whole, while "1e"
    // stops after "1".
    if (i + 1 < n && line[i] == u'.' && isAsciiDigit(line[i + 1])) {
        i = digitsEnd(i + 1, dec);
    }
    if (i < n && (line[i] == u'e' || line[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (line[j] == u'+' || line[j] == u'-')) {
            ++j;
        }
        if (j < n && isAsciiDigit(line[j])) {
            i = digitsEnd(j, dec);
        }
    }
    return i;
}

Mode tripleMode(QChar quote, bool raw) {
    if (quote == u'\'') {
        return raw ? kRawTripleSingle : kTripleSingle;
    }
    return raw ? kRawTripleDouble : kTripleDouble;
}

class LineLexer {
  public:
    LineLexer(QStringView line, DartState state, std::vector<Token>& out)
        : line_(line), st_(state), out_(out) {}

    int run() {
        qsizetype i = 0;
        // When a comment or string carried over fills the whole line, midStatement passes on
        // unchanged.
        if (!continueOpenConstruct(i)) {
            return st_.encode();
        }
        // A statement carried over starts as Other, so its continuation's first word cannot open a
        // declaration.
        prev_ = st_.midStatement ? Prev::Other : Prev::Start;
        while (i < line_.size()) {
            if (!step(i)) {
                break;
            }
        }
        st_.midStatement = prev_ != Prev::Start;
        return st_.encode();
    }

  private:
    // Finishes a comment or string left open by the previous line. Returns
    // false when it takes up the whole line.
    bool continueOpenConstruct(qsizetype& i) {
        if (st_.mode == kBlockComment) {
            // A block-comment mode stored with depth 0 is still read as one level open.
            int depth = std::max(st_.commentDepth, 1);
            i = blockCommentEnd(line_, 0, depth);
            pushToken(out_, 0, i, TokenClass::Comment);
            st_.commentDepth = depth;
            if (depth > 0) {
                return false;
            }
            st_.mode = kCode;
        } else if (st_.mode >= kTripleSingle && st_.mode <= kRawTripleDouble) {
            const QChar quote =
                (st_.mode == kTripleSingle || st_.mode == kRawTripleSingle) ? u'\'' : u'"';
            const bool raw = st_.mode >= kRawTripleSingle;
            const qsizetype end = scanStringBody(line_, 0, quote, true, raw, out_);
            if (end < 0) {
                return false;
            }
            i = end;
            st_.mode = kCode;
        } else {
            st_.mode = kCode;
        }
        return true;
    }

    // Lexes one token (or skips one blank) at `i`. Returns false when the rest
    // of the line is taken.
    bool step(qsizetype& i) {
        const qsizetype n = line_.size();
        const QChar c = line_[i];
        // Past the end, next is a null QChar, so every comparison made with it fails.
        const QChar next = i + 1 < n ? line_[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && next == u'/') {
            pushToken(out_, i, n, TokenClass::Comment);
            return false;
        } else if (c == u'/' && next == u'*') {
            int depth = 1;
            const qsizetype end = blockCommentEnd(line_, i + 2, depth);
            pushToken(out_, i, end, TokenClass::Comment);
            if (depth > 0) {
                st_.mode = kBlockComment;
                st_.commentDepth = depth;
                return false;
            }
            i = end;
        } else if (c == u'\'' || c == u'"') {
            return string(i, i, false);
        } else if (c == u'r' && (next == u'\'' || next == u'"') &&
                   (i == 0 || !isIdentifierPart(line_[i - 1]))) {
            return string(i, i + 1, true);
        } else if (c == u'@' && i + 1 < n && isIdentifierStart(next)) {
            annotation(i);
        } else if (isAsciiDigit(c) || (c == u'.' && isAsciiDigit(next) &&
                                       (i == 0 || !isIdentifierPart(line_[i - 1])))) {
            const qsizetype end = dartNumberEnd(line_, c == u'.' ? i + 1 : i);
            pushToken(out_, i, end, TokenClass::Number);
            i = end;
            prev_ = Prev::Other;
        } else if (isIdentifierStart(c)) {
            word(i);
        } else {
            punctuation(i);
        }
        return true;
    }

    // A string literal whose opening quote is at `quotePos` (after an "r"
    // for a raw string); `start` is where the token begins.
    bool string(qsizetype& i, qsizetype quotePos, bool raw) {
        const QChar quote = line_[quotePos];
        const qsizetype n = line_.size();
        const bool triple =
            quotePos + 2 < n && line_[quotePos + 1] == quote && line_[quotePos + 2] == quote;
        const qsizetype bodyStart = quotePos + (triple ? 3 : 1);
        std::vector<Token>::size_type first = out_.size();
        // If the first piece scanned starts right at the body, it is widened back over the opening
        // delimiter, "r" included, so for r'abc' the token starts at the "r". Otherwise the
        // delimiter gets a String token of its own, inserted ahead of the body's pieces so the
        // tokens stay in order.
        const qsizetype end = scanStringBody(line_, bodyStart, quote, triple, raw, out_);
        // The opening delimiter belongs to the first string piece.
        if (first < out_.size() && out_[first].cls == TokenClass::String &&
            out_[first].start == bodyStart) {
            out_[first].length += static_cast<int>(bodyStart - i);
            out_[first].start = static_cast<int>(i);
        } else {
            out_.insert(
                out_.begin() + static_cast<std::ptrdiff_t>(first),
                Token{static_cast<int>(i), static_cast<int>(bodyStart - i), TokenClass::String});
        }
        prev_ = Prev::Other;
        // Only a triple-quoted string carries into the next line. A single-quoted string left open
        // ends with the line, and the mode stays kCode.
        if (end < 0) {
            if (triple) {
                st_.mode = tripleMode(quote, raw);
            }
            // A one-line string cannot hold a line break: it ends with the line.
            return false;
        }
        i = end;
        return true;
    }

    void annotation(qsizetype& i) {
        qsizetype end = identifierEnd(line_, i + 1);
        // Takes a dotted name such as "@pkg.Deprecated" whole as one Meta token.
        while (end + 1 < line_.size() && line_[end] == u'.' && isIdentifierStart(line_[end + 1])) {
            end = identifierEnd(line_, end + 1);
        }
        pushToken(out_, i, end, TokenClass::Meta);
        i = end;  // an annotation leaves the declaration's start as it was
    }

    void word(qsizetype& i) {
        const qsizetype end = identifierEnd(line_, i);
        const QStringView w = line_.sliced(i, end - i);
        // Whether this word opens the statement. It is kept in lastWordLeading_ for a following
        // ".", so that "Point.origin(" in a class body reads as a named constructor.
        const bool leading = prev_ == Prev::Start;
        lastWordLeading_ = false;
        if (contains(kKeywords, w)) {
            pushToken(out_, i, end, TokenClass::Keyword);
            keyword(w);
        } else if (w == u"true" || w == u"false" || w == u"null") {
            pushToken(out_, i, end, TokenClass::Literal);
            prev_ = Prev::Other;
        } else if (expectTitle_) {
            pushToken(out_, i, end, TokenClass::Title);
            expectTitle_ = false;
            prev_ = Prev::TypeLike;
        } else if (contains(kBuiltIns, w)) {
            pushToken(out_, i, end, TokenClass::BuiltIn);
            prev_ = Prev::TypeLike;
        } else {
            const qsizetype after = skipSpaces(line_, end);
            const bool call = after < line_.size() && line_[after] == u'(';
            // Trace "int add(int a)" at top level. "int" is a built-in and leaves TypeLike, so
            // "add(" becomes a Title and its "(" opens the parameter list. The second "int" is a
            // built-in, and "a" is coloured as a parameter.
            if (call && startsDeclaration()) {
                pushToken(out_, i, end, TokenClass::Title);
                paramsNext_ = true;
            } else if (looksLikeType(w)) {
                pushToken(out_, i, end, TokenClass::Type);
            } else if (inParams()) {
                pushToken(out_, i, end, TokenClass::Params);
            }
            lastWordLeading_ = leading;
            // Any other name leaves TypeLike, so "foo bar(" reads as a declaration even though foo
            // is not upper-camel. A name that matched none of the branches above gets no token.
            prev_ = Prev::TypeLike;
        }
        i = end;
    }

    void keyword(QStringView w) {
        if (isClassLikeKeyword(w)) {
            st_.classHeader = true;
            expectTitle_ = true;
        } else if (w == u"on") {
            expectTitle_ = false;  // extension on Type: the type is not a name being declared
        }
        // "void", "get" and "set" stand where a return type would, so the name after them can be
        // declared. A modifier at a statement's start keeps it at Start, as in "static int f(".
        // Any other keyword, such as "return", makes the call that follows a call.
        if (w == u"void" || w == u"get" || w == u"set") {
            prev_ = Prev::TypeLike;
        } else if (!(contains(kModifiers, w) && prev_ == Prev::Start)) {
            prev_ = Prev::Other;
        }
    }

    bool declarationContext() const { return st_.braceDepth == 0 || st_.inClassBody(); }

    // Declarations are looked for only outside parentheses, at top level or directly in a
    // class-like body; inside a function body "foo(" is always a call. In a class body, a name at
    // the start or after "Name." may also be declared, which covers constructors without a return
    // type.
    bool startsDeclaration() const {
        if (st_.parenDepth != 0 || !declarationContext()) {
            return false;
        }
        if (prev_ == Prev::TypeLike) {
            return true;
        }
        return st_.inClassBody() && (prev_ == Prev::Start || prev_ == Prev::LeadingDot);
    }

    // Stays true inside brackets nested in the list, such as "[int y]", because it compares depths
    // rather than testing for equality.
    bool inParams() const { return st_.paramDepth > 0 && st_.parenDepth >= st_.paramDepth; }

    void punctuation(qsizetype& i) {
        const QChar c = line_[i];
        const bool spaceBefore = i == 0 || line_[i - 1].isSpace();
        const QChar next = i + 1 < line_.size() ? line_[i + 1] : QChar();
        Prev after = Prev::Other;
        switch (c.unicode()) {
            case u'(':
            case u'[':
                st_.parenDepth = std::min(st_.parenDepth + 1, kMaxParenDepth);
                // Only a "(" met right after a declared name opens a parameter list. "[" adds to
                // the depth but never opens one.
                if (c == u'(' && paramsNext_) {
                    st_.paramDepth = st_.parenDepth;
                }
                break;
            case u')':
            case u']':
                st_.parenDepth = std::max(st_.parenDepth - 1, 0);
                // Closing below the list's own depth ends the list.
                if (st_.paramDepth > st_.parenDepth) {
                    st_.paramDepth = 0;
                }
                break;
            case u'{':
                st_.braceDepth = std::min(st_.braceDepth + 1, kMaxBraceDepth);
                // The brace opens a class body only when a class-like keyword came before it and
                // no parenthesis is open. The pending header is cleared either way.
                st_.markBody(st_.classHeader && st_.parenDepth == 0);
                st_.classHeader = false;
                after = Prev::Start;
                break;
            case u'}':
                st_.markBody(false);
                st_.braceDepth = std::max(st_.braceDepth - 1, 0);
                after = Prev::Start;
                break;
            case u';':
                // A ";" before any "{" ends a class-like declaration that has no body.
                st_.classHeader = false;
                after = Prev::Start;
                break;
            case u'.':
                // A cascade ".." never counts, and neither does a dot after a name that did not
                // start the statement.
                if (next != u'.' && prev_ == Prev::TypeLike && lastWordLeading_) {
                    after = Prev::LeadingDot;
                }
                break;
            case u'?':
            case u'>':
                // "String?" and "List<int>" close a type; a spaced "?" or ">" is an operator.
                if (!spaceBefore && prev_ == Prev::TypeLike && next != u'.' && next != u'?' &&
                    next != u'=') {
                    after = Prev::TypeLike;
                }
                break;
            default:
                break;
        }
        // Any punctuation between a declared name and "(" cancels the parameter list. Blanks do
        // not, because step skips them without coming here.
        paramsNext_ = false;
        prev_ = after;
        ++i;
    }

    QStringView line_;
    DartState st_;
    std::vector<Token>& out_;
    Prev prev_ = Prev::Start;
    bool expectTitle_ = false;  // the next name is what a class-like keyword declares
    bool paramsNext_ = false;   // the next "(" opens a declaration's parameter list
    bool lastWordLeading_ = false;
};

}  // namespace

int DartLexer::lexLine(QStringView line, int state, std::vector<Token>& out) const {
    // A negative incoming state is read as 0, which means code mode with every depth at zero.
    return LineLexer(line, DartState::decode(std::max(state, 0)), out).run();
}

}  // namespace codeview
