// The recurring festival's board path (its cells, their looks, the list's
// positioning and pooled cells, the level-cleared and chest roads) and its
// announcement.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "ScreenPicture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycleList.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "events/recurring/CyclicalFestivalPlayLayer.h"
#include "events/recurring/CyclicalRewardDetailCtrl.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "events/recurring/InitOnStart_Cyclical.h"
#include "events/recurring/ScrollItemCallback_Cyclical.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SettlementNeighbours.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "support/LogLines.h"

using GameFrameWork::CSVTable;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace {

// Returns a raw pointer that the UI manager looks up on each call, or null while the screen isn't
// up. That is why the waits below call it again each frame. The caller doesn't own the screen, so
// fetch it again after a close instead of keeping the old pointer.
template <class T>
T* View() {
    return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<T>().get();
}

// Calls the element's listener directly, with no hit test, so neither a covering lock image nor a
// hidden element stops the tap. The entrance test relies on this to press a button that is no
// longer shown. A failed assertion here returns from Tap only; the calling test runs on.
void Tap(engine::SceneObject* element) {
    ASSERT_NE(element, nullptr);
    auto* listener = element->GetComponent<GameFrameWork::EventTriggerListener>();
    ASSERT_NE(listener, nullptr) << element->Name() << " has no tap listener";
    listener->OnPointerClick(engine::ui::PointerEvent{});
}

// Looks at the whole parent chain: a cell part whose own flag is set still counts as off when its
// panel or root is hidden. A null handle counts as off too. Tests that care about the element's
// own flag alone use ActiveSelf instead.
bool On(const engine::Handle<engine::SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

// A week of 20 fixed levels with a chest after every fifth, on the straight path.
class CyclicalPathTest : public gametest::GameStoreTest {
  protected:
    // Needs the base fixture's runtime and store, which exist by now because base constructors run
    // first. The bundles must finish loading before the UI manager's Init, and the week is set up
    // last, from the time and tables prepared above it.
    CyclicalPathTest() {
        Cf()->InEffect = true;
        LevelManager::Instance()->MaxLevelSerial = 60;
        // The network time in seconds that RefreshUtcTime picks up. Tests move the festival to
        // another phase by giving a new answer and refreshing again.
        native::DesktopSdk::Current()->Answer("getRNtUTS", 1'000'000);
        native::DesktopSdk::Current()->Answer("iNCn", 1);
        OpenViewManager::Reset();
        ScreenRegistry::RegisterBuiltScreens();
        // The screens' root comes from the start-up bundle, as at a real start.
        for (const char* bundle : {"general", "frameworkdependencies"}) Load(bundle);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
        // The week runs from second 10 to 1'010'000, so at the fixture's time of 1'000'000 it is
        // in progress with 10'000 seconds left. Tests wanting another phase set Status by hand or
        // replace this list.
        Cf()->CFTimeConfigList = {{1, "Week 1", 0, 10, 1'010'000, 86400}};
        Tables(1);
        Cf()->InitCurCyclicalFestival();
        Cf()->RefreshUtcTime();
        Cf()->ClockStep(0);
    }
    // The managers and the messenger are shared by all tests in the process. Listeners added by a
    // test capture its locals by reference, so they have to be gone before a later test broadcasts
    // the same message.
    ~CyclicalPathTest() override {
        OpenViewManager::Reset();
        CyclicalUIDataManager::GetInstance()->ClearData();
        Messenger::Cleanup();
    }

    CyclicalFestivalManager* Cf() { return CyclicalFestivalManager::GetInstance(); }
    // ResType 0: the bent path, any other: straight.
    void Tables(int resType) {
        // After the header come four setting rows, then one row per chest: its number, target
        // level, loop, coins and undos. Row 2 puts a chest after level 10 that pays 9 coins and 1
        // undo; row 1 pays 7 coins and no undo. The chest tests count on these amounts.
        std::string path = "ID,Targets,Loop,ShopCoin,Undo\nVersion,1,,,\nResCount,1,,,\nResType," +
                           std::to_string(resType) +
                           ",,,\nLevelType,0,,,\n1,5,,7,0\n2,10,,9,1\n3,15,,11,0\n4,20,,13,2\n";
        std::string level = "Level,Config\n";
        // Twenty rows, "1,L1" to "20,L20". With the four chests the whole path has 24 cells, and a
        // current level of 21 means that the week is finished.
        for (int n = 1; n <= 20; ++n) level += std::to_string(n) + ",L" + std::to_string(n) + "\n";
        // The two null arguments are tables these tests do without. Reading again replaces the
        // path type, which the bent-path test uses after the fixture has already read the straight
        // one.
        Cf()->ReadTables(nullptr, CSVTable::CreateTable("p", path).get(), nullptr,
                         CSVTable::CreateTable("l", level).get());
    }
    // Steps the runtime until the bundle's own callback arrives, as loading finishes over several
    // frames. An assertion can't stand directly in a constructor body, but it can in this void
    // method; on failure it ends Load and the constructor carries on.
    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        // The callback may name other bundles as well, so only the matching key counts, and the |=
        // keeps a hit from being undone by a later, different name.
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        ASSERT_TRUE(rt->StepUntil([&] { return loaded; }, 1.0 / 60)) << bundle;
    }
    std::string Stored(const std::string& key) { return Store()->GetStringForKey(key, ""); }

    // Opens the board and waits for it, then gives it two more frames before looking at its
    // controller. The wait's result is not checked here: a board that never came, or has no
    // controller, is returned as null, and callers must assert on it before use.
    CyclicalFestivalPlayLayer* OpenBoard() {
        OpenViewManager::OpenCyclicalFestivalPlayLayer();
        rt->StepUntil([] { return View<CyclicalFestivalPlayLayer>() != nullptr; }, 1.0 / 60);
        rt->Run(2);
        auto* board = View<CyclicalFestivalPlayLayer>();
        return board && board->LayerCtrl ? board : nullptr;
    }
    engine::ui::RecycleList* List(CyclicalFestivalPlayLayer* board) {
        return board->LayerCtrl->CustomScrollRect->GetComponent<engine::ui::RecycleList>();
    }
    // The cells in view by their path key.
    std::map<std::string, ScrollItemCallback_Cyclical*> Cells(CyclicalFestivalPlayLayer* board) {
        // The map sorts keys as text, so "10" and "10_rewards" come before "7"; expected key lists
        // must be written in that order. The cells are pooled and may be bound to another row
        // after a scroll, so take a new map then instead of reading old pointers.
        std::map<std::string, ScrollItemCallback_Cyclical*> out;
        for (const auto& cell : List(board)->Cells())
            if (cell.object)
                if (auto* c = cell.object->GetComponent<ScrollItemCallback_Cyclical>())
                    out[c->RewardIndex] = c;
        return out;
    }
};

// Checks every cell in view against the current level 7.
void ExpectLooks(const std::map<std::string, ScrollItemCallback_Cyclical*>& cells) {
    // The 7 is fixed here, so this helper fits only tests that set CurLevel to 7. Cells are told
    // apart by key: "5_rewards" is the chest after level 5, plain "5" is the level itself.
    for (const auto& [key, c] : cells) {
        SCOPED_TRACE(key);
        if (key.ends_with("_rewards")) {
            // std::stoi stops at the underscore, so "10_rewards" gives 10. With level 7 current,
            // the chest of 5 is earned and the chest of 10 is still locked.
            const bool earned = std::stoi(key) < 7;
            EXPECT_TRUE(On(c->RewardPanel));
            EXPECT_FALSE(On(c->LevelPanel));
            EXPECT_EQ(On(c->CheckRewardBtn), !earned) << "a closed chest can be looked into";
            EXPECT_EQ(c->ItemClearType,
                      earned ? CFItemClearType::ClearReward : CFItemClearType::LockReward);
            continue;
        }
        const int level = std::stoi(key);
        EXPECT_EQ(c->LevelText->GetComponent<engine::ui::Text>()->text, key);
        EXPECT_EQ(On(c->ClearImg), level < 7);
        EXPECT_EQ(On(c->CurImg), level == 7);
        EXPECT_EQ(On(c->HaloCtrl), level == 7);
        EXPECT_EQ(On(c->LockImg), level > 7);
        // Child 1 of the straight path is its walked part, the same image whose fill rises when a
        // level has been cleared. The raw child pointer is wrapped in a handle because On takes
        // one.
        EXPECT_EQ(On(engine::Handle<engine::SceneObject>(c->PathStraight->Child(1))), level <= 7)
            << "the walked path leads up to the current level";
    }
}

std::vector<std::string> Keys(const std::map<std::string, ScrollItemCallback_Cyclical*>& cells) {
    std::vector<std::string> out;
    for (const auto& [key, c] : cells) out.push_back(key);
    return out;
}

// CurLevel is set before opening, since the board places its list from it. ClearLevelIndex is left
// at 0, meaning no level has just been cleared, so no animation plays and the board is free at
// once.
TEST_F(CyclicalPathTest, CellsShowTheWeeksLevelsAndChestsAndTheCurrentLevelIsScrolledTo) {
    Cf()->CurCF->CurLevel = 7;
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    auto* c = board->LayerCtrl;
    EXPECT_FALSE(c->LockImg->ActiveSelf()) << "nothing to animate: open";
    // Opening the board writes the seen mark into the stored week, not only into memory. The
    // settlement reads that mark to decide whether the announcement is still due.
    EXPECT_TRUE(CyclicalFestival::FromString(Stored("CFStringData")).InProgressShowed);
    EXPECT_FALSE(c->TestClearBtn->ActiveSelf()) << "the level shortcut is a developer's";
    EXPECT_FALSE(c->TestInputerLevel->ActiveSelf());
    // The path runs on under the top bar and down past the play button's top.
    const engine::SceneObject* port = c->CustomScrollRect->FindChild("Viewport");
    ASSERT_TRUE(port);
    const auto& t = port->Transform();
    // The top edge's offset from its anchor is position plus size times (1 - pivot); the bottom
    // edge's is position minus size times pivot. With position 0, size 200 and pivot 0.5 they are
    // +100 and -100. The top must equal the top bar's height, the bottom must be below 0.
    EXPECT_FLOAT_EQ(t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y),
                    engine::ui::RectSize(*c->TopArea).y);
    EXPECT_LT(t.anchoredPosition.y - t.sizeDelta.y * t.pivot.y, 0);
    rt->RunFor(1.0);  // the opening scroll
    auto cells = Cells(board);
    // The current level low in the view, the levels ahead above it.
    EXPECT_EQ(Keys(cells), (std::vector<std::string>{"10", "10_rewards", "7", "8", "9"}));
    ExpectLooks(cells);

    // The window runs from level 4 to the chest of 15; the player's reach stops
    // three cells above its start and eight above the current level's foot.
    auto* list = List(board);
    EXPECT_EQ(list->UpperLimit(), 8);
    EXPECT_EQ(list->LowerLimit(), 3);
    EXPECT_EQ(list->CurrentLowerIndex(), 3);
    // The pool's size and the bind count are taken before any scrolling. At the end more binds
    // must have happened with the same number of children, which shows that cells are reused for
    // new rows.
    const size_t made = list->Cells().front().object->Parent()->ChildCount();
    const long long bound = list->BindCount();
    // Indices count from the far end, so 0 is the chest of 15. The list's limits hold the scroll
    // back: level 13 is the highest cell reached, and 14, 15 and the last chest stay out of view.
    list->ScrollToCell(0, 0);
    rt->Run(2);
    cells = Cells(board);
    EXPECT_EQ(Keys(cells), (std::vector<std::string>{"10", "10_rewards", "11", "12", "13"}))
        << "the top stop, below the window's far end";
    ExpectLooks(cells);
    // Refilling from the end goes to the low end of the window but still obeys the limits. The
    // front key is "10" because of the text order, not because that cell is lowest.
    list->RefillCellsFromEnd();
    rt->Run(2);
    cells = Cells(board);
    EXPECT_EQ(Keys(cells).front(), "10");
    EXPECT_FALSE(cells.contains("5_rewards")) << "the bottom stop keeps the cleared start away";
    // Pass ignores the limits, which the player's scrolling can't do. It is how this test brings
    // levels 4 and 5 and the opened chest into view, so that ExpectLooks also meets cleared levels
    // and an earned chest.
    list->RefillCellsEndingAt(list->TotalCount() - 1, engine::ui::ListLimits::Pass);
    rt->Run(2);
    cells = Cells(board);
    EXPECT_TRUE(cells.contains("4") && cells.contains("5_rewards")) << "the window's start";
    ExpectLooks(cells);
    EXPECT_GT(list->BindCount(), bound);
    EXPECT_EQ(list->Cells().front().object->Parent()->ChildCount(), made)
        << "no new cell is made: the pool serves";
}

// Level 6 has just been cleared and 7 is the new current level, with no chest between them. The
// board must stay locked while the path to 7 fills, then send its message once, clear the index
// and unlock.
TEST_F(CyclicalPathTest, AClearedLevelFillsThePathToTheNewCurrentLevelThenTheBoardUnlocks) {
    Cf()->CurCF->CurLevel = 7;
    CyclicalUIDataManager::GetInstance()->ClearLevelIndex = 6;
    int cleared = 0;
    Messenger::AddListener("MSG_CYCLICAL_CLEARLEVEL_ANIME", MsgCallback<>([&] { ++cleared; }));
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->LayerCtrl->LockImg->ActiveSelf());
    auto cells = Cells(board);
    ASSERT_TRUE(cells.contains("7"));
    // The fill is read from the cell of the new level, as each cell owns the stretch of path
    // leading up to it.
    auto* fill = cells.at("7")->PathStraight->Child(1)->GetComponent<engine::ui::Image>();
    rt->RunFor(0.5);
    // Checked strictly between empty and full, so a fill that jumps to its end value, or one that
    // hasn't started after half a second, fails here.
    EXPECT_GT(fill->fillAmount, 0.0f);
    EXPECT_LT(fill->fillAmount, 1.0f) << "the water rises";
    EXPECT_EQ(cleared, 0);
    rt->RunFor(1.4);
    EXPECT_EQ(cleared, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    // Back at 0, the index no longer asks for an animation, so the next opening of the board won't
    // replay this one.
    EXPECT_EQ(CyclicalUIDataManager::GetInstance()->ClearLevelIndex, 0);
    EXPECT_FALSE(board->LayerCtrl->LockImg->ActiveSelf());
    EXPECT_TRUE(On(cells.at("7")->CurImg));
    EXPECT_FALSE(On(cells.at("7")->LockImg));
}

// Level 21 is one past the last of 20. The first round opens a path finished earlier: no message,
// still locked. The second has level 20 just cleared: the message comes and the lock goes.
TEST_F(CyclicalPathTest, TheAllClearMessageComesOnlyWhenTheLastLevelHasJustBeenCleared) {
    for (int justCleared : {0, 20}) {
        SCOPED_TRACE(justCleared);
        Cf()->CurCF->CurLevel = 21;
        CyclicalUIDataManager::GetInstance()->ClearLevelIndex = justCleared;
        int allClear = 0;
        Messenger::AddListener("MSG_CYCLICAL_ALL_LEVEL_CLEAR", MsgCallback<>([&] { ++allClear; }));
        auto* board = OpenBoard();
        ASSERT_TRUE(board);
        rt->RunFor(1.0);
        auto cells = Cells(board);
        ASSERT_TRUE(cells.contains("20"));
        EXPECT_TRUE(On(cells.at("20")->ClearImg));
        EXPECT_EQ(allClear > 0, justCleared == 20);
        EXPECT_EQ(board->LayerCtrl->LockImg->ActiveSelf(), justCleared == 0)
            << "a finished path stays locked; the message unlocks it";
        board->Close();
        rt->Run(3);
        // Drops this round's listener, which refers to an allClear that ends with the loop body.
        // The next round registers a new one for its own counter.
        Messenger::Cleanup();
    }
}

// The tables are read again with type 0 after the fixture's straight ones and before the board
// opens, as the path state is checked on the opened board.
TEST_F(CyclicalPathTest, BentPathCellsSitRightRightMiddleLeftAndLeftMiddleInTurn) {
    Tables(0);
    Cf()->CurCF->CurLevel = 3;
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    auto* ui = CyclicalUIDataManager::GetInstance();
    EXPECT_EQ(ui->PathState, CFItemPathType::Bend);
    EXPECT_EQ(ui->GetMinLimitCount(), 3);
    EXPECT_EQ(ui->GetStartIndex() - ui->GetMinLimitCount(), 0) << "cells from 0";
    rt->RunFor(1.0);
    // Indexed by CurIndex % 4, so the pattern repeats every four cells: index 1 is RightMid at 0,
    // 2 is Left at -350, 3 is LeftMid at 0, 4 is Right at 350, and 5 is RightMid again.
    const std::pair<CFItemOrientType, float> places[] = {{CFItemOrientType::Right, 350},
                                                         {CFItemOrientType::RightMid, 0},
                                                         {CFItemOrientType::Left, -350},
                                                         {CFItemOrientType::LeftMid, 0}};
    int seen = 0;
    for (const auto& cell : List(board)->Cells()) {
        auto* c = cell.object->GetComponent<ScrollItemCallback_Cyclical>();
        SCOPED_TRACE(c->CurIndex);
        const auto [orient, x] = places[c->CurIndex % 4];
        EXPECT_EQ(c->ItemOrientState, orient);
        EXPECT_FLOAT_EQ(c->LevelPanel->Transform().anchoredPosition.x, x);
        // Index 0 is a place without content: it takes its turn in the pattern but its root is
        // hidden, so the path checks below are skipped for it.
        EXPECT_EQ(On(c->Root), c->CurIndex != 0);
        if (c->CurIndex == 0) continue;
        ++seen;
        EXPECT_EQ(On(c->PathBend), c->CurIndex != 1) << "nothing below the first level";
        EXPECT_FALSE(On(c->PathStraight));
        // An opened chest counts as walked, just as a cleared or current level does; a locked
        // chest doesn't.
        const bool walked = c->ItemClearType == CFItemClearType::Clear ||
                            c->ItemClearType == CFItemClearType::Current ||
                            c->ItemClearType == CFItemClearType::ClearReward;
        // Both arrays are indexed by the numeric value of the orientation, in the order Left,
        // LeftMid, RightMid, Right from 1. Slot 0 is null, so an orientation of value 0 must not
        // reach this point. Keep the arrays in step with the enum if its values change.
        engine::ui::Image* clear[] = {nullptr, c->BendLeftPathClear.Get(),
                                      c->BendLeftMidPathClear.Get(), c->BendRightMidPathClear.Get(),
                                      c->BendRightPathClear.Get()};
        engine::ui::Image* plain[] = {nullptr, c->BendLeftPath.Get(), c->BendLeftMidPath.Get(),
                                      c->BendRightMidPath.Get(), c->BendRightPath.Get()};
        const auto k = static_cast<std::size_t>(orient);
        // For the cell's own orientation one of the two images shows, never both: the clear one on
        // the walked part, the plain one ahead of the player.
        EXPECT_EQ(clear[k]->Owner()->ActiveSelf(), walked);
        EXPECT_EQ(plain[k]->Owner()->ActiveSelf(), !walked);
    }
    // Keeps the loop from passing without having checked anything, as it would with an empty or
    // nearly empty list.
    EXPECT_GE(seen, 5);
}

// Level 5 has just been cleared and its chest lies between it and level 6. Control goes from the
// board to the reward box, back to the board on collecting, then through the path's move, with the
// board locked until the last step.
TEST_F(CyclicalPathTest, AnEarnedChestGoesThroughTheRewardBoxAndThePathMovesOnAfterTheCollect) {
    Cf()->CurCF->CurLevel = 6;
    CyclicalUIDataManager::GetInstance()->ClearLevelIndex = 5;
    // The reward waiting to be handed out, equal to what the table pays for the first chest. The
    // box takes it from this backup, and the backup must be gone once it is collected.
    Store()->SetStringForKey("CyclicalRewardsBackups", "ShopCoin:7");
    std::vector<std::string> told;
    // Each listener copies its pointer m, which refers to a string literal and so outlives the
    // loop, and adds the name to told. The list therefore records the order of the steps as well
    // as how many have come.
    for (const char* m :
         {"MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2", "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3",
          "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5"})
        Messenger::AddListener(m, MsgCallback<>([&told, m] { told.push_back(m); }));
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    auto* c = board->LayerCtrl;
    EXPECT_TRUE(c->LockImg->ActiveSelf()) << "a chest waits: locked";
    auto cells = Cells(board);
    ASSERT_TRUE(cells.contains("5_rewards"));
    ASSERT_TRUE(cells.contains("6"));
    EXPECT_TRUE(On(cells.at("6")->LockImg)) << "the next level waits behind the chest";

    ASSERT_TRUE(rt->StepUntil([] { return View<GeneralRewardBoxLayer>() != nullptr; }, 1.0 / 60));
    EXPECT_EQ(GameFrameWork::GameDef::MyRewardBoxType, ReawrdBoxType::Cyclical);
    EXPECT_TRUE(c->LockImg->ActiveSelf());
    auto* box = View<GeneralRewardBoxLayer>();
    // The box appears before its button may be used, so the tap waits for CanCollect.
    ASSERT_TRUE(rt->StepUntil([&] { return box->CanCollect; }, 0.02));
    Tap(box->_LayerCtrl->CollectBt.Get());
    ASSERT_TRUE(rt->StepUntil([&] { return !told.empty(); }, 0.02));
    // Compared with the whole list: at this moment only the first step may have been told, as the
    // later two belong to the path's move.
    EXPECT_EQ(told, std::vector<std::string>{"MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2"});
    EXPECT_FALSE(Cf()->GetRewardsBackups()) << "the box emptied the backup";
    cells = Cells(board);
    EXPECT_FALSE(On(cells.at("5_rewards")->CheckRewardBtn)) << "the chest shows opened";

    rt->RunFor(0.6);
    // 0.6 seconds covers the half-second pause with a little margin, yet ends before the third
    // message. The lock must still be on, as level 6 isn't current yet.
    ASSERT_EQ(told.size(), 2u) << "half a second later the path moves on";
    EXPECT_TRUE(c->LockImg->ActiveSelf());
    rt->RunFor(2.0);
    ASSERT_EQ(told.size(), 3u) << "the next level has become current";
    EXPECT_FALSE(c->LockImg->ActiveSelf());
    EXPECT_EQ(CyclicalUIDataManager::GetInstance()->ClearLevelIndex, 0);
    cells = Cells(board);
    ASSERT_TRUE(cells.contains("6"));
    EXPECT_TRUE(On(cells.at("6")->CurImg));
    EXPECT_FALSE(On(cells.at("6")->LockImg));
}

// With level 10 current, its chest is still closed and so has a button to tap. Level 11, in view
// above it, serves as the place elsewhere on the path.
TEST_F(CyclicalPathTest, TappingAChestOpensItsBubbleAndTappingAgainOrElsewhereClosesIt) {
    Cf()->CurCF->CurLevel = 10;
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    rt->RunFor(1.0);
    auto cells = Cells(board);
    ASSERT_TRUE(cells.contains("10_rewards"));
    ASSERT_TRUE(cells.contains("11"));
    auto* chest = cells.at("10_rewards");
    // The bubble may open above or below the chest, so either one counts as open, and the
    // controller is then taken from the side that is showing.
    auto open = [](ScrollItemCallback_Cyclical* c) {
        return On(c->RewardDetailUp) || On(c->RewardDetailDown);
    };
    Tap(chest->CheckRewardBtn.Get());
    rt->Run(30);
    ASSERT_TRUE(open(chest));
    auto* bubble =
        (On(chest->RewardDetailUp) ? chest->RewardDetailUpCtrl : chest->RewardDetailDownCtrl).Get();
    EXPECT_EQ(bubble->AbsoluteIndex, "10_rewards");
    // The chest of 10 pays 9 coins and 1 undo, two kinds of reward, so slots 0 and 1 are used and
    // slot 2 stays hidden.
    EXPECT_TRUE(bubble->SlotsArry[1]->ActiveSelf()) << "coins and an undo";
    EXPECT_FALSE(bubble->SlotsArry[2]->ActiveSelf());
    Tap(chest->CheckRewardBtn.Get());
    rt->Run(30);
    EXPECT_FALSE(open(chest)) << "a second tap closes it";

    Tap(chest->CheckRewardBtn.Get());
    rt->Run(30);
    ASSERT_TRUE(open(chest));
    Tap(cells.at("11")->RefreshBtn.Get());
    rt->Run(30);
    EXPECT_FALSE(open(chest)) << "a tap elsewhere on the path closes every bubble";
}

// The level-end screen has to be open before the board, because the board works out its origin
// when it opens. Play then starts the level with one set-up message instead of the loading screen.
TEST_F(CyclicalPathTest, PlayFromABoardOverTheLevelEndSetsTheFestivalLevelUpInPlace) {
    OpenViewManager::OpenSettlementBetaLayer();
    ASSERT_TRUE(
        rt->StepUntil([] { return OpenViewManager::IsExist("SettlementBetaLayer"); }, 1.0 / 60));
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    auto* ui = CyclicalUIDataManager::GetInstance();
    EXPECT_EQ(ui->CFLayerState, CFLayerType::SettPlayLayer);
    int setUp = 0;
    Messenger::AddListener("MSG_GAMELAYER_INITGAMELAYER", MsgCallback<>([&] { ++setUp; }));
    board->Play();
    rt->Run(3);
    EXPECT_EQ(setUp, 1);
    EXPECT_TRUE(Cf()->IsOpenCyclicalLevel);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPlayLayer"));
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer")) << "no loading screen";
    // Closing moves the origin from the current state to the stack, where the next board can take
    // it up again.
    EXPECT_EQ(ui->CFLayerState, CFLayerType::None);
    EXPECT_EQ(ui->CFLayerStack, std::vector<CFLayerType>{CFLayerType::SettPlayLayer})
        << "the way back leads to the level-end screen";
}

// Goes through three openings: with the origin screen still there, with the origin known only from
// the stack, and with neither. The log lines, in Chinese, tell of a push onto the stack, a pop
// from it, and an origin that couldn't be confirmed.
TEST_F(CyclicalPathTest, AClosedBoardReturnsToItsOriginAndTheOriginWaitsOnTheStack) {
    testsupport::LogLines log;
    auto* ui = CyclicalUIDataManager::GetInstance();
    auto settlement = [] { return View<SettlementBetaLayer>(); };
    OpenViewManager::OpenSettlementBetaLayer();
    ASSERT_TRUE(rt->StepUntil([&] { return settlement() != nullptr; }, 1.0 / 60));
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(ui->CFLayerState, CFLayerType::SettPlayLayer);
    OpenViewManager::HideViewAndCache("SettlementBetaLayer");  // as beneath a full board
    board->Close();
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPlayLayer"));
    EXPECT_TRUE(settlement()->ActiveSelf()) << "the level-end screen is shown again";
    EXPECT_EQ(ui->CFLayerState, CFLayerType::None);
    EXPECT_EQ(ui->CFLayerStack, std::vector<CFLayerType>{CFLayerType::SettPlayLayer});
    EXPECT_EQ(log.Containing("周期活动界面入栈 SettPlayLayer").size(), 1u);

    // Opened from home, which has gone when the board closes: home comes back
    // through the loading screen.
    OpenViewManager::CloseSettlementBetaLayer();
    rt->Run(2);
    // Replaces the level-end entry left by the first close. With the level-end screen gone, the
    // stack is now the only thing that can name the origin.
    ui->CFLayerStack = {CFLayerType::HomePlayLayer};
    board = OpenBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(ui->CFLayerState, CFLayerType::HomePlayLayer) << "taken off the stack";
    EXPECT_TRUE(ui->CFLayerStack.empty());
    EXPECT_EQ(log.Containing("周期活动界面出栈 HomePlayLayer").size(), 1u);
    board->Close();
    rt->Run(3);
    // Home isn't there to be shown again, so the close asks for a load of home; the origin goes
    // back on the stack all the same.
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadHome);
    EXPECT_TRUE(OpenViewManager::IsExist("LoadPercentageLayer"));
    EXPECT_EQ(ui->CFLayerStack, std::vector<CFLayerType>{CFLayerType::HomePlayLayer});

    // With no origin at all the board still opens, and says so.
    ui->CFLayerStack.clear();
    OpenViewManager::CloseLoadPercentageLayer();
    rt->Run(2);
    ASSERT_TRUE(OpenBoard());
    EXPECT_EQ(log.Containing("周期活动界面确认错误").size(), 1u);
}

// Walks one entrance through the week's phases: to the announcement in the preheat, to the board
// while running, and to nothing once it is over.
TEST_F(CyclicalPathTest, TheLevelEndsEntranceShowsAndOpensAsHomesDoes) {
    testsupport::LogLines log;
    // A week whose preheat runs now; network time moves it on below.
    auto clockAt = [&](std::int64_t seconds) {
        native::DesktopSdk::Current()->Answer("getRNtUTS", seconds);
        Cf()->RefreshUtcTime();
        rt->Step(0.02);
    };
    // Preheat runs up to 2'000'000 and the week itself up to 3'000'000. The times used below,
    // 1'000'000, 2'500'000 and 3'100'000, fall into preheat, in progress and ended.
    Cf()->CFTimeConfigList = {{2, "Week 2", 0, 2'000'000, 3'000'000, 86400}};
    Store()->SetStringForKey("CFStringData", "", true);  // the fixture's week goes
    Cf()->InitCurCyclicalFestival();
    clockAt(1'000'000);
    ASSERT_EQ(Cf()->CurCF->Status, CFStatus::Preheat);
    Cf()->ShouldShowNotification = false;
    GameFrameWork::GameDef::IsHadShowFollowFbLayer = true;  // no pop-up at the chain's end
    OpenViewManager::OpenSettlementBetaLayer();
    ASSERT_TRUE(rt->StepUntil(
        [] {
            // Both the state and the flag have to be reached: the entrance is judged after the
            // level-end screen's own animation has run out.
            auto* s = View<SettlementBetaLayer>();
            return s && s->CurAnimeState == SettlementBetaLayer::AnimeState::Done && s->IsAnimeDone;
        },
        0.02, 3));
    auto* settlement = View<SettlementBetaLayer>();
    engine::SceneObject* entrance = settlement->_LayerCtrl->GotoCyclicalFestival.Get();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->ActiveSelf()) << "the preheat shows the entrance";
    EXPECT_TRUE(Cf()->CurCF->PreheatShowed);
    auto shows = gametest::TgaEvents(data.Path(), "gga_event_show");
    ASSERT_EQ(shows.size(), 1u) << "the first preheat showing is told";
    EXPECT_EQ(shows[0]["properties"]["location"], "pre");
    EXPECT_TRUE(Store()->GetBoolForKey("CyclicalEventShowPre", false));

    auto press = [&] {
        Tap(entrance);
        rt->RunFor(0.3, 0.02);  // the press lock opens again after 0.2 s
    };
    press();
    ASSERT_TRUE(rt->StepUntil(
        [] { return OpenViewManager::IsExist("CyclicalFestivalPrepareLayer"); }, 1.0 / 60));
    auto logins = gametest::TgaEvents(data.Path(), "gga_event_login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["properties"]["location"], "pre");
    OpenViewManager::CloseCyclicalFestivalPrepareLayer();
    rt->Run(2);

    clockAt(2'500'000);
    ASSERT_EQ(Cf()->CurCF->Status, CFStatus::InProgress);
    press();
    ASSERT_TRUE(rt->StepUntil([] { return OpenViewManager::IsExist("CyclicalFestivalPlayLayer"); },
                              1.0 / 60));
    engine::SceneObject* normal = settlement->_LayerCtrl->NormalLevelBtRoot.Get();
    EXPECT_FALSE(normal->Child(0)->ActiveSelf()) << "the bottom effect stops under the board";
    EXPECT_FALSE(normal->Child(1)->Child(4)->ActiveSelf());
    logins = gametest::TgaEvents(data.Path(), "gga_event_login");
    // At least two, not exactly two, because the board records a login of its own beside the
    // entrance's. Entry 1 is the first after the preheat's, and it must carry the running phase.
    ASSERT_GE(logins.size(), 2u);
    EXPECT_EQ(logins[1]["properties"]["location"], "Official");
    View<CyclicalFestivalPlayLayer>()->Close();
    rt->Run(3);

    // The week ends: at the phase change the entrance goes, and a press says so.
    clockAt(3'100'000);
    rt->Run(3, 0.02);
    EXPECT_FALSE(entrance->ActiveSelf());
    // The entrance is hidden by now, but Tap still reaches its listener, so this checks that the
    // handler itself refuses an ended week.
    press();
    EXPECT_EQ(log.Containing("GotoCyclicalFestival Error").size(), 1u);
    // The flag is static and would otherwise carry over into later tests.
    GameFrameWork::GameDef::IsHadShowFollowFbLayer = false;
}

// The order matters to the player: the board locks at the tap, the top bar leaves, and only then
// is the shop revealed. The closing message runs it backwards and unlocks the board.
TEST_F(CyclicalPathTest, TheCoinBarsAddButtonSlidesTheTopBarAwayForTheShopAndBack) {
    auto* board = OpenBoard();
    ASSERT_TRUE(board);
    rt->RunFor(1.0);
    auto* c = board->LayerCtrl;
    const float topY = c->TopArea->Transform().anchoredPosition.y;
    int revealed = 0;
    Messenger::AddListener("MSG_OPEN_SHOPGAMELAYER", MsgCallback<>([&] { ++revealed; }));
    Tap(c->CoinBarAddBtn.Get());
    EXPECT_TRUE(c->LockImg->ActiveSelf()) << "the board takes no taps while the shop opens";
    ASSERT_TRUE(rt->StepUntil([&] { return revealed > 0; }, 1.0 / 60));
    // Compared exactly: when the reveal message comes, the bar must have arrived at its anchor,
    // not merely be near it.
    EXPECT_EQ(c->TopArea->Transform().anchoredPosition.y,
              c->UpAnchor->Transform().anchoredPosition.y);
    EXPECT_TRUE(OpenViewManager::IsExist("GameShopLayer"));
    EXPECT_NEAR(c->LockImg->GetComponent<engine::ui::Image>()->color.a, 0.4f, 1e-3);

    Messenger::Broadcast("MSG_CLOSE_CYCLICAL_GAMESHOPLAYER");
    rt->RunFor(0.7);
    EXPECT_NEAR(c->TopArea->Transform().anchoredPosition.y, topY, 1e-3);
    EXPECT_FALSE(c->LockImg->ActiveSelf());
}

// ---------------------------------------------------------------- announcement

TEST_F(CyclicalPathTest, TheAnnouncementOnlyClosesInThePreheatAndLeadsOntoTheBoardOnceRunning) {
    int closed = 0;
    Messenger::AddListener("MSG_CLOSE_CYCLICAL_FESTICVAL", MsgCallback<>([&] { ++closed; }));
    // Gives the localization component beside a text, so the checks compare keys and don't depend
    // on the language or on loaded words.
    auto key = [](engine::ui::Text* t) { return t->Owner()->GetComponent<LocalizationCtrl>(); };

    Cf()->CurCF->Status = CFStatus::Preheat;
    OpenViewManager::OpenCyclicalFestivalPrepareLayer();
    ASSERT_TRUE(
        rt->StepUntil([] { return View<CyclicalFestivalPrepareLayer>() != nullptr; }, 1.0 / 60));
    rt->Run(3);
    auto* prepare = View<CyclicalFestivalPrepareLayer>();
    ASSERT_TRUE(prepare && prepare->LayerCtrl);
    EXPECT_TRUE(CyclicalFestival::FromString(Stored("CFStringData")).PreheatShowed);
    EXPECT_EQ(key(prepare->LayerCtrl->PlayText.Get())->Key, "b49");
    EXPECT_EQ(key(prepare->LayerCtrl->DescribeText.Get())->Key, "b220");
    EXPECT_EQ(key(prepare->LayerCtrl->DescribeText.Get())->UserData,
              std::vector<std::string>{Cf()->CurCF->Name});
    Tap(prepare->LayerCtrl->PlayBtn.Get());
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPrepareLayer"));
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPlayLayer"));
    EXPECT_EQ(closed, 1);
    // Only an entry into the festival counts as a login, and the preheat's button does no more
    // than close the announcement.
    EXPECT_TRUE(gametest::TgaEvents(data.Path(), "gga_event_login").empty());

    Cf()->CurCF->Status = CFStatus::InProgress;
    // Two rounds tell what happens on every entry (logins) from what happens once a week (the show
    // event).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OpenViewManager::OpenCyclicalFestivalPrepareLayer();
        ASSERT_TRUE(rt->StepUntil([] { return View<CyclicalFestivalPrepareLayer>() != nullptr; },
                                  1.0 / 60));
        rt->Run(3);
        prepare = View<CyclicalFestivalPrepareLayer>();
        ASSERT_TRUE(prepare && prepare->LayerCtrl);
        EXPECT_EQ(key(prepare->LayerCtrl->PlayText.Get())->Key, "b136");
        EXPECT_EQ(key(prepare->LayerCtrl->DescribeText.Get())->Key, "b221");
        EXPECT_EQ(prepare->LayerCtrl->TimeText->text,
                  CyclicalUIDataManager::GetLeftTime(Cf()->TimeLeft));
        prepare->OnClick(prepare->LayerCtrl->PlayBtn.Get());
        ASSERT_TRUE(rt->StepUntil(
            [] { return OpenViewManager::IsExist("CyclicalFestivalPlayLayer"); }, 1.0 / 60));
        rt->Run(3);
        EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPrepareLayer"));
        // The board's close sends the same message. The preheat made it 1, so round 0 reads 2 here
        // and its board makes it 3; round 1 reads 4.
        EXPECT_EQ(closed, 2 + 2 * round) << "the announcement's close (the board's come after)";
        View<CyclicalFestivalPlayLayer>()->Close();
        rt->Run(3);
    }
    const auto shows = gametest::TgaEvents(data.Path(), "gga_event_show");
    ASSERT_EQ(shows.size(), 1u) << "shown once per week";
    EXPECT_EQ(shows[0]["properties"]["location"], "Official");
    const auto logins = gametest::TgaEvents(data.Path(), "gga_event_login");
    // Two rounds with two logins each: one from the announcement's button, one from the board it
    // opens.
    ASSERT_EQ(logins.size(), 4u) << "the announcement's and the board's own, at every entry";
    for (const auto& login : logins) EXPECT_EQ(login["properties"]["location"], "Official");

    // A new week being set up closes an open announcement.
    OpenViewManager::OpenCyclicalFestivalPrepareLayer();
    ASSERT_TRUE(
        rt->StepUntil([] { return View<CyclicalFestivalPrepareLayer>() != nullptr; }, 1.0 / 60));
    rt->Run(3);
    Messenger::Broadcast("MSG_CYCLICAL_NOW_INIT");
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPrepareLayer"));
}

// The return value says whether an announcement was opened, and it must agree with what is really
// on screen. The cases after the first change one condition at a time.
TEST_F(CyclicalPathTest, TheSettlementOpensTheAnnouncementUntilTheBoardHasBeenSeen) {
    settlement::SettlementNeighbours settlement;
    EXPECT_TRUE(settlement.CyclicalFestivalOpened());
    ASSERT_TRUE(rt->StepUntil(
        [] { return OpenViewManager::IsExist("CyclicalFestivalPrepareLayer"); }, 1.0 / 60));
    EXPECT_EQ(gametest::TgaEvents(data.Path(), "gga_event_show").size(), 1u);
    EXPECT_TRUE(Store()->GetBoolForKey("CyclicalEventShowOfficial", false));
    Cf()->CurCF->InProgressShowed = true;  // the board has been opened
    Cf()->ShouldShowNotification = false;
    EXPECT_FALSE(settlement.CyclicalFestivalOpened());
    Cf()->CurCF->Status = CFStatus::After;
    // The seen mark is taken back, so it can't be the reason for the refusal: what is left to
    // explain it is the ended status.
    Cf()->CurCF->InProgressShowed = false;
    EXPECT_FALSE(settlement.CyclicalFestivalOpened()) << "an ended week opens nothing";
}

// ---------------------------------------------------------------- pictures

// Each of the festival's screens drawn offscreen with the festival's own bundle
// loaded, as the game has it before opening them (FLASKWISE_KEEP_SHOT=DIR keeps
// them): each shows more than a few flat colours, so its art drew.
TEST_F(CyclicalPathTest, EachFestivalScreenDrawsWithItsArt) {
    // The words load over several frames. Without them the announcement's text check further down
    // would have nothing to find.
    auto* loc = LocalizationManager::GetInstance();  // the screens' words, as the game has them
    ASSERT_TRUE(rt->StepUntil([loc] { return loc->LanguageConfig != nullptr; }, 1.0 / 60));
    Load(CyclicalFestivalManager::ABName);
    Cf()->CurCF->Status = CFStatus::InProgress;
    // Pairs a screen's name with its opener and closer, so one loop can treat all of them alike.
    // The name is also used for the existence check and the picture's file.
    struct Screen {
        const char* view;
        void (*open)();
        void (*close)();
    };
    const Screen screens[] = {
        {"CyclicalFestivalPrepareLayer", OpenViewManager::OpenCyclicalFestivalPrepareLayer,
         OpenViewManager::CloseCyclicalFestivalPrepareLayer},
        {"CyclicalFestivalNoticeLayer", OpenViewManager::OpenCyclicalFestivalNoticeLayer,
         OpenViewManager::CloseCyclicalFestivalNoticeLayer},
        {"CyclicalFestivalErrorLayer", OpenViewManager::OpenCyclicalFestivalErrorLayer,
         OpenViewManager::CloseCyclicalFestivalErrorLayer},
        {"CyclicalFestivalPlayLayer", OpenViewManager::OpenCyclicalFestivalPlayLayer,
         OpenViewManager::CloseCyclicalFestivalPlayLayer},
    };
    for (const Screen& s : screens) {
        // A new log for each screen, so a flat-colour line is charged to the screen that caused
        // it.
        testsupport::LogLines log;
        s.open();
        ASSERT_TRUE(rt->StepUntil([&] { return OpenViewManager::IsExist(s.view); }, 1.0 / 60))
            << s.view;
        rt->Run(120);
        // Runs only in the round where this screen is open; in the others View gives null and the
        // block is skipped. The same holds for the board's block below.
        if (auto* prepare = View<CyclicalFestivalPrepareLayer>(); prepare && prepare->LayerCtrl) {
            // The running week's announcement says so, with the week's name.
            const auto* text = prepare->LayerCtrl->DescribeText.Get();
            ASSERT_NE(text, nullptr);
            EXPECT_NE(text->text.find(Cf()->CurCF->Name + " has begun"), std::string::npos)
                << "'" << text->text << "'";
        }
        if (auto* board = View<CyclicalFestivalPlayLayer>(); board && board->LayerCtrl) {
            // The timer stays clear of every level circle in view.
            const engine::Rect timer = engine::ui::WorldRect(*board->LayerCtrl->TimeObj);
            for (const auto& [key, cell] : Cells(board)) {
                if (!On(cell->LevelPanel)) continue;
                const engine::Rect level = engine::ui::WorldRect(*cell->LevelPanel);
                // Two rectangles are apart if one lies wholly beyond the other on either axis;
                // touching edges still count as apart. With the timer at y 100 and height 50, a
                // level at y 150 passes, while one at 149 passes only if it is clear sideways.
                const bool apart =
                    level.y + level.height <= timer.y || level.y >= timer.y + timer.height ||
                    level.x + level.width <= timer.x || level.x >= timer.x + timer.width;
                EXPECT_TRUE(apart) << "the timer covers level " << key;
            }
        }
        auto pic = gametest::DrawScreen(rt->Rt(), data.Path(), std::string(s.view) + ".png");
        ASSERT_TRUE(pic) << s.view;
        std::set<std::uint32_t> colours;
        // Every seventh pixel in both directions is enough to judge variety, at about one
        // forty-ninth of the reads.
        for (int y = 0; y < pic->height; y += 7)
            for (int x = 0; x < pic->width; x += 7) {
                const auto p = pic->At(x, y);
                // Packs the three channels into one number so a set can count distinct colours: 1,
                // 2, 3 becomes 66051. Alpha is left out, so pixels that differ only in alpha count
                // once.
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 40u) << s.view;
        // The colour count alone could pass with one picture missing among many, so the log must
        // also be free of any notice that something was drawn flat.
        EXPECT_EQ(log.Containing("drawn as flat colour"), std::vector<std::string>{}) << s.view;
        s.close();
        rt->Run(30);
    }
}

}  // namespace
