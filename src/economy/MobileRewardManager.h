#pragma once
// The bubble rewards the play screen's video bubble offers: the table
// "MobileRewardConfig", the draw of three options (an alias sampler weighted by
// type and by row), the grant of a chosen option, and up to three timed buffs
// that make one prop free. Buff clocks are wall-clock times kept in the store,
// so they run while the game is closed; adverts pause them.
//
// Sections: table, draw, grant, buffs, adverts, free props.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "framework/Messenger.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class CSVTable;
}

// The kind of a table row. FREE is never produced by a row (the pop-up uses it
// as the buff look).
enum class FlyPackType : int {
    NONE = 0,
    COIN = 1,
    PROP = 2,
    FREE = 3,
    BUFF = 4,
    FREE_COIN = 5,
    FREE_PROP = 6,
    FREE_BUFF = 7,
};

// One option of a draw.
struct FlyPackData {
    int TypeIndex = 0;
    std::string TypeName;
    int Count = 0;
    FlyPackType Type = FlyPackType::NONE;
    double DurationTime = 0;
    int RewardKey = -1;
    bool IsFreeFlag = false;
};

class MobileRewardManager : public GameFrameWork::MonoSingleton<MobileRewardManager> {
  public:
    static constexpr int BuffSlots = 3;
    // The weights of the three types add up to this.
    static constexpr double WeightTotal = 30.0;

    // Restores the buffs, listens to "MSG_BUBBLE_VIDEO_ON_INIT", loads the table.
    void Init() override;
    // CheckBuffTime.
    void Update() override;
    void OnDestroy() override;

    // ---------------------------------------------------------------- table

    // Requests "csvconfig"/"mobilereward" and loads the table when it arrives.
    void InitDataForCSV();
    // Reads rows by key 1, 2, ... until one is missing, normalises the sampler
    // input (weight / 30 of the type's share; a weight below 1 or a type summing
    // to 0 gives 0) and builds the sampler.
    void ApplyTable(const GameFrameWork::CSVTable& table);
    int EntryCount() const { return static_cast<int>(Type.size()); }

    FlyPackType GetType(int key) const;
    // "error" (logged) for a missing row.
    std::string GetName(int key) const;
    // -1 for a negative or missing value.
    double GetDurationTime(int key) const;
    int GetCount(int key) const;
    bool GetFreeState(int key) const;
    // -1 below 1.
    double GetWeight(int key) const;
    // The sampler input; -1 when not above 0.
    double GetProbability(int key) const;

    // ---------------------------------------------------------------- draw

    // One weighted draw; -1 without rows.
    int GetKey();
    // The three options: drawn anew after "MSG_BUBBLE_VIDEO_ON_INIT" (and the
    // first time), otherwise the same keys again. Three distinct keys; when the
    // first two share a type, the third is of another. A table that cannot meet
    // this gets the nearest it allows (logged), never an endless draw.
    std::array<FlyPackData, 3> GetItemsData();
    // Draws from one generator with this seed from now on (tests, replays).
    void SeedDraws(std::uint32_t seed) { seeded_.emplace(seed); }

    // ---------------------------------------------------------------- grant

    // Grants a coin or prop option, or announces a buff option (the play screen
    // starts it with SetBuffParameter when its animation ends); broadcasts
    // "MSG_MOBILEREWARD_ANIME_KEY" with the key.
    void GetReward(int key);

    // ---------------------------------------------------------------- buffs

    // Restores the slots from the store; a running buff is announced
    // ("MSG_MOBILEREWARD_BUFF_KEY"), an expired or clock-back one freed.
    void LoadBuffCheck();
    // Extends the running buff of the same name, or starts one in a free slot.
    void SetBuffParameter(int key);
    // The end of the first slot running the key; now (logged) when none does.
    engine::DateTime GetBuffEndTime(int key) const;
    // Ends buffs whose time is over (or whose start lies ahead); not while an advert plays.
    void CheckBuffTime();

    // ---------------------------------------------------------------- adverts

    void SetRVStartTime();
    // A rewarded video ended (watched or not): the buffs' ends move by its length.
    void ReSetBuffEndTime();
    void NotFinishRV() { RVPlayingFlag = false; }
    void SetIntersStartTime();
    // A full-screen advert closed: the same for its length.
    void ReSetBuffEndTime_Inters();
    void NotFinishInters() { IntersPlayingFlag = false; }

    // ---------------------------------------------------------------- free props

    // "undo" -> "Undo", "add" -> "Add", "faucet" -> "Faucet", else "".
    static std::string ChangeMRName(const std::string& name);
    void StartPropFreeState(int key);
    void EndPropFreeState(int key);
    // True while a buff lists the prop (by its PropType name) as free.
    bool GetPropFreeState(const std::string& propName) const;
    void OutputTest() {}

    std::vector<std::string> Type, Name;
    std::vector<double> DurationTime;
    std::vector<int> Count, IsFree;
    std::vector<double> Probability;
    std::vector<int> Weight;
    std::shared_ptr<GameFrameWork::CSVTable> MobileRewardConfig;

    std::array<int, 3> KeyCache{-1, -1, -1};
    std::array<int, BuffSlots> BuffOngoingKey{-1, -1, -1};
    std::array<engine::DateTime, BuffSlots> BuffStarTime{}, BuffEndTime{};
    engine::DateTime RVStartTime{};
    bool RVPlayingFlag = false;
    engine::DateTime IntersStartTime{};
    bool IntersPlayingFlag = false;
    int SelectRewardKey = -1;
    bool IsCanRefreshRewardKey = true;
    std::vector<double> _probability;
    std::vector<int> _alias;
    // Sums of "probability" per type: 0 "buff", 1 "coin", 2 "item".
    std::array<double, 3> ProBaseStrone{};
    std::vector<std::string> freePropList;

  private:
    void BuildAlias();
    bool Valid(int key) const { return key >= 0 && key < EntryCount(); }
    // Moves every running buff's end by the advert time since `start` that no
    // earlier advert has paid for already.
    void PauseBuffs(engine::DateTime start);
    void StoreSlot(int slot);

    GameFrameWork::MsgCallback<> onBubbleInit_;
    std::optional<std::mt19937> seeded_;
    // The end of the last advert pause applied: a rewarded video that also
    // comes as a full-screen ad pauses the buffs once.
    engine::DateTime pausedUntil_{};
};
