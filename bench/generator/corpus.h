#pragma once

#include <cstddef>
#include <string>

namespace generator::bench {

// Synthetic JSON samples for the generator's benchmarks and the comparison with other tools.
// Every sample is deterministic for its parameters.
class Corpus {
  public:
    // An API response of about `bytes` bytes: a page of users with nested address, company,
    // tags and posts, some members missing or null in some records.
    static std::string realistic(std::size_t bytes);
    // A list of `count` objects of one shape.
    static std::string sameShapedList(std::size_t count);
    // One object with `count` members of mixed types.
    static std::string wideObject(std::size_t count);
    // An object of `count` members, each a nested structure of its own.
    static std::string distinctStructures(std::size_t count);
    // Objects and lists alternating `depth` levels deep.
    static std::string deep(std::size_t depth);
};

}  // namespace generator::bench
