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
    // An object of `count` members whose values share their member names but differ one level
    // further down; each also holds a member (null, [] or a list with an element, by `variant`)
    // that matches more than one structure. variant 0: every sibling holds null; 1: the siblings
    // alternate between [] and a list of one object; 2: null at a path of its own in each.
    static std::string similarSiblings(std::size_t count, int variant = 0);
    // One object of `count` members whose names have no ASCII letter or digit, so every field
    // name is mended from the same empty form.
    static std::string clashingFieldNames(std::size_t count);
    // An object of `count` members whose names camel-case alike, each holding an object of its
    // own structure, so every class gets the same natural name.
    static std::string clashingClassNames(std::size_t count);
};

}  // namespace generator::bench
