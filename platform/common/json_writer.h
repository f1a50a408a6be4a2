#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Writes JSON text from the events JsonReader reports (the same handler interface, so a reader
// can be pointed straight at a writer), into a plain string:
//
//   compact (indent 0):  {"a":[1,2],"o":{}}
//   indented (indent 2): each member and element on a line of its own, `indent` blanks per
//                        level, a blank after each colon; empty containers stay "{}" and "[]".
//
// Strings and keys are UTF-8 and written as they are, but for '"', '\\' and the control
// characters below 0x20: \b \t \n \f \r, the others as \u00XX. Numbers are written as given.
// The writer trusts the order of the events (a key before each member's value, containers
// closed as opened); JsonReader gives them so.
//
// (RapidJSON's writers are not used: their level stack offsets a null pointer on its first
// push, which is undefined behaviour.)
class JsonWriter {
  public:
    explicit JsonWriter(int indent = 0) : indent_(indent) {}

    bool null() { return raw("null"); }
    bool boolean(bool value) { return raw(value ? "true" : "false"); }
    bool number(std::string_view text) { return raw(text); }
    bool string(std::string_view utf8) {
        beforeValue();
        quoted(utf8);
        return true;
    }
    bool key(std::string_view utf8) {
        beforeValue();
        quoted(utf8);
        afterKey_ = true;
        return true;
    }
    bool startObject() { return open('{'); }
    bool endObject() { return close('}'); }
    bool startArray() { return open('['); }
    bool endArray() { return close(']'); }

    // Room for `bytes` of text before the text grows.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

  private:
    bool raw(std::string_view text) {
        beforeValue();
        text_ += text;
        return true;
    }

    bool open(char bracket) {
        beforeValue();
        text_ += bracket;
        empty_.push_back(true);
        return true;
    }

    bool close(char bracket) {
        const bool empty = empty_.back();
        empty_.pop_back();
        if (!empty) {
            newLine();
        }
        text_ += bracket;
        return true;
    }

    // What goes before a value or a key: the colon after a key, or the comma after an
    // earlier member and the line break and indentation of the next one.
    void beforeValue() {
        if (afterKey_) {
            text_ += indent_ > 0 ? ": " : ":";
            afterKey_ = false;
            return;
        }
        if (empty_.empty()) {
            return;
        }
        if (!empty_.back()) {
            text_ += ',';
        }
        empty_.back() = false;
        newLine();
    }

    void newLine() {
        if (indent_ > 0) {
            text_ += '\n';
            text_.append(empty_.size() * static_cast<std::size_t>(indent_), ' ');
        }
    }

    // Plain runs are appended whole: a response may hold megabytes of string text.
    void quoted(std::string_view utf8) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        text_ += '"';
        std::size_t plain = 0;  // start of the run not yet written
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            if (byte >= 0x20 && byte != '"' && byte != '\\') {
                continue;
            }
            text_.append(utf8.substr(plain, i - plain));
            plain = i + 1;
            switch (byte) {
                case '"':
                    text_ += "\\\"";
                    break;
                case '\\':
                    text_ += "\\\\";
                    break;
                case '\b':
                    text_ += "\\b";
                    break;
                case '\t':
                    text_ += "\\t";
                    break;
                case '\n':
                    text_ += "\\n";
                    break;
                case '\f':
                    text_ += "\\f";
                    break;
                case '\r':
                    text_ += "\\r";
                    break;
                default:
                    text_ += "\\u00";
                    text_ += kHex[byte >> 4];
                    text_ += kHex[byte & 0xF];
            }
        }
        text_.append(utf8.substr(plain));
        text_ += '"';
    }

    int indent_;
    std::string text_;
    std::vector<bool> empty_;  // per open container: no member or element written yet
    bool afterKey_ = false;
};

}  // namespace common
