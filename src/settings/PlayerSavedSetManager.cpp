/*
 * Holds the player's settings and skin states as arrays of short texts, mirrors them into
 * separator-joined strings in UserFileData, and passes changes on to audio, language and screens.
 * Init must run first, since it fills the arrays the other methods index. RefreshSetByString reads
 * the stored strings, and UpdateSetsFromString_Beta merges them and applies what differs. Despite
 * their names, DefaultSet, DefaultTubeSkinState and DefaultBgSkinState hold the live values;
 * setters change them and then call SaveSetToString, which rewrites all strings. New unlocks also
 * collect in two lists until SendNewSkinEvent reports them.
 */
#include "settings/PlayerSavedSetManager.h"

#include <algorithm>
#include <cmath>

#include "arena/leaderboard/LanguageControl.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/RemoteBottleManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"

using GameFrameWork::Extensions;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::Mydebug;
using GameFrameWork::UserFileData;

// The position is the skin index that the saved strings, unlocks and events use, so new skins
// belong at the end; inserting one in the middle would shift the meaning of saved indices.
const std::array<const char*, PlayerSavedSetManager::TUBE_COUNT>
    PlayerSavedSetManager::DEFAULT_TUBE_SKIN_STATE = {"3", "0", "0", "0", "0", "0", "4", "4",
                                                      "4", "5", "5", "5", "5", "5", "5", "5",
                                                      "5", "5", "5", "5", "5", "5", "5", "5"};
const std::array<const char*, PlayerSavedSetManager::BG_COUNT>
    PlayerSavedSetManager::DEFAULT_BG_SKIN_STATE = {"3", "0", "0", "0", "0", "0"};
// One value per PlayerDataType position, in the same order. For example, positions 1 to 4 start
// corks, music, sound effects and vibration as "1", and position 16 starts NeedAnimeLevel at level
// "1".
const std::array<const char*, kPlayerDataTypeCount> PlayerSavedSetManager::DEFAULT_SET = {
    "0", "1", "1", "1", "1", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0"};

namespace {

constexpr std::string_view kSkinSeparator = "#";
constexpr std::string_view kListSeparator = "^";

UserFileData* Store() {
    return UserFileData::GetInstance();
}

// The enum can be cast from any integer, so both ends are tested before it is used as an index.
bool InRange(PlayerDataType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kPlayerDataTypeCount;
}

template <class Array>
std::vector<std::string> CopyOf(const Array& constants) {
    return std::vector<std::string>(constants.begin(), constants.end());
}

}  // namespace

void PlayerSavedSetManager::Init() {
    DefaultSet = CopyOf(DEFAULT_SET);
    DefaultTubeSkinState = CopyOf(DEFAULT_TUBE_SKIN_STATE);
    DefaultBgSkinState = CopyOf(DEFAULT_BG_SKIN_STATE);
    PlayerSet = DefaultSetString();
}

// ---------------------------------------------------------------- settings

std::string PlayerSavedSetManager::GetPlayerData(PlayerDataType type) {
    // A position outside the array is logged and answered with an empty text instead of reading
    // past the end.
    if (!InRange(type)) {
        Mydebug::LogError("GetPlayerData error");
        return {};
    }
    return GetInstance()->DefaultSet[static_cast<size_t>(type)];
}

// Only stores the text. Writing BGMState or LanguageState here does not reach the audio or
// localization managers; SetBGM and SetLanguage do that. An invalid position changes no value, but
// the save still runs.
void PlayerSavedSetManager::SetPlayerData(PlayerDataType type, const std::string& value) {
    PlayerSavedSetManager* self = GetInstance();
    if (InRange(type))
        self->DefaultSet[static_cast<size_t>(type)] = value;
    else
        Mydebug::LogError("SetPlayerData error " + std::to_string(static_cast<int>(type)));
    self->SaveSetToString();
}

void PlayerSavedSetManager::InitPlayerSet() {
    // The strings are merged first so that the event reports the skins really in use, not the
    // defaults.
    UpdateSetsFromString_Beta();
    SendTGAEvent();
}

std::string PlayerSavedSetManager::DefaultSetString() {
    std::string text;
    for (const char* value : DEFAULT_SET) text.append(value).append(kListSeparator);
    return text;
}

// Same layout as DefaultSetString but with the live values, each followed by "^". A value must not
// be empty or contain "^": reading splits on that character and drops empty entries, so later
// values would move to the wrong position.
std::string PlayerSavedSetManager::JoinSet() const {
    std::string text;
    for (const std::string& value : DefaultSet) text.append(value).append(kListSeparator);
    return text;
}

// Writes the index in use, the new ones and the owned ones as three "#" sections. With 2 in use, 4
// new and 0 and 1 owned the result is "2#4^#0^1^#". Other states are not written; on loading they
// come from the table as it then stands.
std::string PlayerSavedSetManager::BuildSkinString(const std::vector<std::string>& table) {
    std::string inUse, fresh, owned;
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string index = std::to_string(i);
        // Relies on exactly one entry being in use: with 1 and 2 both marked, the digits would run
        // together as "12".
        if (table[i] == STATE_USING) inUse += index;
        if (table[i] == STATE_NEW_UNLOCK) fresh.append(index).append(kListSeparator);
        if (table[i] == STATE_USED) owned.append(index).append(kListSeparator);
    }
    // An empty section would vanish when the string is split and the next one would take its
    // place, so the marker holds the position.
    if (fresh.empty()) fresh = STATE_ALL_DEFAULT;
    if (owned.empty()) owned = STATE_ALL_DEFAULT;
    return inUse + "#" + fresh + "#" + owned + "#";
}

void PlayerSavedSetManager::SaveSetToString() {
    PlayerSet = JoinSet();
    Store()->SetStringForKey("PlayerSet", PlayerSet, true);
    // An empty table is not written, so it cannot replace stored skins with a string that names
    // none.
    if (!DefaultTubeSkinState.empty()) {
        PlayerTubeSkinSet = BuildSkinString(DefaultTubeSkinState);
        Store()->SetStringForKey("TubeSkinState", PlayerTubeSkinSet, true);
    }
    if (!DefaultBgSkinState.empty()) {
        PlayerBgSkinSet = BuildSkinString(DefaultBgSkinState);
        Store()->SetStringForKey("BgSkinState", PlayerBgSkinSet, true);
    }
}

std::vector<std::string>& PlayerSavedSetManager::Table(SkinKind kind) {
    return kind == SkinKind::Tube ? DefaultTubeSkinState : DefaultBgSkinState;
}

// Lays a stored string over the table as it stands: the section in use first, then new, then
// owned, so for an index listed twice the later section wins. An empty string changes nothing.
void PlayerSavedSetManager::ApplySkinString(SkinKind kind, const std::string& stored) {
    std::vector<std::string>& table = Table(kind);
    const auto parts = Extensions::StringSplitRemoveEmptyEntries(stored, {kSkinSeparator});
    if (parts.empty()) return;

    // Every stored index is kept: a tube index past the table grows it (up to
    // the bound) instead of losing its state at the next start.
    auto reach = [&](const std::string& text, int& index) {
        // Rejects text that is no number as well as negative indices. A tube table of 24 entries
        // grows to 27 for index 26, if the bound allows it, and the gap is filled with the
        // festival lock; a background index past the table is ignored.
        if (!Extensions::IntTryParse(text, index) || index < 0) return false;
        if (kind == SkinKind::Tube && index < TUBE_MAX_COUNT)
            while (static_cast<int>(table.size()) <= index)
                table.emplace_back(STATE_FESTIVAL_GEN2_LOCK);
        return index < static_cast<int>(table.size());
    };
    auto listed = [&](const std::string& list, const char* state) {
        for (const std::string& entry :
             Extensions::StringSplitRemoveEmptyEntries(list, {kListSeparator})) {
            int index = 0;
            if (reach(entry, index)) table[static_cast<size_t>(index)] = state;
        }
    };

    // The skin in use so far steps down to owned first, so that the table does not end up with two
    // in use.
    for (std::string& state : table)
        if (state == STATE_USING) state = STATE_USED;
    int inUse = 0;
    if (reach(parts[0], inUse)) table[static_cast<size_t>(inUse)] = STATE_USING;
    if (parts.size() > 1) {
        if (parts[1] != STATE_ALL_DEFAULT) {
            listed(parts[1], STATE_NEW_UNLOCK);
        } else {
            // The marker says that nothing is new any more, so entries still marked new become
            // owned.
            for (std::string& state : table)
                if (state == STATE_NEW_UNLOCK) state = STATE_USED;
        }
    }
    if (parts.size() > 2 && parts[2] != STATE_ALL_DEFAULT) listed(parts[2], STATE_USED);
}

void PlayerSavedSetManager::UpdateSetsFromString_Beta() {
    // Split into a copy before anything else, because the setters called in the loop save, and
    // saving overwrites PlayerSet.
    const auto stored = Extensions::StringSplitRemoveEmptyEntries(PlayerSet, {kListSeparator});
    // Both skin strings must be applied before the loop for the same reason: a save from SetBGM or
    // SetLanguage rebuilds them from the tables, and stored skins not yet merged would be lost.
    ApplySkinString(SkinKind::Tube, PlayerTubeSkinSet);
    ApplySkinString(SkinKind::Bg, PlayerBgSkinSet);

    // A shorter saved text, with fewer positions than the array, leaves the remaining ones at
    // their present values; surplus entries are ignored.
    const size_t count = std::min(stored.size(), DefaultSet.size());
    for (size_t i = 0; i < count; ++i) {
        // Equal values must be skipped, not just for speed: SetVibrate flips its flag, so calling
        // it for an unchanged value would turn vibration the other way.
        if (stored[i] == DefaultSet[i]) continue;
        DefaultSet[i] = stored[i];
        switch (static_cast<PlayerDataType>(i)) {
            case PlayerDataType::BGMState:
                SetBGM();
                break;
            case PlayerDataType::ClipState:
                SetClip();
                break;
            case PlayerDataType::VibrateState:
                SetVibrate();
                break;
            case PlayerDataType::LanguageState: {
                int language = 0;
                // Unreadable text becomes index 0, which is "EN". A readable index outside the
                // list is dealt with in SetLanguage.
                if (!Extensions::IntTryParse(stored[i], language)) language = 0;
                SetLanguage(language);
                break;
            }
            default:
                break;
        }
    }

    // Set to the current top level on every load, so whatever was stored for this position does
    // not survive.
    DefaultSet[static_cast<size_t>(PlayerDataType::NeedAnimeLevel)] =
        std::to_string(LevelManager::GetInstance()->MaxLevelSerial);
    SaveSetToString();
    SendNewSkinEvent();

    // Done after the stored settings are in place, so that the device language has the last word
    // on a first start. Clearing the flag lets later reloads keep the player's own choice.
    if (GameDef::IsFirstLoad) {
        MyLog("PlayerSavedSetManager", "first load: language from the device");
        LocalizationManager::GetInstance()->CheckLanguage();
        GameDef::IsFirstLoad = false;
    }
}

void PlayerSavedSetManager::RefreshSetByString() {
    // Without a stored text the fallback is the live settings, so the merge finds no difference
    // and triggers nothing.
    PlayerSet = Store()->GetStringForKey("PlayerSet", JoinSet());
    // The skin tables start again from the defaults, otherwise unlocks held in memory would mix
    // with the data being loaded. The settings array is not reset, because the merge compares
    // against it to see what has to be applied.
    DefaultTubeSkinState = CopyOf(DEFAULT_TUBE_SKIN_STATE);
    DefaultBgSkinState = CopyOf(DEFAULT_BG_SKIN_STATE);
    PlayerTubeSkinSet = Store()->GetStringForKey("TubeSkinState", PLAYER_TUBE_SKIN_SET);
    PlayerBgSkinSet = Store()->GetStringForKey("BgSkinState", PLAYER_BG_SKIN_SET);
    NewPlayerTubeSkin = Store()->GetStringForKey("NewTubeSkinState", NEW_PLAYER_TUBE_SKIN);
    // The key is spelled the same way wherever this list is stored; changing it in one place would
    // cut the list off from its saved data.
    NewPlayerBgSkin = Store()->GetStringForKey("NewgSkinState", NEW_PLAYER_BG_SKIN);
    UpdateSetsFromString_Beta();
}

// Returns skins to their starting state and leaves the settings alone. The save at the end builds
// both skin strings afresh from the reset tables.
void PlayerSavedSetManager::ClearSkinData() {
    DefaultTubeSkinState = CopyOf(DEFAULT_TUBE_SKIN_STATE);
    DefaultBgSkinState = CopyOf(DEFAULT_BG_SKIN_STATE);
    PlayerTubeSkinSet = PLAYER_TUBE_SKIN_SET;
    PlayerBgSkinSet = PLAYER_BG_SKIN_SET;
    NewPlayerTubeSkin = NEW_PLAYER_TUBE_SKIN;
    NewPlayerBgSkin = NEW_PLAYER_BG_SKIN;
    SaveSetToString();
}

void PlayerSavedSetManager::SetBGM() {
    // AudioManager decides the new state, and its answer is what gets stored, so the array cannot
    // disagree with the sound. The message to play music goes out only when it is on.
    const bool on = AudioManager::GetInstance()->SetBGM();
    DefaultSet[static_cast<size_t>(PlayerDataType::BGMState)] = on ? STATE_ON : STATE_OFF;
    if (on) Messenger::Broadcast(GameDef::MSG_BROLAYER_PLAYBGM);
    SaveSetToString();
}

void PlayerSavedSetManager::SetClip() {
    const bool on = AudioManager::GetInstance()->SetClip();
    DefaultSet[static_cast<size_t>(PlayerDataType::ClipState)] = on ? STATE_ON : STATE_OFF;
    SaveSetToString();
}

void PlayerSavedSetManager::SetVibrate() {
    // Flips on each call; there is no way to ask for a particular state.
    isCanPlayVibrate = !isCanPlayVibrate;
    DefaultSet[static_cast<size_t>(PlayerDataType::VibrateState)] =
        isCanPlayVibrate ? STATE_ON : STATE_OFF;
    SaveSetToString();
}

namespace {
// Text that is neither on nor off is left as it is.
void FlipSwitch(std::string& value) {
    if (value == PlayerSavedSetManager::STATE_ON)
        value = PlayerSavedSetManager::STATE_OFF;
    else if (value == PlayerSavedSetManager::STATE_OFF)
        value = PlayerSavedSetManager::STATE_ON;
}
}  // namespace

void PlayerSavedSetManager::SetAchromatopsia() {
    FlipSwitch(DefaultSet[static_cast<size_t>(PlayerDataType::AchromatopsiaState)]);
    SaveSetToString();
}

void PlayerSavedSetManager::SetPlug() {
    FlipSwitch(DefaultSet[static_cast<size_t>(PlayerDataType::PlugState)]);
    SaveSetToString();
}

// Writes the index straight into the localization manager and broadcasts nothing itself, unlike
// LocalizationManager::SwitchLanguage. Index 8, "NULL", is not among the known ones and so is
// replaced by the device language.
void PlayerSavedSetManager::SetLanguage(int index) {
    LocalizationManager* localization = LocalizationManager::GetInstance();
    if (!LocalizationManager::IsKnownLanguageIndex(index)) {
        // A stored or restored index from outside the list would leave every text empty.
        const int device = localization->DeviceLanguageIndex();
        engine::Log::Error("PlayerSavedSetManager: unknown language index " +
                           std::to_string(index) + ", using the device language " +
                           std::to_string(device));
        index = device;
    }
    localization->CurLanguage = index;
    MyLeaderboard::LanguageControl::SetLanguageType(index);  // the event's texts follow
    DefaultSet[static_cast<size_t>(PlayerDataType::LanguageState)] = std::to_string(index);
    SaveSetToString();
}

// Adds to the chances held instead of setting them: "3" with AddNum 2 becomes "5", and a negative
// number takes chances away. An unreadable value counts as 0.
void PlayerSavedSetManager::SetTurntableChance(int AddNum) {
    std::string& value = DefaultSet[static_cast<size_t>(PlayerDataType::SpinNum)];
    int current = 0;
    value = std::to_string(Extensions::IntTryParse(value, current) ? current + AddNum : AddNum);
    // Sent once the array is updated, so a listener that reads SpinNum through GetPlayerData gets
    // the new count.
    Messenger::Broadcast("UpdataSpinChance");
    SaveSetToString();
}

// Turns "7" into "8" and unreadable text into "1". The position is not checked, so callers must
// pass a valid one.
void PlayerSavedSetManager::AddOneAt(PlayerDataType type) {
    std::string& value = DefaultSet[static_cast<size_t>(type)];
    int current = 0;
    value = std::to_string(Extensions::IntTryParse(value, current) ? current + 1 : 1);
    SaveSetToString();
}

void PlayerSavedSetManager::AddFaucetUsedNum() {
    AddOneAt(PlayerDataType::UsedFaucet);
}
void PlayerSavedSetManager::AddSkipUsedNum() {
    AddOneAt(PlayerDataType::UsedSkipCount);
}
void PlayerSavedSetManager::AddAddUsednum() {
    AddOneAt(PlayerDataType::UsedAddCount);
}
void PlayerSavedSetManager::AddShuffleUsedNum() {
    AddOneAt(PlayerDataType::UsedShuffleCount);
}
void PlayerSavedSetManager::AddHintUsedNum() {
    AddOneAt(PlayerDataType::UsedHintCount);
}
void PlayerSavedSetManager::AddUndoUsedNum() {
    AddOneAt(PlayerDataType::UsedUndoCount);
}

// ---------------------------------------------------------------- skins

void PlayerSavedSetManager::SelectSkin(std::vector<std::string>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        engine::Log::Error("PlayerSavedSetManager: no skin " + std::to_string(index));
        return;
    }
    for (std::string& state : table)
        if (state == STATE_USING) state = STATE_USED;
    table[static_cast<size_t>(index)] = STATE_USING;
}

void PlayerSavedSetManager::SetTubeSkin(int index) {
    SelectSkin(DefaultTubeSkinState, index);
    SaveSetToString();
}

void PlayerSavedSetManager::SetBgSkin(int index) {
    SelectSkin(DefaultBgSkinState, index);
    SaveSetToString();
    // Comes after the save, so that listeners find the new background already in the table and in
    // the store.
    Messenger::Broadcast(GameDef::MSG_SWITCH_BG);
}

// The index must lie inside the table; the callers check it. Besides marking the skin, this
// remembers the index so that Unlock can take it back, and stores it in the list of unlocks still
// to be reported.
void PlayerSavedSetManager::RecordNewSkin(SkinKind kind, int index) {
    std::vector<std::string>& table = Table(kind);
    std::string& state = table[static_cast<size_t>(index)];
    // A skin already in use keeps that state, otherwise the table would lose its only active
    // entry.
    if (state != STATE_USING) state = STATE_NEW_UNLOCK;
    std::string& list = kind == SkinKind::Tube ? NewPlayerTubeSkin : NewPlayerBgSkin;
    (kind == SkinKind::Tube ? recodTubeIndex : recodBgIndex) = index;
    list.append(std::to_string(index)).append(kListSeparator);
    Store()->SetStringForKey(kind == SkinKind::Tube ? "NewTubeSkinState" : "NewgSkinState", list,
                             true);
}

// The index selects the action: a positive one unlocks that skin, 0 picks one at random from 1
// upwards, and a negative one takes back the last recorded unlock. Only the tube table can grow.
void PlayerSavedSetManager::Unlock(SkinKind kind, int index) {
    std::vector<std::string>& table = Table(kind);
    if (index == 0 && table.size() > 1)
        index = engine::Random::Shared().Range(1, static_cast<int>(table.size()));
    // Tested before the table grows, so that a wild index cannot inflate it.
    if (kind == SkinKind::Tube && index >= TUBE_MAX_COUNT) {
        engine::Log::Error("PlayerSavedSetManager: tube skin index " + std::to_string(index) +
                           " is beyond the table's bound");
        return;
    }
    if (kind == SkinKind::Tube)
        while (index >= static_cast<int>(table.size()))
            table.emplace_back(STATE_FESTIVAL_GEN2_LOCK);

    std::int32_t& recorded = kind == SkinKind::Tube ? recodTubeIndex : recodBgIndex;
    if (index >= 1 && index < static_cast<int>(table.size())) {
        // Entry 0 is not recorded here; an index past the background table matches neither branch
        // and leaves the states unchanged.
        RecordNewSkin(kind, index);
    } else if (index < 0 && recorded >= 0 && recorded < static_cast<int>(table.size())) {
        std::string& state = table[static_cast<size_t>(recorded)];
        if (state != STATE_USING) state = STATE_LOCK;  // never lock the skin in use
        std::string& list = kind == SkinKind::Tube ? NewPlayerTubeSkin : NewPlayerBgSkin;
        // Removes the unlock from the unreported list only while it is still the last entry:
        // "3^12^" with 12 recorded becomes "3^". If the list has been reported and emptied in the
        // meantime, nothing matches and it stays as it is.
        const std::string tail = std::to_string(recorded) + std::string(kListSeparator);
        if (list.size() >= tail.size() &&
            list.compare(list.size() - tail.size(), tail.size(), tail) == 0)
            list.erase(list.size() - tail.size());
        Store()->SetStringForKey(kind == SkinKind::Tube ? "NewTubeSkinState" : "NewgSkinState",
                                 list, true);
        recorded = -1;  // a second revert must not undo an older unlock
    }
    SaveSetToString();
    UploadWhenLoggedIn();
}

void PlayerSavedSetManager::UnlockTubeSkin(int index) {
    Unlock(SkinKind::Tube, index);
}
void PlayerSavedSetManager::UnlockBgSkin(int index) {
    Unlock(SkinKind::Bg, index);
}

void PlayerSavedSetManager::UnlockTubeSkin_FestivalGen2(int index) {
    // Festival tubes begin at index 9; lower ones are refused. Unlike Unlock, this does not grow
    // the table, and an index past its end is passed over silently.
    if (index < 9) {
        Mydebug::LogError("unlock festival tube error");
        return;
    }
    if (index >= static_cast<int>(DefaultTubeSkinState.size())) return;
    RecordNewSkin(SkinKind::Tube, index);
    UploadWhenLoggedIn();
}

void PlayerSavedSetManager::UploadWhenLoggedIn() {
    using MyCloudSync::CloudSyncManager;
    // Without a cloud login there is no upload.
    if (CloudSyncManager::GetCurLoginType() != MyCloudSync::CSLoginType::None)
        CloudSyncManager::UploadData();
}

// Gives the highest downloaded bottle from 9 to 23, or 8 when there is none. Gaps do not stop the
// search: with 9 and 12 downloaded the answer is 12.
int PlayerSavedSetManager::GetExhibitTubeCeiling() const {
    int ceiling = 8;
    const auto& downloaded = RemoteBottleManager::GetInstance()->Bottle_;
    for (int i = 9; i <= 23; ++i)
        if (downloaded.count(i)) ceiling = i;
    return ceiling;
}

// Starts at 1, so the result 0 is free to mean that nothing is locked. Only STATE_LOCK is
// compared; entries in any other state are passed over.
int PlayerSavedSetManager::LowestLocked(const std::vector<std::string>& table) {
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] == STATE_LOCK) return static_cast<int>(i);
    return 0;
}

bool PlayerSavedSetManager::NoneLocked(const std::vector<std::string>& table) {
    return LowestLocked(table) == 0;
}

// An empty table counts as unlocked, an index outside a filled one as locked. Inside the table
// every state except STATE_LOCK passes.
bool PlayerSavedSetManager::IsIndexUnlocked(const std::vector<std::string>& table, int index) {
    if (table.empty()) return true;
    if (index < 0 || index >= static_cast<int>(table.size())) return false;
    return table[static_cast<size_t>(index)] != STATE_LOCK;
}

int PlayerSavedSetManager::GetUnlockTubeSkin1by1() const {
    return LowestLocked(DefaultTubeSkinState);
}
int PlayerSavedSetManager::GetUnlockBgSkin1by1() const {
    return LowestLocked(DefaultBgSkinState);
}

bool PlayerSavedSetManager::IsAllTubeUnlock() const {
    const bool all = NoneLocked(DefaultTubeSkinState);
    if (all) Mydebug::Log("all tube skins are unlocked");
    return all;
}

bool PlayerSavedSetManager::IsAllBgUnlock() const {
    return NoneLocked(DefaultBgSkinState);
}

bool PlayerSavedSetManager::IsIndexTubeUnlock(int index) const {
    return IsIndexUnlocked(DefaultTubeSkinState, index);
}
bool PlayerSavedSetManager::IsIndexBgUnlock(int index) const {
    return IsIndexUnlocked(DefaultBgSkinState, index);
}

std::string PlayerSavedSetManager::GetLastSelectedGiftPackageText() const {
    return Store()->GetStringForKey(LASTSELECTEDGIFTPACKAGE, "");
}

void PlayerSavedSetManager::SetLastSelectedGiftPackageText(const std::string& text) {
    Store()->SetStringForKey(LASTSELECTEDGIFTPACKAGE, text, true);
}

// ---------------------------------------------------------------- analytics

namespace {
int FirstInUse(const std::vector<std::string>& table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == PlayerSavedSetManager::STATE_USING) return static_cast<int>(i);
    // Without an active entry the first skin is reported.
    return 0;
}
}  // namespace

void PlayerSavedSetManager::SendTGAEvent() {
    const int tube = FirstInUse(DefaultTubeSkinState);
    const int bg = FirstInUse(DefaultBgSkinState);
    const std::vector<std::string> keys{"bottle", "background"};
    const std::vector<std::string> values{std::to_string(tube), std::to_string(bg)};
    MySdkTool* sdk = MySdkTool::GetInstance();
    // The user properties are sent on every call, while the event below goes out only when a skin
    // differs from the last one reported. With tube 0 remembered and tube 2 in use it is sent
    // once, and then 2 is remembered.
    sdk->MySetTGAUserProperties(keys, values);
    if (tube != Store()->GetIntForKey("LastTubeIndex", 0) ||
        bg != Store()->GetIntForKey("LastBGIndex", 0)) {
        sdk->MyTGAEvent("gga_theme_skin", keys, values, true, false);
        Store()->SetIntForKey("LastTubeIndex", tube, true);
        Store()->SetIntForKey("LastBGIndex", bg, true);
    }
}

// Sends one event for each index, so "3^12^" gives two. The list is then emptied in memory and in
// the store, which keeps the next start from reporting the same unlocks again.
void PlayerSavedSetManager::SendNewSkinEvent() {
    MySdkTool* sdk = MySdkTool::GetInstance();
    auto report = [&](std::string& list, const char* property, const char* key) {
        if (list.empty()) return;
        for (const std::string& index :
             Extensions::StringSplitRemoveEmptyEntries(list, {kListSeparator}))
            sdk->MyTGAEvent("gga_theme_unlock", {property}, {index});
        list.clear();
        Store()->SetStringForKey(key, list, true);
    };
    report(NewPlayerTubeSkin, "bottle", "NewTubeSkinState");
    report(NewPlayerBgSkin, "background", "NewgSkinState");
}

// ---------------------------------------------------------------- screen adaptation

PlayerSavedSetManager::ScreenType PlayerSavedSetManager::GetScreenType() {
    // Worked out once and then remembered; later changes of the screen size have no effect on the
    // answer.
    if (curScreenType != ScreenType::Null) return curScreenType;
    const int width = engine::Screen::Width();
    // Height over width, with 0 standing in when the width is not positive, to avoid dividing by
    // zero. 2400 by 1080 gives 2.22, a long phone; 1920 by 1080 gives 1.78, normal; 1024 by 768
    // gives 1.33, a pad. Exactly 1.4 and 1.9 count as normal.
    const double ratio =
        width > 0 ? static_cast<double>(engine::Screen::Height()) / static_cast<double>(width)
                  : 0.0;
    if (ratio > 1.9)
        curScreenType = ScreenType::LONGPHONE;
    else if (ratio < 1.4)
        curScreenType = ScreenType::PAD;
    else
        curScreenType = ScreenType::NORMAL;
    return curScreenType;
}

engine::Vector3 PlayerSavedSetManager::SetHWRelate() const {
    const float width = GameDef::GetInstance()->realSize.x;
    // The width is capped at the design width, so the scale is at most 1: a screen half as wide
    // gives 0.5, a wider one stays at 1. The same factor on all three axes keeps proportions
    // intact.
    const float s = std::min(width, GameDef::ResolutionWidth) / GameDef::ResolutionWidth;
    return {s, s, s};
}
