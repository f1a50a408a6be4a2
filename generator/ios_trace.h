#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/console.h"
#include "generator/value_def.h"

namespace generator::internal {

// The "ios檢查結果: " console trace of the class collection.
//
// While a level of the collection takes its candidates from a list's element, every comparison
// of a candidate with an entry keyed "ios" prints "ios檢查結果: " and the comparison's result. The
// rules recompute the collection on every class lookup, so a generation prints the trace once per
// lookup. The collection here is computed once, with an index instead of comparing entry by
// entry; the trace records which comparisons the entry-by-entry search would have made, and
// replays them for each lookup.
//
// A search that ends at an entry has compared every entry before it ("false") and that entry
// ("true"), so a level only counts its "ios" entries. Only "false" is printed in practice: at a
// list level the same pairs were already compared one level below.
class IosTrace {
  public:
    static constexpr std::string_view kLine = "ios檢查結果: ";

    // The comparisons of one level of the collection whose candidates come from a list's element.
    class Level {
      public:
        // An entry was appended to the level's collection.
        void appended(const ValueDef& entry);
        // A candidate's search went through the entries in order and stopped at the entry at
        // `match`, or went through all of them when `match` is negative.
        void searched(std::ptrdiff_t match, IosTrace& trace) const;

      private:
        // iosBefore_[i] counts the "ios" entries among the first i entries.
        std::vector<std::uint64_t> iosBefore_{0};
    };

    // The outcomes of the comparisons, in order, as runs of equal results.
    const std::vector<std::pair<bool, std::uint64_t>>& comparisons() const { return runs_; }

    // Prints one line per recorded comparison.
    void replay(Console& console) const;

  private:
    void record(bool result, std::uint64_t count);

    std::vector<std::pair<bool, std::uint64_t>> runs_;
};

}  // namespace generator::internal
