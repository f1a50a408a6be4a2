#include "solver.h"

#include <algorithm>
#include <queue>

#include "piece.h"

namespace dartfmt {

namespace {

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
    std::priority_queue<Partial, std::vector<Partial>, Later> queue;
    queue.push(Partial{});
    long serial = 0;
    bool haveBest = false;
    Layout best;
    int bestCost = 0;
    Layout first;
    bool haveFirst = false;
    for (int evaluations = 0; !queue.empty() && evaluations < context_.evaluationLimit;
         ++evaluations) {
        Partial partial = queue.top();
        queue.pop();
        const Piece* candidate = nullptr;
        Layout layout = evaluate(partial.bound, &candidate);
        int cost = partial.cost;
        if (layout.valid && layout.overflow == 0) {
            layout.cost += cost;
            return layout;
        }
        if (!haveFirst) {
            first = layout;
            haveFirst = true;
        }
        if (layout.valid && (!haveBest || layout.overflow < best.overflow ||
                             (layout.overflow == best.overflow && cost < bestCost))) {
            best = layout;
            bestCost = cost;
            haveBest = true;
        }
        if (!candidate)
            continue;
        for (int state = 0; state < candidate->stateCount(); ++state) {
            Partial child;
            child.bound = partial.bound;
            auto pos = std::lower_bound(child.bound.begin(), child.bound.end(),
                                        std::make_pair(candidate->id, -1));
            child.bound.insert(pos, {candidate->id, state});
            child.cost = cost + candidate->stateCost(state);
            child.serial = ++serial;
            queue.push(std::move(child));
        }
    }
    Layout result = haveBest ? best : first;
    result.cost += haveBest ? bestCost : 0;
    return result;
}

}  // namespace dartfmt
