// Mode decorations of Level: fog, labels, short bottles, sink, rise and oil.

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "framework/Mydebug.h"
#include "puzzle/Level.h"

namespace puzzle {

namespace {

// Chooses the value ChooseDistinct compares: Bottom uses GetLastColorIndex(), as AddSink asks, and
// Top uses GetValueByIndex(0), as AddRise and AddOil ask.
enum class KeySlot { Bottom, Top };

// Picks up to n bottles among the non-empty ones so that no two share the key
// value; fewer when there are fewer distinct keys.
std::vector<Bottle*> ChooseDistinct(BottleListType& bottles, int n, KeySlot slot,
                                    engine::Random& random) {
    std::vector<std::pair<Bottle*, int>> candidates;
    for (auto& bottle : bottles) {
        if (bottle == nullptr || bottle->IsEmpty()) continue;
        const int key =
            slot == KeySlot::Bottom ? bottle->GetLastColorIndex() : bottle->GetValueByIndex(0);
        candidates.emplace_back(bottle.get(), key);
    }
    std::vector<Bottle*> chosen;
    while (static_cast<int>(chosen.size()) < n && !candidates.empty()) {
        const int pick = random.Range(0, static_cast<int>(candidates.size()));
        // The pair is copied because the erase below shifts the elements of candidates, and a
        // reference into it could then name another bottle.
        const auto [bottle, key] = candidates[static_cast<std::size_t>(pick)];
        chosen.push_back(bottle);
        // Drops the picked bottle together with the others of its key, so each round shrinks the
        // list and the loop ends. With keys 3, 3, 5 and n = 3, picking a 3 leaves only the 5, and
        // two bottles are returned.
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [key = key](const auto& c) { return c.second == key; }),
                         candidates.end());
    }
    return chosen;
}

}  // namespace

void Level::AddLabel1() {
    AddMode(GameMode::Label1);
    IsDF = true;
    IsAllDF = false;
    RefreshMaxAndDFShow();
}

void Level::AddLabel2() {
    AddMode(GameMode::Label2);
    IsDF = false;
    IsAllDF = true;
    RefreshMaxAndDFShow();
}

void Level::RefreshMaxAndDFShow() {
    for (auto& bottle : BottleList) {
        if (bottle == nullptr) continue;
        bottle->UpMyMaxDate();
        bottle->InitDFShowLis(false);
    }
}

void Level::AddSink(int n, engine::Random& random) {
    GameFrameWork::Mydebug::Log("Add " + std::to_string(n) + " Sink");
    SinkCount = n;
    AddMode(GameMode::Sink);
    // SinkCount keeps the requested n even when fewer bottles have distinct keys and get the flag.
    // Flags set earlier stay until ClearSink takes them off.
    for (Bottle* b : ChooseDistinct(BottleList, n, KeySlot::Bottom, random)) b->IsSink = true;
}

void Level::AddRise(int n, engine::Random& random) {
    GameFrameWork::Mydebug::Log("Add " + std::to_string(n) + " Rise");
    RiseCount = n;
    AddMode(GameMode::Rise);
    for (Bottle* b : ChooseDistinct(BottleList, n, KeySlot::Top, random)) b->IsRise = true;
}

void Level::AddOil(int n, engine::Random& random) {
    GameFrameWork::Mydebug::Log("Add " + std::to_string(n) + " Oil");
    OilCount = n;
    AddMode(GameMode::Oil);
    for (Bottle* b : ChooseDistinct(BottleList, n, KeySlot::Top, random)) b->IsOil = true;
}

void Level::ClearSink() {
    GameFrameWork::Mydebug::Log("Clear Sink");
    SinkCount = 0;
    RemoveMode(GameMode::Sink);
    for (auto& b : BottleList) {
        if (b != nullptr) b->IsSink = false;
    }
}

void Level::ClearRise() {
    GameFrameWork::Mydebug::Log("Clear Rise");
    RiseCount = 0;
    RemoveMode(GameMode::Rise);
    for (auto& b : BottleList) {
        if (b != nullptr) b->IsRise = false;
    }
}

void Level::ClearOil() {
    GameFrameWork::Mydebug::Log("Clear Oil");
    OilCount = 0;
    RemoveMode(GameMode::Oil);
    for (auto& b : BottleList) {
        if (b != nullptr) b->IsOil = false;
    }
}

void Level::AddLabel(int n, engine::Random& random, bool twoLabelsInOneBottle) {
    GameFrameWork::Mydebug::Log("Add " + std::to_string(n) + " Label");
    LabelCount = n;
    AddMode(GameMode::Label);
    std::vector<Bottle*> candidates;
    for (auto& b : BottleList) {
        if (b != nullptr && !b->IsEmpty()) candidates.push_back(b.get());
    }
    const int N = static_cast<int>(candidates.size());
    // A non-empty bottle takes one label, or two when allowed, so 5 bottles hold at most 10. A
    // larger request places none, though LabelCount and the mode are already set.
    if (n <= 0 || N == 0 || N * (twoLabelsInOneBottle ? 2 : 1) < n) return;
    std::vector<std::vector<int>> marks;
    // The inner vectors are indexed by slot number 1 or 2, hence at least three elements even for
    // shorter content.
    for (Bottle* b : candidates) marks.emplace_back(std::max<std::size_t>(b->Content.size(), 3), 0);

    // Segment bounds spread the labels over the row.
    std::vector<int> bounds{0};
    int c = n;
    // More labels than bottles get past the check above only when two fit in one bottle. The row
    // is then covered twice: bottle by bottle, then in c even steps. For N = 3 and n = 5 the
    // bounds become 0, 1, 2, 0, 1, 2. In both cases there are n + 1 bounds, so n segments.
    if (N < n) {
        for (int i = 1; i < N; ++i) bounds.push_back(i);
        bounds.push_back(0);
        c = n - N;
    }
    for (int i = 1; i <= c; ++i) {
        // For N = 9 and c = 3 the bounds come out as 2, 5 and 8, giving the segments 0-2, 2-5 and
        // 5-8.
        const float bound = static_cast<float>(i * N) / static_cast<float>(c) - 1.0f;
        bounds.push_back(std::clamp(static_cast<int>(std::ceil(bound)), 0, N - 1));
    }

    auto commit = [&](int position) {
        Bottle* bottle = candidates[static_cast<std::size_t>(position)];
        for (int slot : {1, 2}) {
            // commit looks at both slots after every try, so this search keeps a slot from being
            // listed twice.
            if (marks[static_cast<std::size_t>(position)][static_cast<std::size_t>(slot)] != 0 &&
                std::find(bottle->LabelIndexList.begin(), bottle->LabelIndexList.end(), slot) ==
                    bottle->LabelIndexList.end()) {
                bottle->LabelIndexList.push_back(slot);
            }
        }
    };
    // One placement try at a candidate; true when a label was counted.
    auto tryPlace = [&](int position, bool randomSide) {
        auto& m = marks[static_cast<std::size_t>(position)];
        bool counted = false;
        if (twoLabelsInOneBottle && m[1] != 0 && m[2] == 0) {
            m[2] = 1;
            counted = true;
        } else if (twoLabelsInOneBottle && m[2] != 0 && m[1] == 0) {
            m[1] = 1;
            counted = true;
        } else if (m[1] == 0 && m[2] == 0) {
            const int side = randomSide ? (random.Range(0, 2) == 0 ? 1 : 2) : 1;
            m[static_cast<std::size_t>(side)] = 1;
            counted = true;
        }
        commit(position);
        return counted;
    };

    int placed = 0;
    std::size_t segment = 1;
    // Random picks may keep hitting full bottles; after this many tries the
    // rest are placed in row order so the call always ends.
    const int maxPicks = 64 * n + 64;
    for (int pick = 0; placed < n && pick < maxPicks; ++pick) {
        // The bounds can fall back, as from 2 to 0 in the example above, so the pair is put in
        // order before the draw.
        const int lo = std::min(bounds[segment - 1], bounds[segment]);
        const int hi = std::max(bounds[segment - 1], bounds[segment]);
        if (tryPlace(random.Range(lo, hi + 1), true)) ++placed;
        // Segment k lies between bounds[k - 1] and bounds[k], so the walk wraps to 1 and not to 0.
        segment = segment + 1 < bounds.size() ? segment + 1 : 1;
    }
    // The capacity check above guarantees room for n labels, so filling each bottle until tryPlace
    // refuses brings placed up to n.
    for (int position = 0; placed < n && position < N; ++position) {
        while (placed < n && tryPlace(position, false)) ++placed;
    }
}

void Level::ClearLabel() {
    GameFrameWork::Mydebug::Log("Clear Label");
    LabelCount = 0;
    RemoveMode(GameMode::Label);
    for (auto& b : BottleList) {
        if (b != nullptr) b->LabelIndexList.clear();
    }
}

void Level::ReduceCapacity(int k) {
    GameFrameWork::Mydebug::Log("Adjust Capacity");
    CapacityCount = k;
    AddMode(GameMode::Capacity);
    std::vector<Bottle*> empties;
    for (auto& b : BottleList) {
        if (b == nullptr) continue;
        // A level that already has a short bottle is not shortened further.
        if (b->Content.size() < 4) {
            empties.clear();
            break;
        }
        if (b->IsEmpty()) empties.push_back(b.get());
    }
    for (int i = 0; i < k && !empties.empty(); ++i) {
        // Empty bottles at the end of the row are shortened first; a k above their number shortens
        // them all.
        Bottle* b = empties.back();
        empties.pop_back();
        b->Content.assign(3, 0);
        b->Capacity = 3;
        b->DFShow.resize(3, true);
    }
}

void Level::RecoverCapacity() {
    GameFrameWork::Mydebug::Log("Recover Capacity");
    CapacityCount = 0;
    RemoveMode(GameMode::Capacity);
    for (auto& b : BottleList) {
        if (b == nullptr) continue;
        // A copy, because it is padded with empty units at the front: 0, 2, 2 becomes 0, 0, 2, 2
        // and the colours keep their place at the back.
        std::vector<int> content = b->Content;
        while (content.size() < 4) content.insert(content.begin(), 0);
        // Every bottle is rebuilt, not just the short ones, so Bottle pointers taken before this
        // call dangle afterwards. The arguments are read from the old bottle before the assignment
        // destroys it.
        b = std::make_unique<Bottle>(this, b->Index, 4, &content, b->IsSink, b->IsRise,
                                     &b->LabelIndexList, b->IsOil, b->IsDynamic);
    }
}

}  // namespace puzzle
