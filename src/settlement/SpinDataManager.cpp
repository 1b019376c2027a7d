/*
 * Runs a prize wheel with a free and a premium side: fills the slots from a table or from saved
 * text, draws by weighted chance, pays out coins and props, and raises free slots along a ladder
 * of rewards. Slots live in parallel vectors sharing one index, which SaveSpinData packs into text
 * and SetSpinDataFromSaved unpacks. Either way of filling them ends by rebuilding the alias
 * tables, since Draw reads only those. GetRewardID picks a slot, GetFreeSpinReward or
 * GetPaySpinReward pays it, and UpgradeData applies upgrades. The stored last second of the day
 * decides between a fresh start and a resume.
 */
#include "settlement/SpinDataManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include "economy/CoinManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/JsonModel.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/DataManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::Tool;
using GameFrameWork::AssetHelper::AssetManager;
using puzzle::PropType;

using GameFrameWork::Extensions;

namespace {

constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "spin";

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

// Splits at `by`, dropping empty parts.
bool ToInt(const std::string& s, int& out) {
    // The whole text must be a number: "12" gives true, while "12a" and an empty text give false.
    // Without a leading number out keeps its value, which callers use to keep a default.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A probability as the reader gets it back: general form, seven significant digits.
std::string FloatText(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(f));
    return buffer;
}

// A cell "name_count": {name, count}; missing parts are empty.
std::pair<std::string, std::string> Cell(const std::string& cell) {
    // "undo_2" gives {"undo", "2"}, and "upgradeSpin" gives {"upgradeSpin", ""}. Parts after the
    // second are ignored.
    const auto parts = Extensions::StringSplitRemoveEmptyEntries(cell, {"_"});
    return {parts.size() > 0 ? parts[0] : "", parts.size() > 1 ? parts[1] : ""};
}

// Mixes device entropy with the clock, because a new generator is seeded for each draw and two
// draws may fall within the same tick. The sum may wrap, which is well defined for unsigned
// values.
unsigned DefaultSeed() {
    static std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(engine::DateTime::Now().Ticks());
    std::mt19937 inner(static_cast<unsigned>(ticks));
    return device() + (static_cast<unsigned>(ticks) | static_cast<unsigned>(ticks >> 32)) +
           static_cast<unsigned>(std::uniform_int_distribution<int>(0, 99)(inner));
}

// Alias tables of `n` weights divided by their sum; false (nothing written) for a sum of 0.
bool BuildAlias(const std::vector<float>& weights, int n, float* prob, int* alias) {
    std::vector<float> w(static_cast<size_t>(n), 0.0f);
    float sum = 0;
    // Missing weights count as 0 and extra ones are ignored, so a short vector cannot cause a read
    // past its end. Negative weights are raised to 0.
    for (int i = 0; i < n && i < static_cast<int>(weights.size()); ++i) {
        w[static_cast<size_t>(i)] = std::max(0.0f, weights[static_cast<size_t>(i)]);
        sum += w[static_cast<size_t>(i)];
    }
    // Written as a negated comparison so that a NaN sum is refused too. Returning before the first
    // write leaves the caller's previous tables usable.
    if (!(sum > 0)) return false;
    for (float& x : w) x /= sum;
    const float a = 1.0f / static_cast<float>(n);
    std::vector<int> small, large;
    for (int i = 0; i < n; ++i) (w[static_cast<size_t>(i)] >= a ? large : small).push_back(i);
    std::fill(alias, alias + n, 0);
    while (!small.empty() && !large.empty()) {
        const int l = small.back();
        small.pop_back();
        const int g = large.back();
        large.pop_back();
        prob[l] = w[static_cast<size_t>(l)] * static_cast<float>(n);
        alias[l] = g;
        // The large slot gives away what column l lacked up to the average, then is sorted again
        // by what it has left. Each round settles one column, so the loop ends.
        w[static_cast<size_t>(g)] = (w[static_cast<size_t>(g)] + w[static_cast<size_t>(l)]) - a;
        (w[static_cast<size_t>(g)] >= a ? large : small).push_back(g);
    }
    // What is left over holds the average share, apart from rounding, so its column needs no
    // alias.
    for (int i : small) prob[i] = 1;
    for (int i : large) prob[i] = 1;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- initialisation and the day

void SpinDataManager::FirstInit() {
    StartFresh(6);
}

// Same reset as FirstInit but with no day chances, for a wheel that is not unlocked.
void SpinDataManager::ErrorInit() {
    StartFresh(0);
}

// The counters are set before the table is requested because ApplyTable ends in SaveSpinData,
// which would otherwise store the old ones.
void SpinDataManager::StartFresh(int chances) {
    SetTurnTable(true, false, "");
    // On login days divisible by 15, and on a stored or default count of 0, the player weight goes
    // back to 0. This also rewrites PlayerData, so the load on the next line reads the new weight.
    if (Store()->GetIntForKey("LoginDays", 0) % 15 == 0) SetPlayerWitghts(SpinState::PaySpin);
    SetPlayerDataFromSave();
    IsUsedUpgradeSpin = NOT_USED;
    DailySpinChance = 0;
    Spinchance = chances;
    SetSpinDataFromCSV();
    Messenger::Broadcast("UpdataSpinChance");
}

// Resumes within the same day: slots, raised levels and remaining chances come from the saved
// strings and not from the table.
void SpinDataManager::ReInit() {
    SetTurnTable(true, false, "");
    SetPlayerDataFromSave();
    SetSpinDataFromSaved();
    Messenger::Broadcast("UpdataSpinChance");
}

long long SpinDataManager::LastSecondOfToday() {
    // Midnight of tomorrow minus one second, that is 23:59:59 today.
    return Tool::ConvertDateTimeToLong(engine::DateTime::Today().AddDays(1).AddSeconds(-1));
}

// Starts a new day while the game is running. With the spin layer open only a message goes out and
// the wheel on show keeps its slots; otherwise FirstInit reloads it.
void SpinDataManager::ReflashSpinData() {
    Spinchance = 6;
    IsUsedUpgradeSpin = NOT_USED;
    DataManager::GetInstance()->OffsetTime = engine::DateTime::Today().AddDays(1);
    IsNotifiedPlayer = false;
    Store()->SetLongForKey("SpinLoginTime", LastSecondOfToday(), true);
    if (OpenViewManager::IsExist("SpinLayer")) {
        Messenger::Broadcast("MGS_SPIN_DATA_LOAD_DONE");
    } else {
        IsPlayerReflashReward = 2;
        FirstInit();
        Messenger::Broadcast("MSG_UNLOCK_SPIN");
    }
    // Stores the new chances at once, without waiting for a table load that may still be under
    // way.
    SaveSpinData();
}

void SpinDataManager::RefreshSpinData() {
    // Must be read before SpinLoginTime is overwritten below, or the comparison would use the end
    // of today and take a new day for the old one.
    const long long loginTime = Store()->GetLongForKey("SpinLoginTime", 0);
    SpinData = Store()->GetStringForKey("SpinData", SpinData);
    OtherSpinData = Store()->GetStringForKey("OtherSpinData", OtherSpinData);
    UnCollectSpinRewardData =
        Store()->GetStringForKey("UnCollectSpinRewardData", UnCollectSpinRewardData);
    PlayerData = Store()->GetStringForKey("PlayerData", PlayerData);
    PalyerSpinLockState = Store()->GetIntForKey("PalyerSpinLockState", PalyerSpinLockState);
    if (PalyerSpinLockState == 1) {
        Store()->SetLongForKey("SpinLoginTime", LastSecondOfToday(), true);
        // The stored value is the last second of the day last played, so reaching it means that
        // day is over. Stored on Monday as 23:59:59, a start on Tuesday at 08:00 resets and one on
        // Monday at 20:00 resumes.
        if (Tool::ConvertDateTimeToLong(engine::DateTime::Now()) >= loginTime)
            FirstInit();
        else
            ReInit();
    } else {
        ErrorInit();
        Store()->SetLongForKey("SpinLoginTime", LastSecondOfToday(), true);
    }
    OnCloudSyncSuccess();
}

void SpinDataManager::CheckState() {
    // Read from the store again because a cloud sync may have replaced the value held in memory.
    PalyerSpinLockState = Store()->GetIntForKey("PalyerSpinLockState", 0);
    if (PalyerSpinLockState == 1 && !Switch) {
        PalyerSpinLockState = 0;
        Store()->SetIntForKey("PalyerSpinLockState", 0, true);
    }
}

void SpinDataManager::OnCloudSyncSuccess() {
    CheckState();
    const bool coins = Store()->GetStringForKey("SpinData", "").find("coins") != std::string::npos;
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    // Reloads when the stored wheel does not match the monetisation state: it has coins although
    // monetisation is removed and the wheel is on, or it has none although monetisation is active
    // or the wheel is off.
    if ((coins && removed && Switch) || (!coins && (!removed || !Switch))) SetSpinDataFromCSV();
}

void SpinDataManager::ClearSpinData(ClearDataType type) {
    // ForgetReward drops only the text of the pending premium reward. All reloads the slots but
    // leaves the chances untouched; other values do nothing.
    if (type == ClearDataType::ForgetReward) {
        UnCollectSpinRewardData.clear();
        Store()->SetStringForKey("UnCollectSpinRewardData", "", true);
    } else if (type == ClearDataType::All) {
        SetSpinDataFromCSV();
    }
}

// ---------------------------------------------------------------- table and state

void SpinDataManager::SetTurnTable(bool deMonetize, bool replace, const std::string& suffix) {
    // With replace false, Switch is simply the opposite of deMonetize; with replace true the wheel
    // is on either way. So (true, false, "") from StartFresh and ReInit turns it off, and the
    // lines below then also take back the unlock.
    DeMonetize = deMonetize;
    Switch = replace || !deMonetize;
    if (PalyerSpinLockState == 1 && !Switch) {
        PalyerSpinLockState = 0;
        Store()->SetIntForKey("PalyerSpinLockState", 0, true);
    }
    if (!Switch) return;
    // The plain case uses table 50 and ignores the suffix. An empty suffix in the other cases
    // keeps the present table.
    const std::string used = (deMonetize || replace) ? suffix : "50";
    if (used.empty()) return;
    ConfigName = "SpinConfig" + used;
    // The name is written to the preferences before loading, since SetSpinDataFromCSV reads
    // ConfigName back from there. An unchanged name skips the reload and so keeps the raised
    // levels.
    if (engine::Preferences::GetString("SpinLastConfig") != ConfigName) {
        engine::Preferences::SetString("SpinLastConfig", ConfigName);
        SetSpinDataFromCSV();
    }
}

void SpinDataManager::SetSpinDataFromCSV() {
    ConfigName = engine::Preferences::GetString("SpinLastConfig", "SpinConfig50");
    // One load at a time: a request made during a running load is dropped, and that load's
    // callback serves the ConfigName current when it runs.
    if (AssetLoading || ConfigName.empty()) return;
    AssetLoading = true;
    // The callback may run after this object is gone, so it holds a handle and checks it instead
    // of capturing this.
    engine::Handle<SpinDataManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kFile, kBundle, [self](const std::string& key) {
        SpinDataManager* me = self.Get();
        if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
        // Cleared before the table is applied, so a missing table does not block later attempts.
        me->AssetLoading = false;
        auto table = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
            kFile, kBundle, me->ConfigName, false);
        if (table)
            me->ApplyTable(*table);
        else
            engine::Log::Error("SpinDataManager: no table " + me->ConfigName);
        AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
    });
}

// Rebuilds all slots from the table. Free rows are keyed f1, f2 and so on, premium rows p1, p2 and
// so on; a free slot starts at level 1, so its name and count come from count_level1.
void SpinDataManager::ApplyTable(const GameFrameWork::CSVTable& table) {
    SpinConfig = std::make_shared<GameFrameWork::CSVTable>(table);
    FreeName.clear();
    FreeCount.clear();
    FreeProb.clear();
    FreeLevel.clear();
    PayName.clear();
    PayCount.clear();
    PayProb.clear();
    ResetFreeCountLevelData();
    auto row = [&table](const std::string& key) -> GameFrameWork::CSVTable::Row {
        for (const auto& [k, r] : table)
            if (k == key) return r;
        return nullptr;
    };
    for (int n = 1; n <= std::max(FreeItemNum, PayItemNum); ++n) {
        if (n <= FreeItemNum) {
            auto r = row("f" + std::to_string(n));
            if (!r) {
                engine::Log::Warning("SpinDataManager: " + ConfigName + " has no row f" +
                                     std::to_string(n));
                continue;
            }
            std::string ladder;
            // Joins the cells of all levels, each followed by "^", as in "undo_1^undo_2^".
            // RaiseSlot and the saved text both rely on this form.
            for (int step = 1; step <= LevelCount; ++step)
                ladder += r->GetValue("count_level" + std::to_string(step)) + "^";
            FreeCountLevelData.push_back(ladder);
            const auto [name, count] = Cell(r->GetValue("count_level1"));
            FreeName.push_back(name);
            FreeCount.push_back(count);
            FreeProb.push_back(r->GetFloatForKey("probability", 0));
            FreeLevel.push_back(1);
        }
        if (n <= PayItemNum) {
            auto r = row("p" + std::to_string(n));
            if (!r) continue;
            const auto [name, count] = Cell(r->GetValue("count_level1"));
            PayName.push_back(name);
            PayCount.push_back(count);
            PayProb.push_back(r->GetFloatForKey("probability", 0));
        }
    }
    // The alias tables come from the probabilities just read, so this has to follow the loop;
    // saving last makes the new wheel the one that ReInit restores.
    SetAliasMethod();
    SaveSpinData();
}

void SpinDataManager::ResetFreeCountLevelData() {
    const bool coins =
        std::any_of(FreeCountLevelData.begin(), FreeCountLevelData.end(),
                    [](const std::string& l) { return l.find("coins") != std::string::npos; });
    if (DeMonetize == coins) FreeCountLevelData.clear();
}

// Reverses SaveSpinData. Every part is checked, and one bad entry rejects the whole text, because
// half a wheel would leave the parallel vectors and the alias tables out of step.
void SpinDataManager::SetSpinDataFromSaved() {
    FreeCountLevelData.clear();
    FreeLevel.clear();
    FreeName.clear();
    FreeCount.clear();
    FreeProb.clear();
    PayName.clear();
    PayCount.clear();
    PayProb.clear();
    const auto halves = Extensions::StringSplitRemoveEmptyEntries(SpinData, {"$"});
    bool readable = halves.size() == 2;
    if (readable) {
        for (const std::string& entry :
             Extensions::StringSplitRemoveEmptyEntries(halves[0], {"#"})) {
            const auto f = Extensions::StringSplitRemoveEmptyEntries(entry, {"^"});
            int step = 0;
            float p = 0;
            // Counted from the end, an entry holds the level, the probability and before them the
            // ladder. Splitting drops empty parts, so an empty ladder cell makes the entry too
            // short and it is rejected. The range check on step protects the index step - 1 below.
            if (f.size() < LevelCount + 2 || !ToInt(f.back(), step) ||
                !ToFloat(f[f.size() - 2], p) || step < 1 || step > LevelCount) {
                readable = false;
                break;
            }
            std::string ladder;
            for (int i = 0; i < LevelCount; ++i) ladder += f[static_cast<size_t>(i)] + "^";
            const auto [name, count] = Cell(f[static_cast<size_t>(step - 1)]);
            FreeCountLevelData.push_back(ladder);
            FreeLevel.push_back(step);
            FreeName.push_back(name);
            FreeCount.push_back(count);
            FreeProb.push_back(p);
        }
        for (const std::string& entry :
             readable ? Extensions::StringSplitRemoveEmptyEntries(halves[1], {"#"})
                      : std::vector<std::string>{}) {
            const auto f = Extensions::StringSplitRemoveEmptyEntries(entry, {"^"});
            float p = 0;
            if (f.size() < 3 || !ToFloat(f[2], p)) {
                readable = false;
                break;
            }
            PayName.push_back(f[0]);
            PayCount.push_back(f[1]);
            PayProb.push_back(p);
        }
        // The draws return any index below FreeItemNum or PayItemNum, so a wheel with fewer slots
        // is not accepted.
        readable = readable && FreeName.size() == FreeItemNum && PayName.size() == PayItemNum;
    }
    if (!readable) {
        engine::Log::Error(
            "SpinDataManager: the stored wheel cannot be read; the table is loaded again");
        FreeCountLevelData.clear();
        // ApplyTable refills the vectors and saves, which replaces the unreadable text.
        SetSpinDataFromCSV();
        return;
    }
    const auto other = Extensions::StringSplitRemoveEmptyEntries(OtherSpinData, {"#"});
    // The text is the chances, "#", then the upgrade flag. If it is too short, both fields keep
    // the values they have.
    if (other.size() >= 2) {
        ToInt(other[0], Spinchance);
        ToInt(other[1], IsUsedUpgradeSpin);
    }
    DailySpinChance = Store()->GetIntForKey("DailySpinChance", 0);
    SetAliasMethod();
    SaveSpinData();
}

void SpinDataManager::SetPlayerDataFromSave() {
    int weight = 0;
    // An empty or unreadable text leaves the weight as it is.
    if (!PlayerData.empty() && ToInt(PlayerData, weight)) PalyerWeights = weight;
}

// Writes a free slot as its ladder, probability and level, such as "undo_1^undo_2^0.2^1#" for a
// two-step ladder, then "$", then premium slots as "undo^3^0.1#". The separators "^", "#" and "$"
// must therefore not occur in table cells.
void SpinDataManager::SaveSpinData() {
    std::string data;
    for (size_t i = 0; i < FreeName.size() && i < FreeItemNum; ++i) {
        // The ladder already ends in "^", so the probability follows without another separator.
        data += i < FreeCountLevelData.size() ? FreeCountLevelData[i] : std::string();
        data += FloatText(FreeProb[i]) + "^" + std::to_string(FreeLevel[i]) + "#";
    }
    data += "$";
    for (size_t i = 0; i < PayName.size(); ++i)
        data += PayName[i] + "^" + PayCount[i] + "^" + FloatText(PayProb[i]) + "#";
    SpinData = data;
    OtherSpinData = std::to_string(Spinchance) + "#" + std::to_string(IsUsedUpgradeSpin);
    Store()->SetStringForKey("SpinData", SpinData, true);
    Store()->SetStringForKey("OtherSpinData", OtherSpinData, true);
    Store()->SetStringForKey("UnCollectSpinRewardData", UnCollectSpinRewardData, true);
    Store()->SetStringForKey("PlayerData", PlayerData, true);
    Store()->SetIntForKey("PalyerSpinLockState", PalyerSpinLockState, true);
    Store()->SetIntForKey("DailySpinChance", DailySpinChance, true);
}

// Has to run after each change to FreeProb or PayProb. When a side's weights sum to 0, its former
// tables stay in force.
void SpinDataManager::SetAliasMethod() {
    if (!BuildAlias(FreeProb, FreeItemNum, FreeAliasProb.data(), FreeAlias.data()))
        engine::Log::Error(
            "SpinDataManager: the free wheel's probabilities sum to 0; its draw stays");
    if (!BuildAlias(PayProb, PayItemNum, PayAliasProb.data(), PayAlias.data()))
        engine::Log::Error(
            "SpinDataManager: the premium wheel's probabilities sum to 0; its draw stays");
}

// ---------------------------------------------------------------- draws and grants

int SpinDataManager::Draw(const float* prob, const int* alias, int n) {
    std::mt19937 generator(SeedSource ? SeedSource() : DefaultSeed());
    const int i = std::uniform_int_distribution<int>(0, n - 1)(generator);
    const double u = std::uniform_real_distribution<double>(0, 1)(generator);
    return u < prob[i] ? i : alias[i];
}

int SpinDataManager::GetFreeSpinProb() {
    return Draw(FreeAliasProb.data(), FreeAlias.data(), FreeItemNum);
}

int SpinDataManager::GetPaySpinProb() {
    return Draw(PayAliasProb.data(), PayAlias.data(), PayItemNum);
}

// A draw with fixed odds that ignores the table: up to 9 gives the upgradeSpin slot, above 9 and
// up to 90 the upgradeReward slot, and the rest a random upgradable one. It can return -1 when no
// slot can be raised; GetFreeSpinReward answers that with None.
int SpinDataManager::GetFreeSpinProb_Error() {
    int upgradeSpin = -1, upgradeReward = -1;
    for (int i = 0; i < static_cast<int>(FreeName.size()); ++i) {
        if (FreeName[static_cast<size_t>(i)] == "upgradeSpin") upgradeSpin = i;
        if (FreeName[static_cast<size_t>(i)] == "upgradeReward") upgradeReward = i;
    }
    const float x = SharedRandom ? SharedRandom() : engine::Random::Shared().Range(0.0f, 100.0f);
    // A wheel without the upgrade slot drawn falls back on an upgradable slot.
    if (x <= 9 && upgradeSpin >= 0) return upgradeSpin;
    if (x > 9 && x <= 90 && upgradeReward >= 0) return upgradeReward;
    return GetRandomUpgradeID();
}

// Draws a slot, then redraws while the rule for the present state refuses it. lastFreeId carries
// the previous free slot in and the new one out; premium draws neither read nor change it.
int SpinDataManager::GetRewardID(bool premium, int& lastFreeId) {
    if (premium) return GetPaySpinProb();
    auto named = [this](int slot, const char* name) {
        return slot >= 0 && slot < static_cast<int>(FreeName.size()) &&
               FreeName[static_cast<size_t>(slot)] == name;
    };
    // Copied because the rules below capture it by value and lastFreeId is overwritten at the end.
    const int previous = lastFreeId;
    std::function<bool(int)> refused = [](int) { return false; };
    int d = GetFreeSpinProb();
    // On the first day chance, a player with a low weight cannot land on upgradeSpin, while one
    // above the limit has the table draw replaced by the fixed odds.
    if (Spinchance == 6) {
        if (CheckPlayerWitghtsState())
            refused = [named](int s) { return named(s, "upgradeSpin"); };
        else
            d = GetFreeSpinProb_Error();
    } else if (IsUsedUpgradeSpin == USED) {
        // Once upgradeSpin has been used it is refused, and so is the previous slot. The last
        // chance refuses upgradeReward as well, whether or not upgradeSpin was used.
        if (Spinchance == 1)
            refused = [named, previous](int s) {
                return named(s, "upgradeReward") || s == previous || named(s, "upgradeSpin");
            };
        else
            refused = [named, previous](int s) { return named(s, "upgradeSpin") || s == previous; };
    } else if (Spinchance == 1) {
        refused = [named, previous](int s) { return named(s, "upgradeReward") || s == previous; };
    }
    // Bounded, since a wheel whose whole weight lies on refused slots would otherwise loop
    // forever. If the scan below finds nothing either, the refused slot stands.
    for (int attempt = 0; attempt < MaxRedraws && refused(d); ++attempt) d = GetFreeSpinProb();
    if (refused(d)) {
        // The wheel's odds leave nothing that fits by chance: take the first slot that does.
        for (int slot = 0; slot < FreeItemNum; ++slot)
            if (!refused(slot)) {
                d = slot;
                break;
            }
    }
    lastFreeId = d;
    return d;
}

bool SpinDataManager::CheckPlayerWitghtsState() const {
    return PalyerWeights <= PlayerWeightsDic.at(SpinState::Normal_Player);
}

// Moves the weight that decides which odds the first spin gets. Free and video spins add their own
// step, a premium spin resets to 0, and the result is kept between 0 and the Error_Player value.
void SpinDataManager::SetPlayerWitghts(SpinState kind) {
    int step = 0;
    if (kind == SpinState::FreeSpin || kind == SpinState::VideoSpin) {
        step = PlayerWeightsDic.at(kind);
    } else if (kind == SpinState::PaySpin) {
        PalyerWeights = 0;
    } else {
        // Does not return: with a step of 0 the weight is still clamped, stored and reported.
        engine::Log::Error("SpinDataManager: no weight step for this spin");
    }
    PalyerWeights =
        std::min(std::max(0, PalyerWeights + step), PlayerWeightsDic.at(SpinState::Error_Player));
    PlayerData = std::to_string(PalyerWeights);
    Store()->SetStringForKey("PlayerData", PlayerData, true);
    MySdkTool::GetInstance()->MySetTGAUserProperties({"InertiaVideo"},
                                                     {std::to_string(PalyerWeights)});
}

// Spins won elsewhere are kept as text in the player data; unreadable or negative text counts as
// 0.
int SpinDataManager::WonSpins() {
    int won = 0;
    return Extensions::IntTryParse(PlayerSavedSetManager::GetPlayerData(PlayerDataType::SpinNum),
                                   won)
               ? std::max(0, won)
               : 0;
}

// With 4 day chances and 2 won spins the answer is 6 when unlocked and 2 when locked.
int SpinDataManager::SpinsLeft() const {
    // A locked wheel refreshes its day too, but gives none of it.
    return (PalyerSpinLockState == 1 ? std::max(0, Spinchance) : 0) + WonSpins();
}

bool SpinDataManager::NextSpinFree() const {
    return WonSpins() > 0 || Spinchance == 6;
}

// Won spins go first. With one won spin and Spinchance 6, the spin takes the won one and leaves 6,
// so the next spin is still free and still follows the first-spin rules.
void SpinDataManager::SpendSpin() {
    if (WonSpins() > 0)
        PlayerSavedSetManager::GetInstance()->SetTurntableChance(-1);
    else
        --Spinchance;
}

// Grants the slot and reports which kind it was, in the form UpgradeData takes. An invalid slot or
// unknown name returns None with nothing spent, counted or saved.
SpinDataManager::SpinState SpinDataManager::GetFreeSpinReward(int slot) {
    if (slot < 0 || slot >= static_cast<int>(FreeName.size())) return SpinState::None;
    const std::string& name = FreeName[static_cast<size_t>(slot)];
    if (name == "upgradeReward") {
        // Spent and counted before SaveSpinData, so that the stored chances include this spin.
        SpendSpin();
        ++DailySpinChance;
        SendRewardData(0, 0, 0, 1, DailySpinChance);
        SaveSpinData();
        return SpinState::UpgradeReward;
    }
    // Landing here costs no chance, unlike the other slots, but it still counts towards the day's
    // ordinal.
    if (name == "upgradeSpin") {
        ++DailySpinChance;
        SendRewardData(0, 0, 0, 2, DailySpinChance);
        SaveSpinData();
        return SpinState::UpgradeSpin;
    }
    // A count that is not a number becomes 0, and the spin is spent all the same.
    const int count = std::atoi(FreeCount[static_cast<size_t>(slot)].c_str());
    int coins = 0, undos = 0, faucets = 0;
    if (name == "undo") {
        PropManager::GetInstance()->ChangeCount(PropType::Undo, count, true);
        undos = count;
    } else if (name == "faucet") {
        PropManager::GetInstance()->ChangeCount(PropType::Faucet, count, true);
        faucets = count;
    } else if (name == "coins") {
        CoinManager* c = CoinManager::GetInstance();
        c->ChangeCoinData(count, static_cast<int>(CoinLocation::spin));
        coins = count;
    } else {
        return SpinState::None;
    }
    SpendSpin();
    ++DailySpinChance;
    SendRewardData(coins, undos, faucets, 0, DailySpinChance);
    SaveSpinData();
    return SpinState::Normal;
}

// Touches neither the chances nor DailySpinChance; the event reports the ordinal as it stands.
void SpinDataManager::GetPaySpinReward(int slot) {
    if (slot < 0 || slot >= static_cast<int>(PayName.size())) return;
    const std::string& name = PayName[static_cast<size_t>(slot)];
    const int count = std::atoi(PayCount[static_cast<size_t>(slot)].c_str());
    int coins = 0, undos = 0, faucets = 0;
    if (name == "undo") {
        PropManager::GetInstance()->ChangeCount(PropType::Undo, count, true);
        undos = count;
    } else if (name == "faucet") {
        PropManager::GetInstance()->ChangeCount(PropType::Faucet, count, true);
        faucets = count;
    } else if (name == "coins") {
        CoinManager* c = CoinManager::GetInstance();
        c->ChangeCoinData(count, static_cast<int>(CoinLocation::spin));
        coins = count;
    } else {
        SaveSpinData();
        return;
    }
    // Kept as "undo^3" until ClearSpinData is called with ForgetReward. It is set before
    // SaveSpinData, which writes it to the store.
    UnCollectSpinRewardData = name + "^" + PayCount[static_cast<size_t>(slot)];
    SendRewardData(coins, undos, faucets, 0, DailySpinChance);
    SaveSpinData();
}

// The two upgrade slots have no reward to raise, and a slot at LevelCount is already at the top.
bool SpinDataManager::IsCanUpgrade(int slot) const {
    if (FreeName.empty() || slot < 0 || slot >= static_cast<int>(FreeName.size())) return false;
    const std::string& name = FreeName[static_cast<size_t>(slot)];
    if (name == "upgradeSpin" || name == "upgradeReward") return false;
    return FreeLevel[static_cast<size_t>(slot)] < LevelCount;
}

int SpinDataManager::GetRandomUpgradeID() {
    auto qualifies = [this](int slot) {
        // Leaves room for the three steps of an upgradeReward: a slot at LevelCount - 4 ends at
        // LevelCount - 1. IsCanUpgrade comes first because it also checks the index.
        return IsCanUpgrade(slot) && FreeLevel[static_cast<size_t>(slot)] < LevelCount - 3;
    };
    for (int attempt = 0; attempt < MaxRedraws; ++attempt) {
        std::mt19937 generator(SeedSource ? SeedSource() : DefaultSeed());
        const int slot = std::uniform_int_distribution<int>(0, FreeItemNum - 1)(generator);
        if (qualifies(slot)) return slot;
    }
    for (int slot = 0; slot < FreeItemNum; ++slot)
        if (qualifies(slot)) return slot;
    // With no slot that has this room, any slot below the top will do, and RaiseSlot cuts the
    // surplus steps. -1 means that nothing can be raised.
    for (int slot = 0; slot < FreeItemNum; ++slot)
        if (IsCanUpgrade(slot)) return slot;
    return -1;
}

int SpinDataManager::GetRandomUpgradeLevle() {
    // Above the weight limit the raise is one step; otherwise it is one or two with equal chance.
    if (!CheckPlayerWitghtsState()) return 1;
    std::mt19937 generator(SeedSource ? SeedSource() : DefaultSeed());
    return std::uniform_int_distribution<int>(0, 1)(generator) + 1;
}

// The caller must have checked slot against both FreeLevel and FreeCountLevelData, as there is no
// check here. Saving is also left to the caller.
void SpinDataManager::RaiseSlot(int slot, int steps) {
    // The ladder ends at its last cell.
    int& step = FreeLevel[static_cast<size_t>(slot)];
    // step refers into FreeLevel, so this stores the new level. From level 2, three steps give
    // level 5, whose reward is cells[4].
    step = std::min(LevelCount, step + steps);
    const auto cells = Extensions::StringSplitRemoveEmptyEntries(
        FreeCountLevelData[static_cast<size_t>(slot)], {"^"});
    if (step - 1 < static_cast<int>(cells.size())) {
        const auto [name, count] = Cell(cells[static_cast<size_t>(step - 1)]);
        FreeName[static_cast<size_t>(slot)] = name;
        FreeCount[static_cast<size_t>(slot)] = count;
    }
}

// Normal raises the slot just won, UpgradeSpin only marks the day's upgrade as used, and
// UpgradeReward raises two different slots by three steps.
void SpinDataManager::UpgradeData(SpinState kind, int slot) {
    if (kind == SpinState::Normal) {
        if (slot < 0 || !IsCanUpgrade(slot) || slot >= static_cast<int>(FreeCountLevelData.size()))
            return;
        RaiseSlot(slot, GetRandomUpgradeLevle());
        SaveSpinData();
    } else if (kind == SpinState::UpgradeSpin) {
        IsUsedUpgradeSpin = USED;
        SaveSpinData();
    } else if (kind == SpinState::UpgradeReward) {
        const int s1 = GetRandomUpgradeID();
        int s2 = GetRandomUpgradeID();
        // An s1 of -1 ends the redraws at once, because it means that no slot can be raised.
        for (int attempt = 0; attempt < MaxRedraws && s2 == s1 && s1 >= 0; ++attempt)
            s2 = GetRandomUpgradeID();
        if (s2 == s1)  // every draw gave the same slot: the next one that qualifies
            for (int slot = 0; slot < FreeItemNum && s2 == s1; ++slot)
                if (slot != s1 && IsCanUpgrade(slot)) s2 = slot;
        // Both slots are raised or neither is, so a lone upgradable slot stays as it is.
        if (s1 != s2 && IsCanUpgrade(s1) && IsCanUpgrade(s2) &&
            std::max(s1, s2) < static_cast<int>(FreeCountLevelData.size())) {
            RaiseSlot(s1, 3);
            RaiseSlot(s2, 3);
            SaveSpinData();
        }
        // Set even when nothing was raised; it may then hold -1 or the same slot twice.
        UpgraderRewadId = std::make_pair(s1, s2);
    }
}

// kind is 0 for a plain reward, 1 for upgradeReward and 2 for upgradeSpin; ordinal is the running
// count of free spins.
void SpinDataManager::SendRewardData(int coins, int undos, int faucets, int kind, int ordinal) {
    MySdkTool::GetInstance()->TGAEventGroup("gga_spin_get",
                                            {"coin", "undo", "faucet", "isUpdate", "times"},
                                            {coins, undos, faucets, kind, ordinal});
}

// Makes the same choice as RefreshSpinData, but against a time passed in by the caller. It neither
// writes SpinLoginTime nor calls OnCloudSyncSuccess.
void SpinDataManager::LoadSaved(std::int64_t spinLoginTime) {
    auto* store = GameFrameWork::UserFileData::Instance();
    SpinData = store->GetStringForKey("SpinData", SpinData);
    OtherSpinData = store->GetStringForKey("OtherSpinData", OtherSpinData);
    UnCollectSpinRewardData =
        store->GetStringForKey("UnCollectSpinRewardData", UnCollectSpinRewardData);
    PlayerData = store->GetStringForKey("PlayerData", PlayerData);
    // The field itself is the default, so a missing key keeps the value in memory.
    PalyerSpinLockState = store->GetIntForKey("PalyerSpinLockState", PalyerSpinLockState);

    const std::int64_t nowLocalMs =
        GameFrameWork::Tool::ConvertDateTimeToLong(engine::DateTime::Now());
    if (PalyerSpinLockState == 1) {
        if (nowLocalMs >= spinLoginTime)
            FirstInit();
        else
            ReInit();
    } else {
        MyLog("DataManager", "==newSpin== 未解锁转盘，载入初始数据");
        ErrorInit();
    }
}
