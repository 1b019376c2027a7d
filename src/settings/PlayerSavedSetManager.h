#pragma once
// The player's saved settings and the state of every bottle ("tube") and
// background skin, mirrored into the player store as texts:
//   "PlayerSet"     the nineteen settings, each followed by "^";
//   "TubeSkinState" / "BgSkinState"  "<in use>#<new>^...#<owned>^...#" ("99" for an empty list);
//   "NewTubeSkinState" / "NewgSkinState"  skins unlocked since the last analytics report.
// Every change writes through to the store at once. Also holds the screen-type
// and element-scale answers that screens use to adapt to the device.
//
// Sections: constants, settings, skins, analytics, screen adaptation, fields.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "framework/MonoSingleton.h"
#include "settings/PlayerDataType.h"

class PlayerSavedSetManager : public GameFrameWork::MonoSingleton<PlayerSavedSetManager> {
  public:
    // ---------------------------------------------------------------- constants

    // Skin states (texts). Only STATE_LOCK counts as locked for the one-by-one unlock.
    static constexpr const char* STATE_LOCK = "0";
    static constexpr const char* STATE_NEW_UNLOCK = "1";
    static constexpr const char* STATE_USED = "2";
    static constexpr const char* STATE_USING = "3";
    static constexpr const char* STATE_SPECIAL_LOCK = "4";
    static constexpr const char* STATE_FESTIVAL_GEN2_LOCK = "5";
    static constexpr const char* STATE_FESTIVAL_GEN2_EXHIBIT = "6";
    static constexpr const char* STATE_FILL = "-1";         // shop filler cell, never stored
    static constexpr const char* STATE_ALL_DEFAULT = "99";  // an empty list in the skin string
    static constexpr const char* STATE_OFF = "0";
    static constexpr const char* STATE_ON = "1";

    static constexpr int TUBE_COUNT = 24;
    static constexpr int BG_COUNT = 6;
    static constexpr int TUBE_EACH_PAGE_COUNT = 6;
    static constexpr int BG_EACH_PAGE_COUNT = 6;
    // The tube table grows for festival and downloaded skins, but never past this
    // many entries: 99 would read as the empty-list marker in the stored string.
    static constexpr int TUBE_MAX_COUNT = 99;

    static const std::array<const char*, TUBE_COUNT> DEFAULT_TUBE_SKIN_STATE;
    static const std::array<const char*, BG_COUNT> DEFAULT_BG_SKIN_STATE;
    static const std::array<const char*, kPlayerDataTypeCount> DEFAULT_SET;
    static constexpr const char* PLAYER_TUBE_SKIN_SET = "0#99#99";
    static constexpr const char* PLAYER_BG_SKIN_SET = "0#99#99";
    static constexpr const char* NEW_PLAYER_TUBE_SKIN = "";
    static constexpr const char* NEW_PLAYER_BG_SKIN = "";
    static constexpr const char* LASTSELECTEDGIFTPACKAGE = "LastSelectedGiftPackage";

    // Measured shape of the device. (The design's first value is NULL, a reserved word here.)
    enum class ScreenType : std::int32_t { Null = 0, NORMAL = 1, LONGPHONE = 2, PAD = 3 };

    void Init() override;

    // ---------------------------------------------------------------- settings

    // The value at the position; an empty text (logged) outside the enumeration.
    static std::string GetPlayerData(PlayerDataType type);
    // Stores the value at the position (outside the enumeration: logged, nothing
    // changes), then saves.
    static void SetPlayerData(PlayerDataType type, const std::string& value);

    // Rebuilds the live state from the texts the bootstrap read, then reports the
    // skins in use. Called once at start-up.
    void InitPlayerSet();
    void UpdateSetsFromString_Beta();
    // Writes "PlayerSet", "TubeSkinState" and "BgSkinState" from the live state.
    void SaveSetToString();
    // Reloads everything from the store after a cloud download replaced it.
    void RefreshSetByString();
    // Developer tool: both skin tables, strings and new lists back to defaults.
    void ClearSkinData();

    // Toggles; music and sound go through the sound manager.
    void SetBGM();
    void SetClip();
    void SetVibrate();
    void SetAchromatopsia();
    void SetPlug();
    // Makes a known language index current; any other index picks the device language.
    void SetLanguage(int index);

    void SetTurntableChance(int AddNum);
    void AddFaucetUsedNum();
    void AddSkipUsedNum();
    void AddAddUsednum();
    void AddShuffleUsedNum();
    void AddHintUsedNum();
    void AddUndoUsedNum();

    // ---------------------------------------------------------------- skins

    // Puts the skin in use (the previous one becomes owned).
    void SetTubeSkin(int index);
    void SetBgSkin(int index);
    // 0 picks a skin at random, a negative index reverts the most recent unlock of
    // this run. The tube table grows up to TUBE_MAX_COUNT; a larger index is refused.
    void UnlockTubeSkin(int index);
    void UnlockBgSkin(int index);
    // Festival tube skins, index 9 or more.
    void UnlockTubeSkin_FestivalGen2(int index);

    // Highest downloaded festival tube index present on the device (8 when none).
    int GetExhibitTubeCeiling() const;
    // The lowest locked ("0") skin from index 1, or 0 when none.
    int GetUnlockTubeSkin1by1() const;
    int GetUnlockBgSkin1by1() const;
    bool IsAllTubeUnlock() const;
    bool IsAllBgUnlock() const;
    bool IsIndexTubeUnlock(int index) const;
    bool IsIndexBgUnlock(int index) const;

    // Stored reward bundle in its text form (the economy's Product text).
    std::string GetLastSelectedGiftPackageText() const;
    void SetLastSelectedGiftPackageText(const std::string& text);

    // ---------------------------------------------------------------- analytics

    // Skins in use as user properties; "gga_theme_skin" when they changed.
    void SendTGAEvent();
    // "gga_theme_unlock" per newly unlocked skin, then empties both lists.
    void SendNewSkinEvent();

    // ---------------------------------------------------------------- screen adaptation

    // Measured once from the screen's pixel size: height / width above 1.9 is a
    // long phone, below 1.4 a tablet, otherwise normal.
    ScreenType GetScreenType();
    // Uniform element scale: the design width capped at 1080, over 1080.
    engine::Vector3 SetHWRelate() const;

    // ---------------------------------------------------------------- fields

    std::vector<std::string> DefaultSet;  // the live settings array, by PlayerDataType
    std::string PlayerSet;                // last stored form of the settings array
    std::vector<std::string> DefaultTubeSkinState;
    std::vector<std::string> DefaultBgSkinState;
    std::string PlayerTubeSkinSet = PLAYER_TUBE_SKIN_SET;
    std::string PlayerBgSkinSet = PLAYER_BG_SKIN_SET;
    std::string NewPlayerTubeSkin = NEW_PLAYER_TUBE_SKIN;
    std::string NewPlayerBgSkin = NEW_PLAYER_BG_SKIN;
    std::int32_t recodTubeIndex = -1;
    std::int32_t recodBgIndex = -1;
    bool isCanPlayVibrate = true;
    ScreenType curScreenType = ScreenType::Null;

    // The default settings joined as they are stored.
    static std::string DefaultSetString();
    // The live settings joined as they are stored.
    std::string JoinSet() const;
    // The three-part stored form of a skin table.
    static std::string BuildSkinString(const std::vector<std::string>& table);

  private:
    enum class SkinKind { Tube, Bg };
    std::vector<std::string>& Table(SkinKind kind);
    void ApplySkinString(SkinKind kind, const std::string& stored);
    void SelectSkin(std::vector<std::string>& table, int index);
    void Unlock(SkinKind kind, int index);
    void RecordNewSkin(SkinKind kind, int index);
    void UploadWhenLoggedIn();
    void AddOneAt(PlayerDataType type);
    static int LowestLocked(const std::vector<std::string>& table);
    static bool NoneLocked(const std::vector<std::string>& table);
    static bool IsIndexUnlocked(const std::vector<std::string>& table, int index);
};
