#pragma once
// The leaderboard event's runner: whether the event is unlocked, its set-up
// once the service answered (bundle download, texts), joining a running
// event, a score upload per won level, granting claimed rewards, and the
// host game's hooks. While the event is switched off the set-up never starts,
// so every operation that needs it does nothing; `IsUnLock` still answers.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/leaderboard/LanguageControl.h"
#include "arena/leaderboard/LeaderboardRecords.h"
#include "framework/MonoSingleton.h"

namespace engine {
class AssetObject;
class AudioClip;
class SceneObject;
class Sprite;
class TextAsset;
namespace render {
class RuntimeSprite;
}
}  // namespace engine

namespace GameFrameWork::AssetHelper {
class AssetLoader;
}

namespace MyLeaderboard {

class LeaderboardRun : public GameFrameWork::MonoSingleton<LeaderboardRun> {
  public:
    using AssetLoader = GameFrameWork::AssetHelper::AssetLoader;

    // ---- queries
    int GetCurLevel() const;
    int GetRank() const;
    // From UnlockLevel + 1 on, and never for A/B group "3".
    bool IsUnLock() const;
    bool IsInitAll() const { return mIsInitConfig && mIsInitUI; }
    bool IsInitConfig() const { return mIsInitConfig; }

    // ---- bundle contents (none without a loader)
    // A screen template (a layout text) of the event bundle.
    std::shared_ptr<engine::TextAsset> GetTemplate(const std::string& name, bool isCache);
    std::shared_ptr<engine::TextAsset> GetTextAsset(const std::string& name);
    // A sprite of the atlas "mainTex"; none without the atlas.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name);
    // The sound "bgm", only once set up.
    std::shared_ptr<engine::AudioClip> GetBgmAsset();

    // ---- set-up
    void InitConfig();
    void OnDownloaded();
    void OnABLoad(int id, std::shared_ptr<AssetLoader> loader);
    void InitUIRoot(engine::SceneObject* mount, engine::SceneObject* titleRoot, int gameLanguage);
    void InitUIRoot(engine::SceneObject* mount, engine::SceneObject* titleRoot,
                    LanguageType language);

    // ---- joining and scoring
    void JoinNewActivity(const JsonTimeAndRank& record, int score);
    void JoinNewActivity(int score);
    void OnLevelComplete(int stars);

    // ---- claiming and closing
    void CliamReward(const std::vector<std::pair<RewardType, int>>& rewards);
    void CloseLeaderboard();
    void CloseRank();

    // ---- hooks for the host game
    void OnHomeUpdate();
    void OnGoHome();
    void OnCreateHome() {}
    void OnChangeLanguage(LanguageType language);
    void OnInitLangeuageType(LanguageType language) { LanguageControl::SetLanguageType(language); }
    void OnCloudSync();
    engine::SceneObject* CreateMainItem();
    void RefreshMainItem();
    void UpdateMainItemTime();
    void ShowTranceAction();

    bool isDelayHint = false;

    void OnDestroy() override;

  private:
    // Puts the atlas "mainTex" in the game's sprite lookup, in place of an earlier bundle's.
    void RegisterAtlas();

    std::shared_ptr<AssetLoader> mAssetLoader;  // shared with the downloader
    // The atlas's sprites in the lookup, for as long as this bundle is the loaded one.
    std::vector<std::shared_ptr<engine::render::RuntimeSprite>> mAtlasSprites;
    bool mIsInitConfig = false;
    bool mIsInitUI = false;
    int subscription = 0;  // of the downloader's finish event
};

}  // namespace MyLeaderboard
