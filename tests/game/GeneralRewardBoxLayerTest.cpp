// The reward box on the real screen under the hand-driven clock: what each
// source shows and where, when the flights set off, when the box closes and
// whom it tells, the festival's error gift, and the lists no source should
// hand it but might.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameLayerTestSupport.h"
#include "ScreenPicture.h"
#include "SharedLooks.h"
#include "arena/LocalRankManager.h"
#include "arena/localrank/LocalRankData.h"
#include "economy/CoinManager.h"
#include "economy/Product.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/MsgBaseComponent.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "puzzle/GameMode.h"
#include "remote/CloudCtrlManager.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "sdk/deeplink/RedeemManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/screens/RedeemResultLayerParam.h"

using namespace playtest;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using puzzle::PropType;

namespace {

// The messages the fixture listens for. One that is missing here never reaches `told`, so a new
// message of the box has to be added before a test can expect it or notice that it is sent too
// often.
const char* const kToldMessages[] = {"MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2",
                                     "MSG_COLLET_FESTICVAL_REWARD",
                                     "MSG_DEEPLINK_FINISHED",
                                     "MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2",
                                     "MSG_ARENA_REWARD_ANIME_DONE",
                                     "MSG_EXTRAREWARD_FINISHED",
                                     "MSG_CLOSE_REWARD_IMAGE_GEN2"};

// Builds a reward bundle from the kinds named; the others keep what a new Product holds. The map
// sorts by item type, so the order in which a test writes the kinds has no effect.
Product Pack(std::map<eItemType, int> counts) {
    Product p;
    for (auto [k, v] : counts) p.Set(k, v);
    return p;
}

// Builds the festival's list form, one slot per item type with the type's value as index.
// Counts({{ShopCoin, 50}}) is all zeros except for 50 in the ShopCoin slot. A key must be below
// Product::TypeCount, because the index is not checked.
std::vector<int> Counts(std::map<eItemType, int> counts) {
    std::vector<int> out(Product::TypeCount, 0);
    for (auto [k, v] : counts) out[static_cast<size_t>(k)] = v;
    return out;
}

// Gives every test the same start. The managers and GameDef fields are process-wide, so the
// constructor loads the bundles, starts the UI, waits for the prop counts and then clears what an
// earlier test could have left in each reward source. A test fills one source, calls Open, waits
// with UntilCollectable, taps and waits with UntilClosed, or uses CollectAll for the last three. A
// new source with global state needs its own reset here.
class GeneralRewardBoxLayerTest : public GameLayerTest {
  public:  // the case tables set sources up through these
    GeneralRewardBoxLayerTest() {
        ScreenRegistry::RegisterBuiltScreens();
        // The screens' root comes from the start-up bundle, as at a real start.
        Load("general");
        Load("frameworkdependencies");
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
        // The prop counts load with their bundle; the grant checks take their baseline after.
        PropManager::GetInstance()->Init();
        RunUntil([] { return !PropManager::GetInstance()->PropCountDic.empty(); }, 600);
        GameDef::MyRewardBoxType = ReawrdBoxType::None;
        // Openers leave the small box's position and scale in these fields and the big box starts
        // from them. Zeroed, they cannot pass a start point from one test to the next.
        for (auto* v :
             {&GameDef::SmallRewardBoxPos, &GameDef::SmallRewardBoxScale,
              &GameDef::SmallRewardBoxPos_FestivalGen2, &GameDef::SmallRewardBoxScale_FestivalGen2,
              &GameDef::SmallRewardBoxPos_Cyclical, &GameDef::SmallRewardBoxScale_Cyclical,
              &GameDef::SmallRewardBoxPos_Arena, &GameDef::SmallRewardBoxScale_Arena,
              &GameDef::SmallRewardBoxPos_Extra, &GameDef::SmallRewardBoxScale_Extra})
            *v = {};
        GameDef::RewardDic_Arena.clear();
        GameDef::ThanksGivingNames.clear();
        GameDef::ThanksGivingCounts.clear();
        auto* rank = LocalRankDataManager::Instance();
        rank->RankPacks.clear();
        rank->LocalRankItems.clear();
        rank->SetIsGetReward(false);
        CyclicalFestivalManager::GetInstance()->InEffect = true;
        // An empty text stands for no backup. The test of empty lists relies on this reset, as its
        // recurring-festival case sets up nothing itself.
        GameFrameWork::UserFileData::Instance()->SetStringForKey("CyclicalRewardsBackups", "");
        RedeemManager::GetInstance()->RedeemParam->awardDict.clear();
        GameFestivalManager::GetInstance()->GameFestivalList.clear();
        // With no loader the festival box wears the plain "rewardbox" skeleton, which is the
        // starting point the skeleton test needs.
        GameFestivalManager::GetInstance()->FestivalABLoader = nullptr;
        GameDef::SkeletonRewardBoxFestivalGen2 = nullptr;
        CoinManager::GetInstance()->CoinsOffest = 0;
        PlayerSavedSetManager::GetInstance()->isCanPlayVibrate = true;
        // The listener leaves the bus with its object, at the end of the test.
        auto* ear = engine::CreateObject("Ear")->AddComponent<GameFrameWork::MsgBaseComponent>();
        // Each callback keeps the name it was registered under, so `told` lists the messages in
        // the order they were sent, repeats included.
        for (const char* m : kToldMessages)
            ear->AddListener(m, MsgCallback<>([this, m] { told.push_back(m); }));
    }
    ~GeneralRewardBoxLayerTest() override { GameDef::MyRewardBoxType = ReawrdBoxType::None; }

    // Loads one bundle and waits for it. The callback compares the full key and only ever raises
    // the flag, so a report for another bundle neither counts nor undoes a match. It refers to
    // locals, which is why the wait happens in here. A failed assertion leaves this helper only,
    // not the constructor that called it.
    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        ASSERT_TRUE(RunUntil([&] { return loaded; }, 600)) << bundle;
    }
    // Null while no box is open. The pointer is looked up anew on each call because the box
    // destroys itself at its close; a pointer kept across steps may be stale, so loops ask again
    // every time.
    GeneralRewardBoxLayer* Box() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<GeneralRewardBoxLayer>()
            .get();
    }
    // The source is written before the view opens because the box reads it, and the list that
    // belongs to it, while loading. The reward data must therefore be set up before this call.
    // Returns null if the box does not appear, which callers assert against.
    GeneralRewardBoxLayer* Open(ReawrdBoxType source) {
        GameDef::MyRewardBoxType = source;
        OpenViewManager::OpenGeneralRewardBoxLayer();
        RunUntil([&] { return Box() != nullptr; }, 600);
        return Box();
    }
    // Fixed steps of 20 ms for `seconds` of game time.
    void Seconds(double seconds) {
        // The added half rounds to the nearest step, so a product that lands just under a whole
        // number does not lose one. Seconds(0.52) makes 26 steps and Seconds(0.22) makes 11.
        for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) rt.Step(0.02);
    }
    // Runs until the collect button has grown (at most 5 s).
    bool UntilCollectable() {
        for (int i = 0; i < 250; ++i) {
            if (Box() && Box()->CanCollect) return true;
            rt.Step(0.02);
        }
        return false;
    }
    // Needs an open box. Free coins are collected with a button of their own, so a tap on the
    // usual one would not test that source.
    void TapCollect() {
        engine::SceneObject* bt = Box()->Source == ReawrdBoxType::FreeCoins
                                      ? Box()->_LayerCtrl->TopToCollectBt.Get()
                                      : Box()->_LayerCtrl->CollectBt.Get();
        Tap(bt);
    }
    // Runs until the box has gone (at most 6 s); false when it stays.
    bool UntilClosed() {
        for (int i = 0; i < 300; ++i) {
            if (!Box()) return true;
            rt.Step(0.02);
        }
        // Looks once more after the last step; a box that closes on step 300 would otherwise be
        // reported as staying.
        return !Box();
    }
    // Icons of a flight in the air, by the item's name.
    int Pieces(const std::string& name) const {
        // Flying icons hang directly under the UI root, outside the box. Those already marked for
        // destruction have landed and are left out, although they are still in the child list.
        // Without a root the count is 0.
        engine::SceneObject* root =
            GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
        int n = 0;
        for (size_t i = 0; root && i < root->ChildCount(); ++i)
            n += root->Child(i)->Name() == name && !root->Child(i)->IsDestroyPending() ? 1 : 0;
        return n;
    }
    // The cells' positions within the reward list, in child order, so entry i belongs to entry i
    // of CellNames. The result is a snapshot: after more steps it has to be taken again.
    std::vector<engine::Vector2> Places() const {
        std::vector<engine::Vector2> out;
        engine::SceneObject* list = Box()->_LayerCtrl->RewardList.Get();
        for (size_t i = 0; i < list->ChildCount(); ++i)
            out.push_back(engine::ui::LocalPosition(*list->Child(i)));
        return out;
    }
    std::vector<std::string> CellNames() const {
        std::vector<std::string> out;
        engine::SceneObject* list = Box()->_LayerCtrl->RewardList.Get();
        for (size_t i = 0; i < list->ChildCount(); ++i) {
            engine::SceneObject* cell = list->Child(i);
            // A skin cell is known by its own name and a medal by an active child, since neither
            // is identified by a count. Both are sorted out before the text is read, because the
            // "Text" child is used without a check.
            if (cell->Name() == "tube_skin") {
                out.push_back("skin");
                continue;
            }
            engine::SceneObject* medal = cell->FindChild("FestivalGen2Metal");
            if (medal && medal->ActiveSelf()) {
                out.push_back("medal");
                continue;
            }
            auto* text = cell->FindChild("Text")->GetComponent<engine::ui::Text>();
            out.push_back(text->text);
        }
        return out;
    }
    // A running, joined festival of two stages whose first, paying `target`, is
    // reached and waits to be collected.
    void Festival(std::map<eItemType, int> target) {
        using L = GameFestivalUnit::ListKind;
        auto* manager = GameFestivalManager::GetInstance();
        manager->GameFestivalList.clear();
        auto unit = std::make_shared<GameFestivalUnit>("fest");
        // The targets are 10 and 30. The score of 10 set below reaches stage 0 and not stage 1,
        // and the empty Complete and GetReward lists mean that nothing has been claimed, so
        // exactly one stage waits.
        unit->SetList(L::Targets, {10, 30});
        unit->SetList(L::Complete, {});
        unit->SetList(L::GetReward, {});
        unit->SetList(L::BackUp, Counts({{eItemType::ShopCoin, 50}}));  // the last stage, no skin
        // One reward list per target, in the same order: the caller's bundle for stage 0 and 50
        // coins for stage 1. A box that took the wrong stage would show "X 50".
        unit->SetFestivalRewardList(
            {Counts(std::move(target)), Counts({{eItemType::ShopCoin, 50}})});
        unit->SetIsShowFestival(true);
        unit->CurFestivalState = eEventState::RUNING;
        unit->Init();
        unit->SetCurFestivalScore(10);
        unit->ApplyReachTarget(0);
        manager->GameFestivalList.Add("fest", unit);
        manager->SetFestivalIDList({"fest"});
    }
    // The festival list holds the unit. Festival() clears that list and builds a new unit, so a
    // pointer from here must not be used across such a call.
    GameFestivalUnit* Unit() const {
        return GameFestivalManager::GetInstance()->GameFestivalList.Get("fest");
    }
    static int Undos() { return PropManager::GetInstance()->GetCount(PropType::Undo); }
    static bool RankRewardTaken() { return LocalRankDataManager::Instance()->IsGetReward(); }
    void Daily(std::vector<std::string> names, std::vector<std::string> counts, int grade = 1) {
        auto* dc = DailyChallengeManager::GetInstance();
        // Read before `names` is moved from, as its size cannot be relied on afterwards. Names and
        // counts are matched by index and must be equally long.
        dc->RewardStyleNum = static_cast<int>(names.size());
        dc->RewardNameArr = std::move(names);
        dc->RewardNumArr = std::move(counts);
        // The grade doubles as the sign that a reward animation is due; the box sets it back to 0
        // when it closes.
        dc->IsNeedRewardAnime = grade;
    }
    void Rank(Product pack) {
        LocalRankManager::GetInstance();  // loads the stored event first
        auto* rank = LocalRankDataManager::Instance();
        // The rank below is 2 and the pack is the second entry, behind an empty one. A box that
        // used the rank as an index without taking off one, or took the first pack, would not show
        // these rewards.
        rank->RankPacks = {Product(), std::move(pack)};
        rank->LocalRankItems = {LocalRankItem(0)};
        rank->LocalRankItems[0].mCurRankNum = 2;
        rank->SetIsGetReward(false);
    }
    // Flies everything and runs until the box has closed.
    void CollectAll() {
        // The assertions end this helper alone. A test that goes on after a failed collect still
        // runs its own checks, which then fail as well.
        ASSERT_TRUE(UntilCollectable());
        TapCollect();
        ASSERT_TRUE(UntilClosed());
    }

    // Tests that open several boxes clear this before each one, or the messages of the earlier
    // boxes would be compared too.
    std::vector<std::string> told;
    // Kept in the fixture because one function of a case records it before the box opens and
    // another compares it after the close.
    int undosBefore = 0;
};

using V = engine::Vector2;

// One row of the placement table. `cells` and `places` are matched by index, and `setUp` must fill
// the data that `source` reads.
struct PlaceCase {
    const char* what;
    std::function<void(GeneralRewardBoxLayerTest&)> setUp;
    ReawrdBoxType source;
    std::vector<std::string> cells;  // by their count text, "skin" or "medal", in list order
    std::vector<V> places;
};

}  // namespace

TEST_F(GeneralRewardBoxLayerTest, EverySourcePutsItsCellsAtTheirPlacesAndGrowsTheCollectButton) {
    using T = GeneralRewardBoxLayerTest;
    using E = eItemType;
    // The layout depends on how many cells there are and on what they hold. One cell stands at (0,
    // 350) and two at x -200 and 200. Three plain ones add a cell in the middle, and four put the
    // first on top with a row of three below. Skins and medals shift these places, as the festival
    // rows show.
    const std::vector<PlaceCase> cases = {
        {"daily, one",
         [](T& t) { t.Daily({"coins"}, {"100"}); },
         ReawrdBoxType::DaliyChallengesReawrd,
         {"X 100"},
         {{0, 350}}},
        {"daily, two",
         [](T& t) {
             t.Daily({"coins", "undo"}, {"100", "2"});
         },
         ReawrdBoxType::DaliyChallengesReawrd,
         {"X 100", "X 2"},
         {{-200, 350}, {200, 350}}},
        {"daily, three",
         [](T& t) {
             t.Daily({"coins", "undo", "faucet"}, {"100", "2", "1"});
         },
         ReawrdBoxType::DaliyChallengesReawrd,
         {"X 100", "X 2", "X 1"},
         {{-200, 350}, {0, 350}, {200, 350}}},
        {"rank, two",
         [](T& t) {
             // The pack keeps one count per item type, so the cells follow the order of the types:
             // the undos come before the coins.
             t.Rank(Pack({{E::Undo, 3}, {E::ShopCoin, 50}}));
         },
         ReawrdBoxType::NewRankReawrd,
         {"X 3", "X 50"},
         {{-200, 350}, {200, 350}}},
        {"thanksgiving, four",
         [](T&) {
             // "undo" appears twice on purpose. Equal kinds are not added up: the second and
             // fourth entries keep their own cells, "X 1" and "X 3".
             GameDef::ThanksGivingNames = {"coins", "undo", "faucet", "undo"};
             GameDef::ThanksGivingCounts = {"10", "1", "2", "3"};
             GameDef::ThanksGivingGrade = 3;
         },
         ReawrdBoxType::Thanksgiving,
         {"X 10", "X 1", "X 2", "X 3"},
         {{0, 150}, {-200, -200}, {0, -200}, {200, -200}}},
        {"festival, coins and a skin",
         [](T& t) {
             // A skin among two rewards widens the spread from 200 to 250 on either side.
             t.Festival({{E::ShopCoin, 30}, {E::Tube_Skin, 4}});
         },
         ReawrdBoxType::FestivalGen2,
         {"X 30", "skin"},
         {{-250, 350}, {250, 350}}},
        {"festival, coins and a medal",
         [](T& t) {
             // A medal keeps the plain spread of 200 but stands 25 lower, at y 325. Its cell shows
             // no count, so the 7 does not appear.
             t.Festival({{E::ShopCoin, 30}, {E::Metal, 7}});
         },
         ReawrdBoxType::FestivalGen2,
         {"X 30", "medal"},
         {{-200, 350}, {200, 325}}},
        {"festival, coins, skin and medal: the skin goes last, on top",
         [](T& t) {
             // The skin leaves its place among the types and becomes the last cell, at (0, 150).
             // Of the other two the first goes to the right and the second to the left, so x
             // starts at 200 and not at -200.
             t.Festival({{E::ShopCoin, 30}, {E::Tube_Skin, 4}, {E::Metal, 16}});
         },
         ReawrdBoxType::FestivalGen2,
         {"X 30", "medal", "skin"},
         {{200, -200}, {-200, -200}, {0, 150}}},
        {"festival, three without a skin, with a medal",
         [](T& t) {
             // Three festival rewards without a skin stay in one row but spread to 300, wider than
             // the 200 of the daily box, and the medal is again 25 lower.
             t.Festival({{E::Undo, 2}, {E::ShopCoin, 30}, {E::Metal, 3}});
         },
         ReawrdBoxType::FestivalGen2,
         {"X 2", "X 30", "medal"},
         {{-300, 350}, {0, 350}, {300, 325}}},
        {"deep link, one",
         [](T&) {
             RedeemManager::GetInstance()->RedeemParam->awardDict = {{PropType::ShopCoin, 200}};
         },
         ReawrdBoxType::DeepLink,
         {"X 200"},
         {{0, 350}}},
        {"deep link, three keeps the plain spread",
         [](T&) {
             RedeemManager::GetInstance()->RedeemParam->awardDict = {
                 {PropType::Undo, 1}, {PropType::Faucet, 2}, {PropType::ShopCoin, 3}};
         },
         ReawrdBoxType::DeepLink,
         {"X 1", "X 2", "X 3"},
         {{-200, 350}, {0, 350}, {200, 350}}},
        {"cyclical, three with a skin",
         [](T&) {
             // The backup is text, with a kind and its count joined by a colon and the pairs by
             // commas. Three with a skin take the same triangle as in the festival.
             GameFrameWork::UserFileData::Instance()->SetStringForKey(
                 "CyclicalRewardsBackups", "Undo:2,ShopCoin:40,Tube_Skin:5");
         },
         ReawrdBoxType::Cyclical,
         {"X 2", "X 40", "skin"},
         {{200, -200}, {-200, -200}, {0, 150}}},
        {"arena, four without a skin",
         [](T&) {
             // The cells come out as Add, Undo, Faucet, ShopCoin and not as written here. Hint has
             // a count of 0 and gets no cell, which makes this a layout of four and not of five.
             GameDef::RewardLevel = 2;
             GameDef::RewardDic_Arena = {
                 {"Undo", 1}, {"Faucet", 2}, {"ShopCoin", 3}, {"Hint", 0}, {"Add", 4}};
         },
         ReawrdBoxType::Arena,
         {"X 4", "X 1", "X 2", "X 3"},
         {{0, 150}, {-200, -200}, {0, -200}, {200, -200}}},
        {"extra reward, coins",
         [](T&) { CloudCtrlManager::GetInstance()->CurExtraReward = {0, 0, 0, "coins", 0, 60}; },
         ReawrdBoxType::ExtraReward,
         {"X 60"},
         {{0, 350}}},
        {"free coins: the cell grows where it stands",
         [](T&) { GameDef::FreeCoinsNum = 25; },
         ReawrdBoxType::FreeCoins,
         {"X 25"},
         {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(*this);
        ASSERT_NE(Open(c.source), nullptr);
        ASSERT_TRUE(UntilCollectable()) << "the collect button grows once the cells are up";
        EXPECT_EQ(CellNames(), c.cells);
        const auto places = Places();
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].x, c.places[i].x, 0.5) << "cell " << i;
            EXPECT_NEAR(places[i].y, c.places[i].y, 0.5) << "cell " << i;
        }
        // The box is closed from outside and not collected, so this table does not depend on the
        // flights. The step lets the close take effect, so that the wait in the next Open is not
        // met by the old box.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt.Step();
    }
}

TEST_F(GeneralRewardBoxLayerTest, TheSecondOfTwoCellsArrivesIn05sAndTheThirdOfThreeStartsAfter02s) {
    Daily({"coins", "undo"}, {"100", "2"});
    ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
    // The delays count from the moment the box opens, not from its loading, so the clock of this
    // test starts at Opened.
    RunUntil([&] { return Box()->Opened; }, 600);
    // 26 steps, just past the 0.5 s the second cell takes. The first cell needs longer, which is
    // why it must still be more than one unit from its place.
    Seconds(0.52);
    auto p = Places();
    EXPECT_NEAR(p[1].x, 200, 0.5) << "the second cell has arrived";
    EXPECT_GT(std::fabs(p[0].x + 200), 1) << "the first is still moving";
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    OpenViewManager::Reset();
    rt.Step();

    Daily({"coins", "undo", "faucet"}, {"100", "2", "1"});
    ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
    RunUntil([&] { return Box()->Opened; }, 600);
    // Eight steps lie between the two start times of 0.1 s and 0.2 s. A cell that has not set off
    // still has a y of exactly 0, so the third can be compared without a tolerance.
    Seconds(0.16);
    p = Places();
    EXPECT_NE(p[1].y, 0) << "the second cell set off at 0.1 s";
    EXPECT_EQ(p[2].y, 0) << "the third waits for 0.2 s";
    Seconds(0.1);
    EXPECT_NE(Places()[2].y, 0);
}

TEST_F(GeneralRewardBoxLayerTest, EachSourceKeepsTheListItPulledAtLoad) {
    using T = GeneralRewardBoxLayerTest;
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(T&)> setUp;
        ReawrdBoxType source;
        Names names, counts;  // as the source's own lists hold them
    };
    // Brings the lists of the different sources into one form. Rank, festival, deep link and extra
    // reward each keep a pair of their own; the rest share RewardNameList and RewardCountList,
    // with RewardCount as their length. Deep link counts are numbers and are turned into text. The
    // result is a copy, so it outlives the box.
    auto lists = [](GeneralRewardBoxLayer* b) -> std::pair<Names, Names> {
        switch (b->Source) {
            case ReawrdBoxType::NewRankReawrd:
                return {b->RankData.nameStr, b->RankData.CoutnStr};
            case ReawrdBoxType::FestivalGen2:
                return {b->FestivalGen2Data.nameStr, b->FestivalGen2Data.CoutnStr};
            case ReawrdBoxType::DeepLink: {
                Names counts;
                for (int n : b->DeepLinkNumList) counts.push_back(std::to_string(n));
                return {b->DeepLinkNameList, counts};
            }
            case ReawrdBoxType::ExtraReward:
                return {b->ExtraNameList, b->ExtraCountList};
            default:
                // EXPECT and not ASSERT, because an assertion that returns early cannot be used in
                // a function with a result.
                EXPECT_EQ(b->RewardCount, static_cast<int>(b->RewardNameList.size()));
                return {b->RewardNameList, b->RewardCountList};
        }
    };
    const Case cases[] = {
        {"rank: the pack of the rank reached",
         [](T& t) {
             t.Rank(Pack({{eItemType::Undo, 3}, {eItemType::ShopCoin, 20}}));
         },
         ReawrdBoxType::NewRankReawrd,
         {"undo", "coins"},
         {"3", "20"}},
        {"festival: the stage's bundle, a medal last",
         [](T& t) {
             // The medal is written first here and still has to come out last, under the name
             // "metal".
             t.Festival({{eItemType::Metal, 4}, {eItemType::Faucet, 1}});
         },
         ReawrdBoxType::FestivalGen2,
         {"faucet", "metal"},
         {"1", "4"}},
        {"deep link: kinds it cannot show and counts below 1 are skipped",
         [](T&) {
             // Two entries go for different reasons: Hint is a kind the box cannot show, although
             // its count is 2, and Undo has a count of 0. Faucet and the skin remain.
             RedeemManager::GetInstance()->RedeemParam->awardDict = {{PropType::Hint, 2},
                                                                     {PropType::Undo, 0},
                                                                     {PropType::Faucet, 2},
                                                                     {PropType::Tube_Skin, 3}};
         },
         ReawrdBoxType::DeepLink,
         {"faucet", "tube_skin"},
         {"2", "3"}},
        {"cyclical: every kind it holds",
         [](T&) {
             // The names keep the spelling of the backup, "Undo" and not "undo". The faucet entry
             // with a count of 0 is dropped.
             GameFrameWork::UserFileData::Instance()->SetStringForKey(
                 "CyclicalRewardsBackups", "Undo:2,Faucet:0,ShopCoin:40");
         },
         ReawrdBoxType::Cyclical,
         {"Undo", "ShopCoin"},
         {"2", "40"}},
        {"arena: counts of at least 1, a skin last",
         [](T&) {
             GameDef::RewardDic_Arena = {{"Tube_Skin", 2}, {"Undo", 1}, {"Hint", 0}};
         },
         ReawrdBoxType::Arena,
         {"Undo", "Tube_Skin"},
         {"1", "2"}},
        {"extra reward: the remote reward",
         [](T&) { CloudCtrlManager::GetInstance()->CurExtraReward = {0, 0, 0, "faucet", 0, 2}; },
         ReawrdBoxType::ExtraReward,
         {"faucet"},
         {"2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.setUp(*this);
        ASSERT_NE(Open(k.source), nullptr);
        const auto [names, counts] = lists(Box());
        EXPECT_EQ(names, k.names);
        EXPECT_EQ(counts, k.counts);
        // Counts the kinds that were kept, not those handed in: the deep link case passes four and
        // ends with two.
        EXPECT_EQ(Box()->ReawrdTypeNum, static_cast<int>(k.names.size()));
        CollectAll();
    }
}

TEST_F(GeneralRewardBoxLayerTest, TheFestivalBoxWearsTheFestivalsSkeletonOnceItsArtIsLoaded) {
    auto* festivals = GameFestivalManager::GetInstance();
    // The asset has no content because only the name is compared. It is set in both rounds, so the
    // loader is the one thing that decides between the two skeletons.
    GameDef::SkeletonRewardBoxFestivalGen2 =
        std::make_shared<engine::TextAsset>("festival_rewardbox", engine::AssetBytes{});
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        if (loaded)
            festivals->FestivalABLoader =
                std::make_shared<GameFrameWork::AssetHelper::SingleABLoader>("myfestivalres",
                                                                             nullptr);
        // Two rewards are needed: for a single one the box hides this animation and shows the
        // reward's own display.
        Festival({{eItemType::Undo, 2}, {eItemType::ShopCoin, 5}});
        ASSERT_NE(Open(ReawrdBoxType::FestivalGen2), nullptr);
        EXPECT_EQ(Box()->_LayerCtrl->FestivalGen2BoxAnime->skeleton,
                  loaded ? "festival_rewardbox" : "rewardbox");
        CollectAll();
    }
    festivals->FestivalABLoader = nullptr;  // the next test starts without the art
}

TEST_F(GeneralRewardBoxLayerTest, TheDailyBoxTakesItsLookFromItsGradeAndStartsAtTheRankIcon) {
    // Grade and skin run in opposite directions: 3 gives "1", 2 gives "2" and 1 gives "3".
    for (auto [grade, skin] :
         std::vector<std::pair<int, std::string>>{{3, "1"}, {2, "2"}, {1, "3"}}) {
        SCOPED_TRACE(grade);
        Daily({"coins"}, {"5"}, grade);
        GameDef::SmallRewardBoxPos = {120, -340, 0};
        GameDef::SmallRewardBoxScale = {0.3f, 0.3f, 0.3f};
        ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
        auto* box = Box()->_LayerCtrl->DcBoxAnime.Get();
        EXPECT_EQ(box->skin, skin);
        // Read straight after Open, before more steps run, since the box soon leaves the small
        // box's place for the middle of the screen.
        const V at = engine::ui::WorldPosition(*box->Owner());
        EXPECT_NEAR(at.x, 120, 0.5) << "where the rank opening left the small box";
        EXPECT_NEAR(at.y, -340, 0.5);
        EXPECT_NEAR(box->Owner()->Transform().localScale.x, 0.3f, 0.01f);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt.Step();
    }
}

TEST_F(GeneralRewardBoxLayerTest, TheArcRisesThroughTheMovedMidpointInElevenPoints) {
    GameFrameWork::UserFileData::Instance()->SetStringForKey("CyclicalRewardsBackups", "Undo:2");
    GameDef::SmallRewardBoxPos_Cyclical = {-300, -600, 0};
    GameDef::SmallRewardBoxScale_Cyclical = {0.4f, 0.4f, 0.4f};
    ASSERT_NE(Open(ReawrdBoxType::Cyclical), nullptr);
    const auto& path = Box()->Path;
    ASSERT_EQ(path.size(), 11u);
    const engine::Vector3 s = path.front(), t = path.back();
    engine::SceneObject* root =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
    // The path is in the coordinates of the UI root, so the target's world position is converted
    // before the two are compared.
    const V target = engine::ui::WorldToLocal(
        *root, engine::ui::WorldPosition(*Box()->_LayerCtrl->TargetObj.Get()));
    EXPECT_NEAR(t.x, target.x, 0.5);
    EXPECT_NEAR(t.y, target.y, 0.5);
    // The curve is a quadratic one with its control point 150 to the left of and 150 above the
    // middle between start and target. Halfway, at u = 0.5, the weights are 0.25, 0.5 and 0.25, so
    // point 5 lies 75 left of and 75 above the straight line's middle.
    const engine::Vector3 c{(s.x + t.x) / 2 - 150, (s.y + t.y) / 2 + 150, 0};
    // Points 0 to 9 sit at u = 0 to 0.9. Point 10 is the target itself and has been compared
    // above.
    for (int i = 0; i < 10; ++i) {
        const float u = i / 10.0f;
        const float a = (1 - u) * (1 - u), b = 2 * (1 - u) * u, d = u * u;
        EXPECT_NEAR(path[i].x, a * s.x + b * c.x + d * t.x, 0.5) << "point " << i;
        EXPECT_NEAR(path[i].y, a * s.y + b * c.y + d * t.y, 0.5) << "point " << i;
    }
    const auto* box = Box()->_LayerCtrl->CyclicalBoxAnime->Owner();
    EXPECT_LT(box->Transform().localScale.x, 0.5f) << "it starts small";
    RunUntil([&] { return Box()->Opened; }, 600);
    EXPECT_NEAR(engine::ui::LocalPosition(*box).x, t.x, 0.5) << "it ends at the target";
    EXPECT_NEAR(engine::ui::LocalPosition(*box).y, t.y, 0.5);
    EXPECT_NEAR(box->Transform().localScale.x, 1, 0.01) << "and full size";
}

TEST_F(GeneralRewardBoxLayerTest, FlightsSetOffAt0And03And06sAndTheBoxClosesOnTheNextFixedStep) {
    GameDef::ThanksGivingNames = {"undo", "faucet", "coins", "tube_skin"};
    GameDef::ThanksGivingCounts = {"1", "1", "5", "3"};
    GameDef::ThanksGivingGrade = 2;
    ASSERT_NE(Open(ReawrdBoxType::Thanksgiving), nullptr);
    EXPECT_EQ(Box()->_LayerCtrl->TanksGivingBoxAnime->skin, "silver");
    ASSERT_TRUE(UntilCollectable());
    // A copy, because the box removes its cells after the last landing. The check below also tests
    // whether the cell still exists before it reads its scale.
    const auto cells = Box()->Cells;
    TapCollect();
    // A skin's flight takes its cell itself: it shrinks to 0.8 when it sets off.
    auto skinMoved = [&] { return cells[3] && cells[3]->Transform().localScale.x < 0.9f; };
    // The looks fall between the start times: 0.2 s is before 0.3 s, 0.4 s is before 0.6 s, and
    // 0.7 s is after it. The wait stops growing at the third reward, so the fourth also starts at
    // 0.6 s.
    Seconds(0.2);
    EXPECT_GT(Pieces("undo"), 0) << "the first flight sets off at once";
    EXPECT_EQ(Pieces("faucet"), 0) << "the second waits for 0.3 s";
    Seconds(0.2);
    EXPECT_GT(Pieces("faucet"), 0);
    EXPECT_EQ(Pieces("coins"), 0) << "the third waits for 0.6 s";
    EXPECT_FALSE(skinMoved()) << "and the fourth with it";
    Seconds(0.3);
    EXPECT_GT(Pieces("coins"), 0);
    EXPECT_TRUE(skinMoved()) << "the skin's flight set off with the third at 0.6 s";
    // AnimeDone has one flag per reward, and the close waits for all four. The loop stops in the
    // very step that sets the last one, so the single step below can show that the close comes one
    // step later. It gives up after 8 s.
    for (int i = 0; i < 400; ++i) {
        auto& done = Box()->AnimeDone;
        if (std::count(done.begin(), done.end(), 1) == 4) break;
        rt.Step(0.02);
    }
    ASSERT_EQ(std::count(Box()->AnimeDone.begin(), Box()->AnimeDone.end(), 1), 4);
    EXPECT_EQ(Box()->_LayerCtrl->RewardList->ChildCount(), 0u)
        << "the cells go when the last flight has landed";
    rt.Step(0.02);
    EXPECT_EQ(Box(), nullptr) << "closed on the next fixed step";
    EXPECT_EQ(told, (std::vector<std::string>{"MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2",
                                              "MSG_COLLET_FESTICVAL_REWARD"}));
}

TEST_F(GeneralRewardBoxLayerTest, OneFestivalRewardMovesInAsItsOwnDisplayAndLeavesNoCell) {
    struct Case {
        std::map<eItemType, int> target;
        bool skin;
        float halo;
    };
    // Only the medal enlarges the halo, to 1.75. The halo value in the skin row is not used,
    // because a skin has a display of its own and the halo check is skipped for it.
    for (const Case& c : std::vector<Case>{{{{eItemType::Faucet, 2}}, false, 1},
                                           {{{eItemType::Tube_Skin, 6}}, true, 1},
                                           {{{eItemType::Metal, 15}}, false, 1.75f}}) {
        SCOPED_TRACE(c.skin ? "skin" : c.halo > 1 ? "medal" : "faucet");
        told.clear();
        Festival(c.target);
        ASSERT_NE(Open(ReawrdBoxType::FestivalGen2), nullptr);
        GeneralRewardBoxLayerCtrl* ctrl = Box()->_LayerCtrl;
        engine::SceneObject* shown =
            c.skin ? ctrl->FestivalGen2SkinItemObj.Get() : ctrl->FestivalGen2BoxObj.Get();
        EXPECT_TRUE(shown->ActiveSelf());
        EXPECT_FALSE(ctrl->FestivalGen2BoxAnime->Owner()->ActiveSelf());
        if (!c.skin) {
            EXPECT_NEAR(
                shown->FindChild("Content")->FindChild("HaloCtrl")->Transform().localScale.x,
                c.halo, 0.01);
        }
        ASSERT_TRUE(UntilCollectable());
        // A single reward is shown by its display alone, so the list stays empty even when the
        // button is ready. Code that counts cells must not take 0 for "no reward".
        EXPECT_EQ(ctrl->RewardList->ChildCount(), 0u);
        EXPECT_FALSE(ctrl->FestivalGen2FireworK->ActiveSelf()) << "no firework for one reward";
        TapCollect();
        ASSERT_TRUE(UntilClosed());
        // The image message comes first and the common refresh second.
        EXPECT_EQ(told, (std::vector<std::string>{"MSG_CLOSE_REWARD_IMAGE_GEN2",
                                                  "MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2"}));
    }
}

TEST_F(GeneralRewardBoxLayerTest, EachSourceIsToldAtTheClose) {
    using E = eItemType;
    // `messages` holds what follows the refresh that every source sends, and `told` checks the
    // state the close leaves behind, for sources that are informed without a message.
    struct Case {
        const char* what;
        ReawrdBoxType source;
        std::function<void()> setUp;
        std::vector<std::string> messages;  // after the common refresh
        std::function<bool()> told;
    };
    const std::vector<Case> cases = {
        {"daily",
         ReawrdBoxType::DaliyChallengesReawrd,
         [this] { Daily({"undo"}, {"1"}); },
         {},
         [] { return DailyChallengeManager::GetInstance()->IsNeedRewardAnime == 0; }},
        {"rank",
         ReawrdBoxType::NewRankReawrd,
         [this] {
             // The undos are counted before the box opens, so the 3 from the pack show up as a
             // difference whatever the player owned.
             Rank(Pack({{E::Undo, 3}}));
             undosBefore = Undos();
         },
         {},
         [this] { return RankRewardTaken() && Undos() == undosBefore + 3; }},
        {"deep link",
         ReawrdBoxType::DeepLink,
         [] {
             RedeemManager::GetInstance()->RedeemParam->awardDict = {{PropType::Faucet, 1}};
         },
         {"MSG_DEEPLINK_FINISHED"},
         [] { return true; }},
        {"cyclical",
         ReawrdBoxType::Cyclical,
         [] {
             // The backup must be used up by the close; if it stayed, GetRewardsBackups would
             // still find rewards to hand out.
             GameFrameWork::UserFileData::Instance()->SetStringForKey("CyclicalRewardsBackups",
                                                                      "Undo:1");
         },
         {"MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2"},
         [] { return !CyclicalFestivalManager::GetInstance()->GetRewardsBackups(); }},
        {"arena",
         ReawrdBoxType::Arena,
         [] {
             GameDef::RewardDic_Arena = {{"Undo", 1}};
         },
         {"MSG_ARENA_REWARD_ANIME_DONE"},
         [] { return true; }},
        {"extra reward",
         ReawrdBoxType::ExtraReward,
         [] { CloudCtrlManager::GetInstance()->CurExtraReward = {0, 0, 0, "faucet", 0, 1}; },
         {"MSG_EXTRAREWARD_FINISHED"},
         [] { return true; }},
        {"festival grants at collect",
         ReawrdBoxType::FestivalGen2,
         [this] {
             // The claim has three effects: 2 undos are granted, stage 0 enters the list of
             // collected stages and the next stage to collect becomes 1.
             Festival({{E::Undo, 2}});
             undosBefore = Undos();
         },
         {"MSG_CLOSE_REWARD_IMAGE_GEN2"},
         [this] {
             return Undos() == undosBefore + 2 &&
                    Unit()->FestivalGetRewardList() == std::vector<int>{0} &&
                    Unit()->curGetRewardIndex() == 1;
         }},
        {"free coins",
         ReawrdBoxType::FreeCoins,
         [] { GameDef::FreeCoinsNum = 3; },
         {},
         [] { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        c.setUp();
        ASSERT_NE(Open(c.source), nullptr);
        CollectAll();
        std::vector<std::string> expected;
        // The festival's own message is sent before the common refresh, while the other sources
        // send theirs after it. The expected list is built in that order because the whole
        // sequence is compared.
        if (c.source == ReawrdBoxType::FestivalGen2) expected.push_back(c.messages[0]);
        expected.push_back("MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2");
        if (c.source != ReawrdBoxType::FestivalGen2)
            expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(told, expected);
        EXPECT_TRUE(c.told());
        EXPECT_FALSE(OpenViewManager::ViewDic().count("generalrewardboxlayer"))
            << "the bundle is unloaded";
    }
}

TEST_F(GeneralRewardBoxLayerTest, TheErrorGiftShowsItsBoardFirstAndGrantsNothingAtCollect) {
    Festival({{eItemType::Undo, 2}});
    // The close granted this bundle already; the box only shows it.
    Unit()->needReward =
        std::make_shared<Product>(Pack({{eItemType::Undo, 4}, {eItemType::ShopCoin, 80}}));
    // Both balances are taken after the set-up and before the box opens; they must be unchanged
    // after the collect.
    const int undos = Undos();
    const int coins = CoinManager::GetInstance()->CoinCount();
    GameDef::SmallRewardBoxPos_FestivalGen2 = {300, 300, 0};
    // The board and the buttons read in the player's language.
    auto* texts = LocalizationManager::GetInstance();
    // The language table loads over several steps, and the switch to German is made only once it
    // is there.
    RunUntil([texts] { return texts->LanguageConfig != nullptr; }, 600);
    texts->SwitchLanguage("DE");
    ASSERT_NE(Open(ReawrdBoxType::FestivalGen2_Error), nullptr);
    GeneralRewardBoxLayerCtrl* c = Box()->_LayerCtrl;
    EXPECT_TRUE(c->FestivalRewardCheckBoard_Gen2->ActiveSelf());
    EXPECT_EQ(c->RewardList->ChildCount(), 0u);
    const auto label = [](engine::SceneObject* under, const char* name) {
        return GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                   under, name)
            ->text;
    };
    Seconds(0.1);
    engine::SceneObject* board = c->FestivalRewardCheckBoard_Gen2.Get();
    EXPECT_EQ(label(board, "Title"), "Deine Belohnungen");
    // A search from the end that may match only at position 0 tests the beginning of the text; the
    // rest of the body is left open.
    EXPECT_EQ(label(board, "Body").rfind("Das Fest ist vorbei.", 0), 0u);

    Seconds(3);
    // Tries the button and then the handler directly, so the confirm has to hold back both ways
    // in. No entry in AnimeDone means that no flight was started.
    Tap(c->CollectBt.Get());
    Box()->OnClick(nullptr);
    Seconds(0.5);
    ASSERT_NE(Box(), nullptr) << "nothing collects or closes before the confirm";
    EXPECT_TRUE(Box()->AnimeDone.empty());

    Tap(c->FestivalRewardBoard_Confirm_Bt_Gen2.Get());
    EXPECT_FALSE(c->FestivalRewardCheckBoard_Gen2->ActiveSelf());
    EXPECT_EQ(GameDef::SmallRewardBoxScale_FestivalGen2, engine::Vector3{})
        << "the box grows from nothing";
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"X 4", "X 80"}));
    ASSERT_TRUE(UntilCollectable());
    EXPECT_EQ(label(c->CollectBt.Get(), "Label"), "Abholen");
    CollectAll();
    EXPECT_EQ(Undos(), undos) << "the unit granted the gift before it opened the box";
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins);
    // Stage 0 can still be collected afterwards: the gift neither marks it nor moves the index on.
    EXPECT_TRUE(Unit()->FestivalGetRewardList().empty()) << "no stage is claimed";
    EXPECT_EQ(Unit()->curGetRewardIndex(), 0);
    EXPECT_EQ(told, (std::vector<std::string>{"MSG_CLOSE_REWARD_IMAGE_GEN2",
                                              "MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2"}));
}

TEST_F(GeneralRewardBoxLayerTest, ARefusedFestivalClaimGrantsNothing) {
    Festival({{eItemType::Undo, 2}});
    // Stage 0 is reached and already collected, so the claim made at the tap is refused. The box
    // still flies its icons and closes, and the list must hold the stage once, not twice.
    Unit()->SetList(GameFestivalUnit::ListKind::GetReward, {0});  // collected elsewhere
    const int undos = Undos();
    const int coins = CoinManager::GetInstance()->CoinCount();
    ASSERT_NE(Open(ReawrdBoxType::FestivalGen2), nullptr);
    CollectAll();
    EXPECT_EQ(Undos(), undos) << "the collected stage was granted again";
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins);
    EXPECT_EQ(Unit()->FestivalGetRewardList(), std::vector<int>{0});
}

TEST_F(GeneralRewardBoxLayerTest, TheFestivalCollectRefreshesTheFestivalButton) {
    // The badge counts the stages reached and not collected: a claim takes one
    // off; an error gift was claimed before the box opened, so the refresh alone.
    struct Case {
        ReawrdBoxType source;
        const char* badge;
    };
    // One stage is reached and uncollected in both rounds. The normal claim takes it away and
    // leaves "0"; the error gift claims no stage, so the refreshed badge reads "1".
    for (const Case& k :
         {Case{ReawrdBoxType::FestivalGen2, "0"}, Case{ReawrdBoxType::FestivalGen2_Error, "1"}}) {
        SCOPED_TRACE(static_cast<int>(k.source));
        Festival({{eItemType::Undo, 2}});
        Unit()->needReward = std::make_shared<Product>(Pack({{eItemType::Undo, 2}}));
        engine::SceneObject* button = engine::CreateObject("FestivalButton");
        // The text is created before the view's Init so that the view can find it under its
        // button.
        auto* count = engine::CreateObject("Text_Count", button)->AddComponent<engine::ui::Text>();
        auto* view = button->AddComponent<FestivalEntrance>();
        view->Init(Unit());
        Unit()->entrance = view;
        // Set after Init, which may write the badge itself. Any later refresh replaces this word,
        // so the test can tell a refresh from a count that happens to be right.
        count->text = "stale";
        ASSERT_NE(Open(k.source), nullptr);
        if (k.source == ReawrdBoxType::FestivalGen2_Error)
            Tap(Box()->_LayerCtrl->FestivalRewardBoard_Confirm_Bt_Gen2.Get());
        ASSERT_TRUE(UntilCollectable());
        EXPECT_EQ(count->text, "stale") << "nothing refreshes before the tap";
        TapCollect();
        EXPECT_EQ(count->text, k.badge);
        ASSERT_TRUE(UntilClosed());
        engine::Destroy(button);
    }
}

TEST_F(GeneralRewardBoxLayerTest, TheRankBoxOpensAfterItsEntranceOrFromItsButton) {
    Rank(Pack({{eItemType::Undo, 3}, {eItemType::Faucet, 1}}));
    ASSERT_NE(Open(ReawrdBoxType::NewRankReawrd), nullptr);
    Box()->OnClick(nullptr);
    EXPECT_TRUE(Box()->AnimeDone.empty()) << "a tap before the cells are up does nothing";
    auto* box = Box()->_LayerCtrl->RankBoxAnime.Get();
    EXPECT_EQ(box->CurrentAnimation(), "ruchang");
    // Reports the end of some other animation. The box must compare the name, or it would open
    // during its entrance.
    box->onComplete.Invoke("other");
    Seconds(0.6);
    EXPECT_FALSE(Box()->Opened) << "only the end of \"ruchang\" opens it";
    // The entrance ends between 0.6 s and 0.9 s, so the box is closed at the first look and open
    // at the second.
    Seconds(0.3);
    EXPECT_TRUE(Box()->Opened);
    EXPECT_EQ(box->CurrentAnimation(), "kai");
    EXPECT_FALSE(Box()->_LayerCtrl->RewardPanel->ActiveSelf()) << "the panel shows 0.2 s later";
    Seconds(0.22);
    EXPECT_TRUE(Box()->_LayerCtrl->RewardPanel->ActiveSelf());
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    OpenViewManager::Reset();
    rt.Step();

    PlayerSavedSetManager::GetInstance()->isCanPlayVibrate = false;
    ASSERT_NE(Open(ReawrdBoxType::NewRankReawrd), nullptr);
    // Well before the entrance ends, since the first box was still closed at 0.6 s. What opens
    // this one is therefore the button and not the animation.
    Seconds(0.2);
    Box()->OpenRankRewardBoxOnClick(nullptr);
    EXPECT_TRUE(Box()->Opened);
    CollectAll();
    EXPECT_TRUE(RankRewardTaken()) << "with vibration off the box still opens, flies and closes";
}

TEST_F(GeneralRewardBoxLayerTest, ListsNoSourceShouldHandStillCloseAndTellTheSource) {
    struct Case {
        const char* what;
        ReawrdBoxType source;
        std::function<void()> setUp;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"an empty recurring-festival backup", ReawrdBoxType::Cyclical, [] {},
         "MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2"},
        {"no arena reward of at least one", ReawrdBoxType::Arena,
         [] {
             GameDef::RewardDic_Arena = {{"Undo", 0}};
         },
         "MSG_ARENA_REWARD_ANIME_DONE"},
        {"a deep link of skipped kinds", ReawrdBoxType::DeepLink,
         [] {
             RedeemManager::GetInstance()->RedeemParam->awardDict = {{PropType::Hint, 2}};
         },
         "MSG_DEEPLINK_FINISHED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        c.setUp();
        ASSERT_NE(Open(c.source), nullptr);
        // One step is enough: with no rewards there is no flag to wait for. The source must still
        // hear of it, or whoever opened the box would wait for good.
        rt.Step(0.02);
        EXPECT_EQ(Box(), nullptr) << "an empty list closes at once";
        EXPECT_EQ(told,
                  (std::vector<std::string>{"MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2", c.message}));
    }

    // A count of 0 never calls back from its flight: its flag is set at once.
    told.clear();
    // The reward has a count of 0 but stays in the list, so the box opens and collects as usual,
    // unlike the empty lists above.
    CloudCtrlManager::GetInstance()->CurExtraReward = {0, 0, 0, "coins", 0, 0};
    ASSERT_NE(Open(ReawrdBoxType::ExtraReward), nullptr);
    CollectAll();
    EXPECT_EQ(told.back(), "MSG_EXTRAREWARD_FINISHED");

    // A background skin first has no cell; the coins still fly from their own.
    Daily({"bg_skin", "coins"}, {"2", "30"});
    ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
    ASSERT_TRUE(UntilCollectable());
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"X 30"}));
    EXPECT_NEAR(Places()[0].x, 0, 0.5) << "one cell stands alone";
    CollectAll();

    // Only a background skin: no cell, yet the button grows and the box closes.
    Daily({"bg_skin"}, {"2"});
    ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
    CollectAll();

    // More rewards than the layouts hold stand in rows of four and still fly.
    Daily({"coins", "undo", "faucet", "undo", "coins"}, {"1", "2", "3", "4", "5"});
    ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
    ASSERT_TRUE(UntilCollectable());
    const auto p = Places();
    ASSERT_EQ(p.size(), 5u);
    // A row of four runs from -300 to 300, and each further row is 250 lower. With five rewards,
    // indexes 0 to 3 fill the first row and index 4 begins the second.
    EXPECT_NEAR(p[0].x, -300, 0.5);
    EXPECT_NEAR(p[3].x, 300, 0.5);
    EXPECT_NEAR(p[4].y, p[0].y - 250, 0.5) << "the fifth starts the next row";
    CollectAll();
}

TEST_F(GeneralRewardBoxLayerTest, AnOpenerWritingTheSourceWhileTheBoxIsOpenDoesNotChangeWhoIsTold) {
    Rank(Pack({{eItemType::ShopCoin, 70}}));
    const int coinsBefore = CoinManager::GetInstance()->CoinCount();
    ASSERT_NE(Open(ReawrdBoxType::NewRankReawrd), nullptr);
    // The box keeps the source it read while loading. If it read the field again at the close, it
    // would finish as a daily box and the 70 coins would not be paid.
    GameDef::MyRewardBoxType = ReawrdBoxType::DaliyChallengesReawrd;
    CollectAll();
    EXPECT_TRUE(RankRewardTaken()) << "the rank reward is paid";
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coinsBefore + 70);
}

TEST_F(GeneralRewardBoxLayerTest, TheRankPackIsGrantedThroughTheShopOnceAtTheClose) {
    Rank(Pack({{eItemType::ShopCoin, 40}, {eItemType::Undo, 2}, {eItemType::Faucet, 1}}));
    auto* coins = CoinManager::GetInstance();
    auto* props = PropManager::GetInstance();
    // Three kinds are followed because coins and props are kept by different managers; a grant
    // that reached only one of them would show.
    const int coins0 = coins->CoinCount(), undos0 = Undos(),
              faucets0 = props->GetCount(PropType::Faucet);
    ASSERT_NE(Open(ReawrdBoxType::NewRankReawrd), nullptr);
    ASSERT_TRUE(UntilCollectable());
    TapCollect();
    // The rank pack is paid at the close, unlike the festival bundle, which is granted at the tap.
    EXPECT_EQ(coins->CoinCount(), coins0) << "nothing is paid before the close";
    ASSERT_TRUE(UntilClosed());
    EXPECT_EQ(coins->CoinCount(), coins0 + 40);
    EXPECT_EQ(Undos(), undos0 + 2);
    EXPECT_EQ(props->GetCount(PropType::Faucet), faucets0 + 1);
    const auto stored =
        GameFrameWork::UserFileData::Instance()->GetIntForKey(CoinManager::PlayCoinCount, 0);
    EXPECT_EQ(stored, coins0 + 40) << "the grant is stored";

    // A second opening of the same, already paid pack shows it and pays nothing.
    ASSERT_NE(Open(ReawrdBoxType::NewRankReawrd), nullptr);
    CollectAll();
    EXPECT_EQ(coins->CoinCount(), coins0 + 40);
    EXPECT_EQ(Undos(), undos0 + 2);

    // No place in the event: an empty pack closes at once and pays nothing.
    LocalRankDataManager::Instance()->SetIsGetReward(false);
    LocalRankDataManager::Instance()->LocalRankItems.clear();
    ASSERT_NE(Open(ReawrdBoxType::NewRankReawrd), nullptr);
    EXPECT_TRUE(UntilClosed());
    EXPECT_EQ(coins->CoinCount(), coins0 + 40);
}

TEST_F(GeneralRewardBoxLayerTest, ExtraRewardCoinsHeldOffTheBarsComeOnAtCollect) {
    // These coins are held back from the coin bars. The tap brings the value to 0 at once, without
    // waiting for the flights or the close.
    CoinManager::GetInstance()->CoinsOffest = 60;
    CloudCtrlManager::GetInstance()->CurExtraReward = {0, 0, 0, "coins", 0, 60};
    ASSERT_NE(Open(ReawrdBoxType::ExtraReward), nullptr);
    ASSERT_TRUE(UntilCollectable());
    EXPECT_EQ(CoinManager::GetInstance()->CoinsOffest, 60);
    TapCollect();
    EXPECT_EQ(CoinManager::GetInstance()->CoinsOffest, 0);
    ASSERT_TRUE(UntilClosed());

    CloudCtrlManager::GetInstance()->CurExtraReward = {0, 0, 0, "faucet", 0, 2};
    // 5 is a value the box did not cause, so a reset made for every kind of extra reward would
    // show as 0.
    CoinManager::GetInstance()->CoinsOffest = 5;
    ASSERT_NE(Open(ReawrdBoxType::ExtraReward), nullptr);
    CollectAll();
    EXPECT_EQ(CoinManager::GetInstance()->CoinsOffest, 5) << "faucets leave the held coins";
}

TEST_F(GeneralRewardBoxLayerTest, AnOpenBoxWithThreeRewardsIsDrawn) {
    Daily({"coins", "undo", "faucet"}, {"100", "2", "1"}, 3);
    ASSERT_NE(Open(ReawrdBoxType::DaliyChallengesReawrd), nullptr);
    ASSERT_TRUE(UntilCollectable());
    // The shared looks are loaded before the picture is taken, and the box is already collectable,
    // so its button has its full size when it is drawn.
    ASSERT_TRUE(LoadSharedLooks([&] { rt.Step(); }));
    auto pic = gametest::DrawScreen(rt.Rt(), rt.DataPath(), "GeneralRewardBoxLayer.png");
    ASSERT_TRUE(pic);
    // The collect button's green, below the middle (canvas (0, -560)).
    const auto button = pic->At(pic->width / 2, pic->height / 2 + 560 * pic->height / 1920 - 20);
    // Green must lead both other channels by more than 40, which tells the button from a grey or
    // white area without fixing an exact colour.
    EXPECT_GT(button.g, button.r + 40);
    EXPECT_GT(button.g, button.b + 40);
    // The darkened background at a corner.
    const auto corner = pic->At(5, 5);
    EXPECT_LT(corner.r + corner.g + corner.b, 60);
}
