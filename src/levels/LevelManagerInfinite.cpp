// Level manager: the infinite mode's board, stored game and undo history.

#include "engine/Random.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "levels/ColorManager.h"
#include "levels/LevelManager.h"
#include "puzzle/InfiniteMode.h"

using GameFrameWork::UserFileData;
using puzzle::InfiniteModeBoard;

// The best score follows the running score upwards only. With a stored best of 120, a value of 130
// raises NewBestScore and stores 130, while 120 or less changes neither. Nothing here lowers the
// flag again, so it stays up when an undo brings the score back down.
void LevelManager::SetInfiniteLevelScore(int value) {
    infiniteLevelScore_ = value;
    if (InfiniteLevelBestScore() < value) {
        NewBestScore = true;
        SetInfiniteLevelBestScore(value);
    }
}

// Reader and writer must share this one key; an absent value reads as 0, so the first positive
// score counts as a new best.
int LevelManager::InfiniteLevelBestScore() {
    return UserFileData::Instance()->GetIntForKey("InfiniteLevelBaseScore", 0);
}

void LevelManager::SetInfiniteLevelBestScore(int value) {
    UserFileData::Instance()->SetIntForKey("InfiniteLevelBaseScore", value, true);
}

std::string LevelManager::GetInfiniteLevelConfigStr() {
    if (!IsOpenInfiniteLevel()) return {};
    return InfiniteModeBoard::NewBoardString(engine::Random::Shared());
}

// Clears the run's score, step and colours first, then lays the stored game over them, so a value
// the stored text lacks keeps its fresh start. Returns false when the infinite mode is not open or
// the board text cannot be loaded.
bool LevelManager::InitInfiniteLevel() {
    if (!IsOpenInfiniteLevel()) return false;
    auto* colors = ColorManager::Instance();
    SetInfiniteLevelScore(0);
    InfiniteLevelStep = 0;
    WaterDropletColorIndexList.clear();
    colors->WaterDropletColorIndex = 0;
    colors->WaterDropletColorsList.clear();

    std::string board;
    const std::string stored = StoredString("InfiniteLevelConfig");
    if (IsInfiniteLevelContinue() && !stored.empty()) {
        auto parsed = InfiniteModeBoard::Parse(stored);
        board = parsed.board;
        if (parsed.score) SetInfiniteLevelScore(*parsed.score);
        if (parsed.step) InfiniteLevelStep = *parsed.step;
        if (parsed.colors) WaterDropletColorIndexList = *parsed.colors;
        AddCount = parsed.addCount;
        // Comes after SetInfiniteLevelScore, which may raise the flag itself; the stored flag has
        // the last word.
        NewBestScore = parsed.newBestScore;
    }
    // Reached with no board for a new game, an empty store or a stored text that yields no board.
    // The new board is also kept under its own key, apart from the running game.
    if (board.empty()) {
        board = GetInfiniteLevelConfigStr();
        StoreString("InfiniteLevelBaseConfig", board);
    }
    if (!InitLevelByString(board)) return false;
    // Colours are drawn only when the stored game brought none, so a continued run keeps the ones
    // it had.
    if (WaterDropletColorIndexList.empty())
        WaterDropletColorIndexList = colors->GetWaterDropletColorIndexList(8);
    colors->WaterDropletColorsList = {WaterDropletColorIndexList};
    // The history is not restored with a stored game: it restarts with the loaded position as its
    // single entry, which is the floor UndoWhenPlay stops at. CurLevel must be loaded by now,
    // since the snapshot is read from it.
    InfiniteLevelPlayPathList.clear();
    AddInfiniteLevelPlayPath();
    return true;
}

void LevelManager::AddInfiniteLevelPlayPath() {
    if (!CurLevel) return;
    InfiniteLevelPlayPathList.push_back(
        InfiniteModeBoard::MakeSnapshot(CurLevel->LevelDataToString(), InfiniteLevelScore(),
                                        InfiniteLevelStep, WaterDropletColorIndexList));
    StorageInfiniteLevelConfig();
}

void LevelManager::StorageInfiniteLevelConfig() {
    // Undo and added bottles call this on every board: only an endless one is its run.
    if (!CurLevel || !IsOpenInfiniteLevel()) return;
    const std::string snapshot =
        InfiniteModeBoard::MakeSnapshot(CurLevel->LevelDataToString(), InfiniteLevelScore(),
                                        InfiniteLevelStep, WaterDropletColorIndexList);
    // AddCount and NewBestScore are wrapped around the snapshot rather than put inside it, so
    // history entries do not carry them and an undo leaves both alone.
    StoreString("InfiniteLevelConfig",
                InfiniteModeBoard::MakeStoredGame(snapshot, AddCount, NewBestScore));
}

bool LevelManager::UndoWhenPlay() {
    // The start position stays in the history, so a later undo can still reach it.
    if (InfiniteLevelPlayPathList.size() <= 1) return false;
    // The last entry is the position on screen, so it is dropped and the one before it loaded:
    // with A, B, C stored, C goes and B is shown.
    InfiniteLevelPlayPathList.pop_back();
    auto parsed = InfiniteModeBoard::Parse(InfiniteLevelPlayPathList.back());
    if (!InitLevelByString(parsed.board)) return false;
    // A snapshot that holds only a board restores only the board; score, step and colours stay as
    // they are.
    if (!parsed.hasData) return true;
    if (parsed.score) SetInfiniteLevelScore(*parsed.score);
    if (parsed.step) InfiniteLevelStep = *parsed.step;
    auto* colors = ColorManager::Instance();
    // Tests the step just restored, not the one undone. At step 4 an index of 2 becomes 1, and an
    // index of 0 stays 0.
    if (InfiniteLevelStep == 4 && colors->WaterDropletColorIndex > 0)
        colors->WaterDropletColorIndex -= 1;
    if (parsed.colors) WaterDropletColorIndexList = *parsed.colors;
    return true;
}

std::map<int, std::vector<int>> LevelManager::AddWaterDroplets() {
    if (!CurLevel || !IsOpenInfiniteLevel()) return {};
    // The placement is worked out on a copy of the content and only then applied to the level, and
    // the caller gets the same placement that was applied.
    auto placement = InfiniteModeBoard::PlaceWaterDroplets(
        CurLevel->GetContentCopy(), WaterDropletColorIndexList, engine::Random::Shared());
    InfiniteModeBoard::ApplyWaterDroplets(*CurLevel, placement, WaterDropletColorIndexList);
    return placement;
}

void LevelManager::OnAddWaterDropletsCallback() {
    // Counts down one finished animation per call: 3 becomes 2 in silence, 1 becomes 0 and reports
    // completion. The count is settled at 0 before the callback runs, so the callback can set a
    // new count without it being overwritten here.
    const int before = WaterDropletAnimationCount;
    WaterDropletAnimationCount -= 1;
    if (before <= 1) {
        WaterDropletAnimationCount = 0;
        if (AddWaterDropletAnimationComplete) AddWaterDropletAnimationComplete();
    }
}

bool LevelManager::InfiniteLevelFailed() {
    return InfiniteModeBoard::IsFailed(CurLevel.get());
}

void LevelManager::AddEmptyBottleInPlayPath(int index, int capacity) {
    if (!IsOpenInfiniteLevel()) return;
    // Every stored position gets the bottle, otherwise an undo would load a board from before it
    // was added and take it away again. Only the history in memory changes here; the stored game
    // is written by StorageInfiniteLevelConfig.
    for (auto& snapshot : InfiniteLevelPlayPathList) {
        snapshot = InfiniteModeBoard::AddEmptyBottleToSnapshot(snapshot, index, capacity);
        GameFrameWork::Mydebug::Log(snapshot);
    }
}
