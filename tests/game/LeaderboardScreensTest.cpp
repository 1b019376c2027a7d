// The leaderboard event's screens on the test bundle, started through the
// test seam: the screen manager, the time texts, the recycling row list, the
// pinned row, the ended event's claim time-out and the claim screens; each
// screen is drawn to a PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "LeaderboardFixture.h"
#include "ScreenPicture.h"
#include "SharedLooks.h"
#include "arena/leaderboard/ClaimRewardLayer.h"
#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/ParamDefine.h"
#include "arena/leaderboard/RankLayer.h"
#include "arena/leaderboard/ScreenHelpers.h"
#include "arena/leaderboard/TournamentLayer.h"
#include "engine/BundleObjects.h"
#include "engine/render/SpriteSource.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameDef.h"
#include "framework/ui/GameUIManager.h"
#include "levels/PropManager.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"
#include "support/TestPng.h"

namespace gametest {
namespace {

using MyLeaderboard::ClaimRewardLayer;
using MyLeaderboard::ClaimRewardLayer2;
using MyLeaderboard::RankLayer;
using MyLeaderboard::RankLayer2;
using MyLeaderboard::TimeState;
using MyLeaderboard::TournamentLayer;
namespace screen = MyLeaderboard::screen;

// Fixture for the screen tests. A test feeds ranking data through Board, opens a screen through
// Ui(), and then steps or runs `rt` so that starts, animations and deferred destruction take
// effect before it checks anything. Showing a screen that is already shown returns null, so tests
// that open the same screen twice close it in between.
class LeaderboardScreensTest : public LeaderboardTest {
  public:
    LeaderboardScreensTest() {
        LoadBundle();
        mount = Mount();
        LevelManager::GetInstance()->MaxLevelSerial = 30;
        // "0" means no forgotten reward is pending. The announcement test sets "2" instead, and
        // AutoShowHintLayer then holds the announcement back.
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
    }
    // `count` rows, the player at rank `mine`, and reward ranges 1, 2-3 and 4-50.
    void Board(int count, int mine) {
        std::string rows;
        // Scores fall by one per row and the times are equal, so the order of the rows is the
        // rank: rank 1 scores 199, rank 20 scores 180. The head number cycles through 1 to 10, so
        // rank 9 gets "10" and rank 10 gets "1". If `mine` lies outside 1 to `count`, no row
        // carries the player's id.
        for (int r = 1; r <= count; ++r) {
            const std::string uid = r == mine ? me : "p" + std::to_string(r);
            // The comma goes before the row, for every row but the first, which keeps the JSON
            // array valid. The std::string wrapper is needed because two plain character pointers
            // cannot be added.
            rows += (r > 1 ? "," : "") + std::string(R"({"AR_SC":)") + std::to_string(200 - r) +
                    R"(,"AR_LU":"2026-12-30 10:00:00","AR_UID":")" + uid + R"(","AR_NM":"Player )" +
                    std::to_string(r) + R"(","AR_HD":")" + std::to_string(r % 10 + 1) + R"("})";
        }
        Data()->SetCurStar(0);
        Data()->SetJsonJoinOrUploadscore(
            R"({"gametype":"lb1","rank":[)" + rows +
            R"(],"reward":[{"reward":{"Hint":2,"Spin":1},"min":1,"max":1},)"
            R"({"reward":{"Undo":3},"min":2,"max":3},{"reward":{"Hint":1,"Shuffle":1},"min":4,"max":50}]})");
    }
    // Draws the scene with the game's sprites (the event's atlas is among them once
    // its bundle loaded) and checks it is not one flat colour.
    void Shot(const std::string& name) {
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(LoadSharedLooks([&] { rt->Step(); })) << name;
        auto pic = gametest::DrawScreen(rt->Rt(), rt->DataPath(), name + ".png");
        ASSERT_TRUE(pic) << name;
        // A coarse grid, every 29th column and every 37th row, is enough to tell a drawn screen
        // from a blank one. Each sample is packed into one number, so magenta becomes 0xFF00FF,
        // and the set keeps one entry per distinct colour.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < pic->height; y += 37)
            for (int x = 0; x < pic->width; x += 29) {
                const auto p = pic->At(x, y);
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 4u) << name << " looks empty";
    }
    // Every name shown, on the list and on the pinned row, is drawn on one line
    // inside its own space on the row.
    static void ExpectNamesFitTheirRows(const MyLeaderboard::RankLayerBase& layer) {
        // Inactive children are skipped because they show nothing. The pinned row joins the check
        // only while it is visible.
        std::vector<engine::SceneObject*> rows;
        engine::SceneObject* content = layer.List()->MyScrollContent.Get();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (content->Child(i)->ActiveSelf()) rows.push_back(content->Child(i));
        if (layer.MyItemObject()->ActiveSelf()) rows.push_back(layer.MyItemObject());
        ASSERT_FALSE(rows.empty());
        for (engine::SceneObject* row : rows) {
            engine::SceneObject* node = screen::Find(row, "name/Text");
            ASSERT_NE(node, nullptr);
            auto* text = node->GetComponent<engine::ui::Text>();
            const auto& quads = text->Mesh().vertices;
            ASSERT_FALSE(quads.empty()) << row->Name();
            // Mesh vertices are in the text node's own space, so they are moved to world space
            // before being compared with the world rectangles. Width is checked against the text
            // node and height against the whole row, with half a unit of tolerance for rounding.
            const auto toWorld = engine::ui::GeometryOf(*node).toWorld;
            const engine::Rect space = engine::ui::WorldRect(*node);
            const engine::Rect band = engine::ui::WorldRect(*row);
            for (const auto& v : quads) {
                const engine::Vector2 p = toWorld.Apply(v.position);
                EXPECT_GE(p.x, space.x - 0.5f) << text->text;
                EXPECT_LE(p.x, space.x + space.width + 0.5f) << text->text;
                EXPECT_GE(p.y, band.y - 0.5f) << text->text;
                EXPECT_LE(p.y, band.y + band.height + 0.5f) << text->text;
            }
            // Vertices come four to a glyph, so the step of 4 visits the first corner of each
            // glyph. A name that wrapped would have later glyphs at another height than the first
            // one.
            for (size_t q = 0; q < quads.size(); q += 4)
                EXPECT_FLOAT_EQ(quads[q].position.y, quads[0].position.y) << text->text << " wraps";
        }
    }
    // Parent of the screens that Ui() shows. One test destroys it to check what showing does
    // without it.
    engine::SceneObject* mount = nullptr;
};

// Walks one screen through a repeated show, a template that does not exist, a close that hides, a
// close that destroys, and finally a lost mount. The order matters, because the mount is gone for
// good at the end.
TEST_F(LeaderboardScreensTest, AScreenShowsOnceAndAMissingTemplateOrMountShowsNothing) {
    Board(10, 3);
    RankLayer* first = Ui()->ShowRankLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Ui()->ShowRankLayer(), nullptr) << "already shown";
    int copies = 0;
    for (size_t i = 0; i < mount->ChildCount(); ++i)
        copies += mount->Child(i)->Name() == "RankLayer" ? 1 : 0;
    EXPECT_EQ(copies, 1);

    // Created after the first shows, so the counts below cover just the messages logged from here
    // on.
    testsupport::LogLines log;
    EXPECT_EQ(Ui()->ShowUI<TournamentLayer>("NoSuchLayer"), nullptr);
    EXPECT_EQ(log.Containing("no template \"NoSuchLayer\"").size(), 1u);
    EXPECT_EQ(Ui()->ShownNames(), std::vector<std::string>{"RankLayer"});

    // Hidden, not destroyed: forgotten, and the next show makes a second copy.
    Ui()->CloseUI("RankLayer", false);
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    ASSERT_NE(Ui()->ShowRankLayer(), first);
    Ui()->CloseUI("RankLayer", true);

    // The step lets the destruction complete before the next show. That show must return null and
    // log exactly one line saying that the leaderboard's mount node is lost.
    engine::Destroy(mount);
    rt->Step();
    EXPECT_EQ(Ui()->ShowRankLayer(), nullptr);
    EXPECT_EQ(log.Containing("排行榜挂载节点丢失").size(), 1u);
}

TEST_F(LeaderboardScreensTest, AnEventWithoutRewardRangesOpensNoRankScreen) {
    Data()->SetJsonJoinOrUploadscore(R"({"rank":[{"AR_SC":1,"AR_UID":"x"}],"reward":[]})");
    // Clearing the list directly guarantees that there are no ranges, whatever the parsing of an
    // empty "reward" array leaves behind.
    Data()->rewardItems.clear();
    EXPECT_EQ(Ui()->ShowRankLayer(), nullptr);
    EXPECT_EQ(Ui()->ShowRankLayer2(), nullptr);
    EXPECT_FALSE(Ui()->IsAnyLayerShow());
}

TEST_F(LeaderboardScreensTest, TheTimeLeftReadsDaysAndHoursOrAClock) {
    // The start lies a day in the past, so for the cases with time left the current moment falls
    // inside the event.
    Data()->SetCurStartTime(Now().AddDays(-1));
    // From one full day upwards the text gives days and whole hours; below that it is a clock with
    // two digits per part. Two days and five hours read "2d 5h", 3599 seconds read "00:59:59", and
    // an end already ten seconds past stops at zero instead of going negative.
    struct Case {
        engine::TimeSpan left;
        const char* text;
    } cases[] = {{engine::TimeSpan::FromDays(1), "1d 0h"},
                 {engine::TimeSpan::FromSeconds(59 * 60 + 59), "00:59:59"},
                 {engine::TimeSpan::FromSeconds(2 * 86400 + 5 * 3600), "2d 5h"},
                 {engine::TimeSpan::FromSeconds(-10), "00:00:00"}};
    for (const Case& c : cases) {
        Data()->SetCurEndTime(Now() + c.left);
        EXPECT_EQ(MyLeaderboard::UIManager::TimeLeftText(), c.text);
    }
}

TEST_F(LeaderboardScreensTest, TheListKeepsSevenRowsAndReusesThoseThatScrollOut) {
    RunningEvent();
    Board(20, 3);
    RankLayer* layer = Ui()->ShowRankLayer();
    ASSERT_NE(layer, nullptr);
    rt->RunFor(2);
    MyLeaderboard::ScrollContent* list = layer->List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ViewCount, 7);
    EXPECT_FLOAT_EQ(list->CellHeight, 140);
    // Collects the zero-based lines that rows currently serve. Entries in use can be null, so they
    // are checked before use.
    auto indices = [&] {
        std::set<int> in;
        for (const auto& row : list->ItemsInUse())
            if (row) in.insert(row->Index());
        return in;
    };
    EXPECT_EQ(indices(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    engine::SceneObject* content = list->MyScrollContent.Get();
    // Remembered before scrolling, to prove below that this very object is reused for a later
    // line.
    engine::SceneObject* firstRow = content->Child(0);

    content->Transform().anchoredPosition.y = 300;
    list->OnValueChanged({0.5f, 0.5f});
    EXPECT_EQ(indices(), (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(content->ChildCount(), 7u) << "no new row: the spares serve lines 7 and 8";
    EXPECT_EQ(list->SpareCount(), 0u);
    // Two rows were freed at once, and either may serve either new line, so both names are
    // accepted.
    EXPECT_TRUE(firstRow->Name() == "7" || firstRow->Name() == "8") << firstRow->Name();
    // The rows are filled for their new index.
    for (const auto& row : list->ItemsInUse()) {
        // Index is zero-based and rank is one-based. Rank 3 is the player, whose row shows the
        // name from LeaderboardHead and not the "Player 3" of the ranking data. The expected text
        // goes through the same one-line fitting, as a long name may be shortened to the width of
        // its node.
        const int r = row->Index() + 1;
        auto* text = screen::Find(row->Owner(), "name/Text")->GetComponent<engine::ui::Text>();
        const std::string name =
            r == 3 ? MyLeaderboard::LeaderboardHead::Name() : "Player " + std::to_string(r);
        EXPECT_EQ(text->text, engine::ui::FitOneLine(name, static_cast<float>(text->fontSize),
                                                     engine::ui::RectSize(*text->Owner()).x));
    }
    // At the very top a move reports but lays nothing out.
    content->Transform().anchoredPosition.y = 0;
    list->OnValueChanged({0.5f, 1.0f});
    EXPECT_EQ(indices(), (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(LeaderboardScreensTest, ScrollingToARowAnimatesHalfASecondAndIgnoresASecondAsk) {
    RunningEvent();
    Board(3, 2);
    RankLayer* layer = Ui()->ShowRankLayer();
    ASSERT_NE(layer, nullptr);
    rt->RunFor(2);
    MyLeaderboard::ScrollContent* list = layer->List();
    engine::SceneObject* content = list->MyScrollContent.Get();
    list->GotoItem(0);
    rt->RunFor(0.6);
    EXPECT_FLOAT_EQ(content->Transform().anchoredPosition.y, 0) << "a short list stays at the top";

    // The first copy has to be gone before the second show, which would otherwise return null. The
    // longer board also needs a fresh screen to be laid out with 20 rows.
    Ui()->CloseUI("RankLayer", true);
    rt->Step();
    Board(20, 2);
    layer = Ui()->ShowRankLayer();
    rt->RunFor(2);
    list = layer->List();
    content = list->MyScrollContent.Get();
    list->GotoItem(15);
    rt->RunFor(0.2);
    EXPECT_TRUE(list->Animating());
    list->GotoItem(0);  // ignored while the first one runs
    // This brings the total to 0.6 seconds since the first request, past its half second. Had the
    // second request been accepted at 0.2 it would run until 0.7, and the next check would still
    // find the list animating.
    rt->RunFor(0.4);
    EXPECT_FALSE(list->Animating());
    const float viewport = list->Owner()->Transform().sizeDelta.y;
    const float target = std::min(140.0f * 15 - viewport / 2, 140.0f * 20 - viewport);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, target, 0.5f);
    EXPECT_FALSE(list->IsScrollToTheTop());
}

TEST_F(LeaderboardScreensTest, ThePlayersRowIsPinnedFromRankEight) {
    RunningEvent();
    // Seven rows fit the list as it opens, so rank 7 is the last one visible without scrolling and
    // rank 8 the first that needs the pinned copy. Testing both sides catches a limit that is off
    // by one.
    for (const auto& [rank, pinned] : {std::pair{7, false}, std::pair{8, true}}) {
        Board(20, rank);
        RankLayer* layer = Ui()->ShowRankLayer();
        ASSERT_NE(layer, nullptr);
        rt->RunFor(2);
        EXPECT_EQ(layer->MyRankShown(), rank);
        EXPECT_EQ(layer->MyItemObject()->ActiveSelf(), pinned) << "rank " << rank;
        ExpectNamesFitTheirRows(*layer);
        if (pinned) Shot("RankLayer");
        Ui()->CloseUI("RankLayer", true);
        rt->Step();
    }
    // Showing the rank screen sets both flags as a side effect. The announcement test checks the
    // opposite for the hint when its screen is closed without playing.
    EXPECT_TRUE(Data()->IsShowRank());
    EXPECT_TRUE(Data()->IsCurRankHint());
}

TEST_F(LeaderboardScreensTest, ADownloadedHeadIsDrawnOnItsRowAndADamagedOneKeepsTheDefault) {
    testsupport::LogLines log;
    auto* heads =
        engine::CreateObject("LeaderboardHead")->AddComponent<MyLeaderboard::LeaderboardHead>();
    // Lets the new component start before it is asked for pictures.
    rt->Step();
    const auto png = testsupport::SolidPng(8, 8, 255, 0, 255);
    const std::string good = rt->DataPath() + "/good.png", bad = rt->DataPath() + "/bad.png";
    ASSERT_TRUE(engine::Files::WriteAtomic(good, std::string(png.begin(), png.end())));
    // Dropping the last 30 bytes cuts into the end of the PNG, so the file arrives like the good
    // one but cannot be decoded.
    ASSERT_TRUE(engine::Files::WriteAtomic(bad, std::string(png.begin(), png.end() - 30)));
    sdk->Leaderboard().SetDocument(R"({"pictures":{"fb-good":")" + good + R"(","fb-bad":")" + bad +
                                   R"("}})");
    RunningEvent();
    // The first three rows have a good picture, a damaged one and a built-in head number. Ranks 4
    // to 12 follow with scores from 6 down to -2, so the order still falls, and with ids that the
    // picture document does not list.
    Data()->SetCurStar(0);
    Data()->SetJsonJoinOrUploadscore(
        R"({"gametype":"lb1","rank":[)"
        R"({"AR_SC":9,"AR_LU":"2026-12-30 10:00:00","AR_UID":"p1","AR_NM":"A","AR_HD":"fb-good"},)"
        R"({"AR_SC":8,"AR_LU":"2026-12-30 10:00:00","AR_UID":"p2","AR_NM":"B","AR_HD":"fb-bad"},)"
        R"({"AR_SC":7,"AR_LU":"2026-12-30 10:00:00","AR_UID":")" +
        me + R"(","AR_NM":"C","AR_HD":"3"})" +
        [] {
            std::string more;  // rows with no picture anywhere, to scroll the picture's row out
            for (int r = 4; r <= 12; ++r)
                more += R"(,{"AR_SC":)" + std::to_string(10 - r) +
                        R"(,"AR_LU":"2026-12-30 10:00:00","AR_UID":"q)" + std::to_string(r) +
                        R"(","AR_NM":"D","AR_HD":"fb-none-)" + std::to_string(r) + R"("})";
            return more;
        }() +
        R"(],"reward":[{"reward":{"Hint":1},"min":1,"max":50}]})");
    // Comes after the ranking is set, so the heads of its rows are known when the request goes
    // out. The frames that follow let the answers arrive. HeadDatas counts arrivals, which is why
    // it holds two although just one of them yields a picture.
    heads->QuestFacebookHeadImg();
    rt->Run(60);
    ASSERT_EQ(heads->HeadDatas().size(), 2u) << "both files arrived";
    auto picture = heads->GetFacebookHeadImg("fb-good");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(heads->GetFacebookHeadImg("fb-bad"));
    EXPECT_FALSE(log.Containing("fb-bad").empty()) << "the damaged picture is logged";

    RankLayer* layer = Ui()->ShowRankLayer();
    ASSERT_NE(layer, nullptr);
    rt->RunFor(2);
    // Keeps the row objects of the first two lines, found by index, since their position in the
    // list of rows in use need not match the line.
    engine::SceneObject* rows[2] = {};
    for (const auto& row : layer->List()->ItemsInUse())
        if (row && row->Index() < 2) rows[row->Index()] = row->Owner();
    ASSERT_TRUE(rows[0] && rows[1]);
    engine::SceneObject* goodHead = screen::Find(rows[0], "name/head");
    auto* goodImage = goodHead->GetComponent<engine::ui::Image>();
    auto* badImage = screen::Find(rows[1], "name/head")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(goodImage->sprite, picture->Name());
    EXPECT_EQ(badImage->sprite, "head1") << "the damaged one keeps the row's default head";

    engine::sdl::OffscreenDef def;  // no sprite source: the picture comes from the lookup
    const std::string shot = rt->DataPath() + "/head.png";
    ASSERT_TRUE(engine::sdl::RenderToPng(rt->Rt(), shot, 0, def));
    auto pic = engine::sdl::LoadPicture(shot);
    ASSERT_TRUE(pic);
    const engine::Rect r = engine::ui::WorldRect(*goodHead);
    // The canvas is 1080 by 1920 and the output may have another shape, so the centre of the head
    // is mapped through the same letterbox to find its pixel in the file.
    const auto view = engine::render::Letterbox(1080, 1920, def.width, def.height);
    const engine::Vector2 centre = view.ToPixel({r.x + r.width / 2, r.y + r.height / 2});
    const auto p = pic->At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // The picture is solid magenta and is multiplied by the image's colour, so red and blue are
    // expected at 255 times the tint while green stays 0 under any tint. The margin of 3 absorbs
    // rounding.
    EXPECT_NEAR(p.r, 255 * goodImage->color.r, 3);
    EXPECT_NEAR(p.g, 0, 3);
    EXPECT_NEAR(p.b, 255 * goodImage->color.b, 3);

    // The picture's row, reused further down for a row without one, shows the default head.
    MyLeaderboard::ScrollContent* list = layer->List();
    list->MyScrollContent->Transform().anchoredPosition.y = 700;
    list->OnValueChanged({0.5f, 0.3f});
    bool reused = false;
    for (const auto& row : list->ItemsInUse()) {
        if (!row || row->Index() < 3) continue;
        reused = reused || row->Owner() == rows[0];
        EXPECT_EQ(
            screen::Find(row->Owner(), "name/head")->GetComponent<engine::ui::Image>()->sprite,
            "head1")
            << "line " << row->Index();
    }
    EXPECT_TRUE(reused) << "the first row served a later line";
}

// The claim request gets no answer, so the screen can leave its waiting state only through its own
// six-second limit.
TEST_F(LeaderboardScreensTest, TheEndedEventsScreenGivesUpAfterSixSecondsWithoutAnAnswer) {
    sdk->AnswerWithEvents("CmRd", {});  // the claim is never answered
    StartOperations();
    Board(12, 2);
    Data()->SetCurTimeState(TimeState::End);
    Data()->SetIsJoinRank(true);
    RankLayer2* layer = Ui()->ShowRankLayer2();
    ASSERT_NE(layer, nullptr);
    // Just under the limit. The later 0.4 seconds cross it, and the 2.2 after that outlast the
    // error tip, at whose end the screen closes itself.
    rt->RunFor(5.8);
    EXPECT_TRUE(layer->Waiting());
    EXPECT_TRUE(screen::IsActive(layer->Owner(), "Loadding"));
    Shot("RankLayer2Waiting");
    rt->RunFor(0.4);
    EXPECT_FALSE(layer->Waiting());
    EXPECT_FALSE(screen::IsActive(layer->Owner(), "Loadding"));
    ASSERT_NE(layer->Owner()->FindChild("ErrorHint"), nullptr);
    rt->RunFor(2.2);
    EXPECT_EQ(Ui()->FindShown("RankLayer2"), nullptr) << "closed after the tip";
}

TEST_F(LeaderboardScreensTest, TheEndedEventsScreenShowsTheResultAndLeadsToTheClaim) {
    Board(12, 2);
    Data()->SetCurTimeState(TimeState::End);
    Data()->SetIsJoinRank(true);
    Data()->SetCanClaimReward(true);  // the result is there already
    RankLayer2* layer = Ui()->ShowRankLayer2();
    ASSERT_NE(layer, nullptr);
    rt->RunFor(2);
    EXPECT_TRUE(screen::IsActive(layer->Owner(), "ClaimBtn"));
    // There is no way to close the screen while a reward is waiting: the claim button is the way
    // out.
    EXPECT_FALSE(screen::IsActive(layer->Owner(), "top/CloseBtn"));
    ExpectNamesFitTheirRows(*layer);
    // The banner's height comes in device pixels and is converted to the canvas units that
    // WorldRect uses. The y of the rectangle is its lower edge, so the whole button has to start
    // at or above the top of the banner.
    const float banner = GameFrameWork::GameDef::GetInstance()->GetBannerHeight(
        VELUNOR::Tools::Wrapper::VNSDK::getBannerHeightPx());
    EXPECT_GE(engine::ui::WorldRect(*screen::Find(layer->Owner(), "ClaimBtn")).y, banner)
        << "the claim button is under the banner";
    Shot("RankLayer2");
    // Claiming clears the joined flag and replaces this screen with the one-card claim screen,
    // because the range for rank 2 holds a single kind of prop.
    layer->ClaimFunc();  // rank 2: Undo 3, one kind
    rt->Step();
    EXPECT_FALSE(Data()->IsJoinRank());
    EXPECT_NE(Ui()->FindShown("ClaimRewardLayer2"), nullptr);
    EXPECT_EQ(Ui()->FindShown("RankLayer2"), nullptr);
}

TEST_F(LeaderboardScreensTest, ClaimScreensGrantAtTheirStart) {
    auto* props = PropManager::GetInstance();
    // The stock before the grant is read first, so the checks compare differences and do not
    // depend on what the player already owns.
    const int hints = props->GetCount(puzzle::PropType::Hint);
    const auto spins = [] {
        // The number of spins is saved as text, unlike the props, and has to be parsed.
        return std::stoi(PlayerSavedSetManager::GetPlayerData(PlayerDataType::SpinNum));
    };
    const int spinsBefore = spins();
    Board(12, 1);  // rank 1: Hint 2 and Spin 1
    Data()->SetCanClaimReward(true);
    auto* layer = Ui()->ShowUI<ClaimRewardLayer>("ClaimRewardLayer");
    ASSERT_NE(layer, nullptr);
    // One step runs the layer's start, which is where the grant happens. The claim button
    // afterwards just closes the screen, so leaving it untapped cannot lose the reward.
    rt->Step();
    EXPECT_EQ(props->GetCount(puzzle::PropType::Hint), hints + 2) << "granted before any tap";
    EXPECT_EQ(spins(), spinsBefore + 1);
    EXPECT_FALSE(Data()->IsCanDoProcess);
    // Zero-based position of the reward range that matched: rank 1 falls into the first one.
    EXPECT_EQ(layer->RewardIndex(), 0);
    rt->RunFor(1.1);  // the chest opens; the cards fly
    layer->ClaimFunc();
    EXPECT_NE(Ui()->FindShown("ClaimRewardLayer"), nullptr) << "taps during the flight do nothing";
    rt->RunFor(1);
    engine::SceneObject* cards = screen::Find(layer->Owner(), "CardRoot");
    ASSERT_EQ(cards->ChildCount(), 2u);
    // Cards follow the order of the reward entries: Hint 2 gives "pro0" with "x2", then Spin 1
    // gives "pro4" with "x1".
    const char* pictures[] = {"pro0", "pro4"};
    const char* counts[] = {"x2", "x1"};
    for (size_t i = 0; i < 2; ++i) {
        auto* icon = screen::Find(cards->Child(i), "Icon")->GetComponent<engine::ui::Image>();
        auto* num = screen::Find(cards->Child(i), "Num")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(icon->sprite, pictures[i]);
        EXPECT_EQ(num->text, counts[i]);
    }
    // The word is on the button itself, not floating above an empty one.
    engine::SceneObject* claim = screen::Find(layer->Owner(), "Root/Claim");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(screen::Find(claim, "Text")->GetComponent<engine::ui::Text>()->text, "Claim");
    Shot("ClaimRewardLayer");
    // The cards have landed, so this tap counts: the screen closes and IsCanDoProcess, held false
    // while it was open, is true again.
    layer->ClaimFunc();
    rt->Step();
    EXPECT_TRUE(Data()->IsCanDoProcess);
    // The default passed here is true, so a false result proves that the switch was really stored.
    EXPECT_FALSE(Store()->GetBoolForKey("RankSwitch", true)) << "the event is switched off";
    EXPECT_EQ(Ui()->FindShown("ClaimRewardLayer"), nullptr);

    const int undos = props->GetCount(puzzle::PropType::Undo);
    Board(12, 2);  // rank 2: Undo 3 alone
    // Set again for the second board, so that its reward can be claimed as well.
    Data()->SetCanClaimReward(true);
    auto* single = Ui()->ShowUI<ClaimRewardLayer2>("ClaimRewardLayer2");
    ASSERT_NE(single, nullptr);
    rt->RunFor(1);
    EXPECT_EQ(props->GetCount(puzzle::PropType::Undo), undos + 3);
    auto* icon = screen::Find(single->Owner(), "Root/icon")->GetComponent<engine::ui::Image>();
    auto* count = screen::Find(single->Owner(), "Root/countTxt")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(icon->sprite, "pro1");
    EXPECT_EQ(count->text, "x3");
    Shot("ClaimRewardLayer2");
}

TEST_F(LeaderboardScreensTest, TheDimmedPopUpsTakeClicksOnlyOnceTheyHavePoppedIn) {
    Board(12, 2);  // rank 2: one kind, so the one-card claim screen
    Data()->SetCanClaimReward(true);
    const float scale = MyLeaderboard::ParamDefine::ScreenScale();
    // The screens are opened through functions so that each one is created inside the loop, after
    // the one before it has closed.
    const std::vector<std::function<MyLeaderboard::BaseUI*()>> shows = {
        [&] { return Ui()->ShowUI<TournamentLayer>("TournamentLayer"); },
        [&] { return Ui()->ShowUI<ClaimRewardLayer2>("ClaimRewardLayer2"); },
    };
    for (const auto& show : shows) {
        MyLeaderboard::BaseUI* layer = show();
        ASSERT_NE(layer, nullptr);
        const std::string name = layer->UIName();
        rt->Step();
        engine::SceneObject* root = screen::Find(layer->Owner(), "Root");
        auto* dimmer = layer->Owner()->GetComponent<engine::ui::Image>();
        ASSERT_NE(dimmer, nullptr) << name;
        EXPECT_FALSE(layer->CanClick) << name;
        // The pop-in starts at 0.5 of the final scale. The bound of 0.6 leaves room for what the
        // first step has already grown.
        EXPECT_LT(root->Transform().localScale.x, 0.6f * scale) << name << " starts at half size";
        // The scale passes its final value before settling back. At this point it is still too
        // large, so clicks must stay off; 0.1 seconds later it rests at the exact scale and clicks
        // are accepted.
        rt->RunFor(0.55);
        EXPECT_FALSE(layer->CanClick) << name << " still popping in";
        EXPECT_GT(root->Transform().localScale.x, scale) << name << " overshoots";
        rt->RunFor(0.1);
        EXPECT_TRUE(layer->CanClick) << name;
        EXPECT_FLOAT_EQ(root->Transform().localScale.x, scale) << name;
        EXPECT_NEAR(dimmer->color.a, 150.0f / 255, 1e-4) << name;
        Ui()->CloseUI(name, true);
    }
}

// The back key goes to what lies on top: the rules opened over a screen close
// and the screen stays; with nothing over it, the screen closes.
TEST_F(LeaderboardScreensTest, TheBackKeyClosesTheRulesOverAScreenAndThenTheScreen) {
    Board(12, 2);
    RunningEvent();
    // Clears views left open earlier, so the rules are the only thing that can lie over the screen
    // under test.
    OpenViewManager::Reset();
    ASSERT_TRUE(LoadSharedLooks([&] { rt->Step(); })) << "the screen stack's root";
    // The mount lies among the screens, as the level-complete screen holds it.
    mount->SetParent(GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot());
    // The step after the key lets the view that received it start closing. The callers then run a
    // second more, which gives the closing animation time to finish.
    const auto back = [&] {
        engine::ui::UiSystem::Get().KeyDown(engine::ui::Key::Escape);
        rt->Step();
    };
    const auto rulesOpen = [] { return OpenViewManager::IsExist("GameRankTipsLayer"); };
    const std::vector<std::function<MyLeaderboard::BaseUI*()>> shows = {
        [&] { return Ui()->ShowRankLayer(); },
        [&] { return Ui()->ShowUI<TournamentLayer>("TournamentLayer"); },
    };
    for (const auto& show : shows) {
        MyLeaderboard::BaseUI* layer = show();
        ASSERT_NE(layer, nullptr);
        const std::string name = layer->UIName();
        SCOPED_TRACE(name);
        rt->RunFor(2);
        // Precondition for the later check: CanClick has to be true before the key is pressed, or
        // its staying true would prove nothing about the screen beneath.
        ASSERT_TRUE(layer->CanClick) << "popped in";
        OpenViewManager::OpenGameRankTipsLayer();
        rt->Run(3);
        ASSERT_TRUE(rulesOpen());
        back();
        rt->RunFor(1);
        EXPECT_FALSE(rulesOpen()) << "the rules answer the key";
        EXPECT_EQ(Ui()->FindShown(name), layer) << "the screen beneath stays";
        EXPECT_TRUE(layer->CanClick) << "and did not start closing";
        back();
        rt->RunFor(1);
        EXPECT_EQ(Ui()->FindShown(name), nullptr) << "with nothing over it the screen closes";
    }
    OpenViewManager::Reset();
}

TEST_F(LeaderboardScreensTest, TheAnnouncementWaitsForAForgottenRewardAndCountsDown) {
    Board(5, 2);
    RunningEvent();
    // This announced event ends in three days while the running one ends in two. The different
    // ends show which of them the countdown uses.
    Data()->SetJsonTimeAndRank({R"({"gametype":"lb1","start":")" +
                                MyLeaderboard::DateTimeText(Now().AddDays(-1)) + R"(","end":")" +
                                MyLeaderboard::DateTimeText(Now().AddDays(3)) + R"("})"});
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "2");
    Ui()->AutoShowHintLayer();
    // With a reward still pending, the call shows nothing and records that the announcement was
    // delayed. Once the setting is back to "0", the same call opens the screen.
    EXPECT_TRUE(Run()->isDelayHint);
    EXPECT_FALSE(Ui()->IsAnyLayerShow());
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
    Ui()->AutoShowHintLayer();
    auto* layer = dynamic_cast<TournamentLayer*>(Ui()->FindShown("TournamentLayer"));
    ASSERT_NE(layer, nullptr);
    rt->RunFor(1.5);
    auto* time =
        screen::Find(layer->Owner(), "Root/CountdownTime/Text")->GetComponent<engine::ui::Text>();
    // Two days less the 1.5 seconds already run leave 1 day, 23 hours and some minutes, and the
    // hours are cut down, not rounded up to "2d 0h".
    EXPECT_EQ(time->text, "1d 23h") << "the running event ends in two days";
    Shot("TournamentLayer");
    layer->CloseFunc();
    rt->RunFor(1);
    EXPECT_EQ(Ui()->FindShown("TournamentLayer"), nullptr);
    EXPECT_FALSE(Data()->IsCurRankHint()) << "closing without playing leaves the hint unseen";
}

}  // namespace
}  // namespace gametest
