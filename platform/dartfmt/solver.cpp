/*
 * Searches for states for the pieces of a tree. Each evaluation writes the states of the bound
 * pieces into the shared context, writes the whole tree with the suffix, and sets those states
 * back to -1. The evaluation then reports a layout and the next piece to bind. A heap kept by hand
 * orders partial assignments by summed state cost, then by lower states for earlier ids, then by
 * creation order. The first valid layout with no overflow is returned. Otherwise the result is the
 * best valid layout by overflow and then cost, or the unbound first layout if none was valid.
 */
#include "solver.h"

#include <algorithm>

#include "piece.h"

namespace dartfmt {

namespace {

// A node of the search: the states chosen so far, their summed cost, and a serial that settles the
// last tie, so the ordering is total.
struct Partial {
    std::vector<std::pair<int, int>> bound;  // (piece id, state), sorted by id
    int cost = 0;
    long serial = 0;
};

// Lower states for earlier pieces win a tie in cost: splits are pushed as late in the text as
// the cost allows.
int compareBindings(const Partial& a, const Partial& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.bound.size() || j < b.bound.size()) {
        // An exhausted side takes a huge id, so an id bound on one side only is compared with
        // state 0 on the other. For example, if a binds {(2,0)} and b binds {(5,1)}, id 2 compares
        // 0 with 0 and id 5 compares 0 with 1, so a comes first.
        int ida = i < a.bound.size() ? a.bound[i].first : 1 << 30;
        int idb = j < b.bound.size() ? b.bound[j].first : 1 << 30;
        int sa = 0;
        int sb = 0;
        if (ida <= idb)
            sa = a.bound[i].second;
        if (idb <= ida)
            sb = b.bound[j].second;
        if (sa != sb)
            return sa < sb ? -1 : 1;
        if (ida <= idb)
            ++i;
        if (idb <= ida)
            ++j;
    }
    return 0;
}

// The heap functions keep the greatest element on top, so returning true when a is "later" puts
// the lowest cost, then the lowest bindings, then the oldest serial at the front.
struct Later {
    bool operator()(const Partial& a, const Partial& b) const {
        if (a.cost != b.cost)
            return a.cost > b.cost;
        int c = compareBindings(a, b);
        if (c != 0)
            return c > 0;
        return a.serial > b.serial;
    }
};

}  // namespace

Solver::Solver(SolveContext& context, const Piece* root, int indent, std::string_view suffix,
               bool nested)
    : context_(context), root_(root), indent_(indent), suffix_(suffix), nested_(nested) {}

// Bound states are set only for the duration of this call, so between evaluations the shared
// context holds no bindings.
Layout Solver::evaluate(const std::vector<std::pair<int, int>>& bound, const Piece** candidate) {
    for (const auto& [id, state] : bound)
        context_.states[static_cast<size_t>(id)] = state;
    CodeWriter writer(context_, indent_, !nested_);
    writer.format(root_);
    writer.write(suffix_);
    Layout layout = writer.finish();
    *candidate = writer.expandCandidate();
    for (const auto& [id, state] : bound)
        context_.states[static_cast<size_t>(id)] = -1;
    return layout;
}

Layout Solver::solve() {
    // Most pieces fit as they are: try that before setting up the search.
    const Piece* candidate = nullptr;
    Layout first = evaluate({}, &candidate);
    // With no piece to bind, no search could change the layout.
    if ((first.valid && first.overflow == 0) || !candidate)
        return first;

    bool haveBest = first.valid;
    Layout best = haveBest ? first : Layout{};
    int bestCost = 0;

    // A heap kept by hand rather than a priority_queue, so that the best partial can be moved
    // out instead of copied.
    std::vector<Partial> queue;
    long serial = 0;
    auto expand = [&](const Partial& partial, const Piece* piece) {
        for (int state = 0; state < piece->stateCount(); ++state) {
            Partial child;
            child.bound.reserve(partial.bound.size() +
                                1);  // one allocation for the copy and insert
            child.bound.assign(partial.bound.begin(), partial.bound.end());
            auto pos = std::lower_bound(child.bound.begin(), child.bound.end(),
                                        std::make_pair(piece->id, -1));
            child.bound.insert(pos, {piece->id, state});
            child.cost = partial.cost + piece->stateCost(state);
            child.serial = ++serial;
            queue.push_back(std::move(child));
            std::push_heap(queue.begin(), queue.end(), Later{});
        }
    };
    expand(Partial{}, candidate);
    // The unbound evaluation counts as the first, so at most evaluationLimit evaluations run in
    // all.
    for (int evaluations = 1; !queue.empty() && evaluations < context_.evaluationLimit;
         ++evaluations) {
        std::pop_heap(queue.begin(), queue.end(), Later{});
        Partial partial = std::move(queue.back());
        queue.pop_back();
        candidate = nullptr;
        Layout layout = evaluate(partial.bound, &candidate);
        if (layout.valid && layout.overflow == 0) {
            // The layout's own cost plus the cost of the states chosen to reach it.
            layout.cost += partial.cost;
            return layout;
        }
        // A valid layout replaces the best on less overflow, or on equal overflow with a lower
        // cost of chosen states.
        if (layout.valid && (!haveBest || layout.overflow < best.overflow ||
                             (layout.overflow == best.overflow && partial.cost < bestCost))) {
            best = std::move(layout);
            bestCost = partial.cost;
            haveBest = true;
        }
        // A layout that names no piece to bind ends this branch: its partial is not expanded.
        if (candidate)
            expand(partial, candidate);
    }
    // With no valid layout at all, the first layout, which is invalid, is returned.
    if (!haveBest)
        return first;
    best.cost += bestCost;
    return best;
}

}  // namespace dartfmt
