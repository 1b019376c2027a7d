// The first levels' lessons on the real play screen: buttons, texts, the
// level-1 finger and marks, and the forced first use of each prop.

#include "GameLayerTestSupport.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"

using namespace playtest;
using puzzle::PropType;

namespace {

// Gives the lessons a fixed starting point: all five props available, their use counters at zero,
// and a record of the mask and finger messages sent while a level runs.
class TutorialTest : public GameLayerTest {
  protected:
    TutorialTest() {
        // The same board sixteen times, so differences between levels come from the level number
        // and not from the puzzle.
        std::vector<std::string> levels(16, kTwoColours);
        Levels(levels);
        auto* props = PropManager::GetInstance();
        props->AvailableProps = {PropType::Add, PropType::Undo, PropType::Hint, PropType::Shuffle,
                                 PropType::Faucet};
        // One faucet in stock and its lesson marked as not done, so the faucet lesson can still
        // come up.
        props->PropCountDic[PropType::Faucet] = 1;
        props->FaucetTutorialFinished = false;
        for (auto t : {PlayerDataType::UsedAddCount, PlayerDataType::UsedShuffleCount,
                       PlayerDataType::UsedHintCount})
            PlayerSavedSetManager::SetPlayerData(t, "0");
        // The guide texts come from the language table.
        LocalizationManager* texts = LocalizationManager::GetInstance();
        // The table arrives some time after start, and the lesson texts are compared with it.
        RunUntil([&] { return texts->LanguageConfig != nullptr; }, 300);
        // The callbacks are members because the destructor has to hand the same objects back to
        // remove them. They capture this, so one left registered would write into a destroyed
        // fixture.
        GameFrameWork::Messenger::AddListener("OpenGuideMask", masks_);
        GameFrameWork::Messenger::AddListener("MSG_SHOW_FINGER", fingers_);
    }
    ~TutorialTest() override {
        GameFrameWork::Messenger::RemoveListener("OpenGuideMask", masks_);
        GameFrameWork::Messenger::RemoveListener("MSG_SHOW_FINGER", fingers_);
    }
    // A name that is not found counts as not shown. Only the object's own flag is read, so a
    // hidden parent would go unnoticed.
    bool Shown(const char* name) const {
        engine::SceneObject* o =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(Ctrl()->Owner(), name);
        return o && o->ActiveSelf();
    }

    // Names of the objects passed with the mask and finger messages, in order of arrival; a null
    // object is kept as "?". The finger entries also hold the game time for checking the delay.
    std::vector<std::string> masked;
    std::vector<std::pair<std::string, double>> fingered;

  private:
    GameFrameWork::MsgCallback<engine::SceneObject*> masks_{
        [this](engine::SceneObject* o) { masked.push_back(o ? o->Name() : "?"); }};
    GameFrameWork::MsgCallback<engine::SceneObject*> fingers_{[this](engine::SceneObject* o) {
        fingered.emplace_back(o ? o->Name() : "?", engine::Time::GameTime());
    }};
};

}  // namespace

TEST_F(TutorialTest, EachLevelShowsItsButtonsAndForcesItsLesson) {
    // The mask list is compared as a whole: an empty one means that no lesson may be forced, and a
    // button masked twice would fail. Levels 5, 7 and 11 appear in both flavours because the
    // forced lesson differs between them.
    struct Case {
        int level;
        bool newFlavour;
        std::vector<const char*> shown, hidden;
        std::vector<std::string> masks;
    } cases[] = {
        {1, false, {}, {"ResetBtn", "UndoBtn", "PauseBtn", "AddBtn", "FaucetBtn"}, {}},
        {2, false, {"ResetBtn", "PauseBtn", "TutorialText"}, {"UndoBtn", "AddBtn"}, {}},
        {5, true, {"UndoBtn", "AddBtn"}, {"HintBtn", "FaucetBtn"}, {"AddBtn"}},
        {5, false, {"UndoBtn", "AddBtn"}, {"HintBtn"}, {}},
        {7, false, {"AddBtn"}, {"FaucetBtn"}, {"AddBtn"}},
        {7, true, {"AddBtn", "FaucetBtn"}, {"HintBtn"}, {}},
        {9, false, {"ShuffleBtn"}, {"HintBtn"}, {"ShuffleBtn"}},
        {10, false, {"HintBtn", "ShuffleBtn", "FaucetBtn"}, {}, {"HintBtn"}},
        {11, false, {"UndoBtn", "AddBtn", "HintBtn", "FaucetBtn"}, {"TutorialText"}, {"FaucetBtn"}},
        {11, true, {"FaucetBtn"}, {}, {}},
    };
    for (const Case& c : cases) {
        // Flavour and level are set before opening, since the screen picks its buttons and lesson
        // from them.
        lm->SetNewTutorial(c.newFlavour);
        AtLevel(c.level);
        // Forget masks from the pass before, so the list holds only what this level sends.
        masked.clear();
        GameLayer* view = Open();
        ASSERT_NE(view, nullptr) << c.level;
        Settle(1.0);
        for (const char* name : c.shown)
            EXPECT_TRUE(Shown(name)) << name << " on level " << c.level << " " << c.newFlavour;
        for (const char* name : c.hidden)
            EXPECT_FALSE(Shown(name)) << name << " on level " << c.level << " " << c.newFlavour;
        EXPECT_EQ(masked, c.masks) << "level " << c.level << " new flavour " << c.newFlavour;
        if (c.level == 2) {
            auto* text = Ctrl()->TutorialText->GetComponentInChildren<engine::ui::Text>(true);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, "Pour onto the same colour or into an empty bottle.");
        }
        // Closing makes the next pass open a fresh screen instead of meeting the one already set
        // up for this level.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
    // Level 9 without the shuffle: the faucet lesson, not on a fog level.
    PropManager::GetInstance()->AvailableProps = {PropType::Add, PropType::Undo, PropType::Faucet};
    lm->SetNewTutorial(false);
    // In the table above the same level and flavour masked ShuffleBtn. With Shuffle and Hint taken
    // away the turn passes to FaucetBtn.
    AtLevel(9);
    masked.clear();
    ASSERT_NE(Open(), nullptr);
    Settle(1.0);
    EXPECT_EQ(masked, (std::vector<std::string>{"FaucetBtn"}));
}

TEST_F(TutorialTest, LevelOnesLessonLineSpeaksEveryLanguageOfTheTable) {
    LocalizationManager* texts = LocalizationManager::GetInstance();
    const std::string english = texts->GetText("guide_first_pour", "EN");
    ASSERT_FALSE(english.empty());
    for (const char* code : {"DE", "EN", "ES", "FR", "JP", "KR", "PT", "ZH"}) {
        SCOPED_TRACE(code);
        texts->SwitchLanguage(code);
        AtLevel(1);
        ASSERT_NE(Open(), nullptr);
        Settle(0.2);
        const auto* line = Ctrl()->GuideText->GetComponent<engine::ui::Text>();
        ASSERT_TRUE(Ctrl()->GuideText->ActiveSelf());
        EXPECT_EQ(line->text, texts->GetText("guide_first_pour", code));
        // Equal to the English line exactly when the code is EN, so a language that merely falls
        // back to English fails here.
        EXPECT_EQ(line->text == english, std::string(code) == "EN") << line->text;
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
    // The language belongs to the shared manager, and other tests compare English text.
    texts->SwitchLanguage("EN");
}

TEST_F(TutorialTest, LevelOnePointsAtTheFirstBottleAndMarksOnlyWhatTheGuardTakes) {
    AtLevel(1);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    // The moment the screen is ready; the finger has to follow about 0.15 seconds later.
    const double setUp = engine::Time::GameTime();
    EXPECT_TRUE(Ctrl()->GuideText->ActiveSelf()) << "the hint over the first bottle";
    Settle(0.5);
    ASSERT_FALSE(fingered.empty());
    // Bottle objects are named by their index, so "0" is the first bottle.
    EXPECT_EQ(fingered[0].first, "0");
    EXPECT_NEAR(fingered[0].second - setUp, 0.15, 0.04);

    TapBottle(0);
    EXPECT_FALSE(Ctrl()->GuideText->ActiveSelf());
    // The target is read from the view instead of being written here, so the test follows
    // whichever bottle the lesson chooses.
    ASSERT_EQ(fingered.back().first, std::to_string(view->FingerIndex)) << "the finger moves on";
    engine::SceneObject* tips = Ctrl()->GuideList.Get();
    int right = 0;
    // Starts at 1 because bottle 0 is the one just lifted. The mark at child i belongs to bottle
    // i; a hidden mark or one without the "Right" sprite makes no promise.
    for (int i = 1; i < static_cast<int>(view->BottleList.size()); ++i) {
        engine::SceneObject* tip = tips->Child(static_cast<size_t>(i));
        if (!tip->ActiveSelf()) continue;
        const bool marked = tip->GetComponent<engine::ui::Image>()->sprite == "Right";
        right += marked ? 1 : 0;
        if (!marked) continue;
        // Whatever is marked allowed, the guard takes.
        EXPECT_EQ(i, view->FingerIndex) << "bottle " << i << " is marked allowed";
    }
    EXPECT_EQ(right, 1);
    // Picks a bottle that is neither lifted nor the finger's target: 3 if the finger is at 2,
    // otherwise 2.
    const int refused = view->FingerIndex == 2 ? 3 : 2;
    TapBottle(refused);
    EXPECT_EQ(view->FirstBottleIndex, 0) << "the unmarked bottle is refused";
    // Bottle 0 is still lifted after the refusal, so a single tap on the target completes the
    // pour.
    TapBottle(view->FingerIndex);
    EXPECT_EQ(lm->CurLevel->EffectiveSteps(), 1) << "the lesson's pour";
}

// The idle guide's bookkeeping: ignored below level 13, a paused countdown
// keeps its value, an engaged guide resets it, level completion keeps the
// add-bottle count.
TEST_F(TutorialTest, TheIdleGuideKeepsItsCountdownAndCountersByTheEvents) {
    using T = GameLayer::ClickType;
    // The lowest level on which the idle guide reacts to events.
    AtLevel(13);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsCanCountTimer) << "a level starts with the countdown paused";
    EXPECT_FLOAT_EQ(view->PlayerSleepTime, 10);
    view->FingerGuideManager(T::ClickedTube);
    EXPECT_TRUE(view->IsCanCountTimer);
    // A value other than the full 10, so keeping the countdown can be told from starting it again.
    view->PlayerSleepTime = 4;
    view->FingerGuideManager(T::ClickedOpenPause);
    EXPECT_FALSE(view->IsCanCountTimer);
    view->FingerGuideManager(T::ClickedClosePause);
    EXPECT_TRUE(view->IsCanCountTimer);
    EXPECT_FLOAT_EQ(view->PlayerSleepTime, 4) << "an idle guide keeps the countdown";
    view->FingerGuideManager(T::ClickedReset);
    view->FingerGuideManager(T::ClickedReset);
    EXPECT_EQ(view->UseResetCount, 2);
    // A show count above zero is what makes the guide engaged. The same kind of interruption that
    // kept the 4 above now takes 3 back to 10.
    view->ShowUndoCount = 1;  // engaged
    view->PlayerSleepTime = 3;
    view->FingerGuideManager(T::ClickedOpenShop);
    EXPECT_FLOAT_EQ(view->PlayerSleepTime, 10) << "an engaged guide starts again";
    // Completing the level clears the undo and reset counters set earlier, but this one has to
    // survive.
    view->ShowAddCount = 2;
    view->FingerGuideManager(T::LevelComplete);
    EXPECT_EQ(view->ShowAddCount, 2);
    EXPECT_EQ(view->ShowUndoCount, 0);
    EXPECT_EQ(view->UseResetCount, 0);

    // Only the level number changes under the open screen, so the guide has to check it on each
    // event and not just when the level starts.
    lm->CurLevelSerial = 12;
    view->UseResetCount = 5;
    view->FingerGuideManager(T::ClickedReset);
    EXPECT_EQ(view->UseResetCount, 5) << "level 12 and below: nothing changes";
}

// The click-tip marks are rebuilt per board: one above each bottle on levels 1
// and 2, none from level 3 on.
TEST_F(TutorialTest, ClickTipsStandAboveEachBottleOnlyOnTheFirstTwoLevels) {
    // Level 2 comes first, so level 3 also shows that no marks are carried over from an earlier
    // board.
    for (int level : {2, 3}) {
        AtLevel(level);
        GameLayer* view = Open();
        ASSERT_NE(view, nullptr);
        rt.Step();
        engine::SceneObject* tips = Ctrl()->GuideList.Get();
        ASSERT_NE(tips, nullptr);
        if (level == 3) {
            EXPECT_EQ(tips->ChildCount(), 0u) << "no marks from level 3 on";
            break;
        }
        // One mark per bottle and in the same order, which is what lets the loop compare them by
        // index.
        ASSERT_EQ(tips->ChildCount(), view->BottleList.size());
        for (size_t i = 0; i < tips->ChildCount(); ++i) {
            engine::SceneObject* mark = tips->Child(i);
            EXPECT_EQ(mark->Name(), "image");
            EXPECT_FALSE(mark->ActiveSelf()) << "hidden until a bottle is lifted";
            const engine::Vector2 bottle = engine::ui::LocalPosition(*Bottle(static_cast<int>(i)));
            const engine::Vector2 at = engine::ui::LocalPosition(*mark);
            EXPECT_FLOAT_EQ(at.x, bottle.x);
            // The mark stands 200 above the bottle's top edge, measured from its centre. A bottle
            // 300 high at y = -100 has its mark at -100 + 200 + 150 = 250. The height of bottle 0
            // serves for all.
            EXPECT_FLOAT_EQ(at.y, bottle.y + 200 + engine::ui::RectSize(*Bottle(0)).y / 2);
        }
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}
