#pragma once
// The level road of the game: progress serials, the level tables and their
// remote replacements, the special-level schedule, hard and daily tables, the
// level pools, the current level in play, the hint solver, the infinite mode
// and the player's action log.
//
// The table, pool, board and log rules live in the puzzle library
// (LevelTables, LevelPools, InfiniteModeBoard, PlayerActionLog); this manager
// wires them to the store, the bundles and the neighbouring managers.
// Main thread only; the pools' worker thread talks back through Loom.
//
// Sections (one .cpp each): state, tables and start-up (LevelManager.cpp);
// choosing and building the level (LevelManagerChoose.cpp); pools
// (LevelManagerPools.cpp); infinite mode (LevelManagerInfinite.cpp); action
// log and test tools (LevelManagerActions.cpp).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "puzzle/GameMode.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelPool.h"
#include "puzzle/LevelTables.h"
#include "puzzle/PlayerAction.h"

namespace engine {
class Sprite;
}

class LevelManager : public GameFrameWork::MonoSingleton<LevelManager> {
  public:
    // ---------------------------------------------------------------- state, tables and start-up

    int CurLevelSerial = 1;
    int MaxLevelSerial = 1;
    int BottleCount = 6;
    int ColorCount = 4;
    std::unique_ptr<puzzle::Level> CurLevel;
    std::unique_ptr<puzzle::Level> BaseLevel;
    std::string EventMap;
    int AddBottleTimes = 1;

    // Hand-over values other subsystems write and read here.
    int ResetTimes = 0;
    int BackgroundSpirteIndex = 0;
    int AddCount = 0;
    bool IsFirstEnter = true;
    int InfiniteHomeLayerBackTo = 0;
    bool IsNewTutorial = false;
    // The bottle skin in use; its pour angles are looked up by it.
    int BottlePrefabIndex = 0;

    std::map<int, std::string> LevelConfigDic;
    std::map<int, std::string> SpecialLevelConfigDic;
    int RandomLevelSerial = 100;
    int NextIndex = 0;
    puzzle::RuleDic LabelRuleDic = puzzle::LevelTables::DefaultLabelRuleDic();
    puzzle::RuleDic CapacityRuleDic = puzzle::LevelTables::DefaultCapacityRuleDic();
    std::vector<std::string> DailyLevelRuleList = puzzle::LevelTables::DefaultDailyLevelRuleList();
    puzzle::ModeLevelDicType ModeLevelDic;
    bool OpenSpecialLevel = false;  // a setting of the game's settings file
    bool RegenerationLevel = true;
    bool RegenerationLabel = true;
    bool CapacityMode = true;
    int LabelCount = 0;
    int CapacityCount = 0;
    bool TwoLabelsInOneBottle = false;
    bool IsNewLabel = false;
    int NewLabelBaseLevel = 10;
    bool IsHardLevel = true;
    int HardLevelBaseLevel = 10;
    std::map<int, puzzle::TestLevelConfig> HardLevelConfigDic;
    std::map<std::string, puzzle::TestLevelConfig> DailyChallengeLevelConfigDic;
    bool AssetBundleLoading = false;
    std::vector<std::function<void()>> AssetBundleLoadedCallbackExtra;
    int IsClearAllLevel = 0;  // a setting of the game's settings file
    // Optional images; the play screen uses each only when set. Their sprite
    // names in the play screen's atlas are settings of the game's settings
    // file, by the fields' names ("sprite_1" ...); an empty name is no image.
    std::map<std::string, std::string, std::less<>> ImageNames;
    std::shared_ptr<engine::Sprite> sprite_1, sprite_2, sprite_3, sprite_4, sprite_Baffle,
        sprite_Duck, sprite_faucet, sprite_IceCube;

    // Names of the bundles and tables read here.
    static constexpr const char* CsvConfig = "csvconfig";

    void Init() override;
    // The settings file of the bundle folder holding the manager's switches and images.
    static constexpr const char* SettingsFile = "game.settings";
    // Reads them (Init does); a missing or unreadable file leaves every switch off.
    void ReadSettings();
    // Merges one level table: a file path when `Remote`, else a table of "csvconfig"/"level".
    void InitConfig(const std::string& fileName, bool Remote);
    void AddRemoteLevelConfig(const std::string& path);
    void PreloadRemoteConfig();
    // `index` empty selects "LevelConfig", else "LevelConfigFirebase" + index.
    void ReplaceLevelConfigByFirebaseConfig(const std::string& index);
    void SetSpecialLevelRules(const std::string& fileName);
    void InitSpecialLevelRulesConfig(const std::string& fileName);
    void InitSpecialLevelConfig(const std::string& fileName);
    void LoadHardLevelConfig();
    void SetHardLevel(bool flag);
    void LoadDailyChallengeLevelConfig(const std::string& fileName);
    void CalculateNextModeLevel(int baseLevel);
    void GetStorageModeLevelDic();
    void SetStorageModeLevelDic();
    void StorageLevel();
    void RefreshLevel();
    void ClearSpecailLevel();
    void SetOpenSpecialLevel(bool flag) { OpenSpecialLevel = flag; }
    void SetNewTutorial(bool flag) { IsNewTutorial = flag; }
    void SetNewLabelLevel(bool isNewLabel, bool isNewTutorial);

    // ---------------------------------------------------------------- choosing and building the
    // level

    bool IsLabelLevel() const;
    bool IsCapacityLevel() const;
    bool IsVeryHardLevel() const;
    bool IsSuperHardLevel() const { return IsCapacityLevel(); }
    bool IsPecialLevel() const;
    bool IsNewLevel() const { return CurLevelSerial >= MaxLevelSerial; }
    bool IsNormalLevel();

    bool InitCurLevel();
    // Leaves the played level: CurLevel and BaseLevel read as none from here,
    // but their bottles live on until the next level is left, since the play
    // screen's bottle views still show them while the screen fades out.
    void RetireCurLevel();
    std::string GetLevelConfigByIndex(int index);
    std::string GetHardLevelConfigByIndex(int levelSerial);
    bool InitCyclicalLevel(int t);
    bool InitDailyLevel(int t);
    bool InitArenaLevel(int t);
    bool InitSpecialLevel(std::string levelStr, int t);
    std::string GetSpecialLevelRuleString();
    std::string GetDailyLevelRuleString();
    std::string GetDailyChallengeLevelConfig(const std::string& key);
    bool InitLevelByString(const std::string& levelConfigString);
    std::unique_ptr<puzzle::Level> GetLevelByString(const std::string& levelConfigString);
    bool InitCurLevelByRuleString(const std::string& ruleString);
    static bool CheckLevel(const puzzle::Level* level);
    bool RegenerationCurLevel();
    void ResetCurLevel();
    void ChangeLevelAllEffectiveSteps(int step);
    int GetLevelAllEffectiveSteps();

    // ---------------------------------------------------------------- pools

    int PoolCount = 3;
    puzzle::LevelPool* EasyLevelPool();
    puzzle::LevelPool* HardLevelPool();
    void CheckLevelPool(int type);
    void GeneratorLevelData(int type);
    std::string GetLevelConfigFromPool(int type);
    std::string GetLevelConfigFromPoolOrGenerator(int type);
    // The pools with their worker, made on first use.
    puzzle::LevelPools& Pools();
    // Replaces the pools' generator and solvers (tests, tools); drops the current pools.
    void SetPoolServices(puzzle::LevelPools::Services services);
    // Ends and joins the pools' worker (at quit).
    void StopPools();

    // ---------------------------------------------------------------- hint solver

    puzzle::HintSolver HintSolver;
    puzzle::PlayPath GetResolvePlayPath(const puzzle::Level& level) {
        return HintSolver.GetResolvePlayPath(level);
    }

    // ---------------------------------------------------------------- infinite mode

    bool InfiniteLevelSwitch = false;  // a setting of the game's settings file
    int InfiniteLevelUnlockSerial = 31;
    bool NewBestScore = false;
    int InfiniteLevelStep = 0;
    std::vector<int> WaterDropletColorIndexList;
    std::vector<std::string> InfiniteLevelPlayPathList;
    bool IsInfiniteLevelFailed = false;
    int InfiniteLevelTime = 0;
    int WaterDropletAnimationCount = 0;
    std::function<void()> AddWaterDropletAnimationComplete;

    bool IsOpenInfiniteLevel() const { return InfiniteLevelSwitch && isOpenInfiniteLevel_; }
    void SetIsOpenInfiniteLevel(bool open) { isOpenInfiniteLevel_ = open; }
    bool IsInfiniteLevelContinue() const { return InfiniteLevelSwitch && isInfiniteLevelContinue_; }
    void SetIsInfiniteLevelContinue(bool resume) { isInfiniteLevelContinue_ = resume; }
    int InfiniteLevelScore() const { return infiniteLevelScore_; }
    void SetInfiniteLevelScore(int value);
    int InfiniteLevelBestScore();
    void SetInfiniteLevelBestScore(int value);

    bool InitInfiniteLevel();
    std::string GetInfiniteLevelConfigStr();
    void AddInfiniteLevelPlayPath();
    void StorageInfiniteLevelConfig();
    bool UndoWhenPlay();
    std::map<int, std::vector<int>> AddWaterDroplets();
    void OnAddWaterDropletsCallback();
    bool InfiniteLevelFailed();
    void AddEmptyBottleInPlayPath(int index, int capacity);

    // ---------------------------------------------------------------- action log and test tools

    std::vector<puzzle::PlayerAction> PlayerActions;
    int PlayerActionStep = 0;
    bool PlayerActionAuto = true;
    float PlayerActionStepInterval = 1.0f;
    puzzle::PlayerActionLog ActLog;
    // The clock switch; the SDK facade turns it off while a full-screen ad shows.
    bool& ActTimeSwitch = ActLog.ActTimeSwitch;
    float& ActTime = ActLog.ActTime;
    std::vector<puzzle::ActRecord>& Acts = ActLog.Acts;

    bool ActRecordSwitch();
    void ActOnInit();
    void RecordAct(puzzle::Act_Kind act_kind, const std::string& act_data);
    void SendPlayerActs();
    void InitActives(const std::string& levelConfig, const std::string& activeStr, bool autoPlay);
    void DoActives(std::vector<puzzle::PlayerAction> acts);
    void AddLabelTestMethod(int gameMode);
    void ResolveTest();

  protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void LevelTableStep();
    void RunWaitingActions();
    void SetProgressPastTable();
    void BroadcastPastLastLevel();
    std::string StoredString(const std::string& key);
    void StoreString(const std::string& key, const std::string& value);
    bool SpecialAttempt(std::string& levelStr);

    std::unique_ptr<puzzle::Level> retiredLevel_, retiredBaseLevel_;
    bool isOpenInfiniteLevel_ = false;
    bool isInfiniteLevelContinue_ = false;
    int infiniteLevelScore_ = 0;
    std::unique_ptr<puzzle::LevelPools> pools_;
    std::unique_ptr<puzzle::LevelPools::Services> poolServices_;
};
