// The pause screen over a real play screen: its messages back to the level in
// order, the way home taken once, and the toggles it redraws.

#include <optional>

#include "GameLayerTestSupport.h"
#include "cloudsave/CS_Mgr.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/PauseLayer.h"

using namespace playtest;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace {

// Plays the pause screen over a play screen from GameLayerTest and records, in one list, the
// messages that pass between them. The order in that list is what several tests compare.
class PauseLayerTest : public GameLayerTest {
  protected:
    // The level is opened before the listeners are added, so nothing sent while it opens gets into
    // the record.
    PauseLayerTest() {
        Levels({kTwoColours, kTwoColours, kTwoColours});
        AtLevel(2);
        Open();
        for (const char* name :
             {GameDef::MSG_BUBBLE_VIDEO_SHOW_PARTICLE, GameDef::MSG_BUBBLE_VIDEO_STOP,
              GameDef::MSG_GAMELAYER_TIME_CHECK, GameDef::MSG_CLOSE_PAUSE_LAYER}) {
            // Each callback captures this fixture and writes its own message name. It is stored
            // beside that name so that the destructor can take the same pair out of the Messenger
            // again.
            plain_.emplace_back(name, MsgCallback<>([this, name] { heard.push_back(name); }));
            Messenger::AddListener(name, plain_.back().second);
        }
        Messenger::AddListener(GameDef::MSG_GAMELAYER_VIDEOAWARDS, awards_);
    }
    // The callbacks point into this object and must leave the Messenger before it is destroyed.
    ~PauseLayerTest() override {
        for (auto& [name, callback] : plain_) Messenger::RemoveListener(name, callback);
        Messenger::RemoveListener(GameDef::MSG_GAMELAYER_VIDEOAWARDS, awards_);
    }
    // A borrowed pointer, null when no pause screen is open. The temporary shared pointer ends
    // with this call, so the result is good only while the pause stays open; ask again after a
    // step that may close it.
    PauseLayer* Pause() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<PauseLayer>().get();
    }
    // Goes the way of the player, through the button, and waits for the bundle. Null comes back if
    // the screen did not open within the limit, so callers assert on it first.
    PauseLayer* OpenPause() {
        Tap(Ctrl()->PauseBtn.Get());
        RunUntil([&] { return Pause() != nullptr; }, 600);
        return Pause();
    }
    // Searches below the pause screen's root, so the pause must be open when this is called.
    engine::SceneObject* Element(const char* name) const {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(Pause()->ViewRoot.Get(), name);
    }

    // The messages in the order they came. The one with a number is written with it, as
    // "VIDEOAWARDS 4", so its states can be told apart.
    std::vector<std::string> heard;

  private:
    std::vector<std::pair<const char*, MsgCallback<>>> plain_;
    MsgCallback<int> awards_{
        [this](int state) { heard.push_back("VIDEOAWARDS " + std::to_string(state)); }};
};

}  // namespace

TEST_F(PauseLayerTest, ThePauseButtonOpensItAndBackSendsItsMessagesInOrder) {
    ASSERT_NE(OpenPause(), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"VIDEOAWARDS 4"}) << "the widgets hear the pause";
    EXPECT_EQ(View()->GameSate, 0) << "the level stands still behind the pause";
    // Drops what the opening wrote, so that the list below holds only what the way back sends.
    heard.clear();
    Tap(Element("BackGame"));
    EXPECT_EQ(heard, (std::vector<std::string>{GameDef::MSG_BUBBLE_VIDEO_SHOW_PARTICLE,
                                               "VIDEOAWARDS 5", GameDef::MSG_GAMELAYER_TIME_CHECK,
                                               GameDef::MSG_CLOSE_PAUSE_LAYER}));
    // The close is checked one frame after the tap, when the view, its bundle entry and the halted
    // level have all changed over.
    rt.Step();
    EXPECT_EQ(Pause(), nullptr);
    EXPECT_FALSE(OpenViewManager::ViewDic().count("pauselayer")) << "its bundle is let go";
    EXPECT_EQ(View()->GameSate, 1) << "the level runs again";
}

TEST_F(PauseLayerTest, ADoubleTapOnHomeLeavesOnceAndClosesBothScreens) {
    struct Case {
        const char* what;
        bool infinite;
        int uploads;
    } cases[] = {{"a normal level", false, 0}, {"an infinite-mode level", true, 1}};
    for (const Case& c : cases) {
        // The first case ends with all views closed, so the second has to open the play screen
        // again.
        if (!View()) Open();
        if (c.infinite) {
            lm->InfiniteLevelSwitch = true;
            lm->SetIsOpenInfiniteLevel(true);
            // Any value but 0 would do; the check further down wants it back at 0 after leaving.
            lm->InfiniteLevelStep = 3;
        }
        ASSERT_NE(OpenPause(), nullptr) << c.what;
        MyCloudSync::CloudSyncManager::ResetUploads();
        // Past the throttle that holds uploads back in a run's first seconds
        // (the sync manager's start sets it afresh).
        MyCloudSync::CS_Mgr::GetInstance();
        MyCloudSync::CloudSyncManager::lastUpLoadTime = -10;
        heard.clear();
        Tap(Element("GotoHome"));
        // The second tap lands before any frame has run, while the pause is still open. Were it
        // not ignored, the stop messages would stand twice in the list.
        Tap(Element("GotoHome"));
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"VIDEOAWARDS -1", GameDef::MSG_BUBBLE_VIDEO_STOP}))
            << c.what << ": the widgets stop once";
        EXPECT_TRUE(Pause()->gotohome);
        EXPECT_EQ(lm->CurLevel, nullptr) << c.what;
        // Leaving an infinite-mode level uploads once in spite of the two taps; leaving a normal
        // level uploads nothing.
        EXPECT_EQ(MyCloudSync::CloudSyncManager::UploadCount(), c.uploads) << c.what;
        EXPECT_FALSE(lm->IsOpenInfiniteLevel()) << c.what;
        EXPECT_EQ(lm->InfiniteLevelStep, 0) << c.what;
        rt.RunFor(0.2, 1.0 / 60.0);
        EXPECT_NE(View(), nullptr) << c.what << ": the play screen stays for 0.3 s";
        // The two runs make 0.4 s together, which passes the 0.3 s wait that the first 0.2 s had
        // not yet reached.
        rt.RunFor(0.2, 1.0 / 60.0);
        EXPECT_EQ(View(), nullptr) << c.what;
        EXPECT_EQ(Pause(), nullptr) << c.what;
        // Either sign will do: the loading screen is already on the stack, or the opener has its
        // entry.
        EXPECT_TRUE(OpenViewManager::IsExist("LoadPercentageLayer") ||
                    OpenViewManager::ViewDic().count("loadpercentagelayer"))
            << c.what << ": the loading screen leads home";
        // Clears the views, lets a frame pass and then resets the opener, so the next case does
        // not find the loading screen or its entry.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
        OpenViewManager::Reset();
    }
}

TEST_F(PauseLayerTest, TogglesFlipTheirSettingAndSlideOverAQuarterSecond) {
    ASSERT_NE(OpenPause(), nullptr);
    struct Case {
        const char* button;
        PlayerDataType type;
        const char* message;  // what the play screen hears, if anything
    } cases[] = {
        {"SetBGM", PlayerDataType::BGMState, nullptr},
        {"SetClip", PlayerDataType::ClipState, nullptr},
        {"SetVibrate", PlayerDataType::VibrateState, nullptr},
        {"SetAchromatopsia", PlayerDataType::AchromatopsiaState,
         GameDef::MSG_GAMELAYER_REFRESHCOLOR},
        {"SetPlug", PlayerDataType::PlugState, GameDef::MSG_SWITCH_CORK},
    };
    for (const Case& c : cases) {
        int messages = 0;
        MsgCallback<> count([&] { ++messages; });
        if (c.message) Messenger::AddListener(c.message, count);
        // Settings are stored as text, and "1" means on. The starting value is read rather than
        // assumed, as the expected results are all relative to it.
        const bool was = PlayerSavedSetManager::GetPlayerData(c.type) == "1";
        engine::SceneObject* row = Element(c.button);
        engine::SceneObject* knob = row->FindChild("ImagePoint");
        // The knob rests at 0 when on and at -100 when off, and it must already match the saved
        // setting when the screen opens.
        EXPECT_FLOAT_EQ(knob->Transform().anchoredPosition.x, was ? 0 : -100) << c.button;
        Tap(row);
        const bool now = PlayerSavedSetManager::GetPlayerData(c.type) == "1";
        EXPECT_NE(now, was) << c.button;
        // The two pictures and the label change inside the tap; only the knob takes time.
        EXPECT_EQ(row->FindChild("ImageOn")->ActiveSelf(), now) << c.button;
        EXPECT_EQ(row->FindChild("ImageOff")->ActiveSelf(), !now) << c.button;
        auto* label = row->FindChild("Label")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(label->text, now ? "ON" : "OFF") << c.button;
        rt.RunFor(0.1, 1.0 / 60.0);
        // At 0.1 s of the 0.25 s slide the knob must lie strictly between its two ends, whichever
        // way it goes. A jump to the end would fail here.
        const float mid = knob->Transform().anchoredPosition.x;
        EXPECT_GT(mid, -100) << c.button << ": still on its way";
        EXPECT_LT(mid, 0) << c.button << ": still on its way";
        rt.RunFor(0.2, 1.0 / 60.0);
        // 0.3 s have passed in all, more than the slide takes, so the knob must rest exactly on
        // its end.
        EXPECT_FLOAT_EQ(knob->Transform().anchoredPosition.x, now ? 0 : -100) << c.button;
        EXPECT_EQ(messages, c.message ? 1 : 0) << c.button;
        if (c.message) Messenger::RemoveListener(c.message, count);
    }
}

TEST_F(PauseLayerTest, TheShopButtonOpensTheSkinShopOverThePause) {
    ASSERT_NE(OpenPause(), nullptr);
    Tap(Element("GotoShopBt"));
    // The shop comes from its own bundle and may take many frames, so the test waits for it
    // instead of looking once.
    EXPECT_TRUE(RunUntil([] { return OpenViewManager::IsExist("ShopLayer"); }, 600));
    EXPECT_NE(Pause(), nullptr) << "the pause stays under the shop";
}

// The panel's five buttons come in one after another, each from nothing seen at
// half size: Back at once, Home 0.1 s later, Help 0.2 s, the map and the shop
// together 0.3 s; each fades in linearly over 0.2 s and grows, past its size, to
// its full size; then all stand whole, the lower area too.
TEST_F(PauseLayerTest, TheButtonsComeInOneAfterAnotherAndStandWhole) {
    ASSERT_NE(OpenPause(), nullptr);
    PauseLayerCtrl* c = Pause()->_LayerCtrl;
    const struct {
        engine::SceneObject* button;
        double delay;
    } cases[] = {{c->BackGameBt.Get(), 0.0},
                 {c->GotoHomeBt.Get(), 0.1},
                 {c->HelpBt.Get(), 0.2},
                 {c->GotoMapBt.Get(), 0.3},
                 {c->GotoShopBt.Get(), 0.3}};
    // A button without a CanvasGroup counts as fully seen, so its fade would not be caught and the
    // test would report it.
    auto alpha = [](engine::SceneObject* b) {
        auto* group = b->GetComponent<engine::ui::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    };
    constexpr double kFrame = 1.0 / 60.0;
    // When each fade began, read back from a frame in the middle of it.
    std::vector<std::optional<double>> began(5);
    std::vector<float> largest(5, 0);
    // Checked for the whole row first, because the loops below go through the pointers without
    // asking again.
    for (size_t i = 0; i < 5; ++i) ASSERT_NE(cases[i].button, nullptr);
    EXPECT_FLOAT_EQ(alpha(cases[4].button), 0) << "the last ones are not yet seen";
    EXPECT_FLOAT_EQ(cases[4].button->Transform().localScale.x, 0.5f);
    // Frame 0 is read before any step. Sixty frames make one second, well past the last entry,
    // which ends at 0.3 + 0.2 = 0.5 s.
    for (int frame = 0; frame <= 60; ++frame) {
        if (frame > 0) rt.Step(kFrame);
        for (size_t i = 0; i < 5; ++i) {
            engine::SceneObject* b = cases[i].button;
            const float a = alpha(b);
            // The fade is linear over 0.2 s, so its start is the present time less a * 0.2: at
            // frame 9 (0.15 s) an alpha of 0.25 gives 0.15 - 0.05 = 0.1 s. At 0 or 1 the alpha no
            // longer tells the time, so only values between them are used, and only the first.
            if (!began[i] && a > 0 && a < 1) began[i] = frame * kFrame - a * 0.2;
            // Keeps the peak, since the growth past full size is over by the time the final scale
            // is read.
            largest[i] = std::max(largest[i], b->Transform().localScale.x);
        }
    }
    for (size_t i = 0; i < 5; ++i) {
        engine::SceneObject* b = cases[i].button;
        SCOPED_TRACE(b->Name());
        // Both starts are needed before the next line reads them; an empty one means that no frame
        // fell inside the fade.
        ASSERT_TRUE(began[i] && began[0]) << "never caught fading in";
        // Measured from the start of Back, so a delay common to all five buttons drops out and
        // only the spacing counts.
        EXPECT_NEAR(*began[i] - *began[0], cases[i].delay, 1e-3);
        EXPECT_GT(largest[i], 1.0f) << "it grew without going past its size";
        EXPECT_FLOAT_EQ(b->Transform().localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(alpha(b), 1.0f);
    }
    EXPECT_EQ(c->DownArea->Transform().localScale, engine::Vector3::One());
}

// A button pressed while it grows in lands at its full size first: it shrinks
// from there, comes back whole, and its fade still ends fully seen.
TEST_F(PauseLayerTest, AButtonPressedWhileItGrowsInComesBackWhole) {
    ASSERT_NE(OpenPause(), nullptr);
    engine::SceneObject* map = Pause()->_LayerCtrl->GotoMapBt.Get();
    rt.RunFor(0.4);  // 0.1 s into the map button's entry
    // Makes sure the press falls inside the entry. Were the button already at full size, the rest
    // would pass without testing anything.
    ASSERT_LT(map->Transform().localScale.x, 0.95f) << "the entry is over already";
    auto* press = map->GetComponent<GameFrameWork::EventTriggerListener>();
    ASSERT_NE(press, nullptr);
    // The press is sent to the listener by hand so that time can pass between down and up.
    press->OnPointerDown({});
    rt.RunFor(0.2);
    // 0.95 is the pressed size of a button of scale 1. Shrinking from the smaller scale it had in
    // mid-entry would end below that.
    EXPECT_NEAR(map->Transform().localScale.x, 0.95f, 1e-3f) << "not shrunk from its full size";
    press->OnPointerUp({});
    press->OnPointerClick({});
    // A second is enough for the button to spring back and for what is left of its fade, so both
    // must now stand at 1.
    rt.RunFor(1);
    EXPECT_TRUE(OpenViewManager::IsExist("MapSnakeLayer")) << "the press opened no level map";
    EXPECT_FLOAT_EQ(map->Transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(map->GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
}
