#pragma once

#include <cstddef>
#include <string>

namespace common {

// Where RapidJSON's writers put their text. RapidJSON's own StringBuffer
// offsets a null pointer on its first write (its buffer is allocated on
// demand), which is undefined behaviour; this sink is a plain growing string.
class JsonSink {
  public:
    using Ch = char;

    void Put(char c) { text_.push_back(c); }
    void Flush() {}

    const char* data() const { return text_.data(); }
    std::size_t size() const { return text_.size(); }
    void clear() {
        text_.clear();
        text_.shrink_to_fit();
    }

  private:
    std::string text_;
};

}  // namespace common
