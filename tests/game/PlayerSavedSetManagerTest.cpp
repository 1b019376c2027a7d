/*
 * Checks how the player's switches, counters and skins are kept between starts, and how the screen
 * size sets a screen type and a scale. Tests call Boot(), which brings up the data manager before
 * the settings manager, then change settings and read both the manager's tables and the raw stored
 * text. Restart() ends a run but leaves the store, so the next Boot() rebuilds the tables from
 * that text. The screen tests ask the settings manager directly, without Boot().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "framework/AudioHelper.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/DataManager.h"

using GameFrameWork::AudioHelper;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using Lang = LocalizationManager::SystemLanguage;
using Set = PlayerSavedSetManager;

namespace gametest {
namespace {

class PlayerSavedSetManagerTest : public GameStoreTest {
  protected:
    // The player data bootstrap of a start: reads the stored texts into the manager.
    Set* Boot() {
        DataManager::GetInstance();
        return Set::GetInstance();
    }
    std::vector<std::string> Tubes() { return Set::GetInstance()->DefaultTubeSkinState; }
};

TEST_F(PlayerSavedSetManagerTest, SkinStatesSurviveARestartExactlyAndTheRestComesFromTheDefaults) {
    Set* set = Boot();
    set->UnlockTubeSkin(1);
    set->UnlockTubeSkin(2);
    set->UnlockTubeSkin(3);
    set->SetTubeSkin(1);
    set->SetTubeSkin(3);
    set->UnlockBgSkin(4);
    set->SetBgSkin(4);
    // The text lists the skin in use, then skins unlocked but not used, then skins used before.
    // Here 3 is in use, 2 was never chosen, and 0 and 1 were chosen earlier. The backgrounds have
    // no unused skin, so 99 fills the middle place.
    EXPECT_EQ(Store()->GetStringForKey("TubeSkinState"), "3#2^#0^1^#");
    EXPECT_EQ(Store()->GetStringForKey("BgSkinState"), "4#99#0^#");

    Restart();
    set = Boot();
    // Indexes the stored text does not name keep their default state. State "3" is in use, "2"
    // used before and "1" unlocked but not yet used.
    std::vector<std::string> expected(Set::DEFAULT_TUBE_SKIN_STATE.begin(),
                                      Set::DEFAULT_TUBE_SKIN_STATE.end());
    expected[0] = "2";
    expected[1] = "2";
    expected[2] = "1";
    expected[3] = "3";
    EXPECT_EQ(set->DefaultTubeSkinState, expected);
    EXPECT_EQ(set->DefaultBgSkinState, (std::vector<std::string>{"2", "0", "0", "0", "3", "0"}));
    // The new-skin list went to analytics at this start and is empty again.
    EXPECT_EQ(Store()->GetStringForKey("NewTubeSkinState", "x"), "");
}

TEST_F(PlayerSavedSetManagerTest, SelectingANewSkinMakesItUsedAndThePreviousOneOwned) {
    Set* set = Boot();
    set->UnlockTubeSkin(5);
    EXPECT_EQ(Tubes()[5], "1");
    set->SetTubeSkin(5);
    EXPECT_EQ(Tubes()[5], "3");
    EXPECT_EQ(Tubes()[0], "2");
    // Unlocking the skin in use again keeps it in use.
    set->UnlockTubeSkin(5);
    EXPECT_EQ(Tubes()[5], "3");
}

TEST_F(PlayerSavedSetManagerTest,
       AnUnlockPastTheTableGrowsItWithinTheBoundAndKeepsItsStateAtRestart) {
    Set* set = Boot();
    set->UnlockTubeSkin(30);
    ASSERT_EQ(Tubes().size(), 31u);
    // The default table ends at 23, so unlocking 30 adds seven entries. The six skipped ones get
    // "5", not the plain lock "0".
    for (int i = 24; i < 30; ++i) EXPECT_EQ(Tubes()[i], "5") << i;
    EXPECT_EQ(Tubes()[30], "1");

    // An index at the bound would read as the empty-list marker: refused.
    set->UnlockTubeSkin(Set::TUBE_MAX_COUNT);
    EXPECT_EQ(Tubes().size(), 31u);

    Restart();
    Boot();
    ASSERT_EQ(Tubes().size(), 31u);
    EXPECT_EQ(Tubes()[30], "1");
}

TEST_F(PlayerSavedSetManagerTest, OneByOneUnlockCountsOnlyPlainLocks) {
    Set* set = Boot();
    // Returns the first index still in the plain lock state "0", or 0 when none is left; skin 0 is
    // in use from the start, so it cannot be a candidate.
    EXPECT_EQ(set->GetUnlockTubeSkin1by1(), 1);
    EXPECT_FALSE(set->IsAllTubeUnlock());
    for (int i = 1; i <= 5; ++i) set->UnlockTubeSkin(i);
    EXPECT_EQ(set->GetUnlockTubeSkin1by1(), 0);
    EXPECT_TRUE(set->IsAllTubeUnlock());  // 6 to 23 are special or festival locks
    // Skin 7 was never unlocked here. The check is true for it because its state is not the plain
    // lock; background 2 has that lock.
    EXPECT_TRUE(set->IsIndexTubeUnlock(7));
    EXPECT_FALSE(set->IsIndexBgUnlock(2));
}

TEST_F(PlayerSavedSetManagerTest, ANegativeUnlockRevertsOnlyTheLastUnlockOfTheRun) {
    Set* set = Boot();
    set->UnlockTubeSkin(2);
    set->UnlockTubeSkin(4);
    EXPECT_EQ(Store()->GetStringForKey("NewTubeSkinState"), "2^4^");
    // A negative index takes back the latest unlock and drops it from the new-skin list. Only one
    // step is remembered: the list still names 2, yet the next call leaves it alone.
    set->UnlockTubeSkin(-1);
    EXPECT_EQ(Tubes()[4], "0");
    EXPECT_EQ(Store()->GetStringForKey("NewTubeSkinState"), "2^");
    set->UnlockTubeSkin(-1);  // nothing more to revert
    EXPECT_EQ(Tubes()[2], "1");
    EXPECT_EQ(Store()->GetStringForKey("NewTubeSkinState"), "2^");
}

TEST_F(PlayerSavedSetManagerTest, FestivalUnlockNeedsIndexNineOrMore) {
    Set* set = Boot();
    set->UnlockTubeSkin_FestivalGen2(8);
    EXPECT_EQ(Tubes()[8], "4");
    set->UnlockTubeSkin_FestivalGen2(12);
    EXPECT_EQ(Tubes()[12], "1");
    EXPECT_EQ(Store()->GetStringForKey("NewTubeSkinState"), "12^");
}

TEST_F(PlayerSavedSetManagerTest, StoredSwitchesAreAppliedToTheSoundPlayerAtStart) {
    std::string stored = Set::DefaultSetString();
    // Offset 4 is right only while the two values in front are one character each, with a "^"
    // after each.
    stored[4] = '0';  // BGMState, the third value
    Store()->SetStringForKey("PlayerSet", stored);
    Boot();
    EXPECT_FALSE(AudioHelper::GetInstance()->CanPlayBgm);
    EXPECT_TRUE(AudioHelper::GetInstance()->CanPlayAudio);
    EXPECT_EQ(Set::GetPlayerData(PlayerDataType::BGMState), "0");

    // Music on again: stored "1" leaves it on without a toggle at the next start.
    Set::GetInstance()->SetBGM();
    EXPECT_TRUE(AudioHelper::GetInstance()->CanPlayBgm);
    Restart();
    Boot();
    EXPECT_TRUE(AudioHelper::GetInstance()->CanPlayBgm);
}

TEST_F(PlayerSavedSetManagerTest, ALanguageIndexIsAcceptedOnlyWhenTheGameKnowsIt) {
    struct Case {
        const char* stored;
        int expected;
    };
    // German device: an unknown index falls back to it; text that is no number reads as 0.
    const Case cases[] = {{"3", 3}, {"7", 7}, {"8", 1}, {"42", 1}, {"-1", 1}, {"x", 0}};
    for (const Case& c : cases) {
        Restart();
        device = Lang::German;
        std::vector<std::string> values(Set::DEFAULT_SET.begin(), Set::DEFAULT_SET.end());
        values[7] = c.stored;
        std::string stored;
        for (const auto& v : values) stored += v + "^";
        Store()->SetLongForKey("FirstLoginTimestamp", 1);  // not the first start
        Store()->SetStringForKey("PlayerSet", stored);
        int switches = 0;
        GameFrameWork::MsgCallback<> count([&switches] { ++switches; });
        // Registered before Boot() so that a message sent during the start would be counted. The
        // callback captures a local, so it is removed again within the same pass.
        Messenger::AddListener(GameDef::MSG_SWITCH_LANGUAGE, count);
        Boot();
        Messenger::RemoveListener(GameDef::MSG_SWITCH_LANGUAGE, count);
        EXPECT_EQ(LocalizationManager::GetInstance()->CurLanguage, c.expected) << c.stored;
        // The unknown index "8" becomes 1, German, and the corrected index is written back to the
        // player data.
        EXPECT_EQ(Set::GetPlayerData(PlayerDataType::LanguageState), std::to_string(c.expected))
            << c.stored;
        EXPECT_EQ(switches, 0) << c.stored;
    }
}

TEST_F(PlayerSavedSetManagerTest, PositionsOutsideTheArrayAnswerEmptyTextAndChangeNothing) {
    Boot();
    const std::string before = Store()->GetStringForKey("PlayerSet");
    // The array holds 19 values, so 19 is the first position past its end.
    EXPECT_EQ(Set::GetPlayerData(static_cast<PlayerDataType>(19)), "");
    EXPECT_EQ(Set::GetPlayerData(static_cast<PlayerDataType>(-1)), "");
    Set::SetPlayerData(static_cast<PlayerDataType>(40), "9");
    EXPECT_EQ(Store()->GetStringForKey("PlayerSet"), before);
}

TEST_F(PlayerSavedSetManagerTest, CountersAndSwitchesWriteThrough) {
    Set* set = Boot();
    // Each call adds to the stored count: 3 and 2 give the 5 in the text below.
    set->SetTurntableChance(3);
    set->SetTurntableChance(2);
    set->AddUndoUsedNum();
    set->SetPlug();
    set->SetAchromatopsia();
    set->SetVibrate();
    EXPECT_EQ(Store()->GetStringForKey("PlayerSet"), "1^0^1^1^0^0^1^0^5^0^0^0^0^0^1^0^1^0^0^");
    Set::SetPlayerData(PlayerDataType::SpinNum, "many");
    set->SetTurntableChance(4);  // a value that is no number starts again from the addition
    EXPECT_EQ(Set::GetPlayerData(PlayerDataType::SpinNum), "4");
}

TEST_F(PlayerSavedSetManagerTest, TheSkinEventIsSentOnlyWhenTheSkinInUseChanged) {
    Set* set = Boot();
    EXPECT_EQ(Store()->GetIntForKey("LastTubeIndex", -1), -1);  // 0 and 0: nothing changed
    set->UnlockTubeSkin(2);
    set->SetTubeSkin(2);
    set->SendTGAEvent();
    // Both indexes are stored, though only the tube skin changed.
    EXPECT_EQ(Store()->GetIntForKey("LastTubeIndex", -1), 2);
    EXPECT_EQ(Store()->GetIntForKey("LastBGIndex", -1), 0);
}

class PlayerSavedSetScreenTest : public GameStoreTest {};

TEST_F(PlayerSavedSetScreenTest, ScreenTypeFollowsTheAspectRatioAndIsMeasuredOnce) {
    struct Case {
        int width, height;
        Set::ScreenType expected;
    };
    // The ratio is height over width. 2340/1080, about 2.17, is a long phone and 1.9 is still
    // normal; 1.4 is normal and 1.399 a pad, so the lower edge belongs to normal.
    const Case cases[] = {
        {1080, 2340, Set::ScreenType::LONGPHONE}, {1080, 1920, Set::ScreenType::NORMAL},
        {1536, 2048, Set::ScreenType::PAD},       {1000, 1900, Set::ScreenType::NORMAL},
        {1000, 1400, Set::ScreenType::NORMAL},    {1000, 1399, Set::ScreenType::PAD},
    };
    for (const Case& c : cases) {
        screenWidth = c.width;
        screenHeight = c.height;
        Restart();
        EXPECT_EQ(Set::GetInstance()->GetScreenType(), c.expected) << c.width << "x" << c.height;
    }
    // Null makes the next call measure again; it sees the last size, 1000 by 1399.
    Set::GetInstance()->curScreenType = Set::ScreenType::Null;
    EXPECT_EQ(Set::GetInstance()->GetScreenType(), Set::ScreenType::PAD);
}

TEST_F(PlayerSavedSetScreenTest, ElementScaleShrinksOnNarrowScreensAndNeverGrows) {
    auto* def = GameDef::GetInstance();
    def->realSize = {886, 1920};
    // 886/1080 is about 0.82; the wider 1440 would give 1.33 and is held at 1.
    EXPECT_NEAR(Set::GetInstance()->SetHWRelate().x, 886.0f / 1080.0f, 1e-5);
    def->realSize = {1440, 1920};
    EXPECT_EQ(Set::GetInstance()->SetHWRelate(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace gametest
