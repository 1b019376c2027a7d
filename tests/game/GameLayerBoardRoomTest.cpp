// The board and the buttons around it share the play screen without meeting:
// every board shape of the level tables, a board with an added bottle and one
// with a growing bottle at each of its sizes, each bottle at rest and lifted,
// against the prop buttons, pause, restart, the daily guide and the infinite
// mode's button; and the same seen in a picture of the screen.

#include "GameLayerTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "ScreenPicture.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "levels/PropManager.h"
#include "puzzle/LevelText.h"
#include "remote/MonetizeManager.h"

namespace playtest {
namespace {

using puzzle::PropType;

// Whether two rectangles share any area.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a button draws: its own rectangle and those of its shown pictures and
// words (a count badge stands out of its corner).
engine::Rect DrawnRect(const engine::SceneObject& o) {
    engine::Rect r = engine::ui::WorldRect(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        const engine::SceneObject* c = o.Child(i);
        if (!c->ActiveSelf()) continue;
        if (c->GetComponent<engine::ui::Image>() || c->GetComponent<engine::ui::Text>())
            r = Union(r, engine::ui::WorldRect(*c));
        r = Union(r, DrawnRect(*c));
    }
    return r;
}

class BoardRoomTest : public GameLayerTest {
  protected:
    BoardRoomTest() {
        PropManager::GetInstance()->FaucetTutorialFinished = true;
        // Everything that may stand around the board is on: the daily guide and
        // the infinite mode's entry are unlocked by level 12.
        MonetizeManager::GetInstance()->IsShowDailyIcon = true;
        DailyChallengeManager::GetInstance()->UnlockLevel = 8;
        lm->InfiniteLevelSwitch = true;
        lm->InfiniteLevelUnlockSerial = 8;
        neighbours->coinSwitch = false;
    }
    ~BoardRoomTest() override {
        MonetizeManager::GetInstance()->IsShowDailyIcon = false;
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
        lm->InfiniteLevelSwitch = false;
    }

    // One level of each shape the shipped tables hold: bottle count, modes and
    // slot counts. The tables arrive with the fixture.
    std::map<std::string, std::string> TableShapes() {
        RunUntil([&] { return !lm->HardLevelConfigDic.empty(); }, 600);
        RunUntil([&] { return !lm->DailyChallengeLevelConfigDic.empty(); }, 600);
        std::map<std::string, std::string> shapes;
        auto note = [&](const std::string& text) {
            auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
            if (!level) return;
            std::string key = std::to_string(level->BottleList.size()) + " bottles";
            for (auto mode : level->GameModeList) key += ", mode " + std::to_string(int(mode));
            for (const auto& b : level->BottleList)
                if (b->Content.size() != 4) {
                    key += ", short";
                    break;
                }
            shapes.emplace(key, text);
        };
        for (const auto& [serial, text] : lm->LevelConfigDic) note(text);
        for (const auto& [serial, text] : lm->SpecialLevelConfigDic) note(text);
        for (const auto& [serial, config] : lm->HardLevelConfigDic) note(config.ToLevelString());
        for (const auto& [day, config] : lm->DailyChallengeLevelConfigDic)
            note(config.ToLevelString());
        return shapes;
    }

    GameLayer* OpenAt12(const std::string& level) {
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt.Step();
        Levels(std::vector<std::string>(12, level));
        AtLevel(12);
        GameLayer* view = Open();
        Settle(0.5);
        // Owned props: an add is made at once.
        for (PropType type : {PropType::Add, PropType::Undo, PropType::Faucet})
            PropManager::GetInstance()->SetCount(type, 9, false);
        return view;
    }

    // The buttons around the board, each of which must be shown here.
    std::vector<engine::SceneObject*> Around() {
        std::vector<engine::SceneObject*> out;
        for (const GameLayerCtrl::Element* e :
             {&Ctrl()->PauseBtn, &Ctrl()->ResetBtn, &Ctrl()->GuideToDaily,
              &Ctrl()->GotoInfiniteModeHomeBt}) {
            EXPECT_TRUE(e->Get() && e->Get()->ActiveInHierarchy())
                << (e->Get() ? e->Get()->Name() : "an element") << " is not shown";
            if (e->Get()) out.push_back(e->Get());
        }
        engine::SceneObject* bar = Ctrl()->BottomButtons.Get();
        size_t props = 0;
        for (size_t i = 0; i < bar->ChildCount(); ++i)
            if (bar->Child(i)->ActiveInHierarchy()) {
                out.push_back(bar->Child(i));
                ++props;
            }
        EXPECT_EQ(props, PropManager::GetInstance()->AvailableProps.size()) << "props shown";
        return out;
    }

    // Each bottle's room: at rest, and lifted by its board scale's slot height.
    std::vector<engine::Rect> BottleRooms() {
        std::vector<engine::Rect> out;
        for (const auto& h : View()->BottleCtrlList) {
            const puzzle::BottleCtrl* b = h.Get();
            if (!b) continue;
            engine::Rect r = engine::ui::WorldRect(*b->Owner());
            r.y -= b->Owner()->Transform().anchoredPosition.y - b->BasePos.y;  // at rest
            r.height += b->MidTop.y - b->BasePos.y;
            out.push_back(r);
        }
        return out;
    }

    void ExpectRoom(const std::string& what) { ExpectRoom(what, Around()); }
    void ExpectRoom(const std::string& what, const std::vector<engine::SceneObject*>& buttons) {
        SCOPED_TRACE(what);
        const auto rooms = BottleRooms();
        ASSERT_EQ(rooms.size(), View()->BottleList.size());
        for (size_t i = 0; i < rooms.size(); ++i)
            for (engine::SceneObject* button : buttons)
                EXPECT_FALSE(Meet(rooms[i], DrawnRect(*button)))
                    << "bottle " << i << " of " << rooms.size() << " meets " << button->Name();
    }
};

}  // namespace

TEST_F(BoardRoomTest, EveryTableBoardLiftedOrAtRestStaysClearOfTheButtons) {
    const auto shapes = TableShapes();
    ASSERT_GE(shapes.size(), 10u);
    size_t widest = 0;
    for (const auto& [shape, level] : shapes) {
        ASSERT_NE(OpenAt12(level), nullptr) << shape;
        widest = std::max(widest, View()->BottleList.size());
        ExpectRoom(shape);
    }
    EXPECT_GE(widest, 13u) << "the widest rows are among them";
}

TEST_F(BoardRoomTest, AnAddedBottleAndAGrowingOneStayClearOfTheButtons) {
    for (const auto& [shape, level] : TableShapes()) {
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
        ASSERT_NE(OpenAt12(level), nullptr) << shape;
        const size_t before = View()->BottleList.size();
        View()->AddBtnClick();
        Settle();
        ASSERT_EQ(View()->BottleList.size(), before + 1) << shape;
        ExpectRoom(shape + ", a bottle added");

        MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
        ASSERT_NE(OpenAt12(level), nullptr) << shape;
        RunUntil([&] { return View()->DynamicBottlePrefab[3] != nullptr; }, 120);
        for (int slots = 1; slots <= 4; ++slots) {
            View()->AddBtnClick();
            Settle();
            ASSERT_EQ(lm->CurLevel->BottleList.back()->Content.size(), static_cast<size_t>(slots));
            ExpectRoom(shape + ", growing bottle of " + std::to_string(slots));
        }
    }
}

// The endless board's two rows of five keep clear of its score, its droplets
// and its step marks above, and of pause, restart and the props.
TEST_F(BoardRoomTest, TheEndlessBoardStaysClearOfItsScoreDropletsAndSteps) {
    AtLevel(40);
    lm->SetIsOpenInfiniteLevel(true);
    ASSERT_NE(Open(), nullptr);
    Settle(0.5);
    ASSERT_EQ(View()->BottleList.size(), 10u);
    std::vector<engine::SceneObject*> around;
    for (const GameLayerCtrl::Element* e :
         {&Ctrl()->InfiniteLevelUI, &Ctrl()->WaterDroplets, &Ctrl()->InfiniteLevelStep,
          &Ctrl()->PauseBtn, &Ctrl()->ResetBtn, &Ctrl()->AddBtn, &Ctrl()->UndoBtn}) {
        ASSERT_TRUE(e->Get());
        EXPECT_TRUE(e->Get()->ActiveInHierarchy()) << e->Get()->Name();
        around.push_back(e->Get());
    }
    ExpectRoom("the endless board", around);
    lm->SetIsOpenInfiniteLevel(false);
}

// In the picture, a lifted bottle of the upper row and the lower row's bottles
// leave every button as it is drawn without the board, and the buttons leave
// every bottle as it is drawn without them.
TEST_F(BoardRoomTest, ThePictureShowsTheBoardAndTheButtonsApart) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testsupport::TempDir dir;
    // Eight bottles: two full-size rows of four, the first under the daily guide.
    ASSERT_NE(OpenAt12("1^2^3^1^2^3^1^2^3^1^2^3^0^0^0^0^1^2^3^1^2^3^1^2^3^1^2^3^0^0^0^0"), nullptr);
    TapBottle(0);
    Settle(0.3);
    const puzzle::BottleCtrl* lifted = View()->BottleCtrlList.front().Get();
    ASSERT_NEAR(Bottle(0)->Transform().anchoredPosition.y, lifted->MidTop.y, 1e-3) << "lifted";
    const auto buttons = Around();
    const auto rooms = BottleRooms();

    auto picture = [&](const char* name) {
        auto p = gametest::DrawScreen(rt.Rt(), dir.Path(), name);
        EXPECT_TRUE(p) << name;
        return p ? *p : engine::sdl::Picture{};
    };
    // Differing pixels inside a world rectangle of the 540 x 960 pictures.
    auto differing = [](const engine::sdl::Picture& a, const engine::sdl::Picture& b,
                        const engine::Rect& r) {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(r.x / 2));
        const int x1 = std::min(a.width, static_cast<int>((r.x + r.width) / 2) + 1);
        const int y0 = std::max(0, static_cast<int>((1920 - r.y - r.height) / 2));
        const int y1 = std::min(a.height, static_cast<int>((1920 - r.y) / 2) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto p = a.At(x, y), q = b.At(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6;
            }
        return n;
    };
    const engine::sdl::Picture whole = picture("board-and-buttons.png");
    engine::SceneObject* board = Ctrl()->BottleList.Get();
    board->SetActive(false);
    const engine::sdl::Picture buttonsOnly = picture("buttons.png");
    board->SetActive(true);
    for (engine::SceneObject* b : buttons) b->SetActive(false);
    const engine::sdl::Picture boardOnly = picture("board.png");
    for (engine::SceneObject* b : buttons) b->SetActive(true);
    ASSERT_EQ(whole.width, 540);
    for (engine::SceneObject* b : buttons)
        EXPECT_EQ(differing(whole, buttonsOnly, DrawnRect(*b)), 0)
            << "the board draws over " << b->Name();
    for (size_t i = 0; i < rooms.size(); ++i)
        EXPECT_EQ(differing(whole, boardOnly, rooms[i]), 0) << "a button draws over bottle " << i;
}

// A growing bottle is drawn as the skin's bottles are: its shadow is theirs,
// not a flat bar under it.
TEST_F(BoardRoomTest, AGrowingBottleStandsOnTheShadowTheOtherBottlesHave) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testsupport::TempDir dir;
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    ASSERT_NE(OpenAt12(kSeven), nullptr);
    RunUntil([&] { return View()->DynamicBottlePrefab[3] != nullptr; }, 120);
    View()->AddBtnClick();
    Settle();
    ASSERT_EQ(View()->BottleList.size(), 8u);
    auto shadowOf = [&](int i) {
        auto* ctrl = View()->BottleCtrlList[static_cast<size_t>(i)].Get();
        engine::SceneObject* shadow = ctrl ? ctrl->Part(puzzle::BottlePart::Shadow) : nullptr;
        EXPECT_NE(shadow, nullptr) << i;
        return shadow ? engine::ui::WorldRect(*shadow) : engine::Rect{};
    };
    const engine::Rect grown = shadowOf(7), beside = shadowOf(6);  // the lower row's last two
    ASSERT_NEAR(grown.y, beside.y, 1) << "both stand on the row's floor";
    const auto p = gametest::DrawScreen(rt.Rt(), dir.Path(), "growing-bottle.png");
    ASSERT_TRUE(p);
    int worst = 0;
    for (int dy = 0; dy < static_cast<int>(grown.height / 2); ++dy)
        for (int dx = 0; dx < static_cast<int>(grown.width / 2); ++dx) {
            const int y = static_cast<int>((1920 - grown.y - grown.height) / 2) + dy;
            const auto a = p->At(static_cast<int>(grown.x / 2) + dx, y);
            const auto b = p->At(static_cast<int>(beside.x / 2) + dx, y);
            worst =
                std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 12) << "the growing bottle's shadow differs from its neighbour's";
}

}  // namespace playtest
