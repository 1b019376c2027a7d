#pragma once
// The local rank's four simulated opponents: their intensity classes and the
// score they earn from elapsed time (LocalRankAI), and the name pool, head
// choice and child lookup (LocalRankTool). Draws use the engine's shared
// generator, so a seeded run repeats itself. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LocalRankSingletonBase.h"

namespace engine {
class SceneObject;
}
class LocalRankItem;

// One intensity class: an opponent draws an integer in [Min, Max).
struct AiIntensity {
    int Max = 0;
    int Min = 0;
};

class LocalRankAI : public GameFrameWork::LocalRankSingletonBase<LocalRankAI> {
  public:
    std::vector<AiIntensity> IntensityInfoList;  // index = row id

    // Appends the eight classes, in order.
    void InitIntensityInfoList();
    // A draw of the class at `id`; 0 (logged) when there is no such class.
    int GetIntensity(int id);
    // The opponent's due gain since its last one; a non-zero gain stamps now.
    int AIGetScore(LocalRankItem& Item);
    // Adds the due gain of every unfinished opponent.
    void AIScoreUpdata();
};

class LocalRankTool : public GameFrameWork::LocalRankSingletonBase<LocalRankTool> {
  public:
    // The name table's lines (its header first); unset until loaded, kept for the run.
    static inline std::optional<std::vector<std::string>> mNames;

    // Loads the pool from the "rankname" table once per run (asynchronously).
    static void InitName();
    // Half the time "Guest " and a number in [100, 10000), else the second field
    // of a random data line of the pool; a guest name while the pool is not there.
    static std::string GetAIName();
    // "head0" to "head9".
    static std::string GetAIHand();
    // The direct child of that name, else the first match in each child's subtree.
    static engine::SceneObject* FindTheChildNode(const engine::SceneObject* goParent,
                                                 std::string_view chiildName);
    // The text without "#", which the row text cannot hold.
    static std::string StripSeparator(std::string_view text);
};
