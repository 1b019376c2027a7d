#pragma once
// One column of the puzzle: a short stack of slots, slot 0 on top, 0 for an
// empty slot and colours from 1. The bottle knows the pour rules of every mode
// from its own side; Level drives moves between two bottles through the
// two-phase simulate-then-commit operations below.
//
// Sections: construction, queries, mutations, fog state, prop availability,
// shuffle, solver weight.

#include <map>
#include <vector>

namespace engine {
class Random;
}

namespace puzzle {

class Level;

class Bottle {
  public:
    // Owning level; null for template bottles (text readers, generator set-up).
    // Not owned: the level owns its bottles and must outlive them.
    puzzle::Level* Level = nullptr;
    int Index = 0;
    std::vector<int> Content;
    int DOF = 0;
    int Capacity = 4;
    // Most units one ordinary pour may take from the top (fog rule).
    int mMax = 4;
    std::vector<bool> DFShow;
    std::vector<int> SimulationContent;
    std::vector<int> LabelIndexList;
    bool IsRise = false;
    bool IsOil = false;
    bool IsSink = false;
    bool IsDynamic = false;
    int PourOutStartIndex = -1;
    int PourOutEndIndex = -1;
    int PourColorIndex = 0;

    // `content` null: `capacity` empty slots; otherwise its non-negative values
    // (the text's negative slot markers are dropped) decide the capacity.
    Bottle(puzzle::Level* level, int index, int capacity, const std::vector<int>* content,
           bool isSink = false, bool isRise = false,
           const std::vector<int>* labelIndexList = nullptr, bool isOil = false,
           bool isDynamic = false);

    // --- queries (none changes the bottle) ---
    bool IsEmpty() const;
    // Four slots of one non-zero colour.
    bool IsCompleted() const;
    bool IsFloat() const { return IsRise || IsOil; }
    std::vector<int>& GetContent() { return Content; }
    const std::vector<int>& GetContent() const { return Content; }
    int GetKindsOfValue() const;
    int GetCountOfValue() const;
    int GetEmptyTotalCount() const;
    // Empty slots above the top unit (all of them when the bottle is empty).
    int GetEmptyCount() const;
    int GetValueByIndex(int i) const;
    int GetColorIndexBySerial(int n) const;
    int GetFirstColorIndex() const;
    int GetSecondColorIndex() const;
    int GetLastColorIndex() const;
    int FirstColorIndexInContent() const;
    int GetFirstIndexByColor(int c, bool exclusionFloat) const;
    int GetLastIndexByColor(int c) const;
    int GetFirstIndexInLastGroup() const;
    int GetCountOfFirstColor() const;
    int GetCountOfLastColor() const;
    int GetColorCount() const;
    std::vector<int> GetTier() const;
    int GetCountByValue(int v, int start, int end) const;
    std::vector<int> GetEmptyIndexList(int start, int end, int c) const;
    // Room for colour c: the empty slots when the deciding unit matches.
    int GetEmptyCountByColor(int c) const;
    // The units an ordinary pour would take (all of one colour).
    std::vector<int> GetFirstColorIndexList(bool exclusionFloat) const;
    // The units a faucet pour would take.
    std::vector<int> GetLastColorIndexList() const;
    // Colour that would leave, 0 when none may.
    int GetPourOutColorIndex(bool faucet) const;

    // --- mutations ---
    bool ChangeContent(int count, int oldValue, int value, int start);
    void SetCapacity(int capacity);
    // One empty slot more on top (growing bottle).
    void AddCapacity();
    bool SimulatePourOut(int c, int count, bool faucet);
    bool SimulatePourInto(int c, int count);
    void SimulationToReal();

    // --- fog state ---
    void InitDFShowLis(bool isAdd);
    void UpMyMaxDate();
    // Reveals the top run when its top unit is hidden; the revealed slots.
    std::vector<int> UpDFShow();
    std::vector<bool> CanShowDuck() const;
    int CoutentFirstColorShow(bool isFirstBottle, bool IsAllCompleted, bool isStartMove);

    // --- prop availability, judged against the level being played ---
    bool CanPourOut(int c, const puzzle::Level& played) const;
    bool CanShuffle(const puzzle::Level& played) const;
    bool CanFaucet(const puzzle::Level& played) const;
    bool CanPourInto(int c) const;

    // --- shuffle prop: attempts from `attempt` to 11, at least one ---
    bool SimulationShuffle(int attempt, const puzzle::Level& played, engine::Random& random);

    // --- solver weight: mean of weighted run freedoms, halves to even ---
    void SetDOF(const std::map<int, int>& colorDOF, const int (&coefficients)[4]);

  private:
    bool LevelIsDF() const;
    bool LevelIsAllDF() const;
};

}  // namespace puzzle
