/*
 * Gives the board's opponents their strength, their points and their identity.
 * InitIntensityInfoList must fill the classes before GetIntensity can draw from them; the drawn
 * value later serves as the points per hour from which AIGetScore turns elapsed time into a gain.
 * AIScoreUpdata applies those gains through the rows' own AddScoreData, which also ranks and
 * saves. Names come from a pool that loads asynchronously, with guest names filling in until it
 * arrives.
 */
#include "arena/localrank/LocalRankAI.h"

#include <cmath>

#include "arena/localrank/LocalRankData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/CSVDataHelper.h"
#include "framework/Extensions.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/SceneObjectHelper.h"

using GameFrameWork::Extensions;

namespace {
constexpr const char* kNameGroup = "csvconfig";
constexpr const char* kNameBundle = "rankname";
constexpr const char* kNameTable = "name";
}  // namespace

// ---------------------------------------------------------------- opponents

void LocalRankAI::InitIntensityInfoList() {
    // Each pair is {Max, Min} with Max excluded, so {13, 0} draws 0 to 12. The position is the row
    // id, so reordering the list changes the opponents' strength; row 0 is the player's and draws
    // no class.
    static constexpr AiIntensity classes[] = {{18, 0}, {13, 0}, {5, 0}, {8, 0},
                                              {3, 0},  {4, 0},  {0, 0}, {1, 0}};
    IntensityInfoList.insert(IntensityInfoList.end(), std::begin(classes), std::end(classes));
}

int LocalRankAI::GetIntensity(int id) {
    if (id < 0 || id >= static_cast<int>(IntensityInfoList.size())) {
        engine::Log::Error("local rank: no intensity class " + std::to_string(id));
        return 0;
    }
    const AiIntensity& c = IntensityInfoList[static_cast<size_t>(id)];
    return engine::Random::Shared().Range(c.Min, c.Max);
}

int LocalRankAI::AIGetScore(LocalRankItem& Item) {
    const engine::DateTime now = LocalRankDataManager::CurTime();
    // The absolute span: a clock set back still counts as time gone by.
    const double minutes = (now - Item.mLastGetScoreTime).Duration().TotalSeconds() / 60.0;
    if (!(minutes > 0)) return 0;
    // An intensity of 12 gives b = 0.2 and a rate between 0.1 and 0.3, so 30 minutes earn 3 to 9
    // points after rounding. An intensity of 0 divides to infinity, which makes the rate 0 and the
    // gain 0.
    const float b = 1.0f / (60.0f / Item.mAiIntensity);  // points per minute
    const float d = engine::Random::Shared().Range(-b / 2, b / 2);
    const float rate = b + d;
    const int gain = static_cast<int>(0.5 + minutes * static_cast<double>(rate));
    // The stamp moves only with a real gain, so short waits add up. At 0.2 points a minute, one
    // minute gives 0.7, cut to 0, but three minutes from the same stamp give 1.1, cut to 1.
    if (gain != 0) Item.mLastGetScoreTime = now;
    return gain;
}

void LocalRankAI::AIScoreUpdata() {
    auto& rows = LocalRankDataManager::Instance()->LocalRankItems;
    // Starts at 1 because row 0 is the player, whose score does not grow with time.
    for (size_t id = 1; id < rows.size() && id <= 4; ++id) {
        LocalRankItem& row = rows[id];
        if (row.IsFinished()) continue;
        if (const int gain = AIGetScore(row); gain != 0) row.AddScoreData(gain);
    }
}

// ---------------------------------------------------------------- names, heads, lookup

void LocalRankTool::InitName() {
    if (mNames) return;
    auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
    assets->LoadAssetBundle(
        kNameGroup, kNameBundle,
        [](const std::string& key) {
            if (key != GameFrameWork::AssetHelper::AssetManager::BundleKey(kNameGroup, kNameBundle))
                return;
            auto table = GameFrameWork::CSVDataHelper::Instance()->LoadFromAssetBundle(
                kNameGroup, kNameBundle, kNameTable, false);
            // mNames is tested again because a second request can start before the first one
            // finishes. The lines are copied into strings, so the bundle can be disposed of
            // afterwards.
            if (table && !mNames)
                mNames = Extensions::StringSplitRemoveEmptyEntries(table->GetContent(), {"\n"});
            else if (!table)
                engine::Log::Error("local rank: the name table did not load; guests only");
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->DisposeAssetBundle(
                kNameGroup, kNameBundle, true);
        },
        [](const std::string& key) {
            engine::Log::Error("local rank: " + key + " did not load; guests only");
        });
}

std::string LocalRankTool::GetAIName() {
    auto& rng = engine::Random::Shared();
    const bool guest = rng.Range(0, 100) < 50;
    // Before the pool has loaded (or without data lines) every name is a guest's.
    if (!guest && mNames && mNames->size() > 1) {
        // Index 0 is the header line, so the draw starts at 1.
        const auto& line =
            (*mNames)[static_cast<size_t>(rng.Range(1, static_cast<int>(mNames->size())))];
        const auto fields = Extensions::StringSplitRemoveEmptyEntries(line, {","});
        if (fields.size() > 1) return StripSeparator(fields[1]);
        engine::Log::Warning("local rank: name line without a name: " + line);
    }
    return "Guest " + std::to_string(rng.Range(100, 10000));
}

std::string LocalRankTool::GetAIHand() {
    return "head" + std::to_string(engine::Random::Shared().Range(0, 10));
}

engine::SceneObject* LocalRankTool::FindTheChildNode(const engine::SceneObject* goParent,
                                                     std::string_view chiildName) {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(goParent, chiildName);
}

// A "#" left inside a name or head would shift the fields after it when the row's text is read
// back.
std::string LocalRankTool::StripSeparator(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '#') out += c;
    return out;
}
