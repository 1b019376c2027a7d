#pragma once
// The offline local-rank race: five rows (the player, id 0, and four simulated
// opponents, ids 1 to 4), the event's stored state, times and target, the
// first-rank reward bundle, and the player's display name and head image.
//
// Every value lives in the player store; the rows as one text each, nine fields
// joined by "#" without escaping (so names and heads never hold a "#"). Dates
// are the device's local clock, stored as 100 ns ticks since 0001-01-01; 0 is
// "unset". Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Product.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "framework/LocalRankSingletonBase.h"

enum class eEventState : int;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class LocalRankItem {
  public:
    explicit LocalRankItem(int ID);

    engine::Handle<engine::SceneObject> obj;  // its element on the open board; not saved
    int mCurRankNum = 0;                      // 1 to 5 after a ranking
    int mLastRankNum = 0;                     // the rank the board showed when it opened
    int mCurScore = 0;                        // 0 to the target score
    int mLastScore = 0;                       // the score the board last showed
    float mAiIntensity = 0;                   // expected points per hour; 0 for the player
    std::string Head;                         // "head" and a number
    std::string Name;
    int mID = 0;
    engine::DateTime mFinlshTime;        // tick 0: not finished
    engine::DateTime mLastGetScoreTime;  // an opponent's last gain

    // The board's elements of this row (bound by Init; absent otherwise).
    engine::Handle<engine::ui::Slider> mSlider;
    engine::Handle<engine::ui::Text> Text_UserName, Text_LevelCount;
    engine::Handle<engine::ui::Image> Image_Handle, Image_GiftIcon, Image_RankIcon;
    engine::Handle<engine::SceneObject> Button_GiftIcon;

    bool IsFinished() const { return mFinlshTime.Ticks() != 0; }
    // The store key of this row's text.
    std::string Key() const;
    // The nine "#"-joined fields; "#" is taken out of the head and the name.
    std::string ToText() const;
    // Assigns the fields of a row text by position: missing ones stay, extra
    // ones are ignored, a number that does not parse is logged and left as is.
    void FromText(std::string_view text);

    // Makes the row fresh: an opponent draws its name, head and intensity; the
    // player takes the stored name and head. Then stamps now, ranks id + 1, saves.
    void DataInit();
    void SaveData();
    // Reads the stored text; an empty one leaves the row as constructed.
    void LoadData();
    // The store holds a row under this id.
    bool Stored() const;
    void ClearData();
    // Adds to the score, capped at the target; reaching it stamps the finish.
    // Then ranks all rows and saves this one.
    void AddScoreData(int addScore);

    // Binds the row to its board element: bar, texts, head, icons (fresh data
    // first when it has no head).
    void Init(engine::SceneObject* element);
    // Rolls the bar from the last shown score to the current one.
    void AddScoreView();
};

class LocalRankDataManager : public GameFrameWork::LocalRankSingletonBase<LocalRankDataManager> {
  public:
    std::vector<LocalRankItem> LocalRankItems;  // ids 0 to 4 in order; never reordered
    std::vector<Product> RankPacks;             // index rank - 1; only rank 1 has one
    int TempTargetLevel = 0;                    // computed by the start screen; not stored

    // Loads the rows, prepares the reward, loads the names, brings the opponents
    // up to date and ranks.
    void Init();
    // Appends the five stored rows (after dropping any rows held).
    void LoadLocalRankData();
    // Keeps the stored first-rank bundle, or draws and stores a new one.
    void RewardInit();
    // Five fresh rows for a new event.
    void DataInit();
    // Ranks by score (a fixed exchange order for ties), then finished rows by
    // finish time, and saves every row.
    void UserRankNumUpdate();
    // The ranking alone, nothing stored; the rows in rank order.
    std::vector<LocalRankItem*> RankRows();
    void LocalDebugLog(std::string_view log) const;

    static engine::DateTime CurTime();
    // The span between now and the end time, never negative.
    engine::TimeSpan GetRemainingTime();

    eEventState CurEventState() const;
    void SetCurEventState(eEventState state);
    engine::DateTime CurIssueBeginTime() const;
    void SetCurIssueBeginTime(engine::DateTime time);
    engine::DateTime CurIssueEndTime();
    void SetCurIssueEndTime(engine::DateTime time);
    int CurLocalRankTargetScore() const;
    void SetCurLocalRankTargetScore(int score);
    // The target of the event that ended last (0 while one runs), shown by its board.
    int LastLocalRankTargetScore() const;
    void SetLastLocalRankTargetScore(int score);
    int TargetLevel() const;
    void SetTargetLevel(int level);
    bool IsGetReward() const;
    void SetIsGetReward(bool value);
    bool IsFirstShowRank() const;
    void SetIsFirstShowRank(bool value);
    // The name a player has before choosing one.
    static constexpr const char* kNewPlayer = "New Player";
    std::string UserName() const;
    // A row's name as the screens show it: the name not yet chosen in the
    // player's language, any other as it is.
    static std::string ShownName(const std::string& name);
    // Stores the name without "#".
    void SetUserName(const std::string& name);
    std::string UserHead() const;
    void SetUserHead(const std::string& head);
    int CurChangeNameTime() const;
    void SetCurChangeNameTime(int times);
    // The cached bundle, read from the store while the cache is empty.
    const Product& Rank1Pack();
    void SetRank1Pack(const Product& pack);

  private:
    engine::DateTime curIssueEndTimeDate_;
    Product rank1PackData_;
};
