#pragma once

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "codeview/lexer.h"

// Tokens as (text, class name) pairs, which read well in expectations.
struct Piece {
    std::string text;
    std::string cls;
    bool operator==(const Piece&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{" << p.text << " : " << p.cls << "}";
}

inline std::vector<Piece> pieces(const codeview::Lexer& lexer, const QString& text) {
    std::vector<Piece> out;
    for (const codeview::Token& t : codeview::lexText(lexer, text)) {
        out.push_back({text.mid(t.start, t.length).toStdString(),
                       std::string(codeview::tokenClassName(t.cls))});
    }
    return out;
}

// The pieces of one class only, e.g. every "title" of a text.
inline std::vector<std::string> piecesOf(const codeview::Lexer& lexer, const QString& text,
                                         const std::string& cls) {
    std::vector<std::string> out;
    for (const Piece& p : pieces(lexer, text)) {
        if (p.cls == cls) {
            out.push_back(p.text);
        }
    }
    return out;
}
