/*
 * Builds the JSON samples declared in Corpus by appending text fragments to one string, so the
 * same arguments always give the same text. realistic takes its words and numbers from Random,
 * seeded with 42, through appendUser, so the order of the draws fixes the whole output. The other
 * samples take every value from the loop index alone. punctuationName gives each index its own
 * member name for the two clashing samples.
 */
#include "corpus.h"

#include <cstdint>

namespace generator::bench {

namespace {

// A small deterministic generator, so that samples do not depend on the standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // A xorshift step on 64 bits. A state of zero stays zero forever, so the seed must be nonzero.
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Returns a value in [0, n). n must not be zero, since `% 0` is undefined.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

  private:
    std::uint64_t state_;
};

const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf",
                              "hotel", "india", "juliet",  "kilo",  "lima", "mike",    "november"};

std::string word(Random& random) {
    // The 14 must equal the number of entries in kWords. Words added to the table without raising
    // it are never picked.
    return kWords[random.below(14)];
}

// Every field draws from `random` in a fixed order, so adding or moving a draw changes every later
// record. The nickname is null when below(4) gives 0. Tags and posts each have 0 to 3 entries, so
// some lists are empty.
void appendUser(std::string& out, Random& random, std::size_t id) {
    out += "{\"id\":" + std::to_string(id);
    out += ",\"user_name\":\"" + word(random) + std::to_string(id) + "\"";
    out += ",\"email\":\"" + word(random) + "@example.com\"";
    out += ",\"active\":" + std::string(random.below(2) ? "true" : "false");
    out +=
        ",\"score\":" + std::to_string(random.below(1000)) + "." + std::to_string(random.below(10));
    // The month is 1 to 9, so the "0" prefix keeps it at two digits. The day is 10 to 19.
    out += ",\"created_at\":\"2024-0" + std::to_string(1 + random.below(9)) + "-1" +
           std::to_string(random.below(10)) + "T12:00:00Z\"";
    if (random.below(4) == 0) {
        out += ",\"nickname\":null";
    } else {
        out += ",\"nickname\":\"" + word(random) + "\"";
    }
    out += ",\"address\":{\"street\":\"" + word(random) + " street " +
           std::to_string(random.below(200)) + "\",\"city\":\"" + word(random) + "\",\"zip\":\"" +
           std::to_string(10000 + random.below(89999)) +
           "\",\"geo\":{\"lat\":" + std::to_string(random.below(90)) +
           ".25,\"lng\":" + std::to_string(random.below(180)) + ".5}}";
    out += ",\"company\":{\"name\":\"" + word(random) + " inc\",\"catch_phrase\":\"" +
           word(random) + " " + word(random) + "\"}";
    out += ",\"tags\":[";
    const std::size_t tags = random.below(4);
    for (std::size_t t = 0; t < tags; ++t) {
        out += (t ? ",\"" : "\"") + word(random) + "\"";
    }
    out += "],\"posts\":[";
    const std::size_t posts = random.below(4);
    for (std::size_t p = 0; p < posts; ++p) {
        out += p ? "," : "";
        // p stays below 4, so id * 10 + p never repeats. For example, user 3's third post gets 32.
        out += "{\"post_id\":" + std::to_string(id * 10 + p) + ",\"title\":\"" + word(random) +
               " " + word(random) + "\",\"likes\":" + std::to_string(random.below(500));
        if (random.below(3) == 0) {
            out += ",\"pinned\":true";
        }
        out +=
            ",\"comments\":[{\"by\":\"" + word(random) + "\",\"text\":\"" + word(random) + "\"}]}";
    }
    out += "]}";
}

}  // namespace

std::string Corpus::realistic(std::size_t bytes) {
    Random random(42);
    std::string out =
        "{\"status\":\"ok\",\"page\":{\"number\":1,\"size\":50,\"total\":12345},"
        "\"data\":[";
    std::size_t id = 0;
    // Records stop once the text comes within 200 bytes of `bytes`, and then the closing part is
    // added. The size is therefore only approximate. The `id == 0` test writes at least one record
    // even for a tiny or zero `bytes`.
    while (out.size() + 200 < bytes || id == 0) {
        if (id) {
            out += ",";
        }
        // Pre-increment makes the ids start at 1.
        appendUser(out, random, ++id);
    }
    out += "],\"links\":{\"next\":\"https://api.example.com/users?page=2\",\"prev\":null}}";
    return out;
}

std::string Corpus::sameShapedList(std::size_t count) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) {
            out += ",";
        }
        out += "{\"id\":" + std::to_string(i) + ",\"name\":\"item" + std::to_string(i) +
               "\",\"price\":" + std::to_string(i % 100) +
               ".5,\"in_stock\":true,\"tags\":[\"a\","
               "\"b\"],\"size\":{\"w\":1,\"h\":2}}";
    }
    return out + "]";
}

std::string Corpus::wideObject(std::size_t count) {
    std::string out = "{";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) {
            out += ",";
        }
        out += "\"field_" + std::to_string(i) + "\":";
        switch (i % 4) {
            case 0:
                out += std::to_string(i);
                break;
            case 1:
                out += "\"v" + std::to_string(i) + "\"";
                break;
            case 2:
                out += "1.5";
                break;
            default:
                out += "[1,2]";
        }
    }
    return out + "}";
}

std::string Corpus::distinctStructures(std::size_t count) {
    std::string out = "{";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (i) {
            out += ",";
        }
        out += "\"struct_" + n + "\":{\"id\":" + n + ",\"name_" + n + "\":\"x\",\"child\":{\"k_" +
               n + "\":1.5,\"items\":[{\"v_" + n + "\":true}]}}";
    }
    return out + "}";
}

std::string Corpus::deep(std::size_t depth) {
    std::string out;
    for (std::size_t i = 0; i < depth; ++i) {
        // Even levels open an object keyed level_i, odd levels open a list. Depth 3 gives
        // {"level_0":[{"level_2":1}]}, and depth 0 gives just 1.
        out += (i % 2 == 0) ? "{\"level_" + std::to_string(i) + "\":" : "[";
    }
    out += "1";
    // Counts down from depth - 1 to 0, closing the levels in reverse order of opening.
    for (std::size_t i = depth; i-- > 0;) {
        out += (i % 2 == 0) ? "}" : "]";
    }
    return out;
}

namespace {

// A distinct name for `index` made only of characters that are neither ASCII letters nor digits.
std::string punctuationName(std::size_t index) {
    // The marks hold no quote or backslash, because names are written into JSON strings without
    // escaping.
    static constexpr char kMarks[] = "-_.~!@#%^&*+=|:;,?/<>()[]{} ";
    constexpr std::size_t kCount = sizeof kMarks - 1;
    std::string name;
    // Writes index in base kCount, lowest digit first. Different indexes give different strings: 0
    // gives "-", and kCount gives "-_". The do-while makes index 0 give one mark rather than an
    // empty name.
    do {
        name += kMarks[index % kCount];
        index /= kCount;
    } while (index > 0);
    return name;
}

}  // namespace

std::string Corpus::similarSiblings(std::size_t count, int variant) {
    std::string out = "{";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (i) {
            out += ",";
        }
        out += "\"o" + n + "\":{";
        // Any variant other than 1 or 2 takes the default branch.
        switch (variant) {
            case 1:
                out += (i % 2 == 0) ? "\"l\":[]," : "\"l\":[{\"x\":1}],";
                out += "\"m\":{\"k" + n + "\":1}";
                break;
            case 2:
                out += "\"m\":{\"k" + n + "\":null}";
                break;
            default:
                out += "\"l\":null,\"m\":{\"k" + n + "\":1}";
        }
        out += "}";
    }
    return out + "}";
}

std::string Corpus::clashingFieldNames(std::size_t count) {
    std::string out = "{";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) {
            out += ",";
        }
        out += "\"" + punctuationName(i) + "\":" + std::to_string(i);
    }
    return out + "}";
}

std::string Corpus::clashingClassNames(std::size_t count) {
    std::string out = "{";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) {
            out += ",";
        }
        // The leading "k" means each name has one letter, so it is not empty, but the rest is
        // still punctuation.
        out += "\"k" + punctuationName(i) + "\":{\"v" + std::to_string(i) + "\":1}";
    }
    return out + "}";
}

}  // namespace generator::bench
