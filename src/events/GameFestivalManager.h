#pragma once
// The date-window festivals: one unit per configured id, kept in the order the
// ids were first configured (the first is the festival in focus), the loader of
// the downloaded "myfestivalres" bundle that configures them, and the one clock
// that moves every unit through its states once per real second.
//
// Ownership: the manager owns its units; screens and timers borrow them while
// the manager lives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "framework/assets/SingleABLoader.h"

class GameFestivalUnit;
enum class CheckScene : int;
namespace engine {
class SceneObject;
class SpriteAtlas;
}  // namespace engine

// Festival id to unit, in insertion order.
class FestivalUnitList {
  public:
    using Entry = std::pair<std::string, std::shared_ptr<GameFestivalUnit>>;
    using iterator = std::vector<Entry>::iterator;
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    iterator find(const std::string& id);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    // Adds at the end, or replaces the unit of a known id in its place.
    void Add(const std::string& id, std::shared_ptr<GameFestivalUnit> unit);
    GameFestivalUnit* Get(const std::string& id);

  private:
    std::vector<Entry> entries_;
};

class GameFestivalManager : public GameFrameWork::MonoSingleton<GameFestivalManager> {
  public:
    static constexpr const char* BundleName = "myfestivalres";
    static constexpr const char* ConfigAsset = "GameFestivalConfigRemoteJson";
    static constexpr const char* UsePath = "/Use_FestivalDownload/myfestivalres.ab";
    static constexpr const char* UpdatePath = "/Update_FestivalDownload/myfestivalres.ab";

    ~GameFestivalManager() override;

    // Start-up calls this once, after the framework's managers: a unit per
    // stored id, then the clock.
    void Init() override;
    // After a cloud-save restore: units rebuilt from the restored store; the
    // one clock keeps running.
    void Init_Sync();
    void CreatFestival(const std::string& ID);
    // Loads the festival bundle at `path` and applies its configuration; with
    // `isUpdata` the configuration alone decides which festivals exist. A later
    // call replaces a load still under way, whose completion is then dropped.
    void LoadForRemot(const std::string& path, bool isUpdata);
    // Applies the configuration of the loaded bundle.
    void InitForABLoader();
    // Applies a configuration text (what InitForABLoader reads from the bundle).
    void ApplyConfig(std::string_view text);
    // Forgets the festivals (their stored progress stays in the store).
    void Reset();
    // Wipes every unit's stored progress, then Reset (the test tool).
    void Clear();

    // ---- Questions.
    std::vector<std::string> FestivalIDList();
    void SetFestivalIDList(std::vector<std::string> ids);
    std::string FocusFestivalID();
    bool isReady();
    // The focus unit when ready, else null.
    GameFestivalUnit* focusFestival();
    bool CheckIsFestivalResDownLoadFinish() const;
    int GetBottleID();
    bool CurSkinIsDownLoadFinish();
    bool LastSkinIsDownLoadFinish() const;
    void SetLastSkinIsDownLoadFinish(bool value);
    // The festival bundle's atlas "FestivalGen2Layer", or null.
    std::shared_ptr<engine::SpriteAtlas> FestivalAtlas();

    // ---- Scoring, button, scene checks.
    // Points for the occasion on the unit with that id; offline: error code 3, no points.
    void AddScore(const std::string& ID, int getScoreScene);
    void RefreshEntranceView(const std::string& ID, engine::SceneObject* Entrance);
    void SceneCheck(const std::string& ID, CheckScene scene);

    // ---- Clock.
    // One check of every festival (the clock runs it once per real second).
    void StateChangeCheck();
    int StateChecks() const { return stateChecks_; }

    FestivalUnitList GameFestivalList;
    // Also registered with the asset manager once loaded, so its sprites draw.
    std::shared_ptr<GameFrameWork::AssetHelper::SingleABLoader> FestivalABLoader;
    bool isNeedAddScore = false;
    int UpDateOffset = 0;
    bool isNewActvity = false;

  protected:
    // Start-up runs Init explicitly; creation alone makes no units and no clock.
    void OnCreate() override;

  private:
    void InitAllFestival();
    std::vector<std::string>& Ids();

    std::optional<std::vector<std::string>> FestivalIDListData;
    engine::RoutineId clock_{};
    bool clockRunning_ = false;
    int stateChecks_ = 0;
    std::uint64_t loadGeneration_ = 0;
};
