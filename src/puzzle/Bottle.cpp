/*
 * Holds the rules of a single bottle as operations on Content. A move runs in two phases:
 * SimulatePourOut, SimulatePourInto or SimulationShuffle builds a candidate in SimulationContent,
 * and SimulationToReal commits it. The fog modes keep one flag per slot in DFShow, and UpMyMaxDate
 * turns flags and content into mMax, which caps the run GetFirstColorIndexList offers. Because
 * mMax changes only when UpMyMaxDate runs, call it after changing the flags or the content. The
 * prop checks compare this bottle with the others in the level passed in.
 */
#include "puzzle/Bottle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Random.h"
#include "framework/Mydebug.h"
#include "puzzle/Level.h"

namespace puzzle {

namespace {

int SlotCount(const std::vector<int>& content) {
    return static_cast<int>(content.size());
}

// The dash keeps different orders apart: {1, 12} gives "1-12" and {11, 2} gives "11-2".
// SimulationShuffle relies on this when it compares orders as text.
std::string JoinDash(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '-';
        text += std::to_string(values[i]);
    }
    return text;
}

// Moves the units to the bottom keeping their order (gravity).
void Settle(std::vector<int>& content) {
    // Fills a zeroed copy from the back, so units keep their order and the empties end on top: {5,
    // 0, 0, 1} becomes {0, 0, 5, 1}.
    std::vector<int> settled(content.size(), 0);
    std::size_t write = content.size();
    for (std::size_t i = content.size(); i-- > 0;) {
        if (content[i] != 0) settled[--write] = content[i];
    }
    content.swap(settled);
}

}  // namespace

Bottle::Bottle(puzzle::Level* level, int index, int capacity, const std::vector<int>* content,
               bool isSink, bool isRise, const std::vector<int>* labelIndexList, bool isOil,
               bool isDynamic)
    : Level(level),
      Index(index),
      IsRise(isRise),
      IsOil(isOil),
      IsSink(isSink),
      IsDynamic(isDynamic) {
    if (content != nullptr) {
        Content.reserve(content->size());
        for (int value : *content) {
            if (value >= 0) Content.push_back(value);
        }
    } else {
        Content.assign(static_cast<std::size_t>(std::max(capacity, 0)), 0);
    }
    // Capacity follows the slots actually kept, so the capacity argument counts only when content
    // is null.
    Capacity = SlotCount(Content);
    if (labelIndexList != nullptr) LabelIndexList = *labelIndexList;
    // The flags must exist before UpMyMaxDate, which reads DFShow to work out mMax.
    InitDFShowLis(false);
    UpMyMaxDate();
}

bool Bottle::LevelIsDF() const {
    return Level != nullptr && Level->IsDF;
}
bool Bottle::LevelIsAllDF() const {
    return Level != nullptr && Level->IsAllDF;
}

// ---------------------------------------------------------------- queries

bool Bottle::IsEmpty() const {
    // A bottle with no slots at all also counts as empty.
    return std::all_of(Content.begin(), Content.end(), [](int v) { return v == 0; });
}

bool Bottle::IsCompleted() const {
    // Both sizes must be 4, so neither a three-slot bottle nor one grown to five slots is ever
    // completed.
    if (Capacity != 4 || SlotCount(Content) != 4) return false;
    return Content[0] != 0 && Content[0] == Content[1] && Content[1] == Content[2] &&
           Content[2] == Content[3];
}

// Counts distinct colours wherever they lie: {1, 2, 1, 2} gives 2 here, while GetColorCount counts
// four runs.
int Bottle::GetKindsOfValue() const {
    std::vector<int> seen;
    for (int v : Content) {
        if (v != 0 && std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    return static_cast<int>(seen.size());
}

int Bottle::GetCountOfValue() const {
    return static_cast<int>(
        std::count_if(Content.begin(), Content.end(), [](int v) { return v != 0; }));
}

// Counts gaps below units too: {0, 1, 0, 2} gives 2 here but 1 from GetEmptyCount, which stops at
// the top unit.
int Bottle::GetEmptyTotalCount() const {
    return static_cast<int>(std::count(Content.begin(), Content.end(), 0));
}

int Bottle::GetEmptyCount() const {
    int count = 0;
    for (int v : Content) {
        if (v != 0) return count;
        ++count;
    }
    return count;
}

int Bottle::GetValueByIndex(int i) const {
    // Out of range gives -1, which stays distinct from the 0 of an empty slot.
    if (i < 0 || i >= SlotCount(Content)) return -1;
    return Content[static_cast<std::size_t>(i)];
}

// n counts units from 1, not colours: in {0, 5, 5, 2}, n = 2 gives 5 again. Too few units give 0.
int Bottle::GetColorIndexBySerial(int n) const {
    int seen = 0;
    for (int v : Content) {
        if (v == 0) continue;
        if (++seen == n) return v;
    }
    return 0;
}

int Bottle::GetFirstColorIndex() const {
    return GetColorIndexBySerial(1);
}
int Bottle::GetSecondColorIndex() const {
    return GetColorIndexBySerial(2);
}
int Bottle::GetLastColorIndex() const {
    // Reads the bottom slot as it is, so an empty bottom slot gives 0 even with units above it.
    return Content.empty() ? 0 : Content.back();
}

int Bottle::FirstColorIndexInContent() const {
    for (int i = 0; i < SlotCount(Content); ++i) {
        if (Content[static_cast<std::size_t>(i)] != 0) return i;
    }
    return -1;
}

// With exclusionFloat, {0, 3, 3, 1} and c = 3 gives 2: slot 1 lies under an empty slot and is
// passed over.
int Bottle::GetFirstIndexByColor(int c, bool exclusionFloat) const {
    for (int i = 0; i < SlotCount(Content); ++i) {
        if (Content[static_cast<std::size_t>(i)] != c) continue;
        // A floating top unit (the first slot or a slot right under an empty one) is skipped.
        if (exclusionFloat && (i == 0 || Content[static_cast<std::size_t>(i - 1)] == 0)) continue;
        return i;
    }
    return -1;
}

int Bottle::GetLastIndexByColor(int c) const {
    for (int i = SlotCount(Content) - 1; i >= 0; --i) {
        if (Content[static_cast<std::size_t>(i)] == c) return i;
    }
    return -1;
}

// Climbs from the bottom while the value repeats: {1, 2, 3, 3} gives 2. A bottom of 0 is treated
// like any other value, so the group may consist of empty slots.
int Bottle::GetFirstIndexInLastGroup() const {
    const int n = SlotCount(Content);
    if (n == 0) return -1;
    const int bottom = Content.back();
    int i = n - 1;
    while (i > 0 && Content[static_cast<std::size_t>(i - 1)] == bottom) --i;
    return i;
}

int Bottle::GetCountOfFirstColor() const {
    int first = FirstColorIndexInContent();
    if (first < 0) return 0;
    const int colour = Content[static_cast<std::size_t>(first)];
    int count = 0;
    // An empty slot differs from the colour and so ends the run, even if the same colour continues
    // below it.
    for (int i = first; i < SlotCount(Content) && Content[static_cast<std::size_t>(i)] == colour;
         ++i) {
        ++count;
    }
    return count;
}

int Bottle::GetCountOfLastColor() const {
    int i = SlotCount(Content) - 1;
    while (i >= 0 && Content[static_cast<std::size_t>(i)] == 0) --i;
    if (i < 0) return 0;
    const int colour = Content[static_cast<std::size_t>(i)];
    int count = 0;
    for (; i >= 0 && Content[static_cast<std::size_t>(i)] == colour; --i) ++count;
    return count;
}

int Bottle::GetColorCount() const {
    int runs = 0;
    int previous = 0;
    for (int v : Content) {
        if (v != 0 && v != previous) ++runs;
        // Updated for empty slots too, so a gap splits a run: {1, 0, 1} counts as 2 here, whereas
        // GetTier skips the gap and returns a single 1.
        previous = v;
    }
    return runs;
}

std::vector<int> Bottle::GetTier() const {
    std::vector<int> tiers;
    for (int v : Content) {
        if (v == 0) continue;
        if (tiers.empty() || tiers.back() != v) tiers.push_back(v);
    }
    return tiers;
}

int Bottle::GetCountByValue(int v, int start, int end) const {
    // Both ends are inclusive and are clamped to the bottle, so a range outside it counts 0 rather
    // than failing.
    end = std::min(end, SlotCount(Content) - 1);
    start = std::max(start, 0);
    int count = 0;
    for (int i = start; i <= end; ++i) {
        if (Content[static_cast<std::size_t>(i)] == v) ++count;
    }
    return count;
}

std::vector<int> Bottle::GetEmptyIndexList(int start, int end, int c) const {
    std::vector<int> result;
    const int n = SlotCount(Content);
    end = std::min(end, n - 1);
    start = std::max(start, 0);
    for (int i = start; i <= end; ++i) {
        if (Content[static_cast<std::size_t>(i)] != 0) continue;
        // A non-zero c drops empty slots that touch that colour: {0, 0, 3, 0} with c = 3 leaves
        // only slot 0. With c = 0 every empty slot in the range is returned.
        if (c != 0) {
            if (i > 0 && Content[static_cast<std::size_t>(i - 1)] == c) continue;
            if (i + 1 < n && Content[static_cast<std::size_t>(i + 1)] == c) continue;
        }
        result.push_back(i);
    }
    return result;
}

int Bottle::GetEmptyCountByColor(int c) const {
    int empty = 0;
    bool passedFloat = false;
    for (int v : Content) {
        if (v == 0) {
            ++empty;
            continue;
        }
        // In an oil bottle the top unit floats, so the unit under it decides: {0, 0, 5, 3} has
        // room 2 for colour 3 and 0 for colour 5. If no deciding unit is found, all empty slots
        // count.
        if (IsOil && !passedFloat) {
            passedFloat = true;
            continue;
        }
        return v == c ? empty : 0;
    }
    return empty;
}

std::vector<int> Bottle::GetFirstColorIndexList(bool exclusionFloat) const {
    std::vector<int> run;
    // A sink bottle keeps its bottom unit, so the last slot is never offered.
    const int end = IsSink ? SlotCount(Content) - 1 : SlotCount(Content);
    bool skipFirst = exclusionFloat;
    for (int i = 0; i < end; ++i) {
        const int v = Content[static_cast<std::size_t>(i)];
        if (v == 0) continue;
        if (skipFirst) {
            skipFirst = false;
            continue;
        }
        if (!run.empty() && run.front() != v) break;
        run.push_back(v);
        // The cap is tested after a unit is added, so the first eligible unit is taken whatever
        // mMax is.
        if (static_cast<int>(run.size()) >= mMax) break;
    }
    return run;
}

// Collects from the bottom upward and passes over empty slots, so gaps do not end the run.
std::vector<int> Bottle::GetLastColorIndexList() const {
    std::vector<int> run;
    for (int i = SlotCount(Content) - 1; i >= 0; --i) {
        const int v = Content[static_cast<std::size_t>(i)];
        if (v == 0) continue;
        if (!run.empty() && run.front() != v) break;
        run.push_back(v);
    }
    return run;
}

int Bottle::GetPourOutColorIndex(bool faucet) const {
    if (IsSink) {
        if (faucet) return 0;
        const int units = GetCountOfValue();
        // A floating sink bottle keeps both its top and bottom units, so at least three are needed
        // before the second may leave. Without a float, two are enough.
        if (IsFloat()) return units > 2 ? GetSecondColorIndex() : 0;
        return units >= 2 ? GetFirstColorIndex() : 0;
    }
    if (faucet) return GetLastColorIndex();
    return IsFloat() ? GetSecondColorIndex() : GetFirstColorIndex();
}

// ---------------------------------------------------------------- mutations

bool Bottle::ChangeContent(int count, int oldValue, int value, int start) {
    if (start < 0) return false;
    if (count <= 0) return true;
    const int end = start + count - 1;
    if (end >= SlotCount(Content)) return false;
    // The range is exactly count slots long, so this demands oldValue in each of them. The change
    // is all or nothing: on failure no slot has been touched.
    if (GetCountByValue(oldValue, start, end) < count) return false;
    for (int i = start; i <= end; ++i) {
        auto& slot = Content[static_cast<std::size_t>(i)];
        if (slot == oldValue) slot = value;
    }
    return true;
}

void Bottle::SetCapacity(int capacity) {
    Capacity = std::max(capacity, 0);
    // Every unit is discarded, since all slots are reset to empty.
    Content.assign(static_cast<std::size_t>(Capacity), 0);
    GameFrameWork::Mydebug::Log("AddDynamicBottle SetCapacity " + std::to_string(capacity));
}

void Bottle::AddCapacity() {
    Content.insert(Content.begin(), 0);
    Capacity = SlotCount(Content);
    // The new top slot shifts every index by one, so the old flags no longer line up. With only
    // IsDF set, isAdd is true and all slots become shown; with only IsAllDF set, all become
    // hidden.
    if (LevelIsDF() || LevelIsAllDF()) InitDFShowLis(!LevelIsAllDF());
}

// Works on a copy and returns true only if all count units left. After false the copy may be half
// emptied and must not be committed. The start and end indexes name the slots emptied before
// settling. The ordinary branch does not test IsSink; GetFirstColorIndexList is what leaves out
// the bottom unit.
bool Bottle::SimulatePourOut(int c, int count, bool faucet) {
    PourOutStartIndex = -1;
    PourOutEndIndex = -1;
    PourColorIndex = c;
    SimulationContent = Content;
    auto& sim = SimulationContent;
    const int n = SlotCount(sim);
    auto emptied = [this](int i) {
        if (PourOutStartIndex < 0 || i < PourOutStartIndex) PourOutStartIndex = i;
        if (PourOutEndIndex < 0 || i > PourOutEndIndex) PourOutEndIndex = i;
    };
    if (!faucet) {
        bool metUnit = false;
        bool passedFloat = !IsFloat();
        for (int i = 0; i < n && count >= 1; ++i) {
            int& slot = sim[static_cast<std::size_t>(i)];
            if (slot == 0) {
                // Empty slots are accepted only above the first unit; a gap further down rejects
                // the pour.
                if (metUnit) return false;
                continue;
            }
            metUnit = true;
            // The floating unit is stepped over whatever its colour, and the unit below it must
            // match c.
            if (!passedFloat) {
                passedFloat = true;
                continue;
            }
            if (slot != c) return false;
            slot = 0;
            emptied(i);
            --count;
        }
    } else if (!IsSink) {
        for (int i = n - 1; i >= 0 && count >= 1; --i) {
            int& slot = sim[static_cast<std::size_t>(i)];
            if (slot == 0 || slot != c) return false;
            // A unit with nothing above it is the floating one, and it may not leave through the
            // bottom.
            if (IsFloat() && (i == 0 || sim[static_cast<std::size_t>(i - 1)] == 0)) return false;
            slot = 0;
            emptied(i);
            --count;
        }
    }
    // Removing units from the bottom or from under a float leaves a hole. A faucet pour of two
    // from {0, 1, 2, 2} gives {0, 1, 0, 0}, which settles to {0, 0, 0, 1}, with 2 and 3 as the
    // emptied slots.
    Settle(sim);
    return count == 0;
}

// Scans from the bottom up and succeeds only if every unit finds a place. {0, 0, 3, 1} with two
// units of colour 3 becomes {3, 3, 3, 1}; a third unit would make it return false with the copy
// already filled.
bool Bottle::SimulatePourInto(int c, int count) {
    PourColorIndex = c;
    SimulationContent = Content;
    auto& sim = SimulationContent;
    bool hasBelow = false;
    int below = 0;
    for (int i = SlotCount(sim) - 1; i >= 0 && count > 0; --i) {
        int& slot = sim[static_cast<std::size_t>(i)];
        const bool belowAllows = !hasBelow || below == c;
        if (!IsOil) {
            if (slot == 0 && belowAllows) {
                slot = c;
                --count;
            }
        } else if (slot != 0 && i > 0 && sim[static_cast<std::size_t>(i - 1)] == 0 && belowAllows) {
            // The oil unit rises one slot and the arriving unit takes its place.
            sim[static_cast<std::size_t>(i - 1)] = slot;
            // Written only after the oil unit was copied up, or that unit would be lost. The next
            // pass meets it one slot higher and can lift it again: two units of 3 turn {0, 0, 5,
            // 3} into {5, 3, 3, 3}.
            slot = c;
            --count;
        }
        // slot is a reference, so this picks up a unit just placed and lets the next one stack on
        // it.
        below = slot;
        hasBelow = true;
    }
    return count == 0;
}

// Call once after a successful simulation. The candidate is cleared, so a second call without a
// new simulation would leave Content with no slots.
void Bottle::SimulationToReal() {
    Content = SimulationContent;
    SimulationContent.clear();
}

// ---------------------------------------------------------------- fog state

void Bottle::InitDFShowLis(bool isAdd) {
    // All shown is the result when there is no level or no fog mode.
    DFShow.assign(Content.size(), true);
    if (Level == nullptr || (!Level->IsDF && !Level->IsAllDF)) return;
    // With IsDF unset every flag becomes false. With it set, slot 0 alone is shown, or all slots
    // when isAdd is true.
    for (std::size_t i = 0; i < DFShow.size(); ++i) DFShow[i] = Level->IsDF && (i == 0 || isAdd);
}

// Under IsDF this counts the shown slots of one colour from the top: {3, 3, 2, 1} with the first
// two shown gives 2. IsDF is tested before IsAllDF, and without fog the cap is the slot count,
// which limits nothing.
void Bottle::UpMyMaxDate() {
    mMax = 0;
    if (LevelIsDF()) {
        int previous = 0;
        for (std::size_t i = 0; i < Content.size(); ++i) {
            const int v = Content[i];
            const bool shown = i < DFShow.size() && DFShow[i];
            if (shown && (previous == 0 || previous == v)) {
                ++mMax;
            } else if (v != previous) {
                break;
            }
            previous = v;
        }
    } else if (LevelIsAllDF()) {
        mMax = 1;
    } else {
        mMax = SlotCount(Content);
    }
}

std::vector<int> Bottle::UpDFShow() {
    std::vector<int> revealed;
    const int top = FirstColorIndexInContent();
    if (top < 0) return revealed;
    if (DFShow.size() < Content.size()) DFShow.resize(Content.size(), true);
    // A visible top unit means there is nothing to reveal, so the result is empty. Otherwise the
    // whole run opens: {0, 2, 2, 1} returns slots 1 and 2.
    if (DFShow[static_cast<std::size_t>(top)]) return revealed;
    const int colour = Content[static_cast<std::size_t>(top)];
    for (int i = top; i < SlotCount(Content) && Content[static_cast<std::size_t>(i)] == colour;
         ++i) {
        DFShow[static_cast<std::size_t>(i)] = true;
        revealed.push_back(i);
    }
    return revealed;
}

std::vector<bool> Bottle::CanShowDuck() const {
    std::vector<bool> covers(Content.size(), false);
    for (std::size_t i = 0; i < Content.size(); ++i) {
        // A slot without a flag counts as hidden here, while UpDFShow and CoutentFirstColorShow
        // fill missing flags with true.
        const bool shown = i < DFShow.size() && DFShow[i];
        covers[i] = Content[i] != 0 && !shown;
    }
    return covers;
}

// Hides every unit except the top one of the first bottle and leaves the flags of empty slots
// alone. Returns the top unit's index, or -1 for an empty bottle or once everything is completed
// and shown.
int Bottle::CoutentFirstColorShow(bool isFirstBottle, bool IsAllCompleted, bool /*isStartMove*/) {
    if (DFShow.size() < Content.size()) DFShow.resize(Content.size(), true);
    if (IsAllCompleted) {
        std::fill(DFShow.begin(), DFShow.end(), true);
        return -1;
    }
    const int top = FirstColorIndexInContent();
    for (int i = 0; i < SlotCount(Content); ++i) {
        if (Content[static_cast<std::size_t>(i)] == 0) continue;
        DFShow[static_cast<std::size_t>(i)] = (i == top) && isFirstBottle;
    }
    return top;
}

// ---------------------------------------------------------------- props

bool Bottle::CanPourOut(int c, const puzzle::Level& played) const {
    if (c == 0) return false;
    const int units = GetCountOfValue();
    // Units that must stay behind raise the minimum: one for a float, one for a sink's bottom, so
    // a floating sink bottle needs 3.
    int needed = 1;
    if (IsSink) {
        needed = IsFloat() ? 3 : 2;
    } else if (IsFloat()) {
        needed = 2;
    }
    if (units < needed) return false;
    for (const auto& other : played.BottleList) {
        // Bottles are told apart by Index, so this bottle cannot be its own target.
        if (other == nullptr || other->Index == Index) continue;
        if (other->IsEmpty()) return true;
        // A floating target is judged by the unit under its float. If it has just one unit this is
        // 0, which never equals c.
        const int compared =
            other->IsFloat() ? other->GetSecondColorIndex() : other->GetFirstColorIndex();
        if (compared == c && other->GetEmptyCount() > 0) return true;
    }
    return false;
}

bool Bottle::CanShuffle(const puzzle::Level& played) const {
    const int runs = GetColorCount();
    if (runs < 2) return false;
    // Three or more runs can always be reordered; with exactly two, shuffling is refused when both
    // tested colours can already be poured.
    if (runs > 2) return true;
    const bool both =
        CanPourOut(GetFirstColorIndex(), played) && CanPourOut(GetSecondColorIndex(), played);
    return !both;
}

bool Bottle::CanFaucet(const puzzle::Level& played) const {
    return CanPourOut(GetLastColorIndex(), played);
}

bool Bottle::CanPourInto(int c) const {
    const int top = FirstColorIndexInContent();
    if (top < 0) return true;
    int compared = top;
    // An oil bottle compares the unit below the float, or the float itself when it lies in the
    // last slot.
    if (IsOil && top + 1 < SlotCount(Content)) compared = top + 1;
    // top is a slot index, so top != 0 means there is a free slot above the first unit.
    return Content[static_cast<std::size_t>(compared)] == c && top != 0;
}

// ---------------------------------------------------------------- shuffle

bool Bottle::SimulationShuffle(int attempt, const puzzle::Level& played, engine::Random& random) {
    // Content is only read; a new order goes to SimulationContent and waits for SimulationToReal.
    // Starting at attempt 0 allows twelve tries, 0 to 11, and a start above 11 still gets one. On
    // failure SimulationContent is left as it was.
    const std::string before = JoinDash(Content);
    for (int a = attempt;; ++a) {
        std::vector<int> order;
        std::vector<std::vector<int>> pourable;
        std::vector<std::vector<int>> stuck;
        std::vector<int> run;
        auto closeRun = [&]() {
            if (run.empty()) return;
            (CanPourOut(run.front(), played) ? pourable : stuck).push_back(run);
            run.clear();
        };
        for (int v : Content) {
            if (v == 0) {
                closeRun();
                // Empty slots enter the order at once while runs wait in their lists, so all
                // empties end up on top.
                order.push_back(0);
                continue;
            }
            if (!run.empty() && run.front() != v) closeRun();
            run.push_back(v);
        }
        closeRun();
        if (!pourable.empty()) {
            // One run that can be poured goes first and so lands on top, giving the player a move.
            // The pick is used as an index, so it must stay below the list size.
            const int pick = random.Range(0, static_cast<int>(pourable.size()));
            order.insert(order.end(), pourable[static_cast<std::size_t>(pick)].begin(),
                         pourable[static_cast<std::size_t>(pick)].end());
            pourable.erase(pourable.begin() + pick);
            // The other pourable runs join the rest, and the loop below draws them in random
            // order.
            for (auto& group : pourable) stuck.push_back(std::move(group));
        }
        while (!stuck.empty()) {
            const int pick = random.Range(0, static_cast<int>(stuck.size()));
            order.insert(order.end(), stuck[static_cast<std::size_t>(pick)].begin(),
                         stuck[static_cast<std::size_t>(pick)].end());
            stuck.erase(stuck.begin() + pick);
        }
        if (JoinDash(order) != before) {
            SimulationContent = std::move(order);
            return true;
        }
        if (a >= 11) return false;
    }
}

// ---------------------------------------------------------------- solver weight

void Bottle::SetDOF(const std::map<int, int>& colorDOF, const int (&coefficients)[4]) {
    int sum = 0;
    int runs = 0;
    int above = 0;
    for (int v : Content) {
        if (v != 0 && v != above) {
            // Runs past the fourth (grown bottles only) carry no weight.
            if (runs < 4) {
                const auto it = colorDOF.find(v);
                sum += coefficients[runs] * (it == colorDOF.end() ? 0 : it->second);
            }
            // Runs beyond the fourth still count here, so they lower the mean.
            ++runs;
        }
        above = v;
    }
    // With no units there is no run to divide by.
    if (runs == 0) {
        DOF = 0;
        return;
    }
    const float mean = static_cast<float>(sum) / static_cast<float>(runs);
    DOF = static_cast<int>(std::nearbyint(mean));
}

}  // namespace puzzle
