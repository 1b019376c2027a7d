// The play screen from set-up through taps: the board built from a level
// string at the laid-out places, lifting, pouring and refusals with their
// action codes and counters, the top bar, the tool box's gate.

#include "GameLayerTestSupport.h"

#include "engine/Log.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "play/BoardLayout.h"
#include "puzzle/LevelText.h"
#include "puzzle/PlayPath.h"
#include "puzzle/view/BottleParametersManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"

namespace playtest {
namespace {

TEST(GameLayerBoardLayout, RowsGapsAndShrinkFollowTheLayoutRule) {
    struct Case {
        int n;
        engine::Vector2 body;
        float screen;
        float scale;
        std::vector<float> xs;  // expected x of each view
        std::vector<bool> last;
    };
    const float u = 1080.0f / 7.4f;  // six 200-wide bottles shrink to gaps of a fifth
    const std::vector<Case> cases = {
        {6,
         {200, 400},
         1080,
         u / 200,
         {0.2f * u * 1 - 540 + u * 0.5f, 0.2f * u * 2 - 540 + u * 1.5f,
          0.2f * u * 3 - 540 + u * 2.5f, 0.2f * u * 4 - 540 + u * 3.5f,
          0.2f * u * 5 - 540 + u * 4.5f, 0.2f * u * 6 - 540 + u * 5.5f},
         {false, false, false, false, false, true}},
        // 4 of 130 on 1080: gap (1080 - 520) / 5 = 112, no shrink.
        {4,
         {130, 420},
         1080,
         1,
         {112 - 540 + 65, 224 - 540 + 195, 336 - 540 + 325, 448 - 540 + 455},
         {false, false, false, true}},
        // Wider screens lay out as 1080.
        {4,
         {130, 420},
         1600,
         1,
         {112 - 540 + 65, 224 - 540 + 195, 336 - 540 + 325, 448 - 540 + 455},
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        const play::BoardLayout layout = play::LayoutBoard(
            c.body, std::vector<float>(static_cast<size_t>(c.n), c.body.y), c.screen);
        ASSERT_EQ(layout.slots.size(), static_cast<size_t>(c.n));
        EXPECT_NEAR(layout.scale, c.scale, 1e-4);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(layout.slots[i].position.x, c.xs[i], 1e-3) << "n " << c.n << " view " << i;
            EXPECT_NEAR(layout.slots[i].position.y, -80, 1e-3);
            EXPECT_EQ(layout.slots[i].lastOfRow, c.last[i]);
        }
    }
}

TEST(GameLayerBoardLayout, SevenBottlesMakeTwoRowsEachCentredOnItsOwn) {
    const std::vector<float> heights(7, 420);
    const play::BoardLayout layout = play::LayoutBoard({130, 420}, heights, 1080);
    // Rows of 4 and 3, a body height and 150 apart (420 + 150), centred on 80 below the middle.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(layout.slots[i].position.y, 205, 1e-3);
    for (int i = 4; i < 7; ++i) EXPECT_NEAR(layout.slots[i].position.y, -365, 1e-3);
    // The second row of 3: gap (1080 - 390) / 4, symmetric about the middle.
    EXPECT_NEAR(layout.slots[5].position.x, 0, 1e-3);
    EXPECT_NEAR(layout.slots[4].position.x, -layout.slots[6].position.x, 1e-3);
    EXPECT_TRUE(layout.slots[3].lastOfRow);
    EXPECT_TRUE(layout.slots[6].lastOfRow);
    // The lower row's room for a stream is the gap between the rows; the upper row's is open.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(layout.slots[i].roomAbove, 0);
    for (int i = 4; i < 7; ++i) EXPECT_NEAR(layout.slots[i].roomAbove, 150, 1e-3);
    // A shorter bottle sits lower by half the difference.
    std::vector<float> mixed(7, 420);
    mixed[1] = 340;
    EXPECT_NEAR(play::LayoutBoard({130, 420}, mixed, 1080).slots[1].position.y, 165, 1e-3);
}

TEST(GameLayerBoardLayout, TheRowsPitchIsTheTemplatesBodyHeightPlus150WhateverTheScale) {
    struct Case {
        int n;
        engine::Vector2 body;
        float top, bottom;  // the rows' heights
        bool shrunk;
    } cases[] = {
        {8, {130, 300}, 145, -305, false},  // 300 + 150 apart
        {14, {130, 420}, 205, -365, true},  // rows of 7 shrink; the pitch keeps the body's height
    };
    for (const Case& c : cases) {
        const play::BoardLayout layout =
            play::LayoutBoard(c.body, std::vector<float>(static_cast<size_t>(c.n), c.body.y), 1080);
        EXPECT_EQ(layout.scale < 1, c.shrunk) << c.n;
        for (int i = 0; i < c.n; ++i)
            EXPECT_NEAR(layout.slots[static_cast<size_t>(i)].position.y,
                        i < c.n / 2 ? c.top : c.bottom, 1e-3)
                << c.n << " view " << i;
    }
}

TEST_F(GameLayerTest, ALevelStringBuildsNamedViewsAtTheLaidOutPlaces) {
    Levels({kTwoColours, kSeven});
    AtLevel(2);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->BottleList.size(), 7u);
    std::vector<float> heights;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Bottle(i)->Name(), std::to_string(i));
        EXPECT_EQ(view->BottleCtrlList[static_cast<size_t>(i)]->AbsoIndex, i);
        heights.push_back(engine::ui::RectSize(*Bottle(i)).y);
    }
    const play::BoardLayout expected = play::LayoutBoard(view->PrefabBody, heights, 1080);
    for (int i = 0; i < 7; ++i) {
        const engine::Vector2 at = Bottle(i)->Transform().anchoredPosition;
        EXPECT_NEAR(at.x, expected.slots[i].position.x, 1e-3) << i;
        EXPECT_NEAR(at.y, expected.slots[i].position.y, 1e-3) << i;
    }
    // A layout that changes nothing moves nothing.
    EXPECT_FALSE(view->RefreshBottlesPosition(false));
    // The title shows the level; the pause button from level 2 on.
    auto* title = Ctrl()->Level->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->text.find('2'), std::string::npos);
    EXPECT_TRUE(Ctrl()->PauseBtn->ActiveSelf());
}

TEST_F(GameLayerTest, TapsLiftPourAndRefuseWithTheirCodesAndCounters) {
    Levels({kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours});
    AtLevel(5);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->BottleList.size(), 4u);
    auto* store = GameFrameWork::UserFileData::GetInstance();
    puzzle::Level* level = lm->CurLevel.get();

    // Lift bottle 0, pour it into the empty bottle 2.
    TapBottle(0);
    EXPECT_EQ(view->FirstBottleIndex, 0);
    TapBottle(2);
    EXPECT_EQ(view->FirstBottleIndex, -1);
    EXPECT_EQ(level->BottleList[2]->Content, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(view->Acts, 2);
    EXPECT_EQ(store->GetIntForKey("LevelAllActs5", 0), 2);
    ASSERT_GE(lm->ActLog.Acts.size(), 2u);
    EXPECT_EQ(lm->ActLog.Acts[0].Act_Kind, "Bottle_Select");
    EXPECT_EQ(lm->ActLog.Acts[0].Act_Data, "A1");
    EXPECT_EQ(lm->ActLog.Acts[1].Act_Kind, "Bottle_Pour");
    EXPECT_EQ(lm->ActLog.Acts[1].Act_Data, "A1#A3");
    // The first move into an empty bottle goes out with its letters, taken
    // after the move; the regional bookkeeping then empties the move data.
    const auto firstMove = Events("gga_global_FirstMove");
    ASSERT_EQ(firstMove.size(), 1u);
    EXPECT_EQ(firstMove[0]["properties"]["focusBid"], "A");
    EXPECT_EQ(firstMove[0]["properties"]["occupyBid"], "C");
    EXPECT_EQ(firstMove[0]["properties"]["focusCid"], "B");
    EXPECT_TRUE(view->IsSendEvent_FirMove);
    EXPECT_EQ(view->FirBottle_Move, "N");
    Settle();

    // Bottle 1 (top 2) onto bottle 2 (top 1): refused, an error.
    TapBottle(1);
    TapBottle(2);
    EXPECT_EQ(view->ErrorClickBottleNum_Play, 1);
    EXPECT_EQ(store->GetIntForKey("ErrorClickBottleNum_Play", 0), 1);
    EXPECT_EQ(lm->ActLog.Acts.back().Act_Kind, "Bottle_Cancel");
    EXPECT_EQ(lm->ActLog.Acts.back().Act_Data, "A3");
    EXPECT_EQ(view->FirstBottleIndex, -1);
    Settle(0.5);

    // The same bottle twice: a cancel, not an error; the step count goes back.
    const int step = view->levelStep;
    TapBottle(1);
    TapBottle(1);
    EXPECT_EQ(view->CancelClickBottleNum_Play, 1);
    EXPECT_EQ(view->ErrorClickBottleNum_Play, 1);
    EXPECT_EQ(view->levelStep, step);
    EXPECT_EQ(store->GetIntForKey("CancelClickBottleNum_Play", 0), 1);
    Settle(0.5);

    // A first tap on the empty bottle 3 lifts nothing but counts as a tap.
    const int acts = view->Acts;
    TapBottle(3);
    EXPECT_EQ(view->FirstBottleIndex, -1);
    EXPECT_EQ(view->Acts, acts + 1);
}

TEST_F(GameLayerTest, LevelOneLiftsOnlyTheFirstBottleBeforeItsFirstStep) {
    Levels({kTwoColours});
    AtLevel(1);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    TapBottle(1);
    EXPECT_EQ(view->FirstBottleIndex, -1);
    EXPECT_EQ(view->Acts, 0);  // refused before it counts
    TapBottle(0);
    EXPECT_EQ(view->FirstBottleIndex, 0);
    // The tips mark the allowed targets; the finger's bottle is the first of them.
    EXPECT_EQ(view->FingerIndex, 2);
    TapBottle(3);  // not the finger's bottle
    EXPECT_EQ(view->FirstBottleIndex, 0);
    TapBottle(2);
    EXPECT_EQ(lm->CurLevel->EffectiveSteps(), 1);
    // The tutorial event carries the level and the padded step.
    auto events = Events("gga_tutorial");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["properties"]["invalid"], 1001);
}

TEST_F(GameLayerTest, TopBarClampsTheSerialOnlyToATableThatHasLevels) {
    Levels({kTwoColours, kTwoColours});
    AtLevel(2);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    lm->CurLevelSerial = 9;
    view->RefreshUI();
    EXPECT_EQ(lm->CurLevelSerial, 2);
    lm->LevelConfigDic.clear();
    lm->CurLevelSerial = 9;
    view->RefreshUI();
    EXPECT_EQ(lm->CurLevelSerial, 9);
}

TEST_F(GameLayerTest, TheTitlesAreLocalisedAndFollowALanguageSwitch) {
    auto* texts = LocalizationManager::GetInstance();
    RunUntil([&] { return texts->LanguageConfig != nullptr; }, 600);
    ASSERT_TRUE(texts->LanguageConfig);
    texts->CurLanguage = 1;  // German
    Levels({kTwoColours, kTwoColours, kTwoColours});
    AtLevel(3);
    ASSERT_NE(Open(), nullptr);
    rt.Step();
    auto title = [&] { return Ctrl()->Level->GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(title(), "Level 3");
    texts->CurLanguage = 3;  // French, announced as the settings do
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_SWITCH_LANGUAGE);
    EXPECT_EQ(title(), "Niveau 3") << "the title redraws itself";

    // A daily level shows the month's name and the selected day, and keeps it
    // through a language switch.
    auto* daily = DailyChallengeManager::GetInstance();
    daily->IsOpenDaliyLevel = true;
    daily->MonthIndex = 3;
    daily->SelectIndex = 14;
    texts->CurLanguage = 1;
    View()->RefreshUI();
    EXPECT_EQ(title(), "März 14");
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_SWITCH_LANGUAGE);
    EXPECT_EQ(title(), "März 14");
    daily->IsOpenDaliyLevel = false;
    View()->RefreshUI();
    EXPECT_EQ(title(), "Level 3");
}

TEST_F(GameLayerTest, SpecialLevelsDrawWithTheirOwnTemplatesAndLogNoError) {
    // A level with short bottles, one with label units and one in fog.
    const char* levels[] = {"1^1^1^2^-1^2^2^1^-1^0^0^2", "1&&4^1^2^2^2^2^1^1^0^0^0^0",
                            "1^2^1^2^2^1^2^1^0^0^0^0::8"};
    for (const char* text : levels) {
        Levels({kTwoColours, text});
        AtLevel(2);
        std::vector<std::string> errors;
        const int id = engine::Log::Subscribe(
            [&errors](std::string_view m, std::string_view, engine::LogType t) {
                if (t == engine::LogType::Error) errors.emplace_back(m);
            });
        GameLayer* view = Open();
        engine::Log::Unsubscribe(id);
        ASSERT_NE(view, nullptr) << text;
        ASSERT_EQ(view->BottleList.size(), lm->CurLevel->BottleList.size()) << text;
        // The skin art is another matter, and this fixture runs without start-up's bundles.
        std::vector<std::string> own;
        for (const auto& e : errors)
            if (e.find("tmpTResources") == std::string::npos &&
                e.find("frameworkdependencies") == std::string::npos)
                own.push_back(e);
        EXPECT_TRUE(own.empty()) << text << ": " << (own.empty() ? "" : own.front());
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt.Step();
    }
    // The short level's three-slot bottles stand lower than its four-slot one.
    Levels({kTwoColours, levels[0]});
    AtLevel(2);
    ASSERT_NE(Open(), nullptr);
    EXPECT_LT(engine::ui::RectSize(*Bottle(1)).y, engine::ui::RectSize(*Bottle(0)).y);
}

TEST_F(GameLayerTest, ARecordedLevelIsWonByItsReplayAlone) {
    const std::string text = kTwoColours;
    Levels({kTwoColours, text});
    AtLevel(2);
    ASSERT_NE(Open(), nullptr);
    // The record of a game played to its win, made on a copy of the level as
    // the play screen records it: a select, then a pour, for every move, at a
    // player's pace (a tap during a pour's animation is refused, as a player's is).
    auto copy = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
    ASSERT_TRUE(copy);
    nlohmann::json acts = nlohmann::json::array();
    for (int move = 0; move < 40 && !copy->IsCompleted(); ++move) {
        const puzzle::PlayPath path = lm->GetResolvePlayPath(*copy);
        ASSERT_FALSE(path.IsEmpty);
        const std::string from = copy->GetActDataByBottleIndex(path.OutIndex);
        const std::string to = copy->GetActDataByBottleIndex(path.IntoIndex);
        acts.push_back({{"Key", acts.size() + 1},
                        {"Act_Kind", "Bottle_Select"},
                        {"Time", 2.0},
                        {"Act_Data", from}});
        acts.push_back({{"Key", acts.size() + 1},
                        {"Act_Kind", "Bottle_Pour"},
                        {"Time", 0.5},
                        {"Act_Data", from + "#" + to}});
        int count = 0;
        ASSERT_TRUE(copy->SimulatePourColor(path.OutIndex, path.IntoIndex, false, count));
    }
    ASSERT_TRUE(copy->IsCompleted());
    // Kinds the board does not act on are passed over.
    const nlohmann::json video = {
        {"Key", 0}, {"Act_Kind", "Video_Start"}, {"Time", 0}, {"Act_Data", "rv"}};
    acts.insert(acts.begin(), video);

    lm->InitActives(text, acts.dump(), true);
    EXPECT_FALSE(lm->CurLevel->IsCompleted());
    EXPECT_TRUE(RunUntil([&] { return lm->CurLevel->IsCompleted(); }, 60 * 60));
    EXPECT_EQ(lm->CurLevel->PlayPathList.size(), (acts.size() - 1) / 2)
        << "one pour per recorded pour";
}

TEST_F(GameLayerTest, ToolBoxAndLevelJumpNeedTheDeveloperSetting) {
    Levels({kTwoColours, kTwoColours, kTwoColours});
    AtLevel(1);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Ctrl()->OpenToolBoxBtn->ActiveSelf());
    GameFrameWork::Messenger::Broadcast<int>("MSG_GAMELAYER_SKIPLEVEL", 3);
    EXPECT_FALSE(view->CurLevelCompleted);
    EXPECT_EQ(lm->CurLevelSerial, 1);

    play::SetDeveloperSetting(true);
    int notices = 0;
    GameFrameWork::MsgCallback<std::string> notice([&](std::string text) {
        EXPECT_EQ(text, "请重新输入关卡数");
        ++notices;
    });
    GameFrameWork::Messenger::AddListener("ShowMessage", notice);
    for (int refused : {0, -2, 4})
        GameFrameWork::Messenger::Broadcast<int>("MSG_GAMELAYER_SKIPLEVEL", refused);
    EXPECT_EQ(notices, 3);
    EXPECT_FALSE(view->CurLevelCompleted);
    GameFrameWork::Messenger::Broadcast<int>("MSG_GAMELAYER_SKIPLEVEL", 3);
    GameFrameWork::Messenger::RemoveListener("ShowMessage", notice);
    EXPECT_TRUE(view->CurLevelCompleted);
    EXPECT_EQ(lm->CurLevelSerial, 4);  // jumped to 3, reported as skipped, advanced
}

TEST_F(GameLayerTest, TheOpenedToolBoxShowsTheSwitchesAndRelabelsAtOnce) {
    play::SetDeveloperSetting(true);
    Levels({kTwoColours});
    AtLevel(1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Ctrl()->OpenToolBoxBtn->ActiveSelf());
    GameFrameWork::GameDef::TestLab_SolveState = true;
    Tap(Ctrl()->OpenToolBoxBtn.Get());
    EXPECT_TRUE(Ctrl()->ToolBox->ActiveSelf());
    auto label = [&](const GameLayerCtrl::Element& e) {
        return e->GetComponentInChildren<engine::ui::Text>(true)->text;
    };
    EXPECT_EQ(label(Ctrl()->SetSolveStateBtn), "有解");
    Tap(Ctrl()->SetSolveStateBtn.Get());
    EXPECT_FALSE(GameFrameWork::GameDef::TestLab_SolveState);
    EXPECT_EQ(label(Ctrl()->SetSolveStateBtn), "无解");
    GameFrameWork::GameDef::TestLab_SolveState = true;
    lm->LabelCount = 0;
    Tap(Ctrl()->ReduceLabelBtn.Get());
    EXPECT_EQ(lm->LabelCount, 0);
    Tap(Ctrl()->AddLabelBtn.Get());
    EXPECT_EQ(lm->LabelCount, 1);
    lm->LabelCount = 0;
}

// A skin that can only be drawn as skin 0 pours as skin 0 too: its own pour
// angles (read while it was still there) must not tilt skin 0's bottles.
TEST_F(GameLayerTest, ASkinDrawnAsSkinZeroPoursWithSkinZerosAngles) {
    constexpr int kGone = 99;  // no bundle, no download: drawn as skin 0
    auto table = GameFrameWork::CSVTable::CreateTable(
        "bottleConfig99",
        "Key,Value,N0,N1,N2,N3,S0,S1,S2,S3\nSerial,4\nStart,,11,12,13,14,11,12,13,14\n"
        "End,,21,22,23,24,21,22,23,24\n");
    ASSERT_TRUE(puzzle::BottleParametersManager::AddBottleAngleConfig(kGone, table.get(), false));
    auto* skins = PlayerSavedSetManager::GetInstance();
    const auto saved = skins->DefaultTubeSkinState;
    skins->DefaultTubeSkinState.assign(kGone + 1, "1");
    skins->DefaultTubeSkinState[kGone] = "3";  // the skin in use
    Levels({kTwoColours, kTwoColours});
    AtLevel(2);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(lm->BottlePrefabIndex, 0) << "the skin drawn";
    puzzle::BottleCtrl* first = View()->BottleCtrlList.front().Get();
    ASSERT_NE(first, nullptr);
    first->Bottle->PourOutStartIndex = 0;
    first->Bottle->PourOutEndIndex = 3;
    first->PourOutDirection = puzzle::PourDirection::UpperLeft;
    EXPECT_FLOAT_EQ(first->GetPourOutStartAngle(), 45.5f) << "skin 0's start for the top slot";
    EXPECT_FLOAT_EQ(first->GetPourOutEndAngle(), 90) << "skin 0's end for the bottom slot";
    first->PourOutDirection = puzzle::PourDirection::Null;
    skins->DefaultTubeSkinState = saved;
}

// The tool box's regeneration rebuilds the board and lays the prop bar out
// again for the props available now, as a level's set-up does.
TEST_F(GameLayerTest, TheToolBoxsRegenerationLaysThePropBarOut) {
    play::SetDeveloperSetting(true);
    Levels(std::vector<std::string>(12, kTwoColours));
    AtLevel(12);
    ASSERT_NE(Open(), nullptr);
    auto& available = PropManager::GetInstance()->AvailableProps;
    const auto shipped = available;
    available = {puzzle::PropType::Undo, puzzle::PropType::Faucet};
    lm->RegenerationLevel = true;
    engine::SceneObject* before = Bottle(0);
    Tap(Ctrl()->RegenerationBtn.Get());
    EXPECT_TRUE(RunUntil([&] { return !View()->BottleList.empty() && Bottle(0) != before; }, 600))
        << "the board was built again";
    // Two buttons of 150 on the 1080 bar: gaps of (1080 - 300) / 3.
    EXPECT_NEAR(Ctrl()->UndoBtn->Transform().anchoredPosition.x, -205, 1e-3);
    EXPECT_NEAR(Ctrl()->FaucetBtn->Transform().anchoredPosition.x, 205, 1e-3);
    available = shipped;
    lm->RegenerationLevel = false;
}

}  // namespace
}  // namespace playtest
