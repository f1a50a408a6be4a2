/*
 * Keeps prefix counts of "ios"-keyed entries for each level and turns each candidate search into
 * runs of false/true comparison results. replay prints each run as that many repeated console
 * lines.
 */
#include "generator/ios_trace.h"

#include <string>

namespace generator::internal {

namespace {

bool keyedIos(const ValueDef& entry) {
    return entry.key && *entry.key == "ios";
}

}  // namespace

void IosTrace::Level::appended(const ValueDef& entry) {
    // iosBefore_ starts as {0}, so it always holds one more count than there are entries.
    iosBefore_.push_back(iosBefore_.back() + (keyedIos(entry) ? 1 : 0));
}

void IosTrace::Level::searched(std::ptrdiff_t match, IosTrace& trace) const {
    if (match < 0) {
        trace.record(false, iosBefore_.back());
        return;
    }
    const auto position = static_cast<std::size_t>(match);
    // A match at position p compared the p earlier entries, iosBefore_[p] of them keyed "ios", all
    // false; the matched entry adds a true only if it is keyed "ios" itself.
    trace.record(false, iosBefore_[position]);
    if (iosBefore_[position + 1] != iosBefore_[position]) {
        trace.record(true, 1);
    }
}

void IosTrace::record(bool result, std::uint64_t count) {
    // Zero counts are dropped so that neighbouring runs of the same result still merge.
    if (count == 0) {
        return;
    }
    if (!runs_.empty() && runs_.back().first == result) {
        runs_.back().second += count;
    } else {
        runs_.emplace_back(result, count);
    }
}

void IosTrace::replay(Console& console) const {
    for (const auto& [result, count] : runs_) {
        console.repeat(std::string(kLine) + (result ? "true" : "false"), count);
    }
}

}  // namespace generator::internal
