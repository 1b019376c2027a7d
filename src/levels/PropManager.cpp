/*
 * Keeps prop counts in memory and mirrors each change made through its methods to the player store
 * and the analytics user properties. Init loads the prop table from a bundle; its callback fills
 * rewards and limits and either grants the starting counts or reads the stored ones, depending on
 * the "PropInited" flag. Until that callback has run, GetCount and ChangeCount fall back to the
 * stored count, so props can be read and granted early. Separate counters track use per level and
 * in normal play, and these do not touch the held counts.
 */
#include "levels/PropManager.h"

#include "arena/ArenaManager.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::Extensions;
using GameFrameWork::UserFileData;
using GameFrameWork::AssetHelper::AssetManager;
using puzzle::PropType;

namespace {

// Indexed by the numeric value of PropType, so the order must match the enum. The names are also
// part of the store keys and are matched against the prop table: renaming one would leave the
// player's saved count under the old key.
constexpr const char* kNames[] = {"None",   "Add",  "Undo",   "Hint",     "Shuffle",
                                  "Ticket", "Spin", "Faucet", "ShopCoin", "Tube_Skin"};
constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "prop";

UserFileData& Store() {
    return *UserFileData::Instance();
}

// Undo gives "PropUndo", its history "PropUndoHistory", and its use in level 12
// "PropItemUsed_12_Undo".
std::string CountKey(PropType type) {
    return "Prop" + PropManager::PropName(type);
}
std::string HistoryKey(PropType type) {
    return CountKey(type) + "History";
}
std::string UsedKey(int levelSerial, PropType type) {
    return "PropItemUsed_" + std::to_string(levelSerial) + "_" + PropManager::PropName(type);
}

}  // namespace

// A value outside the table becomes its number as text, so 42 gives "42"; TryParsePropType does
// not turn such a text back into a type.
std::string PropManager::PropName(PropType type) {
    const int n = static_cast<int>(type);
    if (n < 0 || n >= static_cast<int>(std::size(kNames))) return std::to_string(n);
    return kNames[n];
}

// Matches the exact spelling, case included, and leaves `type` untouched when it returns false.
bool PropManager::TryParsePropType(const std::string& name, PropType& type) {
    for (int n = 0; n < static_cast<int>(std::size(kNames)); ++n) {
        if (name == kNames[n]) {
            type = static_cast<PropType>(n);
            return true;
        }
    }
    return false;
}

void PropManager::Init() {
    PropDivideIntoGroups();
    FaucetTutorialFinished = Store().GetBoolForKey("FaucetTutorialFinished", false);
    // The load may finish after this object is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<PropManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kFile, kBundle, [self](const std::string& key) {
        PropManager* me = self.Get();
        if (me && key == std::string(kFile) + "/" + kBundle + ".ab")
            me->AssetBundleLoadedCallback();
    });
}

void PropManager::PropDivideIntoGroups() {
    AvailableProps = {PropType::Add, PropType::Undo, PropType::Faucet};
}

void PropManager::AssetBundleLoadedCallback() {
    auto text = AssetManager::GetInstance()->LoadObject<engine::TextAsset>(kFile, kBundle,
                                                                           "PropConfig", false);
    if (!text) return;
    // The old flag is read before it is set, because the rows below still need to know whether
    // this is the first run.
    const bool firstRunDone = Store().GetBoolForKey("PropInited", false);
    Store().SetBoolForKey("PropInited", true, true);
    auto lines = Extensions::StringSplitRemoveEmptyEntries(text->Text(), {"\n"});
    // Row 0 is the column header. For a row such as "2,Undo,1,5,3" the name is Undo, the reward 1,
    // the limit 5 and the starting count 3.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Splitting at the line feed leaves a carriage return on files with Windows line ends; it
        // would otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fields = Extensions::StringSplitRemoveEmptyEntries(line, {","});
        PropType type = PropType::None;
        if (fields.size() < 5 || !TryParsePropType(fields[1], type)) {
            engine::Log::Warning("PropConfig line skipped: " + line);
            continue;
        }
        int value = 0;
        if (Extensions::IntTryParse(fields[2], value)) PropRewardDic[type] = value;
        if (Extensions::IntTryParse(fields[3], value)) PropLimitDic[type] = value;
        // A later run, or a starting count that is no number, reads the stored count instead. On
        // the first run SetDefaultCount still gives way to a count already held, for instance from
        // an early reward.
        if (!firstRunDone && Extensions::IntTryParse(fields[4], value))
            SetDefaultCount(type, value, true);
        else
            GetStorage(type);
    }
}

// Callers pass gains only, so the total grows and spending never lowers it. ChangeCount reports
// the new total to analytics, SetCount only stores it.
void PropManager::AddHistory(PropType propType, int count, bool sendProperty) {
    const int total = Store().GetIntForKey(HistoryKey(propType), 0) + count;
    Store().SetIntForKey(HistoryKey(propType), total, true);
    if (sendProperty)
        MySdkTool::Instance()->MySetTGAUserProperties({PropName(propType) + "History"},
                                                      {std::to_string(total)});
}

void PropManager::Refresh(PropType propType, bool refresh) {
    if (refresh)
        GameFrameWork::Messenger::Broadcast<PropType>("MSG_GAMELAYER_REFRESHPROPUI", propType);
}

// The history gets the whole new count, not the difference: setting 5 over a held 3 books 5.
void PropManager::SetCount(PropType propType, int count, bool refresh) {
    PropCountDic[propType] = count < 0 ? 0 : count;
    SetStorage(propType);
    if (count > 0) AddHistory(propType, count, false);
    Refresh(propType, refresh);
}

void PropManager::ChangeCount(PropType propType, int count, bool refresh) {
    // A reward can come before the table has read the stored counts (a link
    // that opens the game): it adds to what the player holds, never replaces it.
    if (!PropCountDic.contains(propType)) GetStorage(propType);
    const int next = PropCountDic[propType] + count;
    // Holding 2, a change of -5 ends at 0 and books nothing; a change of +3 ends at 5 and books 3.
    PropCountDic[propType] = next < 0 ? 0 : next;
    SetStorage(propType);
    if (count > 0) AddHistory(propType, count, true);
    Refresh(propType, refresh);
}

void PropManager::SetDefaultCount(PropType propType, int count, bool refresh) {
    // Being present is what counts, not the amount: a held count of 0 also blocks the default.
    if (auto it = PropCountDic.find(propType); it != PropCountDic.end()) {
        GameFrameWork::Mydebug::Log(PropName(propType) + "已有默认数量" +
                                    std::to_string(it->second));
        return;
    }
    SetCount(propType, count, refresh);
}

// Reads the stored count without keeping it, so asking early adds no entry that would later block
// a default count.
int PropManager::GetCount(PropType propType) const {
    auto it = PropCountDic.find(propType);
    return it == PropCountDic.end() ? StoredCount(propType) : it->second;
}

int PropManager::StoredCount(PropType propType) {
    const int stored = Store().GetIntForKey(CountKey(propType), 0);
    return stored < 0 ? 0 : stored;
}

void PropManager::GetStorage(PropType propType) {
    PropCountDic[propType] = StoredCount(propType);
}

void PropManager::SetStorage(PropType propType) {
    const int count = GetCount(propType);
    Store().SetIntForKey(CountKey(propType), count, true);
    MySdkTool::Instance()->MySetTGAUserProperties({PropName(propType) + "Now"},
                                                  {std::to_string(count)});
}

void PropManager::StoragePropCount() {
    // Before the table has been applied once there are no settled counts to save, so nothing is
    // written.
    if (!Store().GetBoolForKey("PropInited", false)) return;
    Store().SetBoolForKey("PropInited", true, true);
    for (const auto& [type, count] : PropCountDic)
        Store().SetIntForKey(CountKey(type), count, true);
}

void PropManager::RefreshPropCount() {
    // Runs the whole load again; with "PropInited" set, each valid table row then replaces its
    // held count with the one now in the store.
    Init();
    MyLog("mmkv RefreshPropCount");
}

// Tallied in memory only, unlike the per-level counter of SetPropUsedCount, which is stored under
// the level's serial.
void PropManager::UseCount(PropType propType, int count) {
    LevelUsePropCountDic[propType] += count;
}

int PropManager::GetUseCount(PropType propType) const {
    auto it = LevelUsePropCountDic.find(propType);
    return it == LevelUsePropCountDic.end() ? 0 : it->second;
}

void PropManager::SetPropUsedCount(int levelSerial, PropType propType) {
    const std::string key = UsedKey(levelSerial, propType);
    Store().SetIntForKey(key, Store().GetIntForKey(key, 0) + 1, true);
}

int PropManager::GetPropUsedCount(int levelSerial, PropType propType) {
    return Store().GetIntForKey(UsedKey(levelSerial, propType), 0);
}

// Removes the entry rather than writing 0; the next read falls back to 0 either way.
void PropManager::ClearPropUsedCount(int levelSerial, PropType propType) {
    Store().RemoveValueForKey(UsedKey(levelSerial, propType), "int", true);
}

bool PropManager::SpecialLevelOpen() const {
    return LevelManager::Instance()->IsOpenInfiniteLevel() ||
           DailyChallengeManager::Instance()->IsOpenDaliyLevel ||
           ArenaManager::Instance()->IsOpenArenaLevel;
}

// Use in an infinite, daily challenge or arena level is not counted, and the getter below answers
// 0 while one of them is open, whatever is stored.
void PropManager::OnPropBeUsedInNormalGame(PropType propType, int count) {
    if (SpecialLevelOpen()) return;
    const std::string key = "PropUsed" + PropName(propType);
    Store().SetIntForKey(key, Store().GetIntForKey(key, 0) + count, true);
}

int PropManager::GetPropUsedCountInNormalGame(PropType propType) {
    if (SpecialLevelOpen()) return 0;
    return Store().GetIntForKey("PropUsed" + PropName(propType), 0);
}

void PropManager::ReplacePropCountByFirebaseConfig() {
    GameFrameWork::Mydebug::Log("调整道具数量。");
    // Cuts each held count to at most 1: 5 becomes 1, 0 stays 0. All counts are cut before the
    // second loop sends its messages, so a listener that reads another prop already sees the final
    // value.
    for (auto& [type, count] : PropCountDic) {
        if (count > 1) count = 1;
    }
    for (const auto& [type, count] : PropCountDic) {
        SetStorage(type);
        Refresh(type, true);
    }
}

std::map<PropType, int> PropManager::SUB(const std::map<PropType, int>& D1,
                                         const std::map<PropType, int>& D2) {
    std::map<PropType, int> result;
    // Only D1's keys appear in the result, and values may go negative. {Add 3, Undo 1} minus {Add
    // 1, Hint 2} gives {Add 2, Undo 1}.
    for (const auto& [type, value] : D1) {
        auto it = D2.find(type);
        result[type] = value - (it == D2.end() ? 0 : it->second);
    }
    return result;
}
