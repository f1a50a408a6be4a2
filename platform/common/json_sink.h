#pragma once

#include <QByteArray>
#include <cstddef>
#include <utility>

namespace common {

// Where RapidJSON's writers put their text: a byte array that is handed
// over whole when done, without a copy. (RapidJSON's own StringBuffer
// offsets a null pointer on its first write, which is undefined behaviour,
// and its text would have to be copied out.) Header-only; needs Qt Core.
class JsonSink {
  public:
    using Ch = char;

    // Room for `bytes` of text before the array grows: a text known not to
    // outgrow its input is written without a reallocation.
    void reserve(std::size_t bytes) { text_.reserve(static_cast<qsizetype>(bytes)); }

    void Put(char c) { text_.append(c); }
    void Flush() {}

    const char* data() const { return text_.constData(); }
    std::size_t size() const { return static_cast<std::size_t>(text_.size()); }
    void clear() { text_ = QByteArray(); }
    QByteArray take() { return std::exchange(text_, QByteArray()); }

  private:
    QByteArray text_;
};

}  // namespace common
