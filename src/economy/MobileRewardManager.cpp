/*
 * Turns the reward table into draws, grants and timed buffs. ApplyTable fills parallel columns and
 * a sampler, GetItemsData draws three row keys and caches them, and GetReward pays out a chosen
 * key or, for a buff, announces it so that SetBuffParameter can start it later. A key is a
 * zero-based index into the columns, and the same number goes into the store and into the
 * messages. Update ends buffs by the wall clock, except while an advert flag is set; the advert
 * methods then move the buffs' ends by the time the advert took.
 */
#include "economy/MobileRewardManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::Messenger;
using GameFrameWork::StorageKeys;
using GameFrameWork::Tool;
using GameFrameWork::UserFileData;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "mobilereward";
constexpr const char* kTable = "MobileRewardConfig";
// Draws per option before the fallback takes over; a table that meets the rules
// finds a key long before this.
constexpr int kDrawAttempts = 256;

void Log(const std::string& text) {
    engine::Log::Info("MobileRewardManager: " + text);
}

// The result indexes ProBaseStrone, so an unknown type's -1 has to be tested before it is used.
int TypeIndex(const std::string& type) {
    if (type == "buff") return 0;
    if (type == "coin") return 1;
    if (type == "item") return 2;
    return -1;
}

bool IsBuff(FlyPackType t) {
    return t == FlyPackType::BUFF || t == FlyPackType::FREE_BUFF;
}
// With IsBuff this leaves out NONE and FREE, so GetReward does nothing at all, not even a
// broadcast, for an invalid key or a row of unknown type.
bool IsGrant(FlyPackType t) {
    return t == FlyPackType::COIN || t == FlyPackType::PROP || t == FlyPackType::FREE_COIN ||
           t == FlyPackType::FREE_PROP;
}

UserFileData& Store() {
    return *UserFileData::GetInstance();
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void MobileRewardManager::Init() {
    LoadBuffCheck();
    // The message only raises a flag; the new draw happens at the next GetItemsData call. The
    // callback is kept in a member because OnDestroy has to hand the same one back to
    // RemoveListener.
    onBubbleInit_ = GameFrameWork::MsgCallback<>([this] { IsCanRefreshRewardKey = true; });
    Messenger::AddListener("MSG_BUBBLE_VIDEO_ON_INIT", onBubbleInit_);
    InitDataForCSV();
}

void MobileRewardManager::OnDestroy() {
    Messenger::RemoveListener("MSG_BUBBLE_VIDEO_ON_INIT", onBubbleInit_);
}

void MobileRewardManager::Update() {
    CheckBuffTime();
}

// ---------------------------------------------------------------- table

void MobileRewardManager::InitDataForCSV() {
    // The load may finish after this object is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<MobileRewardManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kFile, kBundle, [self](const std::string& key) {
        MobileRewardManager* me = self.Get();
        // The callback acts on "csvconfig/mobilereward.ab" alone; with another key it returns
        // before touching the table or the bundle.
        if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
        auto table = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
            kFile, kBundle, kTable, false);
        if (table)
            me->ApplyTable(*table);
        else
            engine::Log::Error("MobileRewardManager: no table MobileRewardConfig");
        // The bundle is given back whether or not the table was found, and after ApplyTable has
        // finished reading it.
        AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
    });
}

// Works in two passes because a row's share needs the finished sum of its type. The columns are
// cleared first and filled in step, so one index reads the same row in each of them; a new column
// must be cleared and pushed here too.
void MobileRewardManager::ApplyTable(const GameFrameWork::CSVTable& table) {
    MobileRewardConfig = std::make_shared<GameFrameWork::CSVTable>(table);
    Type.clear();
    Name.clear();
    DurationTime.clear();
    Count.clear();
    IsFree.clear();
    Probability.clear();
    Weight.clear();
    ProBaseStrone = {0, 0, 0};
    // Rows by key 1, 2, ... until one is missing: the table's line count says
    // nothing about how many rows it has.
    auto rowOf = [&table](const std::string& key) -> GameFrameWork::CSVTable::Row {
        for (const auto& [k, r] : table)
            if (k == key) return r;
        return nullptr;
    };
    // Table key k lands at index k - 1, so table key 1 is key 0 in the rest of the class. A gap
    // ends the reading: with keys 1, 2 and 4 two rows are loaded.
    for (int k = 1;; ++k) {
        auto row = rowOf(std::to_string(k));
        if (!row) break;
        Type.push_back(row->GetValue("type"));
        Name.push_back(row->GetValue("name"));
        DurationTime.push_back(row->GetDoubleForKey("durationTime"));
        Count.push_back(row->GetIntForKey("count", 0));
        IsFree.push_back(row->GetIntForKey("isFree", 0));
        Probability.push_back(row->GetDoubleForKey("probability"));
        Weight.push_back(row->GetIntForKey("weight", 0));
        const int t = TypeIndex(Type.back());
        if (t >= 0) ProBaseStrone[static_cast<size_t>(t)] += Probability.back();
    }
    for (int key = 0; key < EntryCount(); ++key) {
        double& p = Probability[static_cast<size_t>(key)];
        const int t = TypeIndex(Type[static_cast<size_t>(key)]);
        if (GetType(key) == FlyPackType::NONE || t < 0) {
            if (!(p > 0)) p = 0;  // never a negative sampler input
            continue;
        }
        const double sum = ProBaseStrone[static_cast<size_t>(t)];
        const double weight = GetWeight(key);
        // Written as !(x > 0) so that a NaN is caught as well as zero and negatives. Testing the
        // sum here also keeps the division below from dividing by zero.
        if (!(sum > 0) || weight < 1 || !(p > 0)) {
            // A row whose own probability is 0 or less is zeroed without a warning; the log is for
            // a bad weight or type sum.
            if (!(sum > 0) || weight < 1)
                engine::Log::Warning("MobileRewardManager: row " + std::to_string(key + 1) +
                                     " has no weight or its type sums to 0; never drawn");
            p = 0;
            continue;
        }
        // Example: probability 2 in a type that sums to 8, with weight 12, gives 2 / 8 * (12 / 30)
        // = 0.1. The rows of a type share weight / 30 between them, which holds only if they all
        // carry the same weight.
        p = p / sum * (weight / WeightTotal);
    }
    // Has to follow the loop above, since the sampler is built from the normalised values and does
    // not notice later changes to Probability.
    BuildAlias();
    Log("table loaded, rows " + std::to_string(EntryCount()));
}

FlyPackType MobileRewardManager::GetType(int key) const {
    if (!Valid(key)) return FlyPackType::NONE;
    const std::string& t = Type[static_cast<size_t>(key)];
    // Only the exact value 1 means free; other numbers count as not free.
    const bool free = IsFree[static_cast<size_t>(key)] == 1;
    if (t == "coin") return free ? FlyPackType::FREE_COIN : FlyPackType::COIN;
    if (t == "item") return free ? FlyPackType::FREE_PROP : FlyPackType::PROP;
    if (t == "buff") return free ? FlyPackType::FREE_BUFF : FlyPackType::BUFF;
    return FlyPackType::NONE;
}

std::string MobileRewardManager::GetName(int key) const {
    if (!Valid(key)) {
        engine::Log::Error("GetName error " + std::to_string(key));
        return "error";
    }
    return Name[static_cast<size_t>(key)];
}

// A duration of 0 is returned as it is; -1 stands for a negative value or an invalid key.
double MobileRewardManager::GetDurationTime(int key) const {
    if (!Valid(key)) return -1;
    const double d = DurationTime[static_cast<size_t>(key)];
    return d < 0 ? -1 : d;
}

int MobileRewardManager::GetCount(int key) const {
    if (!Valid(key)) return -1;
    const int c = Count[static_cast<size_t>(key)];
    return c < 0 ? -1 : c;
}

bool MobileRewardManager::GetFreeState(int key) const {
    return Valid(key) && IsFree[static_cast<size_t>(key)] == 1;
}

double MobileRewardManager::GetWeight(int key) const {
    if (!Valid(key)) return -1;
    const int w = Weight[static_cast<size_t>(key)];
    return w < 1 ? -1 : w;
}

// GetItemsData uses the -1 to tell rows that must not be drawn, so zeroed rows are refused even if
// the sampler returns one.
double MobileRewardManager::GetProbability(int key) const {
    if (!Valid(key)) return -1;
    const double p = Probability[static_cast<size_t>(key)];
    return p > 0 ? p : -1;
}

// ---------------------------------------------------------------- draw

void MobileRewardManager::BuildAlias() {
    // Vose's alias method over the sampler input.
    const size_t m = Probability.size();
    // Each row gets a column of equal height. _probability is the part of the column the row
    // keeps, and _alias names the row that owns the rest. Example: shares 0.75 and 0.25 give row 1
    // a _probability of 0.5 with alias 0, while row 0 keeps its whole column. Row 1 is then drawn
    // 1/2 * 0.5 = 0.25 of the time.
    _probability.assign(m, 0);
    _alias.assign(m, 0);
    if (m == 0) return;
    const double a = 1.0 / static_cast<double>(m);
    // The method needs inputs that add up to 1; a table whose weights do not
    // (or whose rows were zeroed) would otherwise hand a zero row a full column.
    std::vector<double> p = Probability;
    double total = 0;
    size_t heaviest = 0;
    for (size_t i = 0; i < m; ++i) {
        total += p[i];
        if (p[i] > p[heaviest]) heaviest = i;
    }
    // If all shares are 0 the division is skipped. Every row is then small, the pairing loop does
    // not run, and each row keeps its own column, so GetKey draws evenly and GetItemsData rejects
    // what it gets.
    if (total > 0)
        for (double& v : p) v /= total;
    std::vector<size_t> small, large;
    // A share equal to the column height counts as large, so a row that fits exactly is never
    // given an alias.
    for (size_t i = 0; i < m; ++i) (p[i] >= a ? large : small).push_back(i);
    while (!small.empty() && !large.empty()) {
        const size_t l = small.back();
        small.pop_back();
        const size_t g = large.back();
        large.pop_back();
        // Scales the share to a fraction of one column: with two rows, a share of 0.25 fills 0.25
        // * 2 = 0.5 of it.
        _probability[l] = p[l] * static_cast<double>(m);
        _alias[l] = static_cast<int>(g);
        // Row g paid for the empty part of l's column, a - p[l], so that much leaves its share. It
        // may now be below the column height, which is why it is sorted again. Each round settles
        // one row, so the loop ends.
        p[g] = p[g] + p[l] - a;
        (p[g] >= a ? large : small).push_back(g);
    }
    // What rounding leaves over keeps its own column, unless it must never be drawn.
    for (size_t i : small) {
        // A row with a real share takes its full column. A zero row gets 0 and points to the
        // heaviest row, because its alias would otherwise still be 0 and could name a row that
        // must not be drawn.
        _probability[i] = Probability[i] > 0 || total <= 0 ? 1 : 0;
        if (_probability[i] == 0) _alias[i] = static_cast<int>(heaviest);
    }
    for (size_t i : large) _probability[i] = 1;
}

// Picks a column evenly, then lets a second number choose between the column's row and its alias,
// so a draw costs the same for any table size.
int MobileRewardManager::GetKey() {
    const int m = EntryCount();
    if (m == 0) return -1;
    std::mt19937 local;
    std::mt19937* gen = nullptr;
    if (seeded_) {
        // Points at the stored generator and does not copy it: its state has to advance from draw
        // to draw, or each call would return the same key.
        gen = &*seeded_;
    } else {
        // A fresh generator per draw, seeded from the device's entropy and the time.
        std::random_device device;
        const auto ticks = static_cast<std::uint64_t>(engine::DateTime::Now().Ticks());
        const std::uint32_t mixed = static_cast<std::uint32_t>(ticks) | (ticks >> 32);
        local.seed(device() + mixed +
                   static_cast<std::uint32_t>(engine::Random::Shared().Range(0, 100)));
        gen = &local;
    }
    std::uniform_int_distribution<int> column(0, m - 1);
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    // The column is taken before the fraction, and a seeded sequence depends on that order. With
    // the shares 0.75 and 0.25, column 1 and x = 0.3 give row 1, while x = 0.6 gives its alias,
    // row 0.
    const int d = column(*gen);
    const double x = coin(*gen);
    return x < _probability[static_cast<size_t>(d)] ? d : _alias[static_cast<size_t>(d)];
}

// Fills the slots in order, each by random tries first and then by a scan of the table. The keys
// are cached, but the option data is read from the columns on each call. Without rows the keys
// stay -1 and the options come back as "error" of type NONE.
std::array<FlyPackData, 3> MobileRewardManager::GetItemsData() {
    if (IsCanRefreshRewardKey) {
        std::array<int, 3> keys{-1, -1, -1};
        auto taken = [&keys](int key) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        auto typeOf = [this](int key) { return Valid(key) ? Type[static_cast<size_t>(key)] : ""; };
        // What a slot may take: a drawable row not yet taken, and for the third
        // a type other than the first two's when they share one.
        auto fits = [&](size_t slot, int key, bool typeRule) {
            if (!Valid(key) || taken(key)) return false;
            // Types are compared by the table's text, so a free and a normal coin row count as the
            // same type. If the first two are both "buff", the third must be something else.
            if (!typeRule || slot != 2 || typeOf(keys[0]) != typeOf(keys[1])) return true;
            return typeOf(key) != typeOf(keys[0]);
        };
        for (size_t slot = 0; slot < 3; ++slot) {
            bool found = false;
            for (int attempt = 0; attempt < kDrawAttempts && !found; ++attempt) {
                const int key = GetKey();
                if (GetProbability(key) > 0 && fits(slot, key, true)) {
                    // Written at once, because taken and fits read the earlier slots from this
                    // array.
                    keys[slot] = key;
                    found = true;
                }
            }
            // The table cannot meet the rules by chance (or at all): take the
            // first row that fits best, relaxing the type rule, then the need to
            // be drawable, then distinctness.
            for (int pass = 0; pass < 3 && !found; ++pass) {
                for (int key = 0; key < EntryCount() && !found; ++key) {
                    const bool ok = pass == 0   ? GetProbability(key) > 0 && fits(slot, key, true)
                                    : pass == 1 ? GetProbability(key) > 0 && fits(slot, key, false)
                                                : fits(slot, key, false);
                    if (ok) {
                        keys[slot] = key;
                        found = true;
                    }
                }
            }
            // Reached when no unused row is left. With two rows and first picks 1 and 0, the third
            // option repeats 1. Slot 0 can only fail on an empty table and then stays -1.
            if (!found && slot > 0) keys[slot] = keys[0];
            if (!found)
                engine::Log::Warning("MobileRewardManager: the table has too few rows for option " +
                                     std::to_string(slot) + "; it repeats one (" +
                                     std::to_string(keys[slot]) + ")");
            else if (!(GetProbability(keys[slot]) > 0) ||
                     (slot == 2 && typeOf(keys[0]) == typeOf(keys[1]) &&
                      typeOf(keys[2]) == typeOf(keys[0])))
                engine::Log::Warning("MobileRewardManager: option " + std::to_string(slot) +
                                     " falls back to row " + std::to_string(keys[slot] + 1) +
                                     ": the table allows no better");
        }
        KeyCache = keys;
        // Keeps the offer stable: further calls show the same three keys until the bubble message
        // raises the flag again.
        IsCanRefreshRewardKey = false;
    }
    std::array<FlyPackData, 3> out;
    for (size_t i = 0; i < 3; ++i) {
        const int key = KeyCache[i];
        out[i].TypeName = GetName(key);
        out[i].Type = GetType(key);
        out[i].DurationTime = GetDurationTime(key);
        out[i].Count = GetCount(key);
        out[i].RewardKey = key;
        out[i].IsFreeFlag = GetFreeState(key);
    }
    return out;
}

// ---------------------------------------------------------------- grant

void MobileRewardManager::GetReward(int key) {
    const FlyPackType type = GetType(key);
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (IsGrant(type)) {
        SelectRewardKey = key;
        const std::string name = GetName(key);
        const int count = GetCount(key);
        auto* props = PropManager::GetInstance();
        bool granted = true;
        if (name == "undo")
            props->ChangeCount(puzzle::PropType::Undo, count, false);
        else if (name == "add")
            props->ChangeCount(puzzle::PropType::Add, count, false);
        else if (name == "faucet")
            props->ChangeCount(puzzle::PropType::Faucet, count, false);
        else if (name == "coins")
            CoinManager::GetInstance()->ChangeCoinData(count,
                                                       static_cast<int>(CoinLocation::NULL_));
        else
            granted = false;
        // An unknown name grants nothing and sends no event, yet the key is still broadcast below.
        if (granted) {
            sdk->MyTGAEvent("gga_bubble", {"choose"}, {name}, true, false);
        } else {
            engine::Log::Error("mobile reward 不存在奖励 " + std::to_string(key));
        }
        Messenger::Broadcast<int>("MSG_MOBILEREWARD_ANIME_KEY", key);
        return;
    }
    if (IsBuff(type)) {
        SelectRewardKey = key;
        Messenger::Broadcast<int>("MSG_MOBILEREWARD_ANIME_KEY", key);
        const std::string name = GetName(key);
        // The "_i" suffix keeps a buff choice apart from the grant of the same prop in the event
        // data: "undo_i" against "undo".
        if (name == "undo" || name == "add" || name == "faucet")
            sdk->MyTGAEvent("gga_bubble", {"choose"}, {name + "_i"}, true, false);
        else
            engine::Log::Error("mobile reward 不存在buff " + std::to_string(key));
    }
}

// ---------------------------------------------------------------- buffs

void MobileRewardManager::StoreSlot(int slot) {
    auto& store = Store();
    store.SetLongForKey(StorageKeys::BuffStartTime(slot),
                        Tool::ConvertDateTimeToLong(BuffStarTime[static_cast<size_t>(slot)]), true);
    store.SetLongForKey(StorageKeys::BuffEndTime(slot),
                        Tool::ConvertDateTimeToLong(BuffEndTime[static_cast<size_t>(slot)]), true);
    store.SetIntForKey(StorageKeys::BuffOngoingKey(slot), BuffOngoingKey[static_cast<size_t>(slot)],
                       true);
}

void MobileRewardManager::LoadBuffCheck() {
    auto& store = Store();
    const engine::DateTime now = engine::DateTime::Now();
    for (int i = 0; i < BuffSlots; ++i) {
        const auto s = static_cast<size_t>(i);
        BuffEndTime[s] =
            Tool::ConvertLongToDateTime(store.GetLongForKey(StorageKeys::BuffEndTime(i), 0));
        BuffStarTime[s] =
            Tool::ConvertLongToDateTime(store.GetLongForKey(StorageKeys::BuffStartTime(i), 0));
        // A start ahead of the clock would make the buff last too long, so the slot is closed. At
        // start-up BuffOngoingKey still holds -1, and StoreSlot writes that over the old key.
        if (BuffStarTime[s] > now) {
            Log("buff " + std::to_string(i) + " starts in the future: the clock went back");
            BuffEndTime[s] = now;
            StoreSlot(i);
        } else if (BuffEndTime[s] > now) {
            const int key = store.GetIntForKey(StorageKeys::BuffOngoingKey(i), 0);
            BuffOngoingKey[s] = key;
            // CheckBuffTime frees a slot by storing just the key, so the old end time can still
            // lie ahead. Example: a buff from 12:00 to 12:30 is dropped when the clock is set to
            // 11:50; a load at 12:10 finds key -1 with an end in the future.
            if (key == -1) {
                BuffEndTime[s] = now;
                StoreSlot(i);
            } else {
                Messenger::Broadcast<int>("MSG_MOBILEREWARD_BUFF_KEY", key);
            }
        } else {
            // The buff ran out while the game was closed. Its key is overwritten with the -1 in
            // memory, and no end message is sent.
            store.SetIntForKey(StorageKeys::BuffOngoingKey(i), BuffOngoingKey[s], true);
        }
    }
}

void MobileRewardManager::SetBuffParameter(int key) {
    if (!IsBuff(GetType(key))) {
        Log("mobliereward manager bug");
        return;
    }
    SelectRewardKey = key;
    const std::string name = GetName(key);
    const double seconds = GetDurationTime(key);
    int slot = -1;
    for (int i = 0; i < BuffSlots && slot < 0; ++i) {
        const int running = BuffOngoingKey[static_cast<size_t>(i)];
        // Matches by name and not by key, so two rows for the same prop with different durations
        // extend one slot instead of using two.
        if (running != -1 && GetName(running) == name) {
            slot = i;
            // Adds to the old end and not to now, so the time left is kept: 20 seconds left plus a
            // buff of 60 gives 80.
            BuffEndTime[static_cast<size_t>(i)] =
                BuffEndTime[static_cast<size_t>(i)].AddSeconds(seconds);
        }
    }
    if (slot < 0) {
        for (int i = 0; i < BuffSlots && slot < 0; ++i) {
            if (BuffOngoingKey[static_cast<size_t>(i)] != -1) continue;
            slot = i;
            const engine::DateTime now = engine::DateTime::Now();
            BuffStarTime[static_cast<size_t>(i)] = now;
            BuffEndTime[static_cast<size_t>(i)] = now.AddSeconds(seconds);
        }
    }
    if (slot < 0) return;  // three other buffs run: this one is not started
    // An extended slot takes over the new key. The end message and GetBuffEndTime then go by that
    // key, and the earlier one is no longer found.
    BuffOngoingKey[static_cast<size_t>(slot)] = key;
    StoreSlot(slot);
    Messenger::Broadcast<int>("MSG_MOBILEREWARD_BUFF_KEY", key);
}

// Returning now for a key that is not running makes the remaining time come out as zero.
engine::DateTime MobileRewardManager::GetBuffEndTime(int key) const {
    for (int i = 0; i < BuffSlots; ++i)
        if (BuffOngoingKey[static_cast<size_t>(i)] == key)
            return BuffEndTime[static_cast<size_t>(i)];
    Log("no buff runs for key " + std::to_string(key));
    return engine::DateTime::Now();
}

void MobileRewardManager::CheckBuffTime() {
    // During an advert the ends have not been moved yet, so a check here could end a buff whose
    // time is about to be given back.
    if (RVPlayingFlag || IntersPlayingFlag) return;
    const engine::DateTime now = engine::DateTime::Now();
    for (int i = 0; i < BuffSlots; ++i) {
        const auto s = static_cast<size_t>(i);
        const int key = BuffOngoingKey[s];
        if (key == -1) continue;
        // An end equal to now already counts as over. The test on the start catches a clock set
        // back during play.
        if (BuffStarTime[s] > now || BuffEndTime[s] <= now) {
            Log("buff " + std::to_string(i) + " ended, key " + std::to_string(key));
            // The slot is freed before the broadcast, so a listener that starts another buff
            // straight away finds it empty.
            BuffOngoingKey[s] = -1;
            Store().SetIntForKey(StorageKeys::BuffOngoingKey(i), -1, true);
            Messenger::Broadcast<int>("MSG_MOBILEREWARD_BUFF_END_KEY", key);
        }
    }
}

// ---------------------------------------------------------------- adverts

void MobileRewardManager::SetRVStartTime() {
    RVStartTime = engine::DateTime::Now();
    RVPlayingFlag = true;
}

void MobileRewardManager::SetIntersStartTime() {
    IntersStartTime = engine::DateTime::Now();
    IntersPlayingFlag = true;
}

void MobileRewardManager::PauseBuffs(engine::DateTime start) {
    const engine::DateTime now = engine::DateTime::Now();
    // Time an overlapping advert has already added is not added again.
    const engine::DateTime from = std::max(start, pausedUntil_);
    if (now > from) {
        const engine::TimeSpan pause = now - from;
        for (int i = 0; i < BuffSlots; ++i) {
            if (BuffOngoingKey[static_cast<size_t>(i)] == -1) continue;
            BuffEndTime[static_cast<size_t>(i)] = BuffEndTime[static_cast<size_t>(i)].Add(pause);
            // Stored at once, so the added time survives if the game is closed.
            StoreSlot(i);
        }
    }
    pausedUntil_ = std::max(now, pausedUntil_);
}

void MobileRewardManager::ReSetBuffEndTime() {
    // Without a video under way there is no start to measure from.
    if (!RVPlayingFlag) return;
    // The ends must have moved before CheckBuffTime runs again, or a buff that ran out during the
    // video would be ended. Once the flag is down, a repeated call does nothing.
    PauseBuffs(RVStartTime);
    RVPlayingFlag = false;
}

// Has its own start and flag, so either advert can finish first; PauseBuffs sorts out the overlap.
void MobileRewardManager::ReSetBuffEndTime_Inters() {
    if (!IntersPlayingFlag) return;
    PauseBuffs(IntersStartTime);
    IntersPlayingFlag = false;
}

// ---------------------------------------------------------------- free props

std::string MobileRewardManager::ChangeMRName(const std::string& name) {
    if (name == "undo") return "Undo";
    if (name == "add") return "Add";
    if (name == "faucet") return "Faucet";
    return {};
}

void MobileRewardManager::StartPropFreeState(int key) {
    const std::string prop = ChangeMRName(GetName(key));
    // A name is listed once however often it is started, so there is no counting: a single
    // EndPropFreeState makes the prop cost again.
    if (std::find(freePropList.begin(), freePropList.end(), prop) == freePropList.end())
        freePropList.push_back(prop);
}

// Removes by prop name, so any key whose row names the same prop ends the free state, not just the
// key that began it.
void MobileRewardManager::EndPropFreeState(int key) {
    const std::string prop = ChangeMRName(GetName(key));
    freePropList.erase(std::remove(freePropList.begin(), freePropList.end(), prop),
                       freePropList.end());
}

// The comparison is exact, so it takes "Undo" as ChangeMRName writes it; the table's "undo" is not
// found.
bool MobileRewardManager::GetPropFreeState(const std::string& propName) const {
    return std::find(freePropList.begin(), freePropList.end(), propName) != freePropList.end();
}
