#pragma once
// One puzzle position: its bottles, mode flags, the moves made on it and the
// per-move effective-step flags. Levels also serve as nodes of the rule-driven
// generator's search tree.
//
// Ownership: a level owns its bottles (stable addresses, so views may keep a
// Bottle* until the bottle is replaced by undo). Parent and Children are
// non-owning links; whoever creates a level owns it, and a level that is
// destroyed unlinks itself from its parent and its children. Levels are
// neither copied nor moved because their bottles point back at them.
//
// Sections: construction and links, moves, props, queries and analysis, mode
// decorations (LevelModes.cpp), generator support, solver support, text.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/Bottle.h"
#include "puzzle/GameMode.h"
#include "puzzle/PlayPath.h"

namespace engine {
class Random;
}

namespace puzzle {

using BottleListType = std::vector<std::unique_ptr<Bottle>>;

class Level {
  public:
    static constexpr int NoPoint = -2147483647 - 1;
    // Entries of the water palette (transparent plus 13 colours); the colour
    // manager sets it when it loads a palette. Read by every constructor.
    static std::atomic<int> WaterPaletteSize;

    int ColorCount = 0;
    int BottleCount = 0;
    int Iteration = 0;
    Level* Parent = nullptr;       // not owned
    std::vector<Level*> Children;  // not owned
    BottleListType BottleList;
    std::vector<PlayPath> PlayPathList;
    int FirestChooseBottle = 0;
    int UseAddBottleCount = 0;
    std::vector<GameMode> GameModeList;
    bool IsDF = false;
    bool IsAllDF = false;
    std::string Seed = "NULL";
    int Point = NoPoint;
    std::vector<int> StepList;
    int SinkCount = 0;
    int RiseCount = 0;
    int CapacityCount = 0;
    int LabelCount = 0;
    int OilCount = 0;
    int DynamicCount = 0;
    int TubeCount = 0;
    std::vector<int> TubeArr;
    std::string RuleString;

    // bottleList null: no bottles copied. Copies every bottle (flags, labels,
    // mMax and DFShow) and pads with empty four-slot bottles up to bottleCount.
    Level(int bottleCount, int colorCount, const BottleListType* bottleList, Level* parent,
          bool RIsAllDF, bool RIsDF);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // --- moves ---
    bool CanPour(int first, int second, bool faucet) const;
    // Makes the pour and records it; `count` receives the units moved.
    bool SimulatePourColor(int first, int second, bool faucet, int& count);
    // The hint prop's move; `changeEffectiveSteps` (may be empty) is told +1.
    bool DoResolveByPlayPath(const PlayPath& playPath,
                             const std::function<void(int)>& changeEffectiveSteps = {});
    bool UndoWhenPlay();
    bool IsCompleted() const;
    int EffectiveSteps() const;
    int TotalSteps() const { return static_cast<int>(PlayPathList.size()); }
    void AddPlayPath(PlayPath p) { PlayPathList.push_back(std::move(p)); }
    PlayPath GetPlayPathByIndex(int i) const;
    std::vector<PlayPath> GetPlayPathListCopy() const { return PlayPathList; }
    std::vector<int> GetStepListCopy() const { return StepList; }
    std::vector<std::vector<int>> GetContentCopy() const;
    void AddChild(Level* child);

    // --- props ---
    void AddBottle(int index, int capacity);
    void AddDynamicBottle(int index, int capacity);
    void AddEmptyBottleInPlayPath(int index, int capacity);
    void AddDynamicEmptyBottleInPlayPath(int index, int capacity);

    // --- queries and analysis ---
    std::string GetActDataByBottleIndex(int i) const;
    int GetBottleIndexByActData(const std::string& text) const;
    // Board dump to the engine console; also returned for tools and tests.
    std::string Show() const;
    std::string BottleListToString() const;
    bool CanInfundeFirstColor(int first, int second) const;
    bool CanInfundeLastColor(int first, int second) const;
    std::map<int, int> GetGradeS() const;
    std::map<int, int> GetColorCountByTier() const;
    bool HasMode(GameMode mode) const;
    void AddMode(GameMode mode);
    void RemoveMode(GameMode mode);

    // --- mode decorations (LevelModes.cpp) ---
    void AddLabel1();
    void AddLabel2();
    void RefreshMaxAndDFShow();
    void AddSink(int n, engine::Random& random);
    void AddRise(int n, engine::Random& random);
    void AddOil(int n, engine::Random& random);
    void ClearSink();
    void ClearRise();
    void ClearOil();
    // twoLabelsInOneBottle: the level manager's switch of the same name.
    void AddLabel(int n, engine::Random& random, bool twoLabelsInOneBottle = false);
    void ClearLabel();
    void ReduceCapacity(int k);
    void RecoverCapacity();

    // --- generator support ---
    std::vector<Level*> AutoFill(int c, std::vector<std::unique_ptr<Level>>& owner);
    bool FillColor(int i, int count, int oldValue, int value, int start);
    std::vector<int> GetIndexListOfDifferentBottles(bool generator) const;
    int CurColorCount() const;
    // Nearest ancestor with another branch; the branch we came from is unlinked.
    Level* Backtrack();

    // --- solver support (the reference form of the search; the solvers run a
    // compact copy of the same rules) ---
    std::map<int, int> GetColorDOFDic() const;
    std::vector<Bottle*> GetBottleListByDOF(const int (&weights)[4]);
    std::vector<Bottle*> SortBottleListByEmpty() const;
    bool CanPourOutFirstTier(int first, int second) const;

    // --- text (LevelText.cpp) ---
    std::string LevelDataToString() const;

    bool IndexValid(int i) const {
        return i >= 0 && i < static_cast<int>(BottleList.size()) &&
               BottleList[static_cast<std::size_t>(i)] != nullptr;
    }

  private:
    void RenumberBottles();
};

}  // namespace puzzle
