/*
 * Checks how a bottle view draws its level data and how it behaves outside a pour: layout under
 * tilt, lifting, placement, label bars, cork, completion effect and markers. Build makes the views
 * from the level, so bottle flags and labels are set before it, and the tests then call a view
 * directly and step frames where something is animated. Slots run from 0 at the top to 3 at the
 * bottom, and a full unit of 1000 is drawn 80 high. The settings, sounds and vibrations go through
 * the shared `neighbours` object, whose recorded lists grow over a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BottleViewTestSupport.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "puzzle/Bottle.h"

using namespace bottletest;
using engine::Vector2;
using puzzle::BottleCtrl;
using puzzle::BottlePart;

namespace {

class DrawTest : public BoardTest {
  protected:
    // Reads the colour actually set on the slot's image, not the colour index in TierList, so it
    // shows whether the palette was applied.
    engine::Color BodyColor(BottleCtrl& v, int slot) {
        return v.ImageChildren[static_cast<size_t>(slot)]->color;
    }
};

}  // namespace

TEST_F(DrawTest, DrawsFilledSlotsAtFullHeightFromThePalette) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 7}});
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    EXPECT_EQ(v.Owner()->Name(), "0");
    EXPECT_EQ(Heights(v), (std::vector<int>{0, 0, 80, 80}));
    EXPECT_EQ(v.CurRealFillAmount, 2000);
    EXPECT_EQ(v.CurShowedFillAmount, 2000);
    EXPECT_EQ(v.TierList, (std::vector<puzzle::Tier>{{0, 0}, {0, 0}, {3, 1000}, {7, 1000}}));
    puzzle::ColorList water = neighbours->WaterColorList();
    EXPECT_EQ(BodyColor(v, 2), water[3]);
    EXPECT_EQ(BodyColor(v, 3), water[7]);
    EXPECT_EQ(BodyColor(v, 0), puzzle::ColorPalette::Transparent);
    EXPECT_EQ(v.GetFirstColor(), water[3]);
    EXPECT_EQ(v.GetLastColor(), water[7]);
    // The slots stack from the bottom of Content; only the top unit shows a surface.
    EXPECT_EQ(v.Children[3]->Transform().anchoredPosition, Vector2(0, 0));
    // A slot sits at 80 * (3 - slot), which puts slot 3 at 0 and slot 2 at 80.
    EXPECT_EQ(v.Children[2]->Transform().anchoredPosition, Vector2(0, 80));
    EXPECT_TRUE(v.Children[2]->FindChild("Up")->ActiveSelf());
    EXPECT_FALSE(v.Children[3]->FindChild("Up")->ActiveSelf());
    EXPECT_FALSE(Active(v, BottlePart::Cork));
    EXPECT_FALSE(Active(v, BottlePart::Wave));
    EXPECT_EQ(v.Part(BottlePart::Wave)->Parent(), v.Part(BottlePart::Content));
}

TEST_F(DrawTest, TiltIsBroughtIntoHalfATurnAndTinyTiltsCountAsNone) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 7}});
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    // Makes Refresh lay the units out on every call. Without it the new tilt would be picked up
    // only when the call counter comes round.
    v.refresh = true;
    v.Owner()->Transform().localRotation = 0.3f;
    v.Refresh();
    EXPECT_FLOAT_EQ(v.LastEulerAngle, 0);
    EXPECT_EQ(v.Children[2]->Transform().anchoredPosition, Vector2(0, 80));
    EXPECT_FLOAT_EQ(v.Children[2]->Transform().localRotation, 0);

    // 200 degrees becomes 200 - 360 = -160, and the units get the opposite angle, 160.
    v.Owner()->Transform().localRotation = 200;
    v.Refresh();
    EXPECT_FLOAT_EQ(v.LastEulerAngle, -160);
    // Tilted: the units turn against the bottle and stay level.
    EXPECT_FLOAT_EQ(v.Children[2]->Transform().localRotation, 160);

    // At rest the layout is refreshed only on every 30th call.
    v.refresh = false;
    v.Owner()->Transform().localRotation = 0;
    // Starts the count afresh, since the calls above may have advanced it. The 29 calls that
    // follow must then leave the old angle in place, and the 30th takes over the new one.
    v.refreshInterval = 0;
    for (int i = 0; i < 29; ++i) v.Refresh();
    EXPECT_FLOAT_EQ(v.LastEulerAngle, -160);
    v.Refresh();
    EXPECT_FLOAT_EQ(v.LastEulerAngle, 0);
}

TEST_F(DrawTest, LiftAndLowerMoveBetweenTheAnchorPoints) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 7}});
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    // Set before SetPosition, which works the anchor points out from the scale; changing it
    // afterwards would leave them as they were.
    v.Scale = 0.8f;
    v.SetPosition({100, 50}, false, false);
    // Lifting raises the bottle by 80 scaled units: 50 + 80 * 0.8 = 114. The other points use half
    // the bottle's size, 65 by 210, scaled the same way.
    EXPECT_EQ(v.MidTop, Vector2(100, 114));
    EXPECT_EQ(v.MidBottom, Vector2(100, 50 - 210 * 0.8f));
    EXPECT_EQ(v.LeftTopPos, Vector2(100 - 65 * 0.8f, 50 + 210 * 0.8f));
    EXPECT_EQ(v.RightTopPos, Vector2(100 + 65 * 0.8f, 50 + 210 * 0.8f));
    // The column above the bottle starts at its top (420) and is 150 high.
    EXPECT_NEAR(v.WaterTopPos.y, 50 - 210 * 0.8f + 420 * 0.8f + 150 * 0.8f, 1e-3);

    v.MoveUp();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(v.Owner()->Transform().anchoredPosition.y, 114);
    // Asks for a rise when the bottle is already up, so MoveDown has a fresh tween to stop. If
    // that tween lived on, it would pull against the descent.
    v.MoveUp();
    Frame();
    v.MoveDown();  // stops the rise and returns
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(v.Owner()->Transform().anchoredPosition.y, 50);
    EXPECT_FALSE(v.UpTweener.IsActive());
}

TEST_F(DrawTest, PlacementAnimatesOnlyWhenTheBottleMoves) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 7}});
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    v.SetPosition({0, 0}, true, true);
    EXPECT_FALSE(v.InAnimation) << "already there";
    v.SetPosition({300, 0}, true, false);
    EXPECT_TRUE(v.InAnimation);
    // BasePos takes the new place at once, while the bottle itself is still on its way.
    EXPECT_EQ(v.BasePos, Vector2(300, 0));
    for (int i = 0; i < 11; ++i) Frame();
    EXPECT_FALSE(v.InAnimation);
    EXPECT_EQ(v.Owner()->Transform().anchoredPosition, Vector2(300, 0));

    // The last bottle of a row waits 0.15 s, then eases in over 0.3 s.
    v.SetPosition({0, 0}, true, true);
    // At 0.02 s a frame, 7 frames make 0.14 s, just inside the wait. The 16 frames after it bring
    // the total to 0.46 s, just past 0.15 + 0.3.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_FLOAT_EQ(v.Owner()->Transform().anchoredPosition.x, 300) << "still waiting";
    for (int i = 0; i < 16; ++i) Frame();
    EXPECT_EQ(v.Owner()->Transform().anchoredPosition, Vector2(0, 0));
    EXPECT_FALSE(v.InAnimation);
}

TEST_F(DrawTest, LabelBarsSitAboveTheirSlot) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 7}});
    level->BottleList[0]->LabelIndexList = {1};
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    ASSERT_EQ(v.BaffleDic.size(), 1u);
    engine::SceneObject* bar = v.BaffleDic[1].Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveSelf());
    // The half height of the bar and the offset of 7 cancel out, leaving 240, the top edge of slot
    // 1: 80 * (3 - 1) + 80. The extra piece sits 50 higher.
    EXPECT_FLOAT_EQ(bar->Transform().anchoredPosition.y, 80 * 3 - 14.0f / 2 + 7);
    engine::SceneObject* piece = v.Baffle1Dic[1].Get();
    ASSERT_NE(piece, nullptr);
    EXPECT_FLOAT_EQ(piece->Transform().anchoredPosition.y, 80 * 3 - 14.0f / 2 + 7 + 50);
    EXPECT_EQ(piece->SiblingIndex(), 0);
    EXPECT_FALSE(Active(v, BottlePart::Baffle)) << "the template stays hidden";
    v.ShowBaffle(1);
    // An index of -1 adds no bar, and asking for 1 again finds the one already stored under that
    // key.
    v.ShowBaffle(-1);
    EXPECT_EQ(v.BaffleDic.size(), 1u) << "the bar is reused";
}

TEST_F(DrawTest, CorkAndCompletionEffect) {
    auto level = puzzletest::LevelOf({{6, 6, 6, 6}, {0, 0, 0, 1}});
    Build(*level, {{-200, 0}, {200, 0}});
    BottleCtrl& full = *views[0];
    EXPECT_TRUE(Active(full, BottlePart::Cork)) << "a completed bottle is drawn corked";

    neighbours->cork = false;
    int ran = 0;
    // With the cork setting off the action still runs, inside the call, so a caller waiting for it
    // is not left hanging.
    views[1]->CorkAnimation([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "without the setting at once";
    EXPECT_FALSE(Active(*views[1], BottlePart::Cork));

    neighbours->cork = true;
    engine::SceneObject* cork = views[1]->Part(BottlePart::Cork);
    // Must be read before CorkAnimation, which lifts the cork by 200 inside the call and lets it
    // drop back to this height.
    const float rest = cork->Transform().anchoredPosition.y;
    views[1]->CorkAnimation([&] { ++ran; });
    EXPECT_FLOAT_EQ(cork->Transform().anchoredPosition.y, rest + 200);
    EXPECT_FLOAT_EQ(cork->GetComponent<engine::ui::Image>()->fillAmount, 0);
    // The action belongs to the end of the drop: 12 frames are not enough, and the 13th runs it
    // with the cork at rest and fully drawn.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(ran, 1);
    Frame();
    EXPECT_EQ(ran, 2);
    EXPECT_FLOAT_EQ(cork->Transform().anchoredPosition.y, rest);
    EXPECT_FLOAT_EQ(cork->GetComponent<engine::ui::Image>()->fillAmount, 1);

    views[1]->ShowFireWork();
    EXPECT_TRUE(Active(*views[1], BottlePart::FireWork));
    EXPECT_EQ(neighbours->clips, (std::vector<int>{puzzle::BottleSound::Water_Full}));
    EXPECT_EQ(neighbours->vibrations, (std::vector<int>{50}));
    rt.RunFor(2.1, 0.02);
    EXPECT_FALSE(Active(*views[1], BottlePart::FireWork)) << "hidden after 2 s";

    // A template without the effect: no sound, no vibration.
    engine::Destroy(views[1]->Part(BottlePart::FireWork));
    Frame();
    views[1]->ShowFireWork();
    // The count is still the 1 from the first effect, because the list is not cleared in between.
    EXPECT_EQ(neighbours->clips.size(), 1u);
}

TEST_F(DrawTest, SinkingAndFloatingMarkers) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 7}, {0, 5, 4, 4}});
    level->BottleList[0]->IsSink = true;
    level->BottleList[1]->IsRise = true;
    Build(*level, {{-200, 0}, {200, 0}});
    EXPECT_TRUE(Active(*views[0], BottlePart::IceCube));
    EXPECT_FALSE(Active(*views[0], BottlePart::Duck));
    engine::SceneObject* content = views[0]->Part(BottlePart::Content);
    // Later siblings are drawn over earlier ones, so the last index keeps the cube in front of the
    // liquid.
    EXPECT_EQ(views[0]->Part(BottlePart::IceCube)->SiblingIndex(),
              static_cast<int>(content->ChildCount()) - 1)
        << "the ice-bound unit and its cube draw last";
    EXPECT_FALSE(Active(*views[1], BottlePart::IceCube));
    engine::SceneObject* duck = views[1]->Part(BottlePart::Duck);
    EXPECT_TRUE(duck->ActiveSelf());
    // In {0, 5, 4, 4} the first filled slot from the top is 1, so the marker belongs under that
    // slot's "Down" child.
    EXPECT_EQ(duck->Parent(), views[1]->Children[1]->FindChild("Down"))
        << "on the topmost filled unit";
}
