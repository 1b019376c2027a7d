/*
 * Holds one board as an ordered list of bottles, together with the moves made on it, and answers
 * what can be poured where. A pour is simulated on both bottles, recorded with a copy of the board
 * and only then made real; UndoWhenPlay rebuilds the bottles from the last copy. A bottle's
 * position in BottleList identifies it in moves, history and labels, so an added bottle means
 * renumbering and a matching change to the history. Levels also form a tree of bare Parent and
 * Children pointers, which AutoFill grows and Backtrack climbs.
 */
#include "puzzle/Level.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "framework/Mydebug.h"

namespace puzzle {

// Each constructor reads this to size TubeArr, so a change affects only levels built afterwards.
std::atomic<int> Level::WaterPaletteSize{14};

// ---------------------------------------------------------------- construction and links

Level::Level(int bottleCount, int colorCount, const BottleListType* bottleList, Level* parent,
             bool RIsAllDF, bool RIsDF)
    : ColorCount(colorCount), BottleCount(bottleCount) {
    // A negative palette size gives an empty TubeArr; cast directly, it would ask for a huge one.
    TubeArr.assign(static_cast<std::size_t>(std::max(WaterPaletteSize.load(), 0)), 0);
    if (RIsAllDF) {
        IsAllDF = true;
        AddMode(GameMode::Label2);
    }
    if (RIsDF) {
        IsDF = true;
        AddMode(GameMode::Label1);
    }
    if (bottleList != nullptr) {
        LabelCount = 0;
        int shortBottles = 0;
        for (const auto& source : *bottleList) {
            if (source == nullptr) continue;
            auto bottle = std::make_unique<Bottle>(
                this, source->Index, source->Capacity, &source->Content, source->IsSink,
                source->IsRise, &source->LabelIndexList, source->IsOil, source->IsDynamic);
            // These two are not among the constructor's arguments, so they are copied separately;
            // otherwise the copy would lose what has been revealed.
            bottle->mMax = source->mMax;
            bottle->DFShow = source->DFShow;
            // Null sources were skipped, so the index comes from the new position: with a null at
            // 1, the bottle from 2 becomes 1.
            bottle->Index = static_cast<int>(BottleList.size());
            if (!bottle->LabelIndexList.empty()) {
                LabelCount += static_cast<int>(bottle->LabelIndexList.size());
                AddMode(GameMode::Label);
            }
            if (bottle->Content.size() < 4) ++shortBottles;
            if (bottle->IsDynamic) {
                ++DynamicCount;
                AddMode(GameMode::Dynamic);
            }
            if (bottle->IsRise) {
                ++RiseCount;
                AddMode(GameMode::Rise);
            }
            if (bottle->IsOil) {
                ++OilCount;
                AddMode(GameMode::Oil);
            }
            if (bottle->IsSink) {
                ++SinkCount;
                AddMode(GameMode::Sink);
            }
            BottleList.push_back(std::move(bottle));
        }
        // One short bottle alone does not make a Capacity level.
        if (shortBottles >= 2) {
            // A marker of 2 or 0, not the number of short bottles; four of them still give 2.
            CapacityCount = 2;
            AddMode(GameMode::Capacity);
        } else {
            CapacityCount = 0;
        }
    }
    // Fills up to BottleCount with four-slot bottles, which builds the whole board when no list
    // was given. A list longer than BottleCount is kept whole, and BottleCount is not raised.
    while (static_cast<int>(BottleList.size()) < BottleCount) {
        BottleList.push_back(
            std::make_unique<Bottle>(this, static_cast<int>(BottleList.size()), 4, nullptr));
    }
    // The child starts with copies of its parent's moves and steps, so it can be undone past the
    // point where it branched off, and its own moves do not reach the parent's lists.
    if (parent != nullptr) {
        parent->AddChild(this);
        Iteration = parent->Iteration + 1;
        PlayPathList = parent->GetPlayPathListCopy();
        StepList = parent->GetStepListCopy();
    }
}

Level::~Level() {
    // The tree's pointers own nothing. A level takes itself off its parent's list and clears
    // Parent in its children, which would otherwise point to a destroyed level.
    if (Parent != nullptr) {
        auto& siblings = Parent->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Level* child : Children) {
        // The test on Parent leaves a child alone when it has since been linked under another
        // level.
        if (child != nullptr && child->Parent == this) child->Parent = nullptr;
    }
}

void Level::AddChild(Level* child) {
    if (child == nullptr) return;
    // A child is listed once however often it is added; Backtrack counts this list to see whether
    // another branch is left.
    if (std::find(Children.begin(), Children.end(), child) == Children.end()) {
        Children.push_back(child);
    }
    child->Parent = this;
}

void Level::RenumberBottles() {
    for (std::size_t i = 0; i < BottleList.size(); ++i) {
        if (BottleList[i] != nullptr) BottleList[i]->Index = static_cast<int>(i);
    }
}

bool Level::HasMode(GameMode mode) const {
    return std::find(GameModeList.begin(), GameModeList.end(), mode) != GameModeList.end();
}

void Level::AddMode(GameMode mode) {
    // The constructor calls this for every special bottle, and the check keeps each mode to one
    // entry.
    if (!HasMode(mode)) GameModeList.push_back(mode);
}

void Level::RemoveMode(GameMode mode) {
    GameModeList.erase(std::remove(GameModeList.begin(), GameModeList.end(), mode),
                       GameModeList.end());
}

// ---------------------------------------------------------------- moves

bool Level::CanPour(int first, int second, bool faucet) const {
    if (!IndexValid(first) || !IndexValid(second) || first == second) return false;
    const Bottle& source = *BottleList[static_cast<std::size_t>(first)];
    const Bottle& target = *BottleList[static_cast<std::size_t>(second)];
    if (target.GetEmptyCount() == 0) return false;
    // Only colours and the presence of a free slot are tested here; how many units would move is
    // worked out in SimulatePourColor. A target colour of 0 matches anything, while a source
    // colour of 0 is no pour.
    const int c = source.GetPourOutColorIndex(faucet);
    const int t = target.IsOil ? target.GetSecondColorIndex() : target.GetFirstColorIndex();
    return c > 0 && (t == 0 || t == c);
}

bool Level::SimulatePourColor(int first, int second, bool faucet, int& count) {
    count = 0;
    if (!IndexValid(first) || !IndexValid(second)) return false;
    Bottle& source = *BottleList[static_cast<std::size_t>(first)];
    Bottle& target = *BottleList[static_cast<std::size_t>(second)];
    // The front of run gives the colour and its size the number of units. The target's room caps
    // that number: three units with room for two move two, and the third stays.
    const std::vector<int> run =
        faucet ? source.GetLastColorIndexList() : source.GetFirstColorIndexList(source.IsFloat());
    const int c = run.empty() ? 0 : run.front();
    const int n = static_cast<int>(run.size());
    const int moved = std::min(n, target.GetEmptyCountByColor(c));
    // Nothing that can move is no move: it would enter the history as a step.
    if (c == 0 || moved < 1) return false;
    // If either bottle refuses, SimulationToReal is not reached, nothing is recorded and count
    // stays 0.
    if (!source.SimulatePourOut(c, moved, faucet) || !target.SimulatePourInto(c, moved)) {
        return false;
    }
    count = moved;
    // The board is copied before either bottle is made real, because UndoWhenPlay puts exactly
    // this copy back. Recorded after SimulationToReal, it would hold the position the undo is
    // meant to leave.
    PlayPathList.emplace_back(faucet ? PathType::Faucet : PathType::Normal, GetContentCopy(), first,
                              second, moved, c);
    source.SimulationToReal();
    source.UpMyMaxDate();
    target.SimulationToReal();
    target.UpMyMaxDate();
    return true;
}

// Makes a move exactly as the path states it, with its colour and count, instead of working them
// out from the bottles as SimulatePourColor does. False means that nothing was added to the
// history.
bool Level::DoResolveByPlayPath(const PlayPath& p,
                                const std::function<void(int)>& changeEffectiveSteps) {
    if (p.IsEmpty || p.Type != PathType::Normal) return false;
    if (p.OutIndex < 0 || p.IntoIndex < 0 || p.OutIndex == p.IntoIndex) return false;
    if (!IndexValid(p.OutIndex) || !IndexValid(p.IntoIndex)) return false;
    Bottle& source = *BottleList[static_cast<std::size_t>(p.OutIndex)];
    Bottle& target = *BottleList[static_cast<std::size_t>(p.IntoIndex)];
    if (!source.SimulatePourOut(p.ColorIndex, p.Count, false) ||
        !target.SimulatePourInto(p.ColorIndex, p.Count)) {
        return false;
    }
    PlayPathList.emplace_back(PathType::Normal, GetContentCopy(), p.OutIndex, p.IntoIndex, p.Count,
                              p.ColorIndex);
    // StepList grows along with PlayPathList here, so one undo takes an entry off both. The
    // callback runs when the history already has the move but the bottles have not yet been made
    // real.
    StepList.push_back(1);
    if (changeEffectiveSteps) changeEffectiveSteps(1);
    source.SimulationToReal();
    source.UpMyMaxDate();
    target.SimulationToReal();
    target.UpMyMaxDate();
    return true;
}

bool Level::UndoWhenPlay() {
    if (PlayPathList.empty() || PlayPathList.back().IsEmpty) return false;
    const PlayPath& last = PlayPathList.back();
    // History and board are matched by position, and a bottle beyond the end of the copy keeps its
    // present content.
    const std::size_t n = std::min(last.Content.size(), BottleList.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Bottle* current = BottleList[i].get();
        if (current == nullptr) continue;
        const auto& snapshot = last.Content[i];
        // The size of the copy becomes the capacity, so a slot added since the move survives only
        // if the history was given it too. The old Bottle is destroyed, and with it goes the
        // validity of pointers to it, such as those GetBottleListByDOF returned earlier.
        auto rebuilt = std::make_unique<Bottle>(
            this, current->Index, static_cast<int>(snapshot.size()), &snapshot, current->IsSink,
            current->IsRise, &current->LabelIndexList, current->IsOil, current->IsDynamic);
        // Revealed fog stays revealed.
        rebuilt->mMax = current->mMax;
        rebuilt->DFShow = current->DFShow;
        BottleList[i] = std::move(rebuilt);
    }
    // Popped only now, because last and snapshot refer into this entry during the loop.
    PlayPathList.pop_back();
    if (!StepList.empty()) StepList.pop_back();
    return true;
}

bool Level::IsCompleted() const {
    for (const auto& bottle : BottleList) {
        if (bottle == nullptr || bottle->Content.empty()) continue;
        // Every slot must equal the first, and a coloured bottle must have four slots. [0,0,0,0]
        // and [3,3,3,3] pass; [0,3,3,3] and a short [3,3] do not. A board without bottles counts
        // as completed.
        const int v = bottle->Content.front();
        for (int slot : bottle->Content) {
            if (slot != v) return false;
        }
        if (v != 0 && bottle->Content.size() != 4) return false;
    }
    return true;
}

int Level::EffectiveSteps() const {
    // The lists can differ in length, since SimulatePourColor records a move without adding a
    // step, so the sum stops at the shorter one.
    const std::size_t n = std::min(PlayPathList.size(), StepList.size());
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += StepList[i];
    return sum;
}

PlayPath Level::GetPlayPathByIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(PlayPathList.size())) return PlayPath();
    return PlayPathList[static_cast<std::size_t>(i)];
}

std::vector<std::vector<int>> Level::GetContentCopy() const {
    std::vector<std::vector<int>> copy;
    copy.reserve(BottleList.size());
    for (const auto& bottle : BottleList) {
        // A missing bottle leaves an empty vector in its place, so that entry i of the copy is
        // still bottle i.
        copy.push_back(bottle != nullptr ? bottle->Content : std::vector<int>{});
    }
    return copy;
}

// ---------------------------------------------------------------- props

void Level::AddBottle(int index, int capacity) {
    auto bottle = std::make_unique<Bottle>(this, 0, capacity, nullptr);
    // The index matters only for an even count. With 7 bottles the new one goes to the end, and no
    // label from GetActDataByBottleIndex changes. With 8 and index 4 it takes place 4, and the old
    // 4 to 7 become 5 to 8.
    if (BottleCount % 2 != 0) {
        BottleList.push_back(std::move(bottle));
    } else {
        const int at = std::clamp(index, 0, static_cast<int>(BottleList.size()));
        BottleList.insert(BottleList.begin() + at, std::move(bottle));
    }
    ++BottleCount;
    RenumberBottles();
}

void Level::AddDynamicBottle(int /*index*/, int capacity) {
    // Capacity 1 adds a one-slot bottle at the end. Any other value leaves the number of bottles
    // alone and makes one AddCapacity call on the last one.
    if (capacity == 1) {
        GameFrameWork::Mydebug::Log("AddDynamicBottle add one bottle " +
                                    std::to_string(BottleCount) + " ");
        BottleList.push_back(
            std::make_unique<Bottle>(this, 0, 1, nullptr, false, false, nullptr, false, true));
        ++BottleCount;
        RenumberBottles();
        ++DynamicCount;
        AddMode(GameMode::Dynamic);
        return;
    }
    GameFrameWork::Mydebug::Log("AddDynamicBottle add one capacity " + std::to_string(BottleCount));
    if (IndexValid(BottleCount - 1))
        BottleList[static_cast<std::size_t>(BottleCount - 1)]->AddCapacity();
}

void Level::AddEmptyBottleInPlayPath(int index, int capacity) {
    // Undo matches by position, so index has to be the place the bottle really took. After
    // AddBottle on an odd count that is the end, whatever index was passed there.
    for (auto& path : PlayPathList) {
        const int at = std::clamp(index, 0, static_cast<int>(path.Content.size()));
        path.Content.insert(path.Content.begin() + at,
                            std::vector<int>(static_cast<std::size_t>(std::max(capacity, 0)), 0));
    }
}

void Level::AddDynamicEmptyBottleInPlayPath(int index, int capacity) {
    for (auto& path : PlayPathList) {
        if (capacity == 1) {
            const int at = std::clamp(index, 0, static_cast<int>(path.Content.size()));
            path.Content.insert(path.Content.begin() + at, std::vector<int>{0});
        } else if (index >= 0 && index < static_cast<int>(path.Content.size())) {
            // The new slot goes on top, so the water stays at the bottom: [3,1] becomes [0,3,1].
            // Without it an undo would give the bottle its old, smaller capacity back.
            auto& slots = path.Content[static_cast<std::size_t>(index)];
            slots.insert(slots.begin(), 0);
        }
    }
}

// ---------------------------------------------------------------- queries and analysis

std::string Level::GetActDataByBottleIndex(int i) const {
    // Labels count from 1. Up to six bottles form one row A; beyond that A takes the larger half.
    // With 9 bottles half is 5, so index 4 is A5 and index 5 is B1.
    const int n = i + 1;
    const int half = (BottleCount + 1) / 2;
    if (BottleCount <= 6 || n <= half) return "A" + std::to_string(n);
    return "B" + std::to_string(n - half);
}

int Level::GetBottleIndexByActData(const std::string& text) const {
    if (text.empty()) return -1;
    std::string last;
    std::size_t start = 0;
    // Keeps the last non-empty part between # signs: A1#B2# gives B2, as the empty piece after the
    // final # is passed over.
    while (start <= text.size()) {
        const std::size_t hash = text.find('#', start);
        const std::size_t end = hash == std::string::npos ? text.size() : hash;
        if (end > start) last = text.substr(start, end - start);
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    int result = 0;
    // The reverse of GetActDataByBottleIndex: with 9 bottles, B1 gives 1 + 5 - 1 = 5. One digit is
    // read, so the number within a row has to be 1 to 9. Without a digit in second place the
    // result is -1.
    if (last.size() > 1 && last[1] >= '0' && last[1] <= '9') {
        result = last[1] - '0';
        if (last[0] == 'B' && BottleCount > 6) result += (BottleCount + 1) / 2;
    }
    return result - 1;
}

std::string Level::Show() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        std::string line = "    ";
        bool first = true;
        for (const auto& bottle : BottleList) {
            if (bottle == nullptr) continue;
            if (!first) line += "    ";
            first = false;
            // Lines the bottles up at the bottom: for a two-slot bottle, rows 0 and 1 ask for
            // slots -2 and -1, and row 2 shows slot 0.
            const int slot = row + (static_cast<int>(bottle->Content.size()) - 4);
            const int value = bottle->GetValueByIndex(slot);
            line += (value < 10 ? "0" : "") + std::to_string(value) + "  ";
        }
        text += line + "\n";
    }
    engine::Log::Info(text);
    return text;
}

std::string Level::BottleListToString() const {
    std::string text;
    for (const auto& bottle : BottleList) {
        if (bottle == nullptr) continue;
        // Bottle borders are not written, so the text can be cut back into groups of four only
        // when every bottle has four slots.
        for (int v : bottle->Content) {
            if (!text.empty()) text += '^';
            text += std::to_string(v);
        }
    }
    return text;
}

bool Level::CanInfundeFirstColor(int first, int second) const {
    if (!IndexValid(first) || !IndexValid(second) || first == second) return false;
    const Bottle& source = *BottleList[static_cast<std::size_t>(first)];
    const Bottle& target = *BottleList[static_cast<std::size_t>(second)];
    // Unlike in CanPour, a finished bottle is refused on both sides, so it is neither taken apart
    // nor used as a target.
    if (source.IsCompleted() || target.IsCompleted()) return false;
    const int c = source.IsFloat() ? source.GetSecondColorIndex() : source.GetFirstColorIndex();
    if (c == 0 || target.GetEmptyCountByColor(c) <= 0) return false;
    const int t = target.IsOil ? target.GetSecondColorIndex() : target.GetFirstColorIndex();
    return t == 0 || t == c;
}

bool Level::CanInfundeLastColor(int first, int second) const {
    if (!IndexValid(first) || !IndexValid(second) || first == second) return false;
    const Bottle& source = *BottleList[static_cast<std::size_t>(first)];
    const Bottle& target = *BottleList[static_cast<std::size_t>(second)];
    if (source.IsSink || target.GetEmptyCount() <= 0) return false;
    // A target with no last colour accepts at once. Otherwise the source's last colour, not its
    // first, has to match the upper colour of the target.
    if (target.GetLastColorIndex() == 0) return true;
    const int t = target.IsFloat() ? target.GetSecondColorIndex() : target.GetFirstColorIndex();
    return t == source.GetLastColorIndex();
}

std::map<int, int> Level::GetGradeS() const {
    // Each bottle's key adds 11, 12 or 14 for an equal pair, by position, plus 10 for every pair
    // directly before it in the same run. [1,1,2,3] gives 11, [1,1,2,2] gives 11 + 14 = 25,
    // [1,1,1,2] gives 11 + 22 = 33 and [2,1,1,1] gives 12 + 24 = 36.
    std::map<int, int> grades{{36, 0}, {33, 0}, {25, 0}, {14, 0}, {12, 0}, {11, 0}};
    static constexpr int kPairWeight[3] = {11, 12, 14};
    for (const auto& bottle : BottleList) {
        if (bottle == nullptr) continue;
        const auto& c = bottle->Content;
        int key = 0;
        int bonus = 0;
        for (std::size_t i = 0; i + 1 < c.size(); ++i) {
            if (c[i] != 0 && c[i] == c[i + 1]) {
                if (i < 3) key += kPairWeight[i] + bonus;
                bonus += 10;
            } else {
                bonus = 0;
            }
        }
        if (key >= 1) {
            // Only the six keys set up above are counted. Four alike add up to 11 + 22 + 34 = 67,
            // so a full bottle is left out.
            auto it = grades.find(key);
            if (it != grades.end()) ++it->second;
        }
    }
    return grades;
}

std::map<int, int> Level::GetColorCountByTier() const {
    std::size_t slots = 0;
    for (const auto& bottle : BottleList) {
        if (bottle != nullptr) slots = std::max(slots, bottle->Content.size());
    }
    std::map<int, int> result;
    for (std::size_t p = 0; p < slots; ++p) {
        std::set<int> values;
        for (const auto& bottle : BottleList) {
            if (bottle != nullptr && p < bottle->Content.size()) values.insert(bottle->Content[p]);
        }
        // An empty slot counts as a value too. With 5 colours and 0, 1, 2, 2 at this position the
        // result is 5 - 3 = 2; with all five colours and an empty slot it is -1.
        result[static_cast<int>(p)] = ColorCount - static_cast<int>(values.size());
    }
    return result;
}

// ---------------------------------------------------------------- generator support

std::vector<Level*> Level::AutoFill(int c, std::vector<std::unique_ptr<Level>>& owner) {
    std::vector<Level*> children;
    // Each child is this board plus a single unit of c, one child for every distinct bottle and
    // every slot offered in it.
    for (int b : GetIndexListOfDifferentBottles(true)) {
        const std::vector<int> slots =
            BottleList[static_cast<std::size_t>(b)]->GetEmptyIndexList(0, 4, c);
        for (int slot : slots) {
            auto child =
                std::make_unique<Level>(BottleCount, ColorCount, &BottleList, this, IsAllDF, IsDF);
            if (child->FillColor(b, 1, 0, c, slot)) children.push_back(child.get());
            // owner receives every child, even one whose fill failed; that one is linked in
            // Children but not returned. The returned pointers are valid only while owner keeps
            // the levels.
            owner.push_back(std::move(child));
        }
    }
    return children;
}

bool Level::FillColor(int i, int count, int oldValue, int value, int start) {
    if (i < 0) return false;
    if (i >= static_cast<int>(BottleList.size())) return false;
    auto& bottle = BottleList[static_cast<std::size_t>(i)];
    if (bottle == nullptr) bottle = std::make_unique<Bottle>(this, i, 4, nullptr);
    return bottle->ChangeContent(count, oldValue, value, start);
}

std::vector<int> Level::GetIndexListOfDifferentBottles(bool generator) const {
    // In generator mode the bottles past ColorCount are not offered, so AutoFill puts nothing into
    // them.
    const int m =
        std::min(generator ? ColorCount : BottleCount, static_cast<int>(BottleList.size()));
    std::vector<int> result;
    if (m <= 0) return result;
    // The walk goes from the first empty bottle down to 0, and bottles behind that one are not
    // looked at. Filling either of two equal bottles gives the same board in another order, so one
    // is enough. For contents X, Y, X, empty, empty, all within m, the result is 3, 2, 1, since
    // bottle 0 repeats bottle 2.
    int from = m - 1;
    for (int i = 0; i < m; ++i) {
        const auto& bottle = BottleList[static_cast<std::size_t>(i)];
        if (bottle == nullptr || bottle->IsEmpty()) {
            from = i;
            break;
        }
    }
    std::vector<const std::vector<int>*> taken;
    for (int i = from; i >= 0; --i) {
        const auto& bottle = BottleList[static_cast<std::size_t>(i)];
        static const std::vector<int> kEmptyFour(4, 0);
        const std::vector<int>& content = bottle != nullptr ? bottle->Content : kEmptyFour;
        const bool duplicate = std::any_of(
            taken.begin(), taken.end(), [&](const std::vector<int>* t) { return *t == content; });
        if (duplicate) continue;
        taken.push_back(&content);
        result.push_back(bottle != nullptr ? bottle->Index : i);
    }
    return result;
}

int Level::CurColorCount() const {
    int count = 0;
    for (const auto& bottle : BottleList) {
        if (bottle != nullptr) count += bottle->GetCountOfValue();
    }
    return count;
}

Level* Level::Backtrack() {
    // Climbs until a level has another branch, cuts off the branch it came from and returns that
    // level. If the root has children P and Q, and R is P's only child, a call on R detaches P and
    // returns the root with Q alone. Null means that no other branch is left. The cut levels are
    // not destroyed here.
    Level* node = this;
    while (node->Parent != nullptr) {
        Level* parent = node->Parent;
        if (parent->Children.size() > 1) {
            auto& siblings = parent->Children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
            node->Parent = nullptr;
            return parent;
        }
        node = parent;
    }
    return nullptr;
}

// ---------------------------------------------------------------- solver support

std::map<int, int> Level::GetColorDOFDic() const {
    std::map<int, std::set<int>> blockers;
    for (const auto& bottle : BottleList) {
        if (bottle == nullptr) continue;
        const auto& c = bottle->Content;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const int v = c[i];
            if (v == 0) continue;
            // Fetched before the search for blockers, so a colour with nothing above it still gets
            // an entry, with the full ColorCount as its freedom.
            auto& set = blockers[v];
            for (std::size_t j = 0; j < i; ++j) {
                if (c[j] != 0 && c[j] != v) set.insert(c[j]);
            }
        }
    }
    std::map<int, int> freedom;
    // The more distinct colours lie above a colour's units, the lower its number. With ColorCount
    // 4 and one bottle [1,2,1,3], colour 3 lies under 1 and 2 and gets 2, while 1 and 2 have one
    // blocker each and get 3. Colours not on the board have no entry.
    for (const auto& [colour, set] : blockers)
        freedom[colour] = ColorCount - static_cast<int>(set.size());
    return freedom;
}

std::vector<Bottle*> Level::GetBottleListByDOF(const int (&weights)[4]) {
    const std::map<int, int> colorDOF = GetColorDOFDic();
    std::vector<Bottle*> ordered;
    for (const auto& holder : BottleList) {
        Bottle* bottle = holder.get();
        if (bottle == nullptr) continue;
        // The value is kept on the bottle itself, so it is reset on each call; a bottle that
        // cannot move then sorts as 0 and not by an earlier position.
        bottle->DOF = 0;
        if (!bottle->IsEmpty()) {
            const std::vector<int> run = bottle->GetFirstColorIndexList(bottle->IsFloat());
            const int c = run.empty() ? 0 : run.front();
            const int n = static_cast<int>(run.size());
            const bool manyRuns = bottle->GetTier().size() >= 2;
            bool movable = false;
            for (const auto& other : BottleList) {
                if (other == nullptr || other.get() == bottle) continue;
                // Pouring a bottle's only run into an empty bottle just moves it elsewhere, so an
                // empty target counts only when there is something under the run.
                if (other->IsEmpty() && manyRuns) {
                    movable = true;
                    break;
                }
                const int compared =
                    other->IsFloat() ? other->GetSecondColorIndex() : other->GetFirstColorIndex();
                // The whole run has to fit: three units with room for two do not make the bottle
                // movable.
                if (compared == c && other->GetEmptyCountByColor(c) >= n) {
                    movable = true;
                    break;
                }
            }
            if (movable) bottle->SetDOF(colorDOF, weights);
        }
        // Insertion: after the last when not above it, else before the first
        // smaller or directly after the first equal one, whichever comes first.
        if (ordered.empty() || bottle->DOF <= ordered.back()->DOF) {
            ordered.push_back(bottle);
            continue;
        }
        // The list runs from high to low, but equal values need not keep board order. With [5, 3],
        // a second 5 goes behind the first, and a third 5 then goes between those two. A stable
        // sort would give another order.
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            if (ordered[i]->DOF < bottle->DOF) {
                ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(i), bottle);
                break;
            }
            if (ordered[i]->DOF == bottle->DOF) {
                ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(i + 1), bottle);
                break;
            }
        }
    }
    return ordered;
}

std::vector<Bottle*> Level::SortBottleListByEmpty() const {
    std::vector<Bottle*> result;
    // Two passes keep the board order within each group and put the empty bottles last.
    for (const auto& bottle : BottleList) {
        if (bottle != nullptr && !bottle->IsEmpty()) result.push_back(bottle.get());
    }
    for (const auto& bottle : BottleList) {
        if (bottle != nullptr && bottle->IsEmpty()) result.push_back(bottle.get());
    }
    return result;
}

bool Level::CanPourOutFirstTier(int first, int second) const {
    if (!IndexValid(first) || !IndexValid(second) || first == second) return false;
    const Bottle& source = *BottleList[static_cast<std::size_t>(first)];
    const Bottle& target = *BottleList[static_cast<std::size_t>(second)];
    if (source.IsCompleted() || target.IsCompleted()) return false;
    if ((source.IsRise || source.IsOil || source.IsSink) && source.GetKindsOfValue() < 2)
        return false;
    const std::vector<int> run = source.GetFirstColorIndexList(source.IsFloat());
    const int c = run.empty() ? 0 : run.front();
    const int n = static_cast<int>(run.size());
    const std::vector<int> targetRun = target.GetFirstColorIndexList(target.IsFloat());
    const bool targetFits = targetRun.empty() || targetRun.front() == c;
    // The run goes over whole or not at all: two units with one free slot fail here, though
    // CanInfundeFirstColor can still accept them. An empty targetRun means there is no colour to
    // match.
    return c != 0 && targetFits && target.GetEmptyCountByColor(c) >= n;
}

}  // namespace puzzle
