// The save-data tool, opened with its shipped layout and filled in as a
// developer fills it in.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameLayerTestSupport.h"
#include "cloudsave/SyncToolsLayer.h"
#include "economy/CoinManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "framework/ZipWrapper.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/screens/TestToolLayer.h"
#include "support/TestRuntime.h"

using namespace playtest;
using engine::Files::Combine;
using GameFrameWork::StoreSettings;
using GameFrameWork::UserFileData;
using puzzle::PropType;

namespace {

// Nothing typed; the manual clock's local date is 2026-03-02.
const std::string kUnchanged =
    "未修改关卡 未修改金币 未修改Add 未修改Undo 未修改Faucet 未修改Tube 未修改Bg 未修改每日挑战 ";

// Fills in the save-data tool's fields, runs its confirm and clear actions, and compares the
// status text with what really changed in the level, coins, props, skins, daily records and
// exported archive. OpenTool has to come first, since the other helpers work on the open view. The
// archive password is kept in the fixture because the tool accepts an edit or a clear when that
// key is typed in. Expected statuses are compared word for word, so a change to the tool's wording
// or its order of parts has to be made here too.
class SyncToolsLayerTest : public GameLayerTest {
  protected:
    SyncToolsLayerTest() {
        ScreenRegistry::RegisterBuiltScreens();
        key = StoreSettings::ArchivePassword();
    }
    // The setting is not part of the fixture, so it is turned off again; the first test expects
    // the tool to refuse to open without it.
    ~SyncToolsLayerTest() override { play::SetDeveloperSetting(false); }

    SyncToolsLayer* Tool() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<SyncToolsLayer>()
            .get();
    }
    // Turns the developer setting on and leaves it on for the rest of the test. The result can be
    // null when the wait runs out, so callers assert it.
    SyncToolsLayer* OpenTool() {
        play::SetDeveloperSetting(true);
        EXPECT_TRUE(SyncToolsLayer::Open());
        RunUntil([&] { return Tool() && Tool()->ActiveSelf(); }, 300);
        return Tool();
    }
    // Fields that are not named keep the text they had. A caller that needs the others empty must
    // call Reset first. The text is set without a change notice, so no listener runs while the
    // fields are being filled.
    void Type(const std::map<std::string, std::string>& fields) {
        for (const auto& [name, value] : fields) {
            engine::ui::InputField* field = Tool()->CtrlAs<SyncToolsLayerCtrl>()->Input(name);
            ASSERT_NE(field, nullptr) << name;
            field->SetTextWithoutNotify(value);
        }
    }
    void Press(const char* button) {
        engine::SceneObject* e = Tool()->CtrlAs<SyncToolsLayerCtrl>()->Find(button);
        ASSERT_NE(e, nullptr) << button;
        Tap(e);
        rt.Run(2);
    }
    std::string Store(const std::string& k) {
        return UserFileData::Instance()->GetStringForKey(k, "<none>");
    }
    std::string key;
};

TEST_F(SyncToolsLayerTest, OpensOnlyWithTheDeveloperSetting) {
    EXPECT_FALSE(SyncToolsLayer::Open());
    // Gives a refused opening a full second in which a late view would appear.
    Settle(1.0);
    EXPECT_EQ(Tool(), nullptr);
    ASSERT_NE(OpenTool(), nullptr);
    EXPECT_EQ(Tool()->LogStr, "Reset清空当前输入 Clear清空玩家瓶子、背景、每日挑战的存档");
    Press("CloseBtn");
    EXPECT_EQ(Tool(), nullptr);

    // The developer test panel's second button.
    OpenViewManager::OpenTestToolLayer();
    RunUntil([] { return OpenViewManager::IsExist("TestToolLayer"); }, 300);
    auto panel = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<TestToolLayer>();
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* button =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(panel->ViewRoot.Get(), "TestButton_2");
    ASSERT_NE(button, nullptr);
    Tap(button);
    // The panel's button opens the tool because OpenTool left the developer setting on.
    EXPECT_TRUE(RunUntil([&] { return Tool() != nullptr; }, 300));
}

TEST_F(SyncToolsLayerTest, TheCheckReportsAndRefusesUnlessEveryGivenInputIsValid) {
    ASSERT_NE(OpenTool(), nullptr);
    // An empty password would make the "only the key" case the same as one with no key typed.
    ASSERT_FALSE(key.empty());
    // A valid input adds nothing to a refused status: with level 3 and an Add count of 0, the
    // level is not mentioned, Add is reported as wrong and the rest as unchanged. The two date
    // cases fail for different reasons: 2026-03-03 is one day after the clock's date, while
    // 2025-02-30 is past but no real day.
    struct Case {
        const char* what;
        std::map<std::string, std::string> typed;
        std::string status;
    } cases[] = {
        {"only the key", {{"KeyInput", key}}, kUnchanged + "未作任何修改 "},
        {"no key",
         {{"LevelsInput", "5"}},
         "未修改金币 未修改Add 未修改Undo 未修改Faucet 未修改Tube 未修改Bg 未修改每日挑战 "
         "未输入key 数据错误[mmkvKey, -1]，所有数据未修改 "},
        {"wrong key",
         {{"CoinsInput", "50"}, {"KeyInput", key + "x"}},
         "未修改关卡 未修改Add 未修改Undo 未修改Faucet 未修改Tube 未修改Bg 未修改每日挑战 "
         "Key错误 数据错误[mmkvKey, -1]，所有数据未修改 "},
        {"a prop count of 0",
         {{"LevelsInput", "3"}, {"ItemAddInput", "0"}, {"KeyInput", key}},
         "未修改金币 修改Add错误 未修改Undo 未修改Faucet 未修改Tube 未修改Bg 未修改每日挑战 "
         "数据错误[ItemAddData, -1]，所有数据未修改 "},
        {"tomorrow",
         {{"LevelsInput", "3"},
          {"DailyYearInput", "2026"},
          {"DailyMonthInput", "3"},
          {"DailyDayInput", "3"},
          {"KeyInput", key}},
         "未修改金币 未修改Add 未修改Undo 未修改Faucet 未修改Tube 未修改Bg 修改每日挑战错误 "
         "数据错误[DailyChallenges, -1]，所有数据未修改 "},
        {"no such day",
         {{"LevelsInput", "3"},
          {"DailyYearInput", "2025"},
          {"DailyMonthInput", "2"},
          {"DailyDayInput", "30"},
          {"KeyInput", key}},
         "未修改金币 未修改Add 未修改Undo 未修改Faucet 未修改Tube 未修改Bg 修改每日挑战错误 "
         "数据错误[DailyChallenges, -1]，所有数据未修改 "},
    };
    // Read once before the loop, so a case that changed something would also fail the cases after
    // it.
    const int level = lm->MaxLevelSerial;
    const int coins = CoinManager::GetInstance()->CoinCount();
    for (const Case& c : cases) {
        // Without the reset, the key typed by the first case would still be in its field and the
        // "no key" case would pass the key check.
        Tool()->Reset();
        Type(c.typed);
        // Called directly and checked with no run in between, so the refusal must be complete when
        // the call returns.
        Tool()->ConfirmAndSetFile();
        EXPECT_EQ(Tool()->LogStr, c.status) << c.what;
        EXPECT_EQ(lm->MaxLevelSerial, level) << c.what;
        EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins) << c.what;
    }
    EXPECT_FALSE(engine::Files::Exists(SyncToolsLayer::OutputFolder())) << "nothing exported";
}

// The level of 7 and the key are both good, yet "12a" as coins must keep the level from being
// applied. The second look after a second shows that no later step finishes the check or changes
// the status.
TEST_F(SyncToolsLayerTest, TextThatIsNoNumberStopsTheCheckWithTheStatusStillChecking) {
    ASSERT_NE(OpenTool(), nullptr);
    const int level = lm->MaxLevelSerial;
    Type({{"LevelsInput", "7"}, {"CoinsInput", "12a"}, {"KeyInput", key}});
    Press("ConfirmSetBtn");
    EXPECT_EQ(Tool()->LogStr, "检测数据中...");
    Settle(1.0);
    EXPECT_EQ(Tool()->LogStr, "检测数据中...");
    EXPECT_EQ(lm->MaxLevelSerial, level);
}

TEST_F(SyncToolsLayerTest, AValidEditAppliesEverythingAndExportsAnArchiveReadWithThePassword) {
    ASSERT_NE(OpenTool(), nullptr);
    std::vector<std::string> logged;
    // Subscribed before the key is typed, so that the whole edit is covered. Nothing that can end
    // the test early may stand between here and Unsubscribe, because the subscriber writes into a
    // local list.
    const int id = engine::Log::Subscribe(
        [&](std::string_view m, std::string_view, engine::LogType) { logged.emplace_back(m); });
    // A past date whose month and day are after today's: a date, not three numbers.
    Type({{"LevelsInput", "0"},
          {"CoinsInput", "4321"},
          {"ItemAddInput", "2"},
          {"ItemUndoInput", "5"},
          {"ItemFaucetInput", "7"},
          {"TubeSkinInput", "3^12^"},
          {"BgSkinInput", "2"},
          {"DailyYearInput", "2025"},
          {"DailyMonthInput", "12"},
          {"DailyDayInput", "31"},
          {"KeyInput", key}});
    Press("ConfirmSetBtn");
    Settle(1.0);
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(Tool()->LogStr,
              "修改关卡为:0 修改金币为:4321 修改Add为:2 修改Undo为:5 修改Faucet为:7 "
              "修改Tube为:3^12^ 修改Bg为:2 修改每日挑战:2025-12-31key正确 已正常修改数据 ");
    // A level of 0 is a valid input, unlike a prop count of 0. It must reach the current level,
    // the highest level and the store, where the default of -1 tells a stored 0 from a missing
    // value.
    EXPECT_EQ(lm->CurLevelSerial, 0);
    EXPECT_EQ(lm->MaxLevelSerial, 0);
    EXPECT_EQ(UserFileData::Instance()->GetIntForKey("MaxLevelSerial", -1), 0);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), 4321);
    const std::pair<PropType, int> props[] = {
        {PropType::Add, 2}, {PropType::Undo, 5}, {PropType::Faucet, 7}};
    for (auto [type, n] : props) {
        EXPECT_EQ(PropManager::GetInstance()->PropCountDic[type], n);
        EXPECT_EQ(UserFileData::Instance()->GetIntForKey("Prop" + PropManager::PropName(type), -1),
                  n);
    }
    PlayerSavedSetManager* skins = PlayerSavedSetManager::Instance();
    EXPECT_TRUE(skins->IsIndexTubeUnlock(3));
    // Asserted because index 12 is read next. The input "3^12^" is a list in which each index ends
    // with "^", so both 3 and 12 must be unlocked.
    ASSERT_GT(skins->DefaultTubeSkinState.size(), 12u);
    EXPECT_EQ(skins->DefaultTubeSkinState[12], PlayerSavedSetManager::STATE_NEW_UNLOCK);
    EXPECT_TRUE(skins->IsIndexBgUnlock(2));
    const std::string december = Store("202512");
    // Each day takes two characters, which makes 62 for December. Day 31 starts at (31 - 1) * 2 =
    // 60, so the rest from there is its mark, and day 1 at position 0 stays unset.
    ASSERT_EQ(december.size(), 62u) << december;  // 31 days of "0^" or "1^"
    EXPECT_EQ(december.substr(60), "1^");
    EXPECT_EQ(december.substr(0, 2), "0^");

    // The export: the cloud archive's four entries, behind the archive password.
    const std::string archive = Combine(SyncToolsLayer::OutputFolder(), UserFileData::ArchiveName);
    // Two folders, so that files left by the attempt with the wrong password could not be taken
    // for those of the good one.
    testsupport::TempDir out, wrong;
    EXPECT_FALSE(ZipWrapper::UnzipFile(archive, wrong.Path(), key + "x"));
    ASSERT_TRUE(ZipWrapper::UnzipFile(archive, out.Path(), key));
    for (const char* name : UserFileData::StagedFiles)
        EXPECT_TRUE(engine::Files::Exists(Combine(out.Path(), name))) << name;
    // The archive password opens the zip alone; the store files inside are checked with the
    // separate crypt word.
    EXPECT_TRUE(VNGameFrameworkHelper::MMKV::MMKVWrapper::CheckPlayerFile(
        Combine(out.Path(), UserFileData::StagedFiles[0]),
        Combine(out.Path(), UserFileData::StagedFiles[1]), StoreSettings::CryptWord()));
    for (const std::string& line : logged)
        EXPECT_EQ(line.find(key), std::string::npos) << "the key was logged: " << line;
}

// The export is a whole copy of the save: "Delete my data" takes it too.
TEST_F(SyncToolsLayerTest, DeleteMyDataRemovesTheExport) {
    ASSERT_NE(OpenTool(), nullptr);
    // One valid change with the key is enough to produce an export. Its presence is asserted
    // before the deletion, as its absence afterwards would otherwise prove nothing.
    Type({{"LevelsInput", "7"}, {"KeyInput", key}});
    Press("ConfirmSetBtn");
    Settle(1.0);
    const std::string archive = Combine(SyncToolsLayer::OutputFolder(), UserFileData::ArchiveName);
    ASSERT_TRUE(engine::Files::Exists(archive)) << Tool()->LogStr;
    MySdkTool::GetInstance()->DeletePlayerDate("");
    EXPECT_FALSE(engine::Files::Exists(archive));
    EXPECT_FALSE(engine::Files::Exists(SyncToolsLayer::OutputFolder()));
}

TEST_F(SyncToolsLayerTest, ClearNeedsTheKeyAndRefusesADateAfterToday) {
    ASSERT_NE(OpenTool(), nullptr);
    PlayerSavedSetManager* skins = PlayerSavedSetManager::Instance();
    skins->UnlockTubeSkin(3);
    // One month before the clock's current month and the current month itself, so that the last
    // step can show which of them is cleared.
    UserFileData::Instance()->SetStringForKey("202512", "1^1^", true);
    UserFileData::Instance()->SetStringForKey("202603", "1^1^", true);

    Tool()->Clear();  // no key
    EXPECT_EQ(Tool()->LogStr, "未输入key 未作任何修改 ");
    EXPECT_TRUE(skins->IsIndexTubeUnlock(3));

    Type({{"DailyYearInput", "2026"},
          {"DailyMonthInput", "4"},
          {"DailyDayInput", "1"},
          {"KeyInput", key}});
    Press("ClearBtn");
    // Just the end of the status is compared, whatever stands before it. A status shorter than the
    // expected end would make substr throw, which also fails the test.
    EXPECT_EQ(
        Tool()->LogStr.substr(Tool()->LogStr.size() - std::string("清空每日挑战错误 ").size()),
        "清空每日挑战错误 ");
    // The refused date, 2026-04-01 against a clock at 2026-03-02, must stop the skins from being
    // cleared as well, although they do not depend on it.
    EXPECT_TRUE(skins->IsIndexTubeUnlock(3));
    EXPECT_EQ(Store("202603"), "1^1^");

    Type({{"DailyYearInput", "2025"},
          {"DailyMonthInput", "12"},
          {"DailyDayInput", "31"},
          {"KeyInput", key}});
    Press("ClearBtn");
    EXPECT_EQ(Tool()->LogStr, "已清空每日挑战和皮肤");
    EXPECT_FALSE(skins->IsIndexTubeUnlock(3));
    // The date picks the month to clear: December's record becomes empty, while March 2026 keeps
    // its two marked days.
    EXPECT_EQ(Store("202512"), "");
    EXPECT_EQ(Store("202603"), "1^1^");
}

}  // namespace
