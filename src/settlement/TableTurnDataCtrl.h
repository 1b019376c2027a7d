#pragma once
// The legacy turntable prize table ("TableTurnConfig" in csvconfig/tableturn):
// a normal and an activity list of prizes (name, count, probability), read at
// start-up and read by nothing else; the wheel draws from its own tables.
// Ids are 1-based; -5 stands for no entry.

#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class CSVTable;
}

class TableTurnDataCtrl : public GameFrameWork::MonoSingleton<TableTurnDataCtrl> {
  public:
    static constexpr int NoEntry = -5;

    void Init() override;
    // Reads the lists from a loaded table: row "0" gives the length of both.
    void ReadTable(const GameFrameWork::CSVTable& table);

    // Lookups of entry `id`; an id outside the list answers "", 0 or 0.
    static std::string GetNormalName(int id);
    static std::string GetActivityName(int id);
    static int GetNormalCount(int id);
    static int GetActivityCount(int id);
    static float GetNormalProbability(int id);
    static float GetActivityProbability(int id);
    // The first entry with the name, or NoEntry.
    static int GetNormalID(const std::string& name);
    static int GetActivityID(const std::string& name);
    // Probabilities of entries 1 to id summed; -1 (logged) past the list.
    static float GetOverlayNormalProbability(int id);
    static float GetOverlayActivityProbability(int id);
    // 1 to 5: normal entries 1 to id summed; 7 and above: entries 7 to id; else 0.
    static float GetProbability(int id);
    // Entry id_old takes the name and count of entry id_new.
    static void ReplaceNormalItem(int id_old, int id_new);
    static void ReplaceActivityItem(int id_old, int id_new);
    // Overlays entries 1 to 6 from a downloaded CSV file.
    static void AddRemoteSpinConfig(const std::string& path);
    static void testPrint();

    std::shared_ptr<GameFrameWork::CSVTable> TableTurnConfig;
    std::vector<std::string> Name, Name_activity;
    std::vector<int> Count, Count_activity;
    std::vector<float> Probability, Probability_activity;
};
