#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "generator/value_def.h"

namespace generator::internal {

// Decodes JSON text straight into the raw tree of ValueDef nodes. Accepts exactly RFC 8259 JSON:
// one value and whitespace, strictly valid UTF-8, no byte-order mark, comments, trailing commas
// or NaN. Nesting is followed without recursion and refused past a generous depth.
class JsonDecoder {
  public:
    static constexpr std::size_t kMaxNesting = 1000;

    struct Result {
        NodePtr root;       // the raw tree, when the text decoded
        std::string error;  // what is wrong and where, when it did not
    };

    // With `foldTopLists`, lists that stand in no other list are summarized while they are read
    // (ElementFold): the result is the same, but their elements are not all kept. Without it the
    // tree is exactly the raw tree. With `detectDates`, string nodes note whether they hold a
    // date-time (ValueDef::dateTime).
    //
    // Several documents one after another (white space between them) are several samples of one
    // structure: they are read as the elements of one list would be, and the root is that list's
    // merged element.
    static Result decode(std::string_view text, std::shared_ptr<const NameAffix> nameAffix,
                         std::size_t maxNesting = kMaxNesting, bool foldTopLists = true,
                         bool detectDates = false);

  private:
    // `text` holds several documents; `nulFollows`: a NUL byte ended it early.
    static Result decodeSamples(std::string_view text, bool nulFollows,
                                std::shared_ptr<const NameAffix> nameAffix, std::size_t maxNesting,
                                bool detectDates);
};

}  // namespace generator::internal
