// The sync screens, opened through the opener with their shipped layouts and
// tapped as a player taps them.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameLayerTestSupport.h"
#include "ScreenPicture.h"
#include "cloudsave/CloudSyncManager.h"
#include "cloudsave/SyncLayers.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/StoreSettings.h"
#include "framework/ui/SceneObjectHelper.h"
#include "native/DesktopSdk.h"
#include "remote/MonetizeManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"

using namespace playtest;
using GameFrameWork::GameDef;
using GameFrameWork::AssetHelper::AssetManager;
using MyCloudSync::CloudSyncManager;

namespace {

// Drives the cloud-sync screens by opening each one, tapping its elements by name, and checking
// its texts, the shared flags, the recorded SDK calls and whether it closes. A test first puts its
// data into the static fields of CloudSyncManager and GameDef, then opens the screen and waits for
// it with WaitFor before it reads or taps anything. The helpers look the view up anew at each
// call, so a closed screen is seen as null and not through an old pointer. Singletons and static
// flags outlive a screen, which is why some tests set them back at their end.
class SyncLayersTest : public GameLayerTest {
  protected:
    SyncLayersTest() {
        ScreenRegistry::RegisterBuiltScreens();
        // The screens' wording comes from the language table.
        auto* texts = LocalizationManager::GetInstance();
        // The result of the wait is dropped here, so a table that never loads fails nothing yet.
        // Tests that read the table themselves assert LanguageConfig first.
        RunUntil([&] { return texts->LanguageConfig != nullptr; }, 60);
    }
    // The manager is a singleton, so the switch that one test turns on would otherwise still hide
    // the coins in the next test.
    ~SyncLayersTest() override { MonetizeManager::Instance()->IsRemoveMonetiza = false; }

    // Gives a plain pointer that owns nothing, and null when no such view is open. It must not be
    // kept across a step that can close the screen.
    template <class T>
    T* Screen() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<T>().get();
    }
    // Existing is not enough: the view must also be active before it can be tapped. When the wait
    // runs out this still returns whatever is there, so callers assert that the result is not
    // null.
    template <class T>
    T* WaitFor() {
        RunUntil([&] { return Screen<T>() != nullptr && Screen<T>()->ActiveSelf(); }, 300);
        return Screen<T>();
    }
    // Searches from the object that owns the layout's controller. A null result means either that
    // the screen is closed or that the layout has no node of that name.
    template <class T>
    engine::SceneObject* Element(const std::string& name) {
        T* view = Screen<T>();
        return view ? GameFrameWork::SceneObjectHelper::FindTheChildNode(
                          view->template CtrlAs<SyncLayerCtrl>()->Owner(), name)
                    : nullptr;
    }
    template <class T>
    std::string TextOf(const std::string& name) {
        engine::ui::Text* t = Screen<T>()->template CtrlAs<SyncLayerCtrl>()->TextOf(name);
        return t ? t->text : "<none>";
    }
    // A failed assertion leaves just this helper, and the calling test goes on. The short run
    // after the tap lets a close or an opening take effect, so callers can check Screen straight
    // afterwards.
    template <class T>
    void Press(const std::string& name) {
        engine::SceneObject* e = Element<T>(name);
        ASSERT_NE(e, nullptr) << name;
        Tap(e);
        rt.Run(3);
    }
    // The count covers the calls recorded so far, not those of one press. Tests therefore take it
    // before a press and expect one more after it.
    static size_t Calls(const char* method) {
        return native::DesktopSdk::Current()->CallsOf(method).size();
    }
};

// The same cloud figure is followed through both choices: 900 coins stand under what is deleted
// when the local copy is kept, and under what is kept when the cloud copy is chosen. The raw date
// "20260307" must come out as "2026.03.07".
TEST_F(SyncLayersTest, TheChoiceGoesThroughTheConfirmationBothWays) {
    CloudSyncManager::Sync_CloudData.coins = "900";
    CloudSyncManager::Sync_CloudData.maxlevel = "42";
    CloudSyncManager::Sync_CloudData.time = "20260307";
    OpenViewManager::OpenSyncSelectLayer();
    ASSERT_NE(WaitFor<SyncSelectLayer>(), nullptr);
    EXPECT_EQ(TextOf<SyncSelectLayer>("CloudCoinsText"), ":900");
    EXPECT_EQ(TextOf<SyncSelectLayer>("CloudLevelText"), "Level 42");
    EXPECT_EQ(TextOf<SyncSelectLayer>("CloudUploadTimeText"), "Saved 2026.03.07");
    EXPECT_EQ(TextOf<SyncSelectLayer>("LocalCoinsText"),
              ":" + CloudSyncManager::Sync_LocalData.coins);

    Press<SyncSelectLayer>("LocalDataBtn");
    ASSERT_NE(WaitFor<SyncDataConfirmLayer>(), nullptr);
    EXPECT_EQ(Screen<SyncSelectLayer>(), nullptr);
    // Keeping the local data sets the flag, and the confirmation then names the cloud's 900 coins
    // as the ones to be lost.
    EXPECT_TRUE(GameDef::Sync_IsKeepData);
    EXPECT_EQ(TextOf<SyncDataConfirmLayer>("DeleteCoinsText"), ":900");

    // Back to the choice, then the cloud copy: confirming downloads it.
    Press<SyncDataConfirmLayer>("CancelBtn");
    ASSERT_NE(WaitFor<SyncSelectLayer>(), nullptr);
    // The cloud data must survive the way back, or the reopened choice would show other coins than
    // the first time.
    EXPECT_EQ(TextOf<SyncSelectLayer>("CloudCoinsText"), ":900");
    Press<SyncSelectLayer>("CloudDataBtn");
    ASSERT_NE(WaitFor<SyncDataConfirmLayer>(), nullptr);
    EXPECT_FALSE(GameDef::Sync_IsKeepData);
    EXPECT_EQ(TextOf<SyncDataConfirmLayer>("KeepCoinsText"), ":900");
    // Taken just before Confirm, so that the check proves one download call from this press and
    // not one left by an earlier step.
    const size_t before = Calls("fDlFiF");
    Press<SyncDataConfirmLayer>("ConfirmBtn");
    EXPECT_EQ(Calls("fDlFiF"), before + 1);
    EXPECT_EQ(Screen<SyncDataConfirmLayer>(), nullptr);
}

// The switch is set before the screen opens. Both rows remain in the layout and are merely
// inactive, so they can still be found by name and asked for their own state.
TEST_F(SyncLayersTest, WithoutCoinsNeitherColumnShowsACoinsRow) {
    MonetizeManager::Instance()->IsRemoveMonetiza = true;
    OpenViewManager::OpenSyncSelectLayer();
    ASSERT_NE(WaitFor<SyncSelectLayer>(), nullptr);
    for (const char* row : {"CloudCoinsRow", "LocalCoinsRow"})
        EXPECT_FALSE(Element<SyncSelectLayer>(row)->ActiveSelf()) << row;
}

TEST_F(SyncLayersTest, TheErrorScreenShowsItsCodeAndTheSignInScreenSignsIn) {
    struct Case {
        int code;
        const char* shown;
    } cases[] = {{14, "Sync failed (14)"}, {-1, "Sync failed (-1)"}};
    // The code is written before each opening, and Cancel must close the screen before the next
    // case, so the second text cannot be the first one left over. The case of -1 shows that a
    // negative code keeps its sign.
    for (const Case& c : cases) {
        GameDef::Sync_ErrorCode = c.code;
        OpenViewManager::OpenSyncErrorLayer();
        ASSERT_NE(WaitFor<SyncErrorLayer>(), nullptr);
        EXPECT_EQ(TextOf<SyncErrorLayer>("ErrorText"), c.shown);
        Press<SyncErrorLayer>("CancelBtn");
        EXPECT_EQ(Screen<SyncErrorLayer>(), nullptr);
    }

    OpenViewManager::OpenCloudSyncLayer();
    ASSERT_NE(WaitFor<CloudSyncLayer>(), nullptr);
    EXPECT_FALSE(Element<CloudSyncLayer>("AppleLogin")->ActiveSelf());
    // The press must make one sign-in call and close the screen at once. The login type is checked
    // after a further second, which leaves time for the sign-in's result to arrive.
    const size_t before = Calls("VNLgGg");
    Press<CloudSyncLayer>("GoogleLogin");
    EXPECT_EQ(Calls("VNLgGg"), before + 1);
    EXPECT_EQ(Screen<CloudSyncLayer>(), nullptr);
    rt.RunFor(1);
    EXPECT_EQ(CloudSyncManager::GetCurLoginType(), MyCloudSync::CSLoginType::Google);

    // Relies on the Google sign-in above: without it the type could be None before the press, and
    // the check would prove nothing.
    OpenViewManager::OpenSyncLogoutLayer();
    ASSERT_NE(WaitFor<SyncLogoutLayer>(), nullptr);
    Press<SyncLogoutLayer>("LogoutBtn");
    EXPECT_EQ(CloudSyncManager::GetCurLoginType(), MyCloudSync::CSLoginType::None);
    EXPECT_EQ(Screen<SyncLogoutLayer>(), nullptr);
}

TEST_F(SyncLayersTest, TheLoadingDotsWaitForTheHomeScreenAndTheRunsEndClosesIt) {
    GameDef::isHomeAniDone = false;
    GameDef::Sync_IsLoading = true;  // as the sync's loading slot sets it before opening
    OpenViewManager::OpenSyncLoadingLayer();
    SyncLoadingLayer* view = WaitFor<SyncLoadingLayer>();
    ASSERT_NE(view, nullptr);
    engine::SceneObject* skip = Element<SyncLoadingLayer>("SkipBtn");
    ASSERT_NE(skip, nullptr);
    auto* skipGroup = skip->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(skipGroup, nullptr);
    // With the home animation not done, a whole second must add no dot; later the same text gains
    // one every 0.2 s.
    rt.RunFor(1);
    EXPECT_EQ(view->Dots(), "");
    // Meanwhile the text shows no dots, and not its format's bare placeholder.
    EXPECT_EQ(
        Element<SyncLoadingLayer>("LoadingText")->GetComponentInChildren<engine::ui::Text>()->text,
        LocalizationManager::GetInstance()->GetText("sync_loading", std::vector<std::string>{""}));
    EXPECT_FLOAT_EQ(skipGroup->alpha, 0) << "the skip button waits 3 s before it shows";
    // About 4 s have now passed since the opening. The fade starts at 3 s and lasts 2 s, so alpha
    // is near 0.5, and the wide bounds allow for the frames spent waiting.
    rt.RunFor(3);
    EXPECT_GT(skipGroup->alpha, 0.2f);
    EXPECT_LT(skipGroup->alpha, 0.8f) << "it fades in over 2 s";
    // Brings the total to about 5.2 s, just past the end of the fade at 5 s.
    rt.RunFor(1.2);
    EXPECT_GE(skipGroup->alpha, 1.0f);
    GameDef::isHomeAniDone = true;
    std::vector<std::string> dots;
    // Each 0.2 s run is one step of the dots. After three the count goes back to one, not to none,
    // so the fourth sample is "." again.
    for (int i = 0; i < 4; ++i) {
        rt.RunFor(0.2);
        dots.push_back(view->Dots());
    }
    EXPECT_EQ(dots, (std::vector<std::string>{".", "..", "...", "."}));
    GameFrameWork::Messenger::Broadcast("CloseSyncLoadingLayer");
    rt.Run(2);
    // The view is gone with its screen: ask the opener, not the stale pointer.
    EXPECT_FALSE(OpenViewManager::IsExist("SyncLoadingLayer")) << "the run's end closes it";
    GameDef::Sync_IsLoading = false;
}

// The two ways out differ: the close button leaves the asset bundle loaded, while a sign-in closes
// the screen and unloads it. The screen is opened twice because each way ends it.
TEST_F(SyncLayersTest, TheRewardSignInSignsInWithFacebookAndItsCloseKeepsTheBundle) {
    auto* assets = AssetManager::GetInstance();
    OpenViewManager::OpenSyncRewardLoginLayer();
    ASSERT_NE(WaitFor<SyncRewardLoginLayer>(), nullptr);
    Press<SyncRewardLoginLayer>("CloseBtn");
    EXPECT_FALSE(OpenViewManager::IsExist("SyncRewardLoginLayer"));
    EXPECT_TRUE(assets->AssetBundleLoaded("syncrewardloginlayer", "syncrewardloginlayer"));

    OpenViewManager::OpenSyncRewardLoginLayer();
    ASSERT_NE(WaitFor<SyncRewardLoginLayer>(), nullptr);
    const size_t before = Calls("VNLgFb");
    Press<SyncRewardLoginLayer>("FaceBookLoginBt");
    EXPECT_EQ(Calls("VNLgFb"), before + 1);
    EXPECT_FALSE(OpenViewManager::IsExist("SyncRewardLoginLayer"));
    EXPECT_FALSE(assets->AssetBundleLoaded("syncrewardloginlayer", "syncrewardloginlayer"));
    CloudSyncManager::Logout();
}

TEST_F(SyncLayersTest, TheCloseGameButtonClosesThePlayerStore) {
    using VNGameFrameworkHelper::MMKV::MMKVWrapper;
    OpenViewManager::OpenSyncCloseGameLayer();
    ASSERT_NE(WaitFor<SyncCloseGameLayer>(), nullptr);
    ASSERT_TRUE(MMKVWrapper::IsOpen());
    std::vector<std::string> lines;
    // The subscriber writes into the local list by reference, so it has to be removed before that
    // list goes away. The messages are copied because they arrive as views.
    const int id = engine::Log::Subscribe(
        [&](std::string_view m, std::string_view, engine::LogType) { lines.emplace_back(m); });
    Press<SyncCloseGameLayer>("OkBtn");
    engine::Log::Unsubscribe(id);
    EXPECT_FALSE(MMKVWrapper::IsOpen());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "now close"), lines.end());
    // Opens the store again from its root folder with the crypt word, so the test ends with an
    // open store, as it began.
    MMKVWrapper::LoadPlayerFile(MMKVWrapper::GetMMKVRootDir(),
                                GameFrameWork::StoreSettings::CryptWord());
    EXPECT_TRUE(MMKVWrapper::IsOpen());
}

TEST_F(SyncLayersTest, TheScreensSpeakThePlayersLanguage) {
    auto* texts = LocalizationManager::GetInstance();
    ASSERT_NE(texts->LanguageConfig, nullptr);
    // Set without a broadcast, so the German texts prove that a screen reads the language as it
    // opens. The later change back to 0 does broadcast, and must reword the open screen at once,
    // keeping the 9 in its error text.
    texts->CurLanguage = 1;  // DE
    GameDef::Sync_ErrorCode = 9;
    OpenViewManager::OpenSyncErrorLayer();
    ASSERT_NE(WaitFor<SyncErrorLayer>(), nullptr);
    rt.Run(2);
    EXPECT_EQ(TextOf<SyncErrorLayer>("TitleText"), "Cloud-Speicher");
    EXPECT_EQ(TextOf<SyncErrorLayer>("ErrorText"), "Synchronisierung fehlgeschlagen (9)");
    EXPECT_EQ(TextOf<SyncErrorLayer>("RetryBtn"), "Erneut versuchen");
    texts->CurLanguage = 0;
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_SWITCH_LANGUAGE);
    EXPECT_EQ(TextOf<SyncErrorLayer>("TitleText"), "Cloud save");
    EXPECT_EQ(TextOf<SyncErrorLayer>("ErrorText"), "Sync failed (9)");
}

TEST_F(SyncLayersTest, TheScreensOfASignInDrawOffscreen) {
    CloudSyncManager::Sync_CloudData.coins = "900";
    CloudSyncManager::Sync_CloudData.maxlevel = "42";
    GameDef::Sync_ErrorCode = 13;
    const std::pair<const char*, void (*)()> screens[] = {
        {"CloudSyncLayer", OpenViewManager::OpenCloudSyncLayer},
        {"SyncLoadingLayer", OpenViewManager::OpenSyncLoadingLayer},
        {"SyncErrorLayer", OpenViewManager::OpenSyncErrorLayer},
        {"SyncSelectLayer", OpenViewManager::OpenSyncSelectLayer},
        {"SyncDataConfirmLayer", OpenViewManager::OpenSyncDataConfirmLayer},
        {"SyncLogoutLayer", OpenViewManager::OpenSyncLogoutLayer}};
    // Closing all views and resetting the opener after each picture keeps one screen from covering
    // the next or blocking its opening. The check is that a picture is made, not what it shows.
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        open();
        ASSERT_TRUE(RunUntil([&] { return OpenViewManager::IsExist(name); }, 300));
        rt.RunFor(1);
        EXPECT_TRUE(gametest::DrawScreen(rt.Rt(), rt_data(), std::string(name) + ".png"));
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt.Run(3);
    }
}

TEST_F(SyncLayersTest, EveryKeyOfEveryPlayerSyncScreenIsInTheTableInEveryLanguage) {
    auto* texts = LocalizationManager::GetInstance();
    ASSERT_NE(texts->LanguageConfig, nullptr);
    const std::pair<const char*, void (*)()> screens[] = {
        {"CloudSyncLayer", OpenViewManager::OpenCloudSyncLayer},
        {"SyncRecommendLoginLayer", OpenViewManager::OpenSyncRecommendLoginLayer},
        {"SyncLoadingLayer", OpenViewManager::OpenSyncLoadingLayer},
        {"SyncErrorLayer", OpenViewManager::OpenSyncErrorLayer},
        {"SyncSelectLayer", OpenViewManager::OpenSyncSelectLayer},
        {"SyncDataConfirmLayer", OpenViewManager::OpenSyncDataConfirmLayer},
        {"SyncLogoutLayer", OpenViewManager::OpenSyncLogoutLayer},
        {"SyncRewardLoginLayer", OpenViewManager::OpenSyncRewardLoginLayer},
        {"SyncCloseGameLayer", OpenViewManager::OpenSyncCloseGameLayer}};
    for (const auto& [name, open] : screens) {
        open();
        ASSERT_TRUE(RunUntil([&] { return OpenViewManager::IsExist(name); }, 300)) << name;
        // The list holds names, not types, so the view is fetched by the type the opener gives for
        // its name.
        auto view = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView(
            *OpenViewManager::ScreenType(name));
        ASSERT_NE(view, nullptr) << name;
        std::vector<LocalizationCtrl*> keyed;
        view->ViewRoot.Get()->GetComponentsInChildren(keyed, true);
        // Without this check a screen with no keyed text would pass, as the loop below would have
        // nothing to look at.
        EXPECT_FALSE(keyed.empty()) << name;
        for (LocalizationCtrl* text : keyed) {
            auto row = texts->LanguageConfig->GetDataObject(text->Key);
            // A missing row ends the test because the row is read next. An empty translation is
            // merely recorded, so one run reports the gaps in all the languages.
            ASSERT_NE(row, nullptr) << name << ": " << text->Key;
            for (const char* language : LocalizationManager::NowExistLanguage)
                EXPECT_FALSE(row->GetValue(language).empty())
                    << name << ": " << text->Key << " in " << language;
        }
    }
}

}  // namespace
