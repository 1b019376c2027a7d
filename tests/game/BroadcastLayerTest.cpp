// The layer over every screen under the hand-driven clock: toasts, the guide
// mask and its pass-through copy, the finger, the music, and the timed checks.

#include "AnalyticsEvents.h"
#include "GameLayerTestSupport.h"
#include "arena/ArenaManager.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventPermeate.h"
#include "native/DesktopSdk.h"
#include "native/KeyValueFile.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/DataManager.h"
#include "shell/screens/BroadcastLayer.h"

using namespace playtest;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using MyCloudSync::CloudSyncManager;

namespace {

// Opens the broadcast layer once per test and drives it in 20 ms steps. Tests send messages or
// move the clock, then read the layer's public fields.
class BroadcastLayerTest : public GameLayerTest {
  protected:
    BroadcastLayerTest() {
        // Login state, upload count and check time are static, so they are reset before the layer
        // opens. Otherwise the timed tests would start from what an earlier test left.
        MyCloudSync::CloudSyncManager::Logout();
        CloudSyncManager::ResetUploads();
        GameDef::DataErrorCheckTime = 30;
        ScreenRegistry::RegisterBuiltScreens();
        // Screens have to be registered before one can be opened. The opening takes some frames,
        // so the runtime steps until the layer can be found, giving up after 600.
        OpenViewManager::OpenBroadcastLayer();
        RunUntil([&] { return Layer() != nullptr; }, 600);
    }
    ~BroadcastLayerTest() override { MyCloudSync::CloudSyncManager::Logout(); }

    // Looks the view up afresh and returns a plain pointer that does not own it. It is null until
    // the layer is open, so tests assert it before use.
    BroadcastLayer* Layer() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<BroadcastLayer>()
            .get();
    }
    // Fixed steps of 20 ms for `seconds` of game time.
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest step, so a product that lands just under a whole number
        // does not lose one. 2.2 s gives 110 steps.
        for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) rt.Step(0.02);
    }
    // A button on a screen of its own, counting its clicks.
    engine::SceneObject* Button(int& clicks) {
        // The canvas is stretched over the whole screen by its anchors. The button sits off centre
        // at (-180, -700), and the mask and finger tests count on those numbers. `clicks` is held
        // by reference and must outlive the button's use.
        engine::SceneObject* screen = engine::CreateObject("Screen");
        screen->AddComponent<engine::ui::Canvas>();
        screen->Transform().anchorMin = {0, 0};
        screen->Transform().anchorMax = {1, 1};
        screen->Transform().sizeDelta = {0, 0};
        engine::SceneObject* b = engine::CreateObject("AddBtn", screen);
        b->Transform().sizeDelta = {150, 150};
        b->Transform().anchoredPosition = {-180, -700};
        b->AddComponent<engine::ui::Image>();
        b->AddComponent<engine::ui::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // The pointer's events are handled in the next frame.
    void Tap(engine::Vector2 at) {
        // Press and release at the same point make a click. The step afterwards is what delivers
        // it.
        engine::ui::UiSystem::Get().PointerDown(at);
        engine::ui::UiSystem::Get().PointerUp(at);
        rt.Step(0.02);
    }
    // Counts pass-through components under every root, inactive objects included. A hidden
    // leftover is therefore counted too, and so is the one belonging to the mask itself.
    static int Copies() {
        int n = 0;
        for (size_t i = 0; i < engine::Runtime::Current()->RootCount(); ++i) {
            std::vector<GameFrameWork::UIHelper::EventPermeate*> found;
            engine::Runtime::Current()->Root(i)->GetComponentsInChildren(found, true);
            n += static_cast<int>(found.size());
        }
        return n;
    }
};

}  // namespace

TEST_F(BroadcastLayerTest, ASecondToastReplacesTheFirstAndAToastFadesAway) {
    BroadcastLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE, "first");
    Seconds(1);
    // Kept only to compare addresses. After the second toast this object is gone, so the pointer
    // must not be followed.
    engine::SceneObject* first = layer->TipClone.Get();
    ASSERT_NE(first, nullptr);
    Messenger::Broadcast<std::string, int>(GameDef::MGS_BROADCAST_MESSAGE_FONTSIZE, "second", 36);
    rt.Step(0.02);
    EXPECT_FALSE(layer->TipClone.Get() == first) << "the first toast is gone at once";
    auto* text = layer->TipClone->Child(0)->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text, "second");
    EXPECT_EQ(text->fontSize, 36);
    // With the single step above, this is about 2.2 s into the second toast, and the next half
    // second brings it to about 2.7 s. The two checks enclose the fade at about 2.5 s.
    Seconds(2.2);
    EXPECT_TRUE(layer->TipClone) << "still showing 2.2 s in";
    Seconds(0.5);
    EXPECT_FALSE(layer->TipClone) << "faded out and destroyed after about 2.5 s";
}

TEST_F(BroadcastLayerTest, TheMaskDarkensAroundAPulsingCopyWhoseTapsReachTheButton) {
    BroadcastLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    int clicks = 0;
    engine::SceneObject* button = Button(clicks);
    rt.Step(0.02);
    Messenger::Broadcast<engine::SceneObject*>("OpenGuideMask", button);
    ASSERT_TRUE(layer->BtnClone);
    EXPECT_TRUE(layer->_LayerCtrl->GuideMask->ActiveSelf());
    // The opening's size at the first moment, kept as the yardstick for the shrinking. After 1 s
    // it must be under a tenth of this, and after 3 s exactly 0.
    const float opened = layer->material->GetFloat("_Silder");
    EXPECT_GT(opened, 1000) << "the opening starts as large as the screen";
    const auto centre = layer->material->GetVector("_Center");
    EXPECT_NEAR(centre[0], -180, 1);
    EXPECT_NEAR(centre[1], -700, 1);
    Seconds(1);
    EXPECT_LT(layer->material->GetFloat("_Silder"), opened / 10) << "the opening closes in";
    Seconds(2);
    EXPECT_EQ(layer->material->GetFloat("_Silder"), 0) << "and settles on its size";

    // The tap aims at the original button, but the copy lies over it while the mask is open. The
    // click counted here has therefore passed through the copy.
    Tap(engine::ui::WorldPosition(*button));
    EXPECT_EQ(clicks, 1) << "a tap on the copy is the button's own";
    rt.Step(0.02);
    EXPECT_FALSE(layer->BtnClone) << "the tap ends the lesson: the mask closes";
    EXPECT_FALSE(layer->_LayerCtrl->GuideMask->ActiveSelf());
    // Opened twice with no close in between, so the layer itself has to remove the first copy.
    Messenger::Broadcast<engine::SceneObject*>("OpenGuideMask", button);

    // A second mask takes the first one's place: only one copy forwards taps.
    Messenger::Broadcast<engine::SceneObject*>("OpenGuideMask", button);
    rt.Step(0.02);
    EXPECT_EQ(Copies(), 2) << "the new copy and the mask's own pass-through";
    Messenger::Broadcast("CloseGuideMask");
    rt.Step(0.02);
    EXPECT_FALSE(layer->BtnClone);
    EXPECT_FALSE(layer->_LayerCtrl->GuideMask->ActiveSelf());
    EXPECT_EQ(Copies(), 1) << "no copy is left behind";
    // With the mask closed the button gets the tap directly. The count goes from 1 to exactly 2,
    // so nothing forwards the click a second time.
    Tap(engine::ui::WorldPosition(*button));
    EXPECT_EQ(clicks, 2) << "the button itself after the mask closed";
}

TEST_F(BroadcastLayerTest, TheFingerPointsBesideAnElementOrAtItsFixedPlace) {
    BroadcastLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    int clicks = 0;
    engine::SceneObject* button = Button(clicks);
    Messenger::Broadcast<engine::SceneObject*>(GameDef::MSG_SHOW_FINGER, button);
    engine::SceneObject* finger = layer->_LayerCtrl->Finger.Get();
    ASSERT_TRUE(finger->ActiveSelf());
    // The finger stands 70 to the right of the element and 100 below it, here at (-110, -800).
    EXPECT_EQ(engine::ui::LocalPosition(*finger), (engine::Vector2{-180 + 70, -700 - 100}));
    // The vector sent does not set the place: whatever it holds, the finger goes to (100, 230).
    Messenger::Broadcast<engine::Vector3>(GameDef::MSG_SHOW_FINGER_GEN2, engine::Vector3{1, 2, 3});
    EXPECT_EQ(engine::ui::LocalPosition(*finger), (engine::Vector2{100, 230}));
    Messenger::Broadcast(GameDef::MSG_HIDE_FINGER);
    EXPECT_FALSE(finger->ActiveSelf());
}

TEST_F(BroadcastLayerTest, TheWheelFirstUnlocksAfterMidnightOnlyFromLevelEleven) {
    for (int level : {10, 11}) {
        SpinDataManager* spin = SpinDataManager::GetInstance();
        // The clock runs only while the wheel is switched on, which start-up's
        // initialisers switch off.
        spin->Switch = true;
        // The manager is a singleton shared by both rounds. Without this reset, and the one for
        // the notice flag, the second round could start with the wheel already unlocked or
        // announced.
        spin->PalyerSpinLockState = 0;
        spin->IsNotifiedPlayer = false;
        lm->MaxLevelSerial = level;
        int unlocks = 0, refreshes = 0;
        // The wrappers are kept in variables so that the same callbacks can be removed again. They
        // refer to counters local to this round, so they must be gone before it ends.
        auto unlock = GameFrameWork::MsgCallback<>([&] { ++unlocks; });
        auto refresh = GameFrameWork::MsgCallback<>([&] { ++refreshes; });
        Messenger::AddListener(GameDef::MSG_UNLOCK_SPIN, unlock);
        Messenger::AddListener(GameDef::MSG_DC_REFLASH_DDTE, refresh);
        // Puts the next midnight one second ahead, so the two seconds played below cross it once.
        DataManager::GetInstance()->OffsetTime = engine::DateTime::Now().AddSeconds(1);
        Seconds(2);
        Messenger::RemoveListener(GameDef::MSG_UNLOCK_SPIN, unlock);
        Messenger::RemoveListener(GameDef::MSG_DC_REFLASH_DDTE, refresh);
        // Level 10 must give no unlock and level 11 exactly one, which pins the limit from both
        // sides.
        EXPECT_EQ(unlocks, level > 10 ? 1 : 0) << "level " << level;
        EXPECT_EQ(spin->PalyerSpinLockState, level > 10 ? 1 : 0) << "level " << level;
        EXPECT_EQ(refreshes, 1) << "the daily challenge refreshes at midnight either way";
        EXPECT_GT(DataManager::GetInstance()->OffsetTime, engine::DateTime::Now())
            << "the next midnight is ahead again";
    }
}

TEST_F(BroadcastLayerTest, RepairChecksComeAtThirtySecondsThenEveryTwenty) {
    std::vector<double> checks;
    float last = GameDef::DataErrorCheckTime;
    // 50 steps a second for 75 s. That takes in the checks at 30, 50 and 70 s and stops before one
    // at 90 s.
    for (int i = 0; i < 50 * 75; ++i) {
        rt.Step(0.02);
        // A rise in the check time marks that a check has just run and set the next one. The step
        // number times 0.02 gives its moment.
        if (GameDef::DataErrorCheckTime > last) checks.push_back(i * 0.02);
        last = GameDef::DataErrorCheckTime;
    }
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_NEAR(checks[0], 30, 0.1);
    EXPECT_NEAR(checks[1], 50, 0.1);
    EXPECT_NEAR(checks[2], 70, 0.1);
}

// The store's backup as it lies on disk, opened as a store of its own: key to value.
std::map<std::string, std::string> BackupContent(const std::string& root) {
    // The backup is opened from a copy under the store's normal file name, so reading it cannot
    // disturb the live store. `backup` is declared after `copy`, so it is destroyed before the
    // folder object.
    testsupport::TempDir copy;
    std::map<std::string, std::string> content;
    if (!engine::Files::WriteAtomic(
            engine::Files::Combine(copy.Path(), "vnuserdata"),
            engine::Files::ReadText(engine::Files::Combine(root, "vnuserdata_backup")).value_or("")))
        return content;
    native::KeyValueFile backup("vnuserdata");
    // A missing backup is written as an empty text. If the file does not open, the map stays
    // empty, so a count of 0 can mean either no such key or no readable backup.
    if (backup.Open(native::StoreFiles::In(copy.Path()), storetest::kWord) !=
        native::OpenOutcome::Opened)
        return content;
    for (const std::string& key : backup.Keys()) content[key] = backup.Get(key).value_or("");
    return content;
}

// A run that never closes cleanly still leaves a recent backup: the repair
// check brings it up to the latest write, and so does a pause.
TEST_F(BroadcastLayerTest, TheRepairCheckAndAPauseBringTheBackupUpToTheLatestWrite) {
    const std::string root = store->RootFolder();
    // Takes the clock past the check at 30 s, so the value written next can only be picked up by a
    // later one. The 20 s below reach 51 s and cross the check at 50 s.
    Seconds(31);  // the first check
    store->SetIntForKey("WrittenDuringPlay", 10);
    EXPECT_EQ(BackupContent(root).count("WrittenDuringPlay"), 0u);
    Seconds(20);
    EXPECT_EQ(BackupContent(root).count("WrittenDuringPlay"), 1u) << "the next check took it";
    store->SetIntForKey("PausedAt", 1);
    // No time passes between this write and the pause, so it is the pause and not a timed check
    // that brings the backup up to date.
    DataManager::GetInstance()->DataManagerOnApplicationPause(true);
    EXPECT_EQ(BackupContent(root).count("PausedAt"), 1u);
}

TEST_F(BroadcastLayerTest, UploadsFollowTheLoginTheCompareAndTheLongCountdown) {
    // Each case names a moment just after or just before a countdown ends: 31 s follows the
    // compare at 30 s, while 290 s and 301 s lie on either side of the 300 s upload.
    struct Case {
        const char* what;
        bool login;
        bool change;
        double at;    // seconds of play
        int uploads;  // by then
    } cases[] = {
        {"no login: nothing", false, true, 310, 0},
        {"login, a change: the compare at 30 s uploads", true, true, 31, 1},
        {"login, no change: nothing at the compare", true, false, 290, 0},
        {"login, no change: the 300 s upload", true, false, 301, 1},
    };
    for (const Case& c : cases) {
        BroadcastLayer* layer = Layer();
        ASSERT_NE(layer, nullptr);
        // One layer serves all four cases, so the upload count, both countdowns and both flags are
        // put back by hand. Otherwise a case would begin with time already used up by the one
        // before.
        CloudSyncManager::ResetUploads();
        layer->UploadTime = BroadcastLayer::UP_LOAD_DELAY_TIME;
        layer->UploadTime_Fast = BroadcastLayer::UP_LOAD_DELAY_TIME_FAST;
        layer->isCanUploadPlayerData = layer->isCanUploadPlayerData_Fast = false;
        CoinManager::GetInstance()->SetCoinCount(100);
        Seconds(0.1);
        // Supplies the login state, 1 for logged in and 0 for not. The step afterwards lets the
        // layer deal with it before its snapshot is overwritten.
        native::DesktopSdk::Current()->Answer("iGgAlL", std::int32_t{c.login ? 1 : 0});
        Seconds(0.1);  // the snapshot below is the layer's from here
        // The snapshot is set to the 100 coins the player holds, so the compare finds no
        // difference in coins unless the case changes them. With 250 coins it does.
        layer->SyncDataCoins = 100;
        if (c.change) CoinManager::GetInstance()->SetCoinCount(250);
        Seconds(c.at);
        EXPECT_EQ(CloudSyncManager::UploadCount(), c.uploads) << c.what;
        // Logs out again, so the next case starts without a login even if it wants one.
        native::DesktopSdk::Current()->Answer("iGgAlL", std::int32_t{0});
        Seconds(0.1);
    }
}

TEST_F(BroadcastLayerTest, TheCharacteristicCheckComesAfterThreeHundredSeconds) {
    // This local hides the fixture's member of the same name for the rest of the test.
    auto* store = GameFrameWork::UserFileData::Instance();
    store->SetBoolForKey("gga_characteristic1_key1_A", true, true);
    store->SetBoolForKey("gga_characteristic1_key1_B", true, true);
    // Reads the events from disk on each call, so the result is the total since the test began and
    // not the number since the last look.
    const auto sent = [] {
        return gametest::TgaEvents(engine::Application::PersistentDataPath(), "gga_characteristic1")
            .size();
    };
    // 299 s is just short of the limit and 2 s more pass it. Another 301 s lead to 602 s, past a
    // second round of 300 s, and the total must still be 1.
    Seconds(299);
    EXPECT_EQ(sent(), 0u);
    Seconds(2);
    EXPECT_EQ(sent(), 1u);
    Seconds(301);
    EXPECT_EQ(sent(), 1u) << "sent once per player";
}

TEST_F(BroadcastLayerTest, MusicStartsOnceAndFollowsItsSwitch) {
    // Becomes true only for the expected bundle key. Music needs its bundle, and without this wait
    // a silent result could merely mean that nothing was loaded.
    bool loaded = false;
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "audio", "music", [&](const std::string& key) { loaded = key == "audio/music.ab"; });
    RunUntil([&] { return loaded; }, 300);
    ASSERT_TRUE(loaded);
    auto& audio = engine::audio::Audio::Get();
    // Starts from silence, so any music heard later was started by one of the messages below.
    audio.StopMusic();
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::BGMState, "0");
    Messenger::Broadcast(GameDef::MSG_BROLAYER_PLAYBGM);
    Seconds(0.5);
    EXPECT_NE(audio.MusicState(), engine::audio::VoiceState::Playing) << "switched off";
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::BGMState, "1");
    // A different message from the one above, and it starts the music too. The later repeat of the
    // first message must leave the running track alone.
    Messenger::Broadcast(GameDef::MSG_LOADING_PRECENTAGE_END);
    Seconds(0.5);
    EXPECT_EQ(audio.MusicState(), engine::audio::VoiceState::Playing);
    EXPECT_NE(audio.MusicClip().find("water_BGM"), std::string::npos) << audio.MusicClip();
    const std::string playing = audio.MusicClip();
    Messenger::Broadcast(GameDef::MSG_BROLAYER_PLAYBGM);
    Seconds(0.5);
    EXPECT_EQ(audio.MusicClip(), playing) << "the same track goes on";
    EXPECT_EQ(audio.MusicState(), engine::audio::VoiceState::Playing);
}

TEST_F(BroadcastLayerTest, TheDeveloperButtonShowsOnlyWithTheDeveloperSetting) {
    BroadcastLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    engine::SceneObject* button = layer->_LayerCtrl->TestBtn.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf());
    // The message makes the layer look at the developer setting again. Sent once without the
    // setting and once with it, it shows that the setting decides and not the message.
    Messenger::Broadcast<int>(GameDef::MSG_GAMELAYER_SKIPLEVEL, 3);
    EXPECT_FALSE(button->ActiveSelf()) << "a player without the setting";
    play::SetDeveloperSetting(true);
    Messenger::Broadcast<int>(GameDef::MSG_GAMELAYER_SKIPLEVEL, 3);
    EXPECT_TRUE(button->ActiveSelf());
    // The setting outlives the test, so it is turned off again for the tests that expect an
    // ordinary player.
    play::SetDeveloperSetting(false);
}

namespace {

// Turns the developer setting on before the layer opens, because its test expects the button
// without any message. The destructor turns it off, even when an assertion has ended the test
// early.
class BroadcastDeveloperTest : public GameLayerTest {
  protected:
    BroadcastDeveloperTest() {
        play::SetDeveloperSetting(true);
        ScreenRegistry::RegisterBuiltScreens();
        OpenViewManager::OpenBroadcastLayer();
        RunUntil([] { return OpenViewManager::IsExist("BroadcastLayer"); }, 600);
    }
    ~BroadcastDeveloperTest() override { play::SetDeveloperSetting(false); }
};

TEST_F(BroadcastDeveloperTest, TheDeveloperButtonShowsAndOpensAndClosesTheTestPanel) {
    auto layer = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<BroadcastLayer>();
    ASSERT_TRUE(layer);
    engine::SceneObject* button = layer->_LayerCtrl->TestBtn.Get();
    ASSERT_NE(button, nullptr);
    // Being active in the hierarchy also needs active parents, so this is a stricter check than
    // the object's own flag.
    EXPECT_TRUE(button->ActiveInHierarchy()) << "shown from the start";
    auto* click = button->GetComponent<engine::ui::Button>();
    ASSERT_NE(click, nullptr);
    // The same button opens and closes the panel. Both take some frames, so each click is followed
    // by a wait, and RunUntil answers false if the panel's state has not changed in time.
    click->onClick.Invoke();
    EXPECT_TRUE(RunUntil([] { return OpenViewManager::IsExist("TestToolLayer"); }, 600));
    click->onClick.Invoke();
    EXPECT_TRUE(RunUntil([] { return !OpenViewManager::IsExist("TestToolLayer"); }, 600));
}

}  // namespace
