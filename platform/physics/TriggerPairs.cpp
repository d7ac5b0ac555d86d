/*
 * Turns each new list of overlapping pairs into enter, stay and exit events by comparing it with
 * the sorted list kept from the previous Update, which it then replaces.
 */
#include "platform/physics/TriggerPairs.h"

#include <algorithm>

namespace engine {

void TriggerPairs::SetTrigger(ColliderId id, bool isTrigger)
{
    if (isTrigger) triggers_.insert(id);
    else triggers_.erase(id);
}

void TriggerPairs::Forget(ColliderId id)
{
    triggers_.erase(id);
    // Erasing leaves the other pairs in order, which the walk in Update relies on.
    std::erase_if(pairs_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void TriggerPairs::Update(std::vector<Pair> now, const std::function<std::uint64_t(ColliderId)>& userIdOf)
{
    // (5,2) and (2,5) both become (2,5); sorting then puts repeats side by side, where unique can
    // drop them.
    for (Pair& p : now)
        if (p.second < p.first) std::swap(p.first, p.second);
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    events_.clear();
    auto emit = [&](TriggerPhase phase, const Pair& p) {
        events_.push_back({phase, p.first, p.second, userIdOf(p.first), userIdOf(p.second)});
    };
    // Both lists are sorted: walk them together.
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        // With P and Q kept and Q and R now, this gives Exit P, Stay Q, Enter R.
        if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j])) {
            emit(TriggerPhase::Exit, pairs_[i++]);
        } else if (i == pairs_.size() || now[j] < pairs_[i]) {
            emit(TriggerPhase::Enter, now[j++]);
        } else {
            emit(TriggerPhase::Stay, now[j]);
            ++i, ++j;
        }
    }
    pairs_ = std::move(now);
}

void TriggerPairs::Clear()
{
    triggers_.clear();
    pairs_.clear();
    events_.clear();
}

}  // namespace engine
