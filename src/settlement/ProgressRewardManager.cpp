/*
 * Loads the stage-gift table, works out which pair of neighbouring rows encloses the levels won,
 * and turns a remembered row key into a reward. Table reads share one bundle that each read
 * unloads when it ends, so a request that comes during a read waits in actions and is started by
 * RunNext. Walk fills ProgressData and also notes the latest count per item, which GetRewardDate
 * later uses as the coin amount for a skin already owned.
 */
#include "settlement/ProgressRewardManager.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/Loom.h"
#include "framework/assets/AssetManager.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::AssetHelper::AssetManager;

using GameFrameWork::Extensions;

namespace {

constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "progressreward";

// Trailing characters, leading blanks and values outside int all make this fail, so a damaged cell
// cannot pass as a number.
bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool Removed() {
    return MonetizeManager::GetInstance()->IsRemoveMonetiza;
}

}  // namespace

void ProgressRewardManager::Init() {
    // The remote control's table id is "F" until the remote configuration says otherwise.
    const std::string& id = CloudCtrlManager::Instance()->ProgressConfigID_CC;
    DefaultConfigName = std::string("ProgressRewardConfig") + (id.empty() ? "F" : id);
    // Reads still waiting from before are dropped, so they cannot replace the table chosen here.
    actions.clear();
    FirebaseInit();
}

void ProgressRewardManager::FirebaseInit() {
    maxRewardIndex = 0;
    engine::Log::Info("ProgressRewardManager: reading " + DefaultConfigName);
    engine::Handle<ProgressRewardManager> self(this);
    // The name is copied, so a later change of DefaultConfigName does not affect a read under way.
    const std::string table = DefaultConfigName;
    AssetManager::GetInstance()->LoadAssetBundle(
        kFile, kBundle, [self, table](const std::string& key) {
            ProgressRewardManager* me = self.Get();
            if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
            // An empty fallback means none: if the start-up table is missing, the rows end up
            // empty.
            me->ReadFromBundle(table, "");
        });
}

void ProgressRewardManager::CustomInit(const std::string& config) {
    if (config.empty()) return;
    engine::Handle<ProgressRewardManager> self(this);
    // The load is packed as a function, so it can run now or wait in the queue. It holds its own
    // copy of the config and a handle that tells whether the manager still exists.
    auto load = [self, config] {
        AssetManager::GetInstance()->LoadAssetBundle(
            kFile, kBundle, [self, config](const std::string& key) {
                ProgressRewardManager* me = self.Get();
                if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
                me->LoadProgressReward(config);
            });
    };
    if (AssetManager::GetInstance()->AllLoadBundle.Find(AssetManager::BundleKey(kFile, kBundle)))
        actions.push_back(load);  // a read is under way: this one follows it
    else
        load();
}

void ProgressRewardManager::LoadProgressReward(const std::string& config) {
    ReadFromBundle("ProgressRewardConfig" + config, "ProgressRewardConfig0");
}

void ProgressRewardManager::ReadFromBundle(const std::string& table, const std::string& fallback) {
    auto* helper = GameFrameWork::CSVDataHelper::GetInstance();
    auto csv = helper->LoadFromAssetBundle(kFile, kBundle, table, false);
    if (!csv && !fallback.empty())
        csv = helper->LoadFromAssetBundle(kFile, kBundle, fallback, false);
    if (csv) {
        ProgressConfig = csv;
        ReadRows(csv->GetContent());
    } else {
        engine::Log::Error("ProgressRewardManager: no table " + table + " in " + kFile + "/" +
                           kBundle);
        // Empty text clears the row maps and sets the row count to 0, so no rows of an earlier
        // table remain in use.
        ReadRows("");
    }
    AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
    engine::Handle<ProgressRewardManager> self(this);
    // The next read is queued rather than called, so that this bundle callback can finish before
    // another load of the same bundle begins. This happens after a failed read too, otherwise the
    // waiting requests would be stuck.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread([self] {
        if (ProgressRewardManager* me = self.Get()) me->RunNext();
    });
}

// Starts one waiting read only; that read calls here again when it ends, which keeps the order of
// the requests. The entry leaves the queue before it runs.
void ProgressRewardManager::RunNext() {
    if (actions.empty()) return;
    auto next = std::move(actions.front());
    actions.pop_front();
    next();
}

// Cells are key, level, item name and count: "3,25,hint,2" stores level 25, "hint" and 2 under key
// 3. The heading line is passed over, and of two rows with the same key the first one stays.
void ProgressRewardManager::ReadRows(const std::string& content) {
    PrgLevelConfigDic.clear();
    PrgNameConfigDic.clear();
    PrgCountConfigDic.clear();
    maxRewardIndex = 0;
    const auto lines = Extensions::StringSplitRemoveEmptyEntries(content, {"\r\n", "\n"});
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto cells = Extensions::StringSplitRemoveEmptyEntries(lines[i], {","});
        int key = 0, level = 0, count = 0;
        if (cells.size() < 2 || !ToInt(cells[0], key) || PrgLevelConfigDic.count(key)) continue;
        if (cells.size() < 4 || !ToInt(cells[1], level) || !ToInt(cells[3], count)) {
            engine::Log::Warning(
                "ProgressRewardManager: row skipped, it is short or not numbers: " + lines[i]);
            continue;
        }
        PrgLevelConfigDic[key] = level;
        PrgNameConfigDic[key] = cells[2];
        PrgCountConfigDic[key] = count;
        // This counts accepted rows and is not the highest key. Walk compares keys with it, so it
        // marks the end of the table only when the keys run from 1 without gaps.
        ++maxRewardIndex;
    }
}

void ProgressRewardManager::SetProgress() {
    Walk(false);
}
void ProgressRewardManager::SetProgressMonetize() {
    Walk(true);
}

// Steps through the rows until the segment written by the pass before holds the levels won. The
// monetised walk starts at row 1, so it visits each row up to the current one; the other may start
// later. Early returns leave the segment in ProgressData as it was.
void ProgressRewardManager::Walk(bool monetize) {
    LevelManager* lm = LevelManager::GetInstance();
    const int cur = lm->MaxLevelSerial - 1;
    UnlockLevel = 5;
    if (cur <= 0 || !ProgressConfig) {
        engine::Log::Info("ProgressRewardManager: no bar yet (no level won or no table)");
        return;
    }
    if (monetize && cur < UnlockLevel) {
        engine::Log::Info("ProgressRewardManager: the bar is not unlocked yet");
        return;
    }
    // The shortcut takes a row key from the level number, 58 giving row 4. It works only if that
    // row's level is not above the levels won, which fits rows about ten levels apart.
    const int start = (!monetize && lm->MaxLevelSerial >= 31) ? lm->MaxLevelSerial / 10 - 1 : 1;
    const int levels = static_cast<int>(lm->LevelConfigDic.size());
    // Inside the table the borders come from the rows; t serves only past its end. It is 10 * (key
    // - 1) in both walks, so key 21 gets the segment 190 to 200.
    int low = 0, high = 0, t = monetize ? 0 : 10 * (start - 1);
    for (int i = 0; i < 1000; ++i, t += 10) {
        const int key = start + i;
        if (cur < UnlockLevel) {
            engine::Log::Info("ProgressRewardManager: the bar is not unlocked yet");
            return;
        }
        if (cur >= levels) {
            ProgressData[3] = 1;
            return;
        }
        ProgressData[3] = 0;
        if (key > maxRewardIndex) {
            if (monetize && Removed()) {
                engine::Log::Info("ProgressRewardManager: past the table, no further bar");
                ProgressData[3] = 1;
                return;
            }
            // Stops when the last segment holds the levels won, or when it already ends beyond the
            // configured levels.
            if ((low <= cur && cur < high) || levels < high) return;
            ProgressData[0] = t - 10;
            ProgressData[1] = t;
            ProgressData[2] = key;
            low = t - 10;
            high = t;
            continue;
        }
        // A key missing inside the table (a skipped row) counts as level 0.
        auto level = PrgLevelConfigDic.find(key);
        const int v = level == PrgLevelConfigDic.end() ? 0 : level->second;
        // Only items already listed in LatestItemCountDic are noted. Skins are not listed, as
        // their number is an index and no amount. This comes before the range check, so the row
        // that ends the walk is noted too.
        if (auto name = PrgNameConfigDic.find(key); name != PrgNameConfigDic.end())
            if (auto it = LatestItemCountDic.find(name->second); it != LatestItemCountDic.end())
                it->second = PrgCountConfigDic[key];
        if (low <= cur && cur < high) return;
        // The first row gives only the lower border, the second the upper, and each later row
        // moves both on. With levels 5, 10 and 20 and 12 levels won, the segments are 5 to 10 and
        // then 10 to 20, and key 3 stays in ProgressData.
        if (low == 0 && high == 0) {
            low = v;
        } else if (high == 0) {
            high = v;
        } else if (low != 0) {
            low = high;
            high = v;
        }
        ProgressData[0] = low;
        ProgressData[1] = high;
        ProgressData[2] = key;
    }
}

std::array<std::string, 2> ProgressRewardManager::GetRewardDate() {
    std::array<std::string, 2> r;
    // The key is stored as text; an empty or non-numeric one reads as 0, which means nothing is
    // owed.
    const int f =
        std::atoi(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward).c_str());
    if (f == 0) return r;
    // Keys past the table read the two tail rows by parity.
    const int key = f < maxRewardIndex ? f : (f % 2 == 0 ? 450 : 451);
    auto name = PrgNameConfigDic.find(key);
    auto count = PrgCountConfigDic.find(key);
    if (name == PrgNameConfigDic.end() || count == PrgCountConfigDic.end()) {
        engine::Log::Error("ProgressRewardManager: the table has no row " + std::to_string(key));
        return r;
    }
    r = {name->second, std::to_string(count->second)};
    // With monetisation removed the row is returned as the table has it, without the skin and coin
    // exchanges below.
    if (Removed()) return r;
    PlayerSavedSetManager* p = PlayerSavedSetManager::GetInstance();
    const int won = LevelManager::GetInstance()->MaxLevelSerial - 1;
    const bool allTubes = p->IsAllTubeUnlock(), allBgs = p->IsAllBgUnlock();
    // From 451 won levels on, each twentieth gives a skin while one is still missing. At 480 it is
    // a bottle, at 460 a background; if all skins of that kind are owned, the other kind is used.
    if (won >= 451 && won % 20 == 0 && !(allTubes && allBgs)) {
        if (won % 40 == 0 && !allTubes)
            r = {"bottle", std::to_string(p->GetUnlockTubeSkin1by1())};
        else if (!allBgs)
            r = {"background", std::to_string(p->GetUnlockBgSkin1by1())};
        else
            r = {"bottle", std::to_string(p->GetUnlockTubeSkin1by1())};
        return r;
    }
    // For a skin the second text is its index, so it is checked against the skins owned.
    const int n = std::atoi(r[1].c_str());
    const bool ownedTube = r[0] == "bottle" && (p->IsIndexTubeUnlock(n) || allTubes);
    const bool ownedBg = r[0] == "background" && (p->IsIndexBgUnlock(n) || allBgs);
    if (ownedTube || ownedBg) {
        // The amount comes from the last coins row a walk noted. If there was none yet it is 0,
        // and 1 is given instead so that the reward is not empty.
        const int coins = LatestItemCountDic["coins"];
        r = {"coins", coins > 0 ? std::to_string(coins) : "1"};
    }
    return r;
}

// The meaning of n depends on the kind: an amount for props and spin, a skin index for
// "background" and "bottle". Names are compared exactly, so "Ticket" needs its capital letter. The
// false for coins tells the caller to credit them itself.
bool ProgressRewardManager::GrantReward(const std::string& kind, int n) {
    static const std::pair<const char*, puzzle::PropType> props[] = {
        {"add", puzzle::PropType::Add},       {"undo", puzzle::PropType::Undo},
        {"hint", puzzle::PropType::Hint},     {"shuffle", puzzle::PropType::Shuffle},
        {"faucet", puzzle::PropType::Faucet}, {"Ticket", puzzle::PropType::Ticket}};
    for (const auto& [name, type] : props)
        if (kind == name) {
            PropManager::GetInstance()->ChangeCount(type, n, true);
            return true;
        }
    auto* saved = PlayerSavedSetManager::GetInstance();
    if (kind == "spin")
        saved->SetTurntableChance(n);
    else if (kind == "background")
        saved->UnlockBgSkin(n);
    else if (kind == "bottle")
        saved->UnlockTubeSkin(n);
    else
        return false;
    return true;
}
