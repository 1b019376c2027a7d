// The settlement screen on the real screen stack under fixed steps of 20 ms,
// with the features it hands on to answered by a scripted stand-in.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "GameLayerTestSupport.h"
#include "arena/ArenaManager.h"
#include "arena/DataController.h"
#include "arena/LocalRankManager.h"
#include "arena/UIManager.h"
#include "arena/localrank/LocalRankScreens.h"
#include "economy/CoinManager.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/SpriteSource.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SettlementNeighbours.h"
#include "settlement/SpinDataManager.h"
#include "settlement/SpinLayer.h"
#include "shell/AnimeManager.h"
#include "shell/DataManager.h"
#include "shell/screens/InfiniteModeHomeLayer.h"
#include "support/LogLines.h"
#include "support/RankSwitchTestSeam.h"

using namespace playtest;
using GameFrameWork::Messenger;
using State = SettlementBetaLayer::AnimeState;

namespace {

// Plays the screen shown after a won level from its opening to its leaving, in fixed steps so that
// waits can be counted. The screen works through a chain of named steps and logs each one; the
// tests read that order back from the log, and CurAnimeState turns to Done when the chain is over
// and presses count. Levels, progress and saved settings have to be in place before the open,
// because the chain acts on them. This class answers for neighbouring features, and the fixture
// installs it before any screen opens. Managers and saved settings are shared, so a test sets the
// values it relies on.
class ScriptedNeighbours : public settlement::SettlementNeighbours {
  public:
    // The level-coins test sets this to 66, 67 and 12 to see which groups are paid.
    int group = 0;
    bool festivalReady = false;
    bool extraRewardDue = false;  // and then it waits for its close message
    int DaliyChallengesFirebaseGroup() override { return group; }
    int LevelColor2307AndroidFirebaseGroup() override { return 0; }
    bool IsRemoveMonetiza() override { return false; }
    bool ExtraRewardDue() override { return extraRewardDue; }
    // Starts nothing, so no closing message comes from here. A test that sets extraRewardDue has
    // to broadcast one itself, or the chain stays at this step.
    void RunExtraReward(engine::SceneObject*) override {}
    bool FestivalReady() override { return festivalReady; }
};

class SettlementTest : public GameLayerTest {
  protected:
    // Takes the engine's definition so that a derived fixture can run the same tests on another
    // bundle folder.
    explicit SettlementTest(engine::RuntimeDef def = {}) : GameLayerTest(std::move(def)) {
        auto s = std::make_unique<ScriptedNeighbours>();
        // The raw pointer is taken before the move, because Install takes over ownership. It is
        // good for as long as the object stays installed, which is until the fixture's destructor.
        script = s.get();
        settlement::SettlementNeighbours::Install(std::move(s));
        ScreenRegistry::RegisterBuiltScreens();
        Levels(std::vector<std::string>(10, kOneMove));
        AtLevel(4);  // level 3 won; no bar before six wins
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "0");
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
        // The shipped tables arrive a few frames in; the tests' rows replace them.
        RunUntil(
            [] {
                return ProgressRewardManager::GetInstance()->ProgressConfig &&
                       ProgressRewardBetaManager::GetInstance()->TableRead;
            },
            600);
        // Both arrays are static, so figures copied in by an earlier case would otherwise carry
        // over. A test that needs a bar copies its own four values in after this.
        for (int* d :
             {ProgressRewardManager::ProgressData, ProgressRewardBetaManager::ProgressData})
            std::fill(d, d + 4, 0);
    }
    ~SettlementTest() override { settlement::SettlementNeighbours::Install(nullptr); }

    // Hides the base fixture's Open, which opens the play screen; the home-button test calls that
    // one by its full name. Returns null if the screen has not appeared within the limit.
    SettlementBetaLayer* Open() {
        OpenViewManager::OpenSettlementBetaLayer();
        RunUntil([&] { return Layer() != nullptr; }, 600);
        return Layer();
    }
    // Asks the UI manager each time instead of keeping a pointer, so a null result is how the
    // tests see that the screen has closed.
    SettlementBetaLayer* Layer() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<SettlementBetaLayer>()
            .get();
    }
    // Fifty steps make one second, so 5 steps are 0.1 s and 15 are 0.3 s. The checks around the
    // button lock and the close count on this.
    void Fixed(int steps = 1) {
        for (int i = 0; i < steps; ++i) rt.Step(0.02);
    }
    // Gives the chain at most 500 steps, ten seconds. The result is false both when the chain is
    // stuck and when the screen closed on the way.
    bool RunToDone() {
        for (int i = 0; i < 500 && Layer() && Layer()->CurAnimeState != State::Done; ++i) Fixed();
        return Layer() && Layer()->CurAnimeState == State::Done;
    }
    // The steps the dispatcher took, in order.
    std::vector<std::string> Steps() const {
        // The log covers the whole test, so a second opening adds its steps behind those of the
        // first. A test that opens more than once has to cut off the earlier ones.
        std::vector<std::string> out;
        for (const auto& l : log.Containing("SettlementBetaLayer step "))
            out.push_back(l.substr(std::string("SettlementBetaLayer step ").size()));
        return out;
    }
    void Press(const engine::Handle<engine::SceneObject>& element) { Tap(element.Get()); }
    // Level 10 won, whose stage gift is `count` of `kind`: the level end is open
    // and its stage-gift card's collect button takes a press.
    SettlementBetaLayer* OpenOnTheStageGift(const std::string& kind, int count) {
        // Replaces the table by four rows, of which the second, at level 10, carries the gift
        // under test.
        ProgressRewardManager::GetInstance()->ReadRows("ID,Level,Item,Count\n1,5,coins,1\n2,10," +
                                                       kind + "," + std::to_string(count) +
                                                       "\n3,20,hint,1\n4,30,hint,1\n");
        // The first two values are the ends of the bar, levels 5 and 10, and the third is the ID
        // of the row that pays at its end. AtLevel(11) then means ten levels won, so the bar is
        // exactly full.
        const int d[4] = {5, 10, 2, 0};
        std::copy(d, d + 4, ProgressRewardManager::ProgressData);
        AtLevel(11);
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "10");
        // Marks the gift as owed. With "0" here the card is not revealed, and collecting sets it
        // back to "0".
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "2");
        SettlementBetaLayer* layer = Open();
        if (!layer) return nullptr;
        engine::SceneObject* collect = layer->_LayerCtrl->Box_3_CollectBt.Get();
        // Being visible is not enough: the button takes a tap once it has its listener, so the
        // wait asks for both.
        RunUntil(
            [&] {
                return collect->ActiveInHierarchy() &&
                       collect->GetComponent<GameFrameWork::EventTriggerListener>();
            },
            400);
        return layer;
    }
    // The next-level button is the second child of the normal level's button root. The screen must
    // be open, as its pointer is used unchecked.
    engine::SceneObject* NextButton() const {
        return Layer()->_LayerCtrl->NormalLevelBtRoot.Get()->Child(1);
    }
    std::string Text(const engine::SceneObject* node) const {
        return node->GetComponentInChildren<engine::ui::Text>(true)->text;
    }

    // The bytes of sprite `sprite` of bundle `bundle`'s atlas; empty when it has none.
    std::vector<std::uint8_t> AtlasPicture(const std::string& bundle, const std::string& sprite) {
        using GameFrameWork::AssetHelper::AssetManager;
        auto* assets = AssetManager::GetInstance();
        // Remembers whether the bundle was loaded already, so that the clean-up further down
        // releases it only if this call brought it in. Otherwise a screen using the bundle would
        // lose it.
        const bool held = assets->AssetBundleLoaded(bundle, bundle);
        bool done = false;
        // Both callbacks end the wait, so a bundle that cannot be loaded gives an empty result
        // instead of running to the limit.
        assets->LoadAssetBundle(
            bundle, bundle, [&](const std::string&) { done = true; },
            [&](const std::string&) { done = true; });
        RunUntil([&] { return done; }, 600);
        std::vector<std::uint8_t> bytes;
        if (auto picture = assets->LoadSpriteFromSpriteAtlas(bundle, bundle, bundle, sprite, false))
            bytes.assign(picture->PngBytes().begin(), picture->PngBytes().end());
        if (!held) assets->DisposeAssetBundle(bundle, bundle, false);
        return bytes;
    }
    // The bytes the card's icon is drawn from.
    std::vector<std::uint8_t> CardPicture() {
        // The image holds just the name of its sprite. The registry of runtime sprites leads from
        // that name to the bytes, so a test can tell which atlas a picture came from. Empty when
        // the name is not registered or has no bytes.
        auto* icon = Layer()->_LayerCtrl->Box_3_Icon->GetComponent<engine::ui::Image>();
        engine::render::SpriteImage image;
        if (!engine::render::RuntimeSprite::Registry().Find(icon->sprite, image) || !image.bytes)
            return {};
        return {image.bytes->begin(), image.bytes->end()};
    }

    ScriptedNeighbours* script = nullptr;
    testsupport::LogLines log;
};

// The steps of a level end at which nothing is due, in the order the dispatcher logs them. A step
// added, removed or moved in the screen has to be changed here too; the test of the wheel that
// cannot open compares its tail from CollectSpin on.
const std::vector<std::string> kEmptyChain = {"In",
                                              "LevelCoins",
                                              "VicePrgShow",
                                              "MainPrgShow",
                                              "ViceRewardCollect",
                                              "MainRewardCollect",
                                              "ExtraReward",
                                              "CollectSpin",
                                              "RandomModelRank",
                                              "NewbiesGiftPack",
                                              "BlackFridayPackage",
                                              "Festival",
                                              "CyclicalFestival",
                                              "RankShow",
                                              "GotoDailyLevel",
                                              "FollowFb",
                                              "ButtonFade"};

TEST_F(SettlementTest, AnEmptyChainRunsInOrderAndReachesTheButtonsInOneOrTwoFixedSteps) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "festival ready" : "festival not ready");
        script->festivalReady = ready;
        // Marks where this opening's steps start, since the second pass finds those of the first
        // still in the log.
        const size_t before = Steps().size();
        ASSERT_NE(Open(), nullptr);
        // The fixed step that takes LevelCoins, and the one that takes ButtonFade.
        int coinsAt = -1, buttonsAt = -1;
        // Notes in which fixed step each of the two names first turns up. If LevelCoins came in
        // pass 30, ButtonFade must come in pass 30 too with the festival ready, and in pass 31
        // without, so the steps between them may not cost a frame each.
        for (int i = 0; i < 200 && buttonsAt < 0; ++i) {
            Fixed();
            const auto steps = Steps();
            for (size_t k = before; k < steps.size(); ++k) {
                if (steps[k] == "LevelCoins" && coinsAt < 0) coinsAt = i;
                if (steps[k] == "ButtonFade") buttonsAt = i;
            }
        }
        EXPECT_EQ(buttonsAt - coinsAt, ready ? 0 : 1);
        ASSERT_TRUE(RunToDone());
        auto steps = Steps();
        steps.erase(steps.begin(), steps.begin() + static_cast<long>(before));
        EXPECT_EQ(steps, kEmptyChain);
        OpenViewManager::CloseSettlementBetaLayer();
        rt.Step();
    }
}

TEST_F(SettlementTest, TheLeaderboardHintShowsOnItsUnlockLevelOnlyWithItsSwitchOn) {
    std::vector<std::string> heard;
    GameFrameWork::MsgCallback<std::string> listen(
        [&](std::string text) { heard.push_back(text); });
    GameFrameWork::Messenger::AddListener(GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE, listen);
    MyLeaderboard::DataController::GetInstance()->SetIsShowRank(true);
    struct Case {
        const char* what;
        bool switchOn;
        int level;
        int hints;
    };
    // Level 14 is the unlock level: the hint comes there with the switch on, not with it off, and
    // not one level later.
    for (const Case& c : {Case{"switch off", false, 14, 0}, Case{"level 14", true, 14, 1},
                          Case{"level 15", true, 15, 0}}) {
        SCOPED_TRACE(c.what);
        // The seam is built just for the cases with the switch on, and the optional destroys it at
        // the end of the pass, so one case's switch does not reach the next.
        std::optional<MyLeaderboard::RankSwitchTestSeam> on;
        if (c.switchOn) on.emplace();
        AtLevel(c.level);
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel,
                                             std::to_string(c.level - 1));
        // Drops what was heard up to here, so that the count covers this opening alone.
        heard.clear();
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(RunToDone());
        // The hint in the player's language, read once the table has arrived.
        const std::string hint = LocalizationManager::GetInstance()->GetText("b73");
        // An empty hint would match none of the texts heard, and the cases expecting zero would
        // then pass without checking anything.
        ASSERT_FALSE(hint.empty()) << "the hint has no text";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), hint), c.hints);
        OpenViewManager::CloseSettlementBetaLayer();
        rt.Run(2);
    }
    GameFrameWork::Messenger::RemoveListener(GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE, listen);
}

// An accepted press writes the current level, here "4", to NeedAnimeLevel. The test uses that
// value throughout as the sign of whether a press was taken.
TEST_F(SettlementTest, PressesCountOnlyAtDoneBehindTheLockAndLeaveOnce) {
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Fixed(5);
    Tap(NextButton());  // during the chain: nothing at all
    EXPECT_FALSE(layer->Leaving);
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::NeedAnimeLevel), "0");
    ASSERT_TRUE(RunToDone());

    Press(layer->_LayerCtrl->GotoSetBt);  // accepted: the lock closes for 0.2 s
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::NeedAnimeLevel), "4");
    // BtnLock reads the other way round from its name: false while presses are shut out, true when
    // they are let through.
    EXPECT_FALSE(layer->BtnLock);
    // Five steps put the second press at 0.1 s, inside the lock. The six after it bring the time
    // to 0.22 s, past its end.
    Fixed(5);
    Tap(NextButton());
    EXPECT_FALSE(layer->Leaving) << "a press inside the lock's 0.2 s";
    // One line in all: the press inside the lock logged it, and the one during the chain logged
    // nothing.
    EXPECT_EQ(log.Containing("按钮锁定中").size(), 1u);
    Fixed(6);
    EXPECT_TRUE(layer->BtnLock);

    Tap(NextButton());
    EXPECT_TRUE(layer->Leaving);
    Fixed(11);  // past the lock's reopening, before the close at 0.3 s
    ASSERT_NE(Layer(), nullptr);
    // A value the screen would not write itself. If the next tap were accepted it would be
    // overwritten with "4", so finding it intact shows that the press was refused although the
    // lock is open again.
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "second");
    Tap(NextButton());  // a leave has started: no press is taken
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::NeedAnimeLevel), "second");
    Fixed(20);
    EXPECT_EQ(Layer(), nullptr);
}

TEST_F(SettlementTest, TheNextLevelPressRemovesTheCoinBarAtOnce) {
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(RunToDone());
    Fixed(15);  // past the lock
    // Compares the registered bars with this screen's own coin root. It reads through the screen's
    // pointer, so it may be called only while the screen is open; its last use comes before the
    // steps that close it.
    auto registered = [layer] {
        const auto& bars = CoinManager::GetInstance()->CoinBars;
        return std::any_of(bars.begin(), bars.end(), [layer](const auto& bar) {
            return bar.Get() == layer->_LayerCtrl->CoinsRoot.Get();
        });
    };
    ASSERT_TRUE(registered());
    Tap(NextButton());
    ASSERT_TRUE(layer->Leaving);
    ASSERT_NE(Layer(), nullptr) << "the screen closes 0.3 s later";
    EXPECT_FALSE(registered()) << "but its coin bar goes at the press";
    Fixed(20);
    EXPECT_EQ(Layer(), nullptr);
}

TEST_F(SettlementTest, TheTurntableCloseSkipsToTheButtonsAndMarkedMessagesIgnoreDone) {
    script->extraRewardDue = true;  // the chain waits at the extra reward
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // Steps on until the extra reward is the last step logged. The three steps after it show that
    // the chain really waits there and does not merely pass through.
    for (int i = 0; i < 200 && (Steps().empty() || Steps().back() != "ExtraReward"); ++i) Fixed();
    Fixed(3);
    EXPECT_EQ(layer->CurAnimeState, State::None);
    Messenger::Broadcast("MSG_CLOSE_TURNTABLE");
    ASSERT_TRUE(RunToDone());
    // With ButtonFade directly behind ExtraReward, the steps that normally lie between them, from
    // CollectSpin to FollowFb, were skipped and not just run quickly.
    const auto steps = Steps();
    EXPECT_EQ(std::vector<std::string>(steps.end() - 2, steps.end()),
              (std::vector<std::string>{"ExtraReward", "ButtonFade"}));
    // Some of these move a waiting chain on. Arriving late, when the chain is over, none may pull
    // the state back from Done, because the buttons would then stop taking presses.
    for (const char* message :
         {"MSG_CLOSE_TURNTABLE", "MSG_BLACK_FRIDAY_CLOSE", "MSG_CLOSE_FESTICVAL",
          "MSG_CLOSE_FESTICVAL_GEN2", "MSG_CLOSE_CYCLICAL_FESTICVAL", "MSG_CLOSE_FOLLOW_FB_LAYER",
          "MSG_EXTRAREWARD_FINISHED", "MSG_CLOSE_VICE_PRGREWARD_LAYER",
          "MSG_CLOSE_MAIN_PRGREWARD_LAYER"}) {
        Messenger::Broadcast(message);
        Fixed(2);
        EXPECT_EQ(layer->CurAnimeState, State::Done) << message;
    }
}

TEST_F(SettlementTest, LevelNumbersStopAtTheLastConfiguredLevel) {
    struct Case {
        // The banner shows the level just won, one below the current one: 4 gives 3. With ten
        // levels, 11 gives 10, the last one, and 10 gives 9, so being at the last level is told
        // apart from being past it.
        int cur, levels, banner;
    } cases[] = {{4, 10, 3}, {11, 10, 10}, {10, 10, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cur);
        Levels(std::vector<std::string>(static_cast<size_t>(c.levels), kOneMove));
        AtLevel(c.cur);
        SettlementBetaLayer* layer = Open();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(Text(layer->_LayerCtrl->CongratulationObj.Get()->FindChild("LevelText")),
                  std::to_string(c.banner));
        OpenViewManager::CloseSettlementBetaLayer();
        rt.Step();
    }
}

TEST_F(SettlementTest, TheBannerNumberIsDrawnWholeOnEitherPlate) {
    // Orange on the first background's plate, white on the others'; never faint.
    struct Case {
        // The second entry picks the background: "0" is the first, with the orange number, and "3"
        // is one of the others, with the white one.
        std::vector<std::string> states;
        engine::Color colour;
    } cases[] = {{{"2", "0"}, {0xf3 / 255.0f, 0x92 / 255.0f, 0x50 / 255.0f, 1}},
                 {{"2", "3"}, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states[1]);
        // Set before the open, because the colour is read straight after it, without another step.
        PlayerSavedSetManager::GetInstance()->DefaultBgSkinState = c.states;
        SettlementBetaLayer* layer = Open();
        ASSERT_NE(layer, nullptr);
        const auto* number = layer->_LayerCtrl->CongratulationObj.Get()
                                 ->FindChild("LevelText")
                                 ->GetComponent<engine::ui::Text>();
        EXPECT_NEAR(number->color.r, c.colour.r, 1e-3);
        EXPECT_NEAR(number->color.g, c.colour.g, 1e-3);
        EXPECT_NEAR(number->color.b, c.colour.b, 1e-3);
        EXPECT_FLOAT_EQ(number->color.a, 1);
        OpenViewManager::CloseSettlementBetaLayer();
        rt.Step();
    }
}

// In every language the level end's buttons hold the language table's words, none
// wider than its face: the gear's word, the next-level buttons' words, the reward
// card's collect, the rank button and the daily panel's go. Laid out with the
// drawn font at the 540 x 960 window's scale; the renderer draws these lines.
TEST_F(SettlementTest, ItsButtonWordsAreTheLanguageTablesAndStayOnTheirButtonsInEveryLanguage) {
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(RunToDone());
    const SettlementBetaLayerCtrl* c = layer->_LayerCtrl;
    // Includes buttons that are hidden at this level end, such as those of the very hard and super
    // hard levels, so the label search below asks for inactive children as well.
    const std::vector<engine::SceneObject*> buttons = {c->GotoSetBt.Get(),
                                                       c->NormalLevelBtRoot->Child(1),
                                                       c->VeryHardLevelBtRoot->Child(1),
                                                       c->SuperHardLevelBtRoot->Child(1),
                                                       c->Box_3_CollectBt.Get(),
                                                       c->RandomModelRankBt.Get(),
                                                       c->GotoDailyLevelBt.Get()};
    engine::sdl::TtfFontMetrics metrics(engine::sdl::kDefaultFont);
    metrics.SetPixelsPerUnit(0.5f);
    engine::ui::SetFontMetrics(&metrics);
    for (const char* language : {"EN", "DE", "ES", "FR", "JP", "KR", "PT", "ZH"}) {
        SCOPED_TRACE(language);
        LocalizationManager::GetInstance()->SwitchLanguage(language);
        for (engine::SceneObject* button : buttons) {
            ASSERT_NE(button, nullptr);
            const engine::Rect face = engine::ui::WorldRect(*button);
            std::vector<engine::ui::Text*> labels;
            button->GetComponentsInChildren(labels, true);
            for (engine::ui::Text* label : labels) {
                const std::string& words = label->text;
                // The level numbers are the code's.
                if (words.find_first_not_of("0123456789") == std::string::npos) continue;
                // A key of "-1" counts as having none. Such a label would keep its words through a
                // language switch.
                auto* key = label->Owner()->GetComponent<LocalizationCtrl>();
                EXPECT_TRUE(key && key->Key != "-1")
                    << button->Name() << "'s \"" << words << "\" has no language key";
                // A hidden label takes its words when it shows; take them now.
                if (key) key->SetTextByKey();
                const engine::ui::Affine toWorld = engine::ui::GeometryOf(*label->Owner()).toWorld;
                // The words are a reference to the label's text, so after the key has been applied
                // the message below quotes the new language. The corners are compared in world
                // space with one unit of slack on either side.
                for (const auto& v : label->Mesh().vertices) {
                    const engine::Vector2 p = toWorld.Apply(v.position);
                    EXPECT_TRUE(p.x >= face.x - 1 && p.x <= face.x + face.width + 1)
                        << "\"" << words << "\" spills off " << button->Name();
                }
            }
        }
    }
    // Takes the pointer to the local metrics back out of the global setting while they still
    // exist.
    engine::ui::SetFontMetrics(nullptr);
    LocalizationManager::GetInstance()->SwitchLanguage("EN");
}

TEST_F(SettlementTest, TheLevelCoinsComeOnceForGroups66And67Only) {
    auto* store = GameFrameWork::UserFileData::Instance();
    for (int group : {66, 67, 12}) {
        SCOPED_TRACE(group);
        script->group = group;
        // Marks the coins as not yet collected, so each group starts unpaid. The flag is not reset
        // between the two settlements of a group, and that is what the second one tests.
        store->SetBoolForKey("IsCollectLevelCoins", false, true);
        CoinManager::GetInstance()->SetCoinCount(100);
        // A paid group goes from 100 to 110 at its first settlement and must still be at 110 after
        // its second, not at 120. Group 12 stays at 100 both times.
        const int expected = group == 12 ? 100 : 110;
        for (int settlement = 0; settlement < 2; ++settlement) {
            ASSERT_NE(Open(), nullptr);
            ASSERT_TRUE(RunToDone());
            EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), expected);
            OpenViewManager::CloseSettlementBetaLayer();
            rt.Step();
        }
    }
}

TEST_F(SettlementTest, TheStageGiftCardGrantsOnceOnItsCollect) {
    // Row 2 pays three undos at level 10; the other rows pay different items, so a grant from the
    // wrong row would not raise the undo count.
    ProgressRewardManager::GetInstance()->ReadRows(
        "ID,Level,Item,Count\n1,5,coins,10\n2,10,undo,3\n3,20,hint,1\n4,30,spin,1\n");
    const int d[4] = {5, 10, 2, 0};
    std::copy(d, d + 4, ProgressRewardManager::ProgressData);
    AtLevel(11);  // ten won: the bar's reward level
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "10");
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "2");
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // Sent before a card is up, this must neither grant the gift nor spoil the reveal that
    // follows.
    Messenger::Broadcast("MSG_CLOSE_VICE_PRGREWARD_LAYER");  // before any card: nothing
    engine::SceneObject* collect = layer->_LayerCtrl->Box_3_CollectBt.Get();
    auto revealed = [&] {
        return collect->ActiveInHierarchy() &&
               collect->GetComponent<GameFrameWork::EventTriggerListener>() != nullptr;
    };
    // At most 400 steps, eight seconds. The loop also waits for the listener, without which the
    // taps below would land on nothing.
    for (int i = 0; i < 400 && !revealed(); ++i) Fixed();
    ASSERT_TRUE(collect->ActiveInHierarchy()) << "the card was not revealed";
    EXPECT_EQ(Text(layer->_LayerCtrl->Box_3_Text.Get()), "x3");
    const int undo = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    // Two taps and the closing message all ask for the same gift. The count may rise by three just
    // once, and ForgetReward at "0" records that nothing is owed any more.
    Tap(collect);
    Tap(collect);
    Messenger::Broadcast("MSG_CLOSE_VICE_PRGREWARD_LAYER");
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo), undo + 3);
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
    EXPECT_TRUE(RunToDone());
}

TEST_F(SettlementTest, ACardWithNothingOwedLetsTheChainGoOn) {
    // The same full bar as for an owed gift, so the chain does reach the place where the card
    // would appear. The difference lies in the saved debt alone.
    const int d[4] = {5, 10, 2, 0};
    std::copy(d, d + 4, ProgressRewardManager::ProgressData);
    AtLevel(11);
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "10");
    // ForgetReward stays "0": the fly-in finds nothing to reveal.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(RunToDone());
    EXPECT_FALSE(Layer()->_LayerCtrl->Box_3.Get()->ActiveSelf());
}

TEST_F(SettlementTest, TheHomeButtonLeavesTheSettlementAndThePlayScreenForHome) {
    // Puts the play screen underneath first, so that its closing can be seen. The load type is
    // cleared next, so the LoadHome found later must come from the press.
    ASSERT_NE(GameLayerTest::Open(), nullptr);
    AnimeManager::NowLoadType = FadeLoadType::Null;
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(RunToDone());
    // The daily panel is switched on by hand, so that its go button can be tapped.
    layer->_LayerCtrl->DailyLeveObj.Get()->SetActive(true);
    Tap(layer->_LayerCtrl->GotoDailyLevelBt.Get());
    EXPECT_TRUE(layer->Leaving);
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadHome) << "the loading screen leads home";
    EXPECT_EQ(View(), nullptr) << "the play screen closes with it";
    // The play screen went at the press, while this one waits its 0.3 s; 20 steps are 0.4 s.
    Fixed(20);
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_TRUE(OpenViewManager::IsExist("LoadPercentageLayer"));
}

TEST_F(SettlementTest, TheStageGiftCardGrantsByItsKind) {
    auto* player = PlayerSavedSetManager::GetInstance();
    auto spins = [] {
        return std::atoi(PlayerSavedSetManager::GetPlayerData(PlayerDataType::SpinNum).c_str());
    };
    struct Case {
        const char* kind;
        int count;
        std::function<int()> measure;
        // For coins, spins and hints the count is an amount. For a background or bottle it is the
        // index to unlock, so the measure goes from 0 to 1 whatever the count. An unknown kind
        // such as "gems" gives nothing, but must still clear the debt and let the chain go on.
        int gain;
    } cases[] = {
        {"coins", 30, [] { return CoinManager::GetInstance()->CoinCount(); }, 30},
        {"spin", 2, spins, 2},
        {"hint", 2, [] { return PropManager::GetInstance()->GetCount(puzzle::PropType::Hint); }, 2},
        {"background", 2, [player] { return player->IsIndexBgUnlock(2) ? 1 : 0; }, 1},
        {"bottle", 3, [player] { return player->IsIndexTubeUnlock(3) ? 1 : 0; }, 1},
        {"gems", 5, [] { return CoinManager::GetInstance()->CoinCount(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SettlementBetaLayer* layer = OpenOnTheStageGift(c.kind, c.count);
        ASSERT_NE(layer, nullptr);
        engine::SceneObject* collect = layer->_LayerCtrl->Box_3_CollectBt.Get();
        // Measured as a difference, because coins and unlocks from earlier cases are still there.
        const int before = c.measure();
        Tap(collect);
        EXPECT_EQ(c.measure() - before, c.gain);
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
        EXPECT_EQ(layer->isNeedGotoTable, std::string(c.kind) == "spin");
        if (std::string(c.kind) == "spin") {
            // A won spin opens the wheel; its close lets the chain go on to the buttons.
            auto spin = [] {
                return GameFrameWork::UIHelper::GameUIManager::GetInstance()
                    ->GetUIView<SpinLayer>();
            };
            // Waits until the wheel has also finished its entry animation before its close button
            // is tapped. Until that close, the chain must not reach Done.
            RunUntil([&] { return spin() && spin()->IsAnimeDone; }, 600);
            ASSERT_NE(spin(), nullptr);
            EXPECT_NE(Layer()->CurAnimeState, State::Done);
            Tap(spin()->Ctrl->CloseBt.Get());
            RunUntil([&] { return spin() == nullptr; }, 600);
        }
        EXPECT_TRUE(RunToDone());
        OpenViewManager::CloseSettlementBetaLayer();
        rt.Step();
    }
}

TEST_F(SettlementTest, ABackgroundCardShowsTheShopsPictureOfTheBackground) {
    // Read before the screen opens. The helper releases a bundle it loaded itself, so the card's
    // picture does not depend on this call having left the shop's bundle in memory.
    const std::vector<std::uint8_t> shop = AtlasPicture("shoplayer", "background2");
    ASSERT_FALSE(shop.empty());
    SettlementBetaLayer* layer = OpenOnTheStageGift("background", 2);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->_LayerCtrl->Box_3_CollectBt->ActiveInHierarchy());
    // Compares bytes, not sprite names, so it holds whatever name the picture is registered under.
    EXPECT_EQ(CardPicture(), shop);
    EXPECT_TRUE(log.Containing("no shop picture").empty());
}

// A build or download that lost the shop's bundle.
struct ShoplessFolder {
    testsupport::TempDir folder;
};

// The folder sits in a base class listed first because bases are built in that order and destroyed
// in reverse. It therefore exists before the engine is given its path and outlives the engine; as
// an ordinary member it would be built too late.
class SettlementWithoutTheShopBundle : private ShoplessFolder, public SettlementTest {
  protected:
    SettlementWithoutTheShopBundle() : SettlementTest(Without(folder, "shoplayer")) {}
    // Static because it runs while the arguments for the base fixture are being made, when there
    // is no complete object to call it on.
    static engine::RuntimeDef Without(const testsupport::TempDir& folder, const char* bundle) {
        engine::RuntimeDef def;
        def.bundlePath = testsupport::BundleFolderWithout(folder, bundle);
        return def;
    }
};

TEST_F(SettlementWithoutTheShopBundle, ABackgroundCardShowsTheBackgroundItselfAndStillGrants) {
    // The picture expected instead: the background's own, from the background bundle, where it
    // goes by its bare number.
    const std::vector<std::uint8_t> own = AtlasPicture("background", "2");
    ASSERT_FALSE(own.empty());
    SettlementBetaLayer* layer = OpenOnTheStageGift("background", 2);
    ASSERT_NE(layer, nullptr);
    engine::SceneObject* collect = layer->_LayerCtrl->Box_3_CollectBt.Get();
    ASSERT_TRUE(collect->ActiveInHierarchy()) << "the card was revealed";
    EXPECT_EQ(CardPicture(), own);
    // One line shows that the fallback was taken, and taken once. The missing picture may affect
    // only what the card looks like, so the tap below must still unlock the background.
    EXPECT_EQ(log.Containing("no shop picture of background2").size(), 1u);
    Tap(collect);
    EXPECT_TRUE(PlayerSavedSetManager::GetInstance()->IsIndexBgUnlock(2));
    EXPECT_TRUE(RunToDone());
}

TEST_F(SettlementTest, BarsStartEmptyAtSevenAndAReplayedLevelShowsThemFilledAtOnce) {
    // The bar runs from level 5 to level 10. Being at level 7 means six are won, so one of its
    // five parts is due, yet the slider must stand at 0 right after the open.
    const int vice[4] = {5, 10, 2, 0};
    std::copy(vice, vice + 4, ProgressRewardManager::ProgressData);
    AtLevel(7);
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    auto value = [&](const engine::Handle<engine::SceneObject>& slider) {
        return slider.Get()->GetComponent<engine::ui::Slider>()->Value();
    };
    EXPECT_EQ(value(layer->_LayerCtrl->PrgSlider_vice), 0);
    OpenViewManager::CloseSettlementBetaLayer();
    rt.Step();

    // Now both bars run from 10 to 20. With fifteen won they stand at (15 - 10) / (20 - 10) = 0.5,
    // which the text shows as "5/10".
    const int replay[4] = {10, 20, 3, 0};
    std::copy(replay, replay + 4, ProgressRewardManager::ProgressData);
    std::copy(replay, replay + 4, ProgressRewardBetaManager::ProgressData);
    AtLevel(8, 16);  // fifteen won, level 7 replayed
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "16");
    layer = Open();
    // Steps until the screen logs that the level played is an old one. The values are then read
    // without a further step, so a bar that grew slowly to its place would fail.
    for (int i = 0; i < 200 && log.Containing("vice 现在游玩的是以往的关卡").empty(); ++i) Fixed();
    EXPECT_FLOAT_EQ(value(layer->_LayerCtrl->PrgSlider_vice), 0.5f);
    EXPECT_EQ(Text(layer->_LayerCtrl->PrgText_vice.Get()), "5/10");
    EXPECT_FLOAT_EQ(layer->_LayerCtrl->ProgressObj_vice.Get()->Transform().localScale.x, 1);
    EXPECT_TRUE(RunToDone());
    EXPECT_FLOAT_EQ(value(layer->_LayerCtrl->PrgSlider_main), 0.5f);
}

TEST_F(SettlementTest, ASecondOpenWhileOneIsShownDoesNothingAndTheCloseForgetsIt) {
    SettlementBetaLayer* first = Open();
    ASSERT_NE(first, nullptr);
    auto* board = MyLeaderboard::UIManager::GetInstance();
    // The leaderboard holds the screen weakly, so it does not keep it alive. After the close the
    // reference must have expired.
    EXPECT_EQ(board->settlementBetaLayer.lock().get(), first);
    // Online, the screen hands the leaderboard its mount and holds back the event's pop-ups.
    EXPECT_EQ(board->Mount(), first->_LayerCtrl->Owner());
    EXPECT_EQ(board->TitleRoot(), first->_LayerCtrl->GotoRankBt_G.Get());
    EXPECT_FALSE(MyLeaderboard::DataController::GetInstance()->IsCanDoProcess);
    // Lets the chain get some way in. Setting the open screen up a second time would start the
    // chain over, and the comparison of states after the second open looks for that.
    Fixed(10);
    const State step = first->CurAnimeState;
    OpenViewManager::OpenSettlementBetaLayer();
    rt.Step();
    EXPECT_EQ(Layer(), first);
    EXPECT_EQ(first->CurAnimeState, step) << "the open screen was not set up again";
    OpenViewManager::CloseSettlementBetaLayer();
    rt.Step();
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_TRUE(board->settlementBetaLayer.expired());
}

// ---------------------------------------------------------------- housekeeping

// The level end's idle animations: the shop's and the wheel's, and the local
// rank's entrance through its manager, at once and then every 10 s.
TEST_F(SettlementTest, TheIdleAnimationsPlayAtOnceAndEveryTenSecondsOnTheLocalRankEntranceToo) {
    // A bare object with a one-second "daiji" animation takes the entrance's place in the manager,
    // so the screen finds it there on opening. The test made it and destroys it at the end.
    engine::SceneObject* icon = engine::CreateObject("LocalRankEntrance");
    auto* skeleton = icon->AddComponent<engine::anim::SkeletonAnimation>();
    skeleton->DefineAnimation({"daiji", 1.0f, {}});
    LocalRankManager::GetInstance()->mLocalRankEntrance = icon->AddComponent<LocalRankEntrance>();
    int idles = 0;
    // Counts starts of that one animation; starts of any other add 0.
    skeleton->onStart.AddListener([&idles](const std::string& name) { idles += name == "daiji"; });
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->AnimeShop, nullptr);
    Fixed();
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(layer->AnimeShop->CurrentAnimation(), "shuazi_daiji");
    Fixed(480);  // 9.6 s
    EXPECT_EQ(idles, 1);
    // Together with the steps before, this makes 506, or 10.12 s: just past the second playing and
    // far from a third.
    Fixed(25);
    EXPECT_EQ(idles, 2);
    engine::Destroy(icon);
}

// The arena's button follows its boards on every fixed step; without one it is
// hidden and the refresh countdown starts over after 60 s.
TEST_F(SettlementTest, TheArenaButtonFollowsTheRewardBoardThenTheRunningBoardsEntranceSwitch) {
    ArenaManager* arena = ArenaManager::GetInstance();
    arena->Player = std::make_unique<PlayerInfo>();
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(RunToDone());
    engine::SceneObject* button = layer->_LayerCtrl->GotoArenaHomeBt.Get();
    struct Case {
        const char* what;
        bool reward, running, entrance;
        bool shown, showed;  // the button, and the player's EntranceShowed after
    };
    // The record keeps that the entrance was shown once.
    for (const Case& c : {Case{"running, entrance off", false, true, false, false, false},
                          Case{"running, entrance on", false, true, true, true, true},
                          Case{"running, entrance off again", false, true, false, false, true},
                          Case{"reward board", true, false, false, true, true},
                          Case{"no board", false, false, true, false, true}}) {
        SCOPED_TRACE(c.what);
        arena->RewardLeaderboard =
            c.reward ? std::make_shared<ArenaLeaderboard>() : std::shared_ptr<ArenaLeaderboard>();
        arena->CurLeaderboard =
            c.running ? std::make_shared<ArenaLeaderboard>() : std::shared_ptr<ArenaLeaderboard>();
        arena->CanShowLBEntrance = c.entrance;
        // Puts the button in the opposite state first, so a step that leaves it untouched fails in
        // every case.
        button->SetActive(!c.shown);
        Fixed();
        EXPECT_EQ(button->ActiveSelf(), c.shown);
        EXPECT_EQ(arena->Player->EntranceShowed, c.showed);
    }
    // The last case left no board, so the countdown is running. Ten steps take 0.2 s off it. The
    // remaining steps are counted from the value before those ten, so the total goes a little past
    // zero and the timer must have started again near 60.
    const float left = layer->RankTime;
    Fixed(10);
    EXPECT_NEAR(layer->RankTime, left - 0.2f, 1e-3);
    Fixed(static_cast<int>(left / 0.02f) + 1);
    EXPECT_GT(layer->RankTime, 59.f) << "started over";
    EXPECT_FALSE(button->ActiveSelf());
    // The arena manager is shared, so boards, player and switch are taken back for the tests that
    // follow.
    arena->RewardLeaderboard.reset();
    arena->CurLeaderboard.reset();
    arena->Player.reset();
    arena->CanShowLBEntrance = false;
}

// The wheel's midnight unlock opens it by itself only once the chain is over
// and no festival, shop or wheel screen is open.
TEST_F(SettlementTest, TheMidnightUnlockOpensTheWheelOnlyAtDoneAndOverNoScreenOfItsList) {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    // 1 is the unlocked state. Without chances the wheel's button is there, but its count badge is
    // hidden.
    spin->PalyerSpinLockState = 1;
    spin->Spinchance = 0;
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    engine::SceneObject* table = layer->_LayerCtrl->GotoTurntableBt.Get();
    Fixed(3);
    ASSERT_NE(layer->CurAnimeState, State::Done);
    EXPECT_FALSE(table->Child(1)->ActiveSelf()) << "no chance: the badge hides";
    spin->Spinchance = 6;
    Messenger::Broadcast(GameFrameWork::GameDef::MSG_UNLOCK_SPIN);
    EXPECT_TRUE(table->Child(1)->ActiveSelf()) << "the button is refreshed at once";
    EXPECT_EQ(Text(table->Child(1)), "6");
    // A condition that is never met simply runs the frames out, which gives the wheel time to open
    // if anything had asked for it.
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(OpenViewManager::IsExist("SpinLayer")) << "not during the chain";

    ASSERT_TRUE(RunToDone());
    OpenViewManager::OpenShopLayer();
    ASSERT_TRUE(RunUntil([] { return OpenViewManager::IsExist("ShopLayer"); }, 600));
    Messenger::Broadcast(GameFrameWork::GameDef::MSG_UNLOCK_SPIN);
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(OpenViewManager::IsExist("SpinLayer")) << "not over the shop";
    OpenViewManager::CloseShopLayer();
    rt.Step();

    // The third unlock, now with the chain over and the shop closed. The single log line shows
    // that the two earlier ones were turned down before they got as far as opening anything.
    Messenger::Broadcast(GameFrameWork::GameDef::MSG_UNLOCK_SPIN);
    EXPECT_TRUE(RunUntil([] { return OpenViewManager::IsExist("SpinLayer"); }, 600));
    EXPECT_EQ(log.Containing("凌晨解锁转盘").size(), 1u);
}

// Midnight with the level end over and the wheel closed: the clock over every
// screen starts the wheel's new day and the level end follows it. This build's
// wheel is de-monetised, so the day's set-up locks it again: the button hides
// and the level end's attempt to open the wheel finds nothing to press.
TEST_F(SettlementTest, MidnightAtTheLevelsEndStartsTheWheelsDayAndTheButtonFollows) {
    // Keeps the change of day a full day away while the clock's layer and the level end are set
    // up. Moving it to one second from now, further down, is what brings midnight on.
    DataManager::GetInstance()->OffsetTime = engine::DateTime::Now().AddDays(1);
    OpenViewManager::OpenBroadcastLayer();
    ASSERT_TRUE(RunUntil([] { return OpenViewManager::IsExist("BroadcastLayer"); }, 600));
    SpinDataManager* spin = SpinDataManager::GetInstance();
    spin->PalyerSpinLockState = 1;
    spin->Spinchance = 0;
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(RunToDone());
    engine::SceneObject* table = layer->_LayerCtrl->GotoTurntableBt.Get();
    ASSERT_TRUE(table->ActiveSelf());
    EXPECT_TRUE(table->Child(2)->ActiveSelf()) << "no chance: the countdown shows";
    const bool wheelOn = spin->Switch;
    spin->Switch = true;  // the clock refreshes only a switched-on wheel
    spin->IsNotifiedPlayer = false;
    DataManager::GetInstance()->OffsetTime = engine::DateTime::Now().AddSeconds(1);
    const bool unlocked = RunUntil([&] { return !log.Containing("凌晨解锁转盘").empty(); }, 600);
    // Put back before the assertion, which may leave the test: the wheel's data is shared, and a
    // switch left on would reach other tests.
    spin->Switch = wheelOn;
    ASSERT_TRUE(unlocked) << "the level end heard the unlock";
    EXPECT_EQ(spin->Spinchance, 6);
    EXPECT_EQ(spin->IsPlayerReflashReward, 2);
    EXPECT_EQ(spin->PalyerSpinLockState, 0) << "the de-monetised wheel locks again";
    EXPECT_FALSE(table->ActiveSelf()) << "no won spins: the button hides";
    // The attempt to open the wheel may come some frames after the unlock, so these run before the
    // check that it stayed closed.
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(OpenViewManager::IsExist("SpinLayer"));
}

// The endless mode's home, opened from the level end, leaves back to it: its
// exit shows the level end again, which then takes its presses; its start hides it.
TEST_F(SettlementTest, TheEndlessHomeOpenedFromTheLevelEndLeadsBackToIt) {
    lm->InfiniteLevelSwitch = true;
    // The fixture stands at level 4, which is enough for this unlock level, so the entry button
    // shows.
    lm->InfiniteLevelUnlockSerial = 3;
    auto endlessHome = [] {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<InfiniteModeHomeLayer>()
            .get();
    };
    for (const bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "exit" : "start");
        SettlementBetaLayer* layer = Open();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(RunToDone());
        engine::SceneObject* entry = layer->_LayerCtrl->GotoInfinitModeHomeBt.Get();
        ASSERT_TRUE(entry->ActiveSelf()) << "the mode is on and unlocked";
        Press(layer->_LayerCtrl->GotoInfinitModeHomeBt);
        EXPECT_EQ(lm->InfiniteHomeLayerBackTo, 3);
        ASSERT_TRUE(RunUntil([&] { return endlessHome() != nullptr; }, 600));
        InfiniteModeHomeLayer* home = endlessHome();
        // Hidden, as an endless run started from here leaves it for the return.
        if (exit) GameFrameWork::UIHelper::GameUIManager::GetInstance()->HideView(layer);
        // On the exit pass the level end is hidden by now, so being shown again must be the exit's
        // doing. On the start pass it is still visible, so being hidden must be the start's.
        EXPECT_EQ(layer->ActiveSelf(), !exit);
        AnimeManager::NowLoadType = FadeLoadType::Null;
        Fixed(15);  // past the level end's button lock
        Tap(exit ? home->_LayerCtrl->ExitBt.Get() : home->_LayerCtrl->StartGameBt.Get());
        Fixed(20);  // the endless home closes after 0.3 s
        EXPECT_EQ(endlessHome(), nullptr);
        // The same object as before: the level end was hidden and shown again, not closed and
        // rebuilt.
        ASSERT_EQ(Layer(), layer);
        if (!exit) {
            EXPECT_FALSE(layer->ActiveSelf()) << "hidden for the endless run";
            EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadGame);
            EXPECT_TRUE(lm->IsOpenInfiniteLevel());
            // The start really switched the endless mode on, so it is switched off again and the
            // views it left are closed.
            lm->SetIsOpenInfiniteLevel(false);
            OpenViewManager::CloseSettlementBetaLayer();
            GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
            rt.Step();
            continue;
        }
        EXPECT_TRUE(layer->ActiveSelf()) << "the level end shows again";
        EXPECT_EQ(lm->InfiniteHomeLayerBackTo, 0);
        EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::Null) << "no loading screen";
        // The leave that this starts also closes the level end, so the next pass opens a new one.
        Tap(NextButton());
        EXPECT_TRUE(layer->Leaving) << "the level end takes its presses again";
        Fixed(20);
        EXPECT_EQ(Layer(), nullptr);
    }
}

// The side buttons are bound while they stand at scale 0 and grow in with the
// level end's entry. Pressed mid-entry, a button takes no press and, once the
// entry is over, stands whole, and the entry goes on to the buttons; pressed
// after the entry, it shrinks from its full size, comes back whole and opens its
// screen.
TEST_F(SettlementTest, AButtonBoundAtScaleZeroIsWholeAfterAPressMidEntryAndAfterIt) {
    SettlementBetaLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    SettlementBetaLayerCtrl* c = layer->_LayerCtrl;
    auto scale = [](const engine::Handle<engine::SceneObject>& o) {
        return o->Transform().localScale.x;
    };
    // A press as the pointer gives it: down, held for 0.2 s, up and click.
    auto press = [&](const engine::Handle<engine::SceneObject>& o, bool entered) {
        // The ASSERT leaves just this lambda. The order of down, up and click follows a real tap,
        // and the ten steps in between let the shrinking finish before the scale is read.
        auto* listener = o->GetComponent<GameFrameWork::EventTriggerListener>();
        ASSERT_NE(listener, nullptr) << o->Name();
        listener->OnPointerDown({});
        Fixed(10);
        if (entered) {
            EXPECT_NEAR(scale(o), 0.95f, 1e-3f) << o->Name() << " is not shrunk from its full size";
        }
        listener->OnPointerUp({});
        listener->OnPointerClick({});
        Fixed(5);
    };
    for (const auto* button : {&c->GotoSetBt, &c->GotoShopBt}) {
        SCOPED_TRACE((*button)->Name());
        // Waits for a moment in the middle of the growth, above 0.2 and below 0.95. A button that
        // took its scale at binding for its full size would go back to 0 after the press.
        ASSERT_TRUE(RunUntil([&] { return scale(*button) > 0.2f; }, 100)) << "it never grew in";
        ASSERT_LT(scale(*button), 0.95f) << "the entry is over already";
        press(*button, false);
        EXPECT_FALSE(OpenViewManager::IsExist("SetReleaseLayer"));
        EXPECT_FALSE(OpenViewManager::IsExist("ShopLayer"));
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::NeedAnimeLevel), "0")
            << "a press during the entry was taken";
    }
    ASSERT_TRUE(RunToDone()) << "a press during the entry stopped the chain";
    // Half a second for the growth to finish. The wheel's button and the coin bar were not pressed
    // and are checked beside the two that were.
    Fixed(25);
    for (const auto* part : {&c->GotoSetBt, &c->GotoShopBt, &c->GotoTurntableBt, &c->CoinsRoot})
        EXPECT_FLOAT_EQ(scale(*part), 1) << (*part)->Name();
    press(c->GotoSetBt, true);
    EXPECT_FLOAT_EQ(scale(c->GotoSetBt), 1) << "it did not come back whole";
    EXPECT_TRUE(RunUntil([] { return OpenViewManager::IsExist("SetReleaseLayer"); }, 100))
        << "the press after the entry opened no settings";
    // Checked again once the settings are open, so that opening the screen does not leave the
    // button small.
    EXPECT_FLOAT_EQ(scale(c->GotoSetBt), 1);
}

// A spin won from the stage-gift card whose wheel cannot open (its button takes
// no press): the spins are the player's, the wheel does not open, and the chain
// goes on through its remaining steps to the next-level buttons as with no spin.
TEST_F(SettlementTest, AWonSpinWhoseWheelCannotOpenLetsTheChainGoOnToTheButtons) {
    auto spins = [] {
        return std::atoi(PlayerSavedSetManager::GetPlayerData(PlayerDataType::SpinNum).c_str());
    };
    SettlementBetaLayer* layer = OpenOnTheStageGift("spin", 2);
    ASSERT_NE(layer, nullptr);
    auto* wheelButton = layer->_LayerCtrl->GotoTurntableBt->GetComponent<engine::ui::Button>();
    ASSERT_NE(wheelButton, nullptr);
    // The chain opens the wheel through this button, so a button that is not interactable leaves
    // the attempt without effect.
    wheelButton->interactable = false;
    engine::SceneObject* collect = layer->_LayerCtrl->Box_3_CollectBt.Get();
    const int before = spins();
    Tap(collect);
    EXPECT_EQ(spins() - before, 2) << "the won spins were not granted";
    // The flag stands from the grant until the chain has dealt with the wheel. Were it still set
    // at Done, the won spin would count as not yet dealt with.
    EXPECT_TRUE(layer->isNeedGotoTable);
    ASSERT_TRUE(RunToDone()) << "the chain stopped at the wheel that cannot open";
    EXPECT_FALSE(layer->isNeedGotoTable);
    EXPECT_FALSE(OpenViewManager::IsExist("SpinLayer"));
    const std::vector<std::string> steps = Steps();
    // The screen is opened once in this test, so the first CollectSpin in the log is the right
    // one. From there the steps must match the empty chain to its end, ButtonFade included.
    const auto at = std::find(steps.begin(), steps.end(), "CollectSpin");
    ASSERT_NE(at, steps.end());
    EXPECT_EQ(
        std::vector<std::string>(at, steps.end()),
        std::vector<std::string>(std::find(kEmptyChain.begin(), kEmptyChain.end(), "CollectSpin"),
                                 kEmptyChain.end()))
        << "the steps after the spin are not those of a level end without one";
    Tap(NextButton());
    EXPECT_TRUE(layer->Leaving) << "the next-level button takes no press";
}

}  // namespace
