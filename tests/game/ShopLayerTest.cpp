/*
 * Runs the skin shop over the shipped bundles and language table and checks its bottle and
 * background tabs, pages, item looks and lock line. The fixture waits for the shared bundle, the
 * bottle pictures and the words; a test then edits the saved skin states or the loaded pictures
 * and opens the shop, which builds its items from them. Saved states are strings: "0", "4" and "5"
 * are locked, "1" is owned but unseen, "2" owned and "3" in use. Items are clicked directly or
 * through TapOnScreen(), which adds the hit test. Tests that switch the language return to EN.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "LaidOutWords.h"
#include "economy/ShopLayer.h"
#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteSource.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/GameUIManager.h"
#include "levels/RemoteBottleManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

namespace gametest {
namespace {

using GameFrameWork::UIHelper::GameUIManager;

class ShopLayerTest : public GameStoreTest {
  protected:
    ShopLayerTest() {
        OpenViewManager::Reset();
        Load("frameworkdependencies");
        GameUIManager::GetInstance()->Init();
        // The shipped bottle pictures arrive first; the tests then choose theirs.
        RemoteBottleManager::GetInstance();
        rt->RunFor(2);
        // The lines are held against the table's words: none without the table.
        auto* texts = LocalizationManager::GetInstance();
        // Bounded, so a missing table ends in a failure instead of a hang. GoogleTest's ASSERT
        // macros cannot be used in a constructor, hence the EXPECT after it.
        for (int i = 0; i < 600 && !texts->LanguageConfig; ++i) rt->Step();
        EXPECT_TRUE(texts->LanguageConfig) << "no language table";
    }
    ~ShopLayerTest() override { OpenViewManager::Reset(); }
    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        bool loaded = false;
        // The callback gets the name of a bundle that arrived, so it is compared with this
        // bundle's key. With |= a later call for another name cannot clear the flag.
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        for (int i = 0; i < 600 && !loaded; ++i) rt->Step();
        ASSERT_TRUE(loaded) << bundle;
    }
    // Marks festival bottle pictures as loaded (the exhibit ceiling follows).
    void PicturesUpTo(int highest) {
        // Clears the keys 9 to 23 and puts back only the highest, so PicturesUpTo(12) leaves 12
        // present and 9 to 11 missing, and PicturesUpTo(8) leaves none of them. The entry is a
        // null picture: the key alone raises the ceiling. Call it before Open(), as the pages are
        // built on opening.
        auto& pictures = RemoteBottleManager::GetInstance()->Bottle_;
        for (int i = 9; i <= 23; ++i) pictures.erase(i);
        if (highest >= 9) pictures[highest] = nullptr;
    }
    std::shared_ptr<ShopLayer> Open() {
        OpenViewManager::OpenShopLayer();
        rt->Run(3);
        return GameUIManager::GetInstance()->GetUIView<ShopLayer>();
    }
    void CloseShop() {
        OpenViewManager::CloseShopLayer();
        rt->Run(2);
    }
    // Walks two levels, the pages and then the items on them, and skips children without a
    // ShopItemCtrl. The result runs page by page, so slot k of page p is skin p * 6 + k: items[13]
    // is the second item of the third page.
    static std::vector<ShopItemCtrl*> Items(engine::SceneObject* content) {
        std::vector<ShopItemCtrl*> items;
        for (size_t p = 0; p < content->ChildCount(); ++p)
            for (size_t k = 0; k < content->Child(p)->ChildCount(); ++k)
                if (auto* item = content->Child(p)->Child(k)->GetComponent<ShopItemCtrl>())
                    items.push_back(item);
        return items;
    }
    // An empty handle counts as off. This reads the object's own flag, so an item on a hidden tab
    // can still be on.
    static bool On(const engine::Handle<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
    // A player's tap on the middle of `element`, through the hit test; runs its frame.
    void TapOnScreen(engine::SceneObject* element) {
        // The ray may hit a child such as a label, so the loop climbs the parents to find
        // `element`. If something else lies on top the test fails and names it. A button that is
        // switched off still takes the hit, which lets tests tap it and check that nothing
        // happens.
        ASSERT_NE(element, nullptr);
        const engine::Rect r = engine::ui::WorldRect(*element);
        const engine::Vector2 spot{r.x + r.width / 2, r.y + r.height / 2};
        engine::SceneObject* hit = engine::ui::UiSystem::Get().Raycast(spot);
        bool inside = false;
        for (engine::SceneObject* o = hit; o && !inside; o = o->Parent()) inside = o == element;
        ASSERT_TRUE(inside) << element->Name() << " lies under " << (hit ? hit->Name() : "nothing");
        engine::ui::UiSystem::Get().Tap(spot);
        rt->Step();
    }
    static std::string Text(const engine::Handle<engine::SceneObject>& o) {
        return o->GetComponent<engine::ui::Text>()->text;
    }
    static engine::Color Ink(const engine::Handle<engine::SceneObject>& o) {
        return o->GetComponent<engine::ui::Text>()->color;
    }
    // Channel bytes in hex scaled to the range 0 to 1: 0x67 is 103, and 103 / 255 is about 0.404.
    static constexpr engine::Color kChosenInk{0x67 / 255.0f, 0x29 / 255.0f, 0x04 / 255.0f, 1};
    static constexpr engine::Color kOtherInk{0xE8 / 255.0f, 0xCE / 255.0f, 0xBC / 255.0f, 1};
    static std::string Face(const engine::Handle<engine::SceneObject>& o) {
        return o->GetComponent<engine::ui::Image>()->sprite;
    }
    PlayerSavedSetManager* Saved() { return PlayerSavedSetManager::GetInstance(); }
};

TEST_F(ShopLayerTest, TheBottleTabHasAPageForEverySixSkinsUpToTheCeiling) {
    // Skins count from 0, so a ceiling of 11 means 12 skins on two full pages, and 12 adds a
    // thirteenth that needs a third page. 17 and 18 lie on the two sides of the next step. In
    // general, pages = ceiling / 6 + 1 in whole numbers.
    const struct {
        int ceiling, pages;
    } cases[] = {{8, 2}, {11, 2}, {12, 3}, {17, 3}, {18, 4}, {23, 4}};
    for (const auto& c : cases) {
        PicturesUpTo(c.ceiling);
        auto shop = Open();
        ASSERT_TRUE(shop && shop->_LayerCtrl) << c.ceiling;
        EXPECT_EQ(shop->TubePageNum, c.pages) << c.ceiling;
        engine::SceneObject* content = shop->_LayerCtrl->TubeScrollContentObj.Get();
        EXPECT_EQ(Items(content).size(), static_cast<size_t>(c.pages * 6)) << c.ceiling;
        // The content keeps four page objects whatever the ceiling; unneeded ones are hidden and
        // hold no items, which is why the count above is exact.
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(content->Child(static_cast<size_t>(page))->ActiveSelf(), page < c.pages)
                << c.ceiling << " page " << page;
        EXPECT_EQ(Items(shop->_LayerCtrl->BgScrollContentObj.Get()).size(), 6u);
        EXPECT_FALSE(shop->_LayerCtrl->BaseItem->ActiveSelf());
        CloseShop();
    }
}

// In every language the page arrows lie inside the box, clear of its rim, of
// the grid and of the line under them.
TEST_F(ShopLayerTest, ThePageArrowsLieInsideTheBoxClearOfTheGridAndTheLockLine) {
    PicturesUpTo(23);
    const DrawnFont font;
    auto* loc = LocalizationManager::GetInstance();
    for (const char* language : LocalizationManager::NowExistLanguage) {
        SCOPED_TRACE(language);
        // The language is set before the shop opens, and the second's run below lets the panel's
        // entry end, so the rectangles are measured at rest.
        loc->SwitchLanguage(language);
        auto shop = Open();
        ASSERT_TRUE(shop && shop->_LayerCtrl);
        rt->RunFor(1);
        auto* pager = shop->_LayerCtrl->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>();
        ASSERT_NE(pager, nullptr);
        const engine::Rect box = engine::ui::WorldRect(*shop->_LayerCtrl->AnimeBox);
        const engine::Rect grid = engine::ui::WorldRect(*shop->_LayerCtrl->BGArea);
        const auto line = WordsRect(*pager->LockText);
        ASSERT_TRUE(line);
        for (engine::SceneObject* arrow : {pager->LeftBt.Get(), pager->RightBt.Get()}) {
            SCOPED_TRACE(arrow->Name());
            const engine::Rect r = engine::ui::WorldRect(*arrow);
            EXPECT_TRUE(Inside(r, box, 20)) << "on or across the box's rim";
            // y grows upwards here, so being under the grid means the arrow's top edge is at or
            // below grid.y. Lying wholly to the left or right of the grid is accepted too.
            EXPECT_TRUE(r.y + r.height <= grid.y || r.x + r.width <= grid.x ||
                        r.x >= grid.x + grid.width)
                << "over the grid";
            EXPECT_GE(r.y, line->y + line->height) << "on the line under it";
        }
        CloseShop();
    }
    loc->SwitchLanguage("EN");
}

TEST_F(ShopLayerTest, ItemsLookAsTheirStoredStates) {
    PicturesUpTo(12);  // pictures of 9 to 11 are missing, 12 is there
    auto& states = Saved()->DefaultTubeSkinState;
    states[1] = "2";
    states[2] = "1";
    states[6] = "4";
    auto shop = Open();
    ASSERT_TRUE(shop);
    auto items = Items(shop->_LayerCtrl->TubeScrollContentObj.Get());
    // The ceiling of 12 gives three pages of six slots, although only the skins 0 to 12 exist.
    // Slots 13 to 17 are filler on the last page.
    ASSERT_EQ(items.size(), 18u);
    // Skin 0 is in use without being set here: the store of a new player already has it so.
    auto* inUse = items[0];
    EXPECT_TRUE(On(inUse->SelectImage) && On(inUse->SelectGlodImage));
    EXPECT_FALSE(On(inUse->LockImg) || On(inUse->RemindImage));
    EXPECT_TRUE(On(items[2]->RemindImage)) << "owned, not yet seen";
    EXPECT_FALSE(On(items[1]->RemindImage));
    EXPECT_TRUE(On(items[6]->LockImg));
    // A festival skin below the ceiling still shows that it exists: a lock over a default picture.
    auto* below = items[10];  // "5" without a picture, below the ceiling
    EXPECT_EQ(below->LockState, "5");
    EXPECT_TRUE(On(below->LockImg) && On(below->ItemDefaultImg));
    EXPECT_FALSE(On(below->ItemImg));
    auto* above = items[13];  // "5" above the ceiling: nothing at all
    EXPECT_FALSE(On(above->LockImg) || On(above->ItemDefaultImg) || On(above->ItemImg) ||
                 On(above->BgImg));
    EXPECT_EQ(items[17]->LockState, "5");
    EXPECT_EQ(Items(shop->_LayerCtrl->TubeScrollContentObj.Get()).back()->index, 17);
}

TEST_F(ShopLayerTest, BottlePicturesShowAfterTheirBundlesAreReleasedAndTheInUseCardIsNotCovered) {
    // The play screen takes skin 1's template: every other skin bundle is released.
    bool got = false;
    RemoteBottleManager::GetInstance()->GetBottleTemplate(
        1, [&got](std::shared_ptr<engine::TextAsset>, int) { got = true; });
    for (int i = 0; i < 600 && !got; ++i) rt->Step();
    ASSERT_TRUE(got);
    // Makes sure skin 0's bundle really is gone; with it still loaded, the picture check below
    // would pass without proving anything.
    ASSERT_FALSE(GameFrameWork::AssetHelper::AssetManager::GetInstance()->AssetBundleLoaded(
        RemoteBottleManager::BottleGroup, "0"));
    auto shop = Open();
    ASSERT_TRUE(shop);
    auto items = Items(shop->_LayerCtrl->TubeScrollContentObj.Get());
    ASSERT_GE(items.size(), 9u);
    // What a renderer looks up for a name: the run-time sprites, then the loaded bundles.
    GameFrameWork::AssetHelper::BundleSpriteSource bundles;
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const auto* picture = items[i]->ItemImg->GetComponent<engine::ui::Image>();
        ASSERT_FALSE(picture->sprite.empty());
        engine::render::SpriteImage image;
        // The run-time registry is asked first and the loaded bundles only when it has no such
        // name. A picture found in neither would be drawn as nothing.
        EXPECT_TRUE(engine::render::RuntimeSprite::Registry().Find(picture->sprite, image) ||
                    bundles.Find(picture->sprite, image));
    }
    // The in-use card's gold frame lies behind its bottle, not over it.
    ShopItemCtrl* inUse = nullptr;
    for (auto* item : items)
        if (item->LockState == "3") inUse = item;
    ASSERT_NE(inUse, nullptr);
    ASSERT_TRUE(On(inUse->SelectGlodImage) && On(inUse->ItemImg));
    // Siblings are drawn in index order, so the lower index is painted first and ends up behind.
    EXPECT_LT(inUse->SelectGlodImage->SiblingIndex(), inUse->ItemImg->SiblingIndex());
}

TEST_F(ShopLayerTest, TheTabLabelsSpeakThePlayersLanguage) {
    auto* loc = LocalizationManager::GetInstance();
    auto shop = Open();
    ASSERT_TRUE(shop);
    auto label = [&](const engine::Handle<engine::SceneObject>& o) {
        return o->GetComponent<engine::ui::Text>()->text;
    };
    // The shop stays open during the switch, so its labels have to follow the change without being
    // rebuilt by a new opening.
    for (const char* language : {"DE", "EN"}) {
        SCOPED_TRACE(language);
        loc->SwitchLanguage(language);
        rt->Run(2);
        EXPECT_EQ(label(shop->_LayerCtrl->TubeSkinText), loc->GetText("shop_bottles"));
        EXPECT_EQ(label(shop->_LayerCtrl->BgSkinText), loc->GetText("shop_themes"));
    }
    loc->SwitchLanguage("DE");
    // A literal word, because the loop above compares two values that both come from the same
    // table.
    EXPECT_EQ(loc->GetText("shop_bottles"), "Flaschen");
    loc->SwitchLanguage("EN");
}

TEST_F(ShopLayerTest, TappingANewSkinPutsItInUseAndPutsOutTheDot) {
    auto& states = Saved()->DefaultTubeSkinState;
    // Turns other unseen skins into seen ones, so skin 2 alone lights the tab's dot. Otherwise the
    // dot could rightly stay on after the tap.
    for (auto& s : states)
        if (s == "1") s = "2";
    states[2] = "1";
    auto shop = Open();
    ASSERT_TRUE(shop);
    const int was = [&] {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i] == "3") return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(was, 0);
    ASSERT_TRUE(shop->TubeSkinRemindImg && shop->TubeSkinRemindImg->Owner()->ActiveSelf());
    int redraws = 0;
    GameFrameWork::MsgCallback<> cb([&redraws] { ++redraws; });
    GameFrameWork::Messenger::AddListener("MSG_GAMELAYER_REFRESHBOTTLE", cb);
    auto items = Items(shop->_LayerCtrl->TubeScrollContentObj.Get());
    items[2]->OnClick();
    // No frame runs between the click and this line, so the redraw message must have been sent
    // within OnClick() itself.
    GameFrameWork::Messenger::RemoveListener("MSG_GAMELAYER_REFRESHBOTTLE", cb);
    EXPECT_EQ(states[2], "3");
    // The old skin drops from "3" to "2" in the same tap, which keeps a single bottle in use. The
    // items are checked beside the saved states, as both must change.
    EXPECT_EQ(states[static_cast<size_t>(was)], "2");
    EXPECT_EQ(items[2]->LockState, "3");
    EXPECT_EQ(items[static_cast<size_t>(was)]->LockState, "2");
    EXPECT_FALSE(shop->TubeSkinRemindImg->Owner()->ActiveSelf());
    EXPECT_EQ(redraws, 1);
    // A locked skin takes no tap.
    items[6]->OnClick();
    EXPECT_EQ(states[2], "3");
}

// A tap on a locked skin changes nothing and says how the skin is won, in the
// shop's own lock line under the grid (no toast over the skins).
TEST_F(ShopLayerTest, ATapOnALockedSkinSaysHowItIsWon) {
    auto* saved = Saved();
    saved->DefaultTubeSkinState[3] = "0";
    saved->DefaultTubeSkinState[9] = "5";
    saved->DefaultBgSkinState[2] = "0";
    auto shop = Open();
    ASSERT_TRUE(shop);
    int toasts = 0;
    GameFrameWork::MsgCallback<std::string> heard([&toasts](std::string) { ++toasts; });
    GameFrameWork::Messenger::AddListener<std::string>("MGS_BROADCAST_MESSAGE", heard);
    auto* loc = LocalizationManager::GetInstance();
    const auto* line = shop->_LayerCtrl->LockRemindTxt->GetComponent<engine::ui::Text>();
    ASSERT_TRUE(line);
    // The order makes the line change back and forth: "5" asks for "b154", while "0" and "4" ask
    // for "b55", and skin 9 comes twice with another skin between. The background case runs with
    // the bottle tab in front, which works because OnClick() needs no hit test.
    const struct {
        engine::SceneObject* tab;
        size_t item;
        const char* state;
        const char* word;
    } cases[] = {{shop->_LayerCtrl->TubeScrollContentObj.Get(), 9, "5", "b154"},
                 {shop->_LayerCtrl->TubeScrollContentObj.Get(), 3, "0", "b55"},
                 {shop->_LayerCtrl->TubeScrollContentObj.Get(), 9, "5", "b154"},
                 {shop->_LayerCtrl->TubeScrollContentObj.Get(), 6, "4", "b55"},
                 {shop->_LayerCtrl->BgScrollContentObj.Get(), 2, "0", "b55"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        auto items = Items(c.tab);
        ASSERT_GT(items.size(), c.item);
        ASSERT_EQ(items[c.item]->LockState, c.state);
        items[c.item]->OnClick();
        EXPECT_EQ(items[c.item]->LockState, c.state) << "the locked skin was taken";
        EXPECT_EQ(line->text, loc->GetText(c.word)) << "the lock line says how it is won";
        // The tap makes the line pulse; after 0.7 s it must be back at scale 1, so that repeated
        // taps do not leave it enlarged.
        rt->RunFor(0.7);
        EXPECT_NEAR(line->Owner()->Transform().localScale.x, 1, 1e-3) << "its pulse ends";
    }
    EXPECT_EQ(toasts, 0) << "no toast lies over the skins";
    GameFrameWork::Messenger::RemoveListener<std::string>("MGS_BROADCAST_MESSAGE", heard);
}

// With every skin of a kind won, the lock line says so and keeps saying it: on
// opening, on either tab, on every bottle page and after a language switch. A
// kind with a skin still locked says how skins are won.
TEST_F(ShopLayerTest, TheLockLineSaysAllSkinsAreUnlockedOnTheTabWhoseSkinsAreAllWon) {
    auto* saved = Saved();
    // Wins whatever is in state "0" and leaves "4" and "5" as they are, so the line below counts
    // the bottles as all unlocked although such skins remain. One background is locked again to
    // make the two tabs differ.
    for (auto* states : {&saved->DefaultTubeSkinState, &saved->DefaultBgSkinState})
        for (auto& s : *states)
            if (s == "0") s = "2";
    saved->DefaultBgSkinState[3] = "0";
    auto shop = Open();
    ASSERT_TRUE(shop);
    ShopLayerCtrl* c = shop->_LayerCtrl;
    auto* pager = c->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>();
    ASSERT_NE(pager, nullptr);
    auto* loc = LocalizationManager::GetInstance();
    auto line = [&] { return Text(c->LockRemindTxt); };
    rt->RunFor(1);
    EXPECT_EQ(line(), loc->GetText("b56")) << "on opening";
    TapOnScreen(pager->RightBt.Get());
    rt->RunFor(0.5);
    ASSERT_EQ(pager->GetNowPage(), 1);
    EXPECT_EQ(line(), loc->GetText("b56")) << "on the second bottle page";
    TapOnScreen(c->BgSkinBt.Get());
    rt->RunFor(0.5);
    EXPECT_EQ(line(), loc->GetText("b55")) << "a background is still locked";
    // Changing the saved state does not touch the open shop. The line is worked out again when a
    // tab opens, hence the way over the bottle tab and back.
    saved->DefaultBgSkinState[3] = "2";
    TapOnScreen(c->TubeSkinBt.Get());
    TapOnScreen(c->BgSkinBt.Get());
    rt->RunFor(0.5);
    EXPECT_EQ(line(), loc->GetText("b56")) << "on the background tab";
    loc->SwitchLanguage("DE");
    rt->RunFor(0.5);
    EXPECT_EQ(line(), "Alle Skins freigeschaltet!") << "after a language switch";
    TapOnScreen(c->TubeSkinBt.Get());
    rt->RunFor(0.5);
    EXPECT_EQ(line(), "Alle Skins freigeschaltet!") << "back on the bottle tab";
    loc->SwitchLanguage("EN");
}

TEST_F(ShopLayerTest, ADragTurnsThePageOnceItPassesAQuarterOfTheWayToTheNext) {
    // Two pages rest at 0 and 1, so a quarter of the way is 0.25: 0.24 springs back and 0.26
    // turns. Three pages rest at 0, 0.5 and 1, so the limit halves to 0.125, between 0.12 and
    // 0.13.
    const struct {
        int ceiling;
        float at;
        int page;
    } cases[] = {{8, 0.24f, 0}, {8, 0.26f, 1}, {12, 0.12f, 0}, {12, 0.13f, 1}};
    for (const auto& c : cases) {
        PicturesUpTo(c.ceiling);
        auto shop = Open();
        ASSERT_TRUE(shop);
        auto* pager = shop->_LayerCtrl->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>();
        auto* rect =
            shop->_LayerCtrl->TubeSkinScrollObj->GetComponent<GameFrameWork::CustomScrollRect>();
        ASSERT_TRUE(pager && rect);
        EXPECT_FALSE(pager->LeftBt->GetComponent<engine::ui::Button>()->interactable);
        // A drag is played by hand: begin, move the view, end. The page is chosen in OnEndDrag(),
        // so it can be read at once, while the view needs the half second below to glide there.
        pager->OnBeginDrag({});
        rect->SetHorizontalNormalizedPosition(c.at);
        pager->OnEndDrag({});
        EXPECT_EQ(pager->GetNowPage(), c.page) << c.ceiling << " at " << c.at;
        rt->RunFor(0.5);
        EXPECT_NEAR(rect->HorizontalNormalizedPosition(),
                    pager->posList[static_cast<size_t>(c.page)], 0.01);
        CloseShop();
    }
}

// The background tab: its button shows the six backgrounds in place of the
// bottles, its face turns light and the other dark, the remind text asks how
// skins are won; a background tapped there is put in use; the bottle tab's button
// brings the bottles back on the page they were left on.
TEST_F(ShopLayerTest, TheTabButtonsSwitchBetweenTheBottlesAndTheBackgrounds) {
    // Locks the backgrounds apart from the one in use and then frees number 4, so the test has one
    // to take and one, number 2, to be refused.
    auto* saved = Saved();
    for (auto& s : saved->DefaultBgSkinState)
        if (s != "3") s = "0";
    saved->DefaultBgSkinState[4] = "2";
    auto shop = Open();
    ASSERT_TRUE(shop);
    rt->RunFor(1);  // the panel's entry
    ShopLayerCtrl* c = shop->_LayerCtrl;
    auto* pager = c->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>();
    ASSERT_NE(pager, nullptr);
    auto* loc = LocalizationManager::GetInstance();
    TapOnScreen(pager->RightBt.Get());
    // Leaves the first page on purpose: returning to page 0 later would look the same as having
    // forgotten the page.
    ASSERT_EQ(pager->GetNowPage(), 1);

    TapOnScreen(c->BgSkinBt.Get());
    EXPECT_FALSE(On(c->TubeSkinScrollObj));
    EXPECT_TRUE(On(c->BgSkinScrollObj));
    EXPECT_EQ(Face(c->BgSkinBt), "btnBg");
    EXPECT_EQ(Face(c->TubeSkinBt), "btnBg2");
    EXPECT_EQ(Ink(c->BgSkinText), kChosenInk) << "the chosen tab's label is dark on its face";
    EXPECT_EQ(Ink(c->TubeSkinText), kOtherInk);
    EXPECT_EQ(Text(c->LockRemindTxt), loc->GetText("b55"));
    auto backgrounds = Items(c->BgScrollContentObj.Get());
    ASSERT_EQ(backgrounds.size(), 6u);
    int bgSwitches = 0;
    GameFrameWork::MsgCallback<> heard([&bgSwitches] { ++bgSwitches; });
    GameFrameWork::Messenger::AddListener("MSG_SWITCH_BG_SKIN", heard);
    rt->RunFor(0.5);
    TapOnScreen(backgrounds[4]->Owner());
    GameFrameWork::Messenger::RemoveListener("MSG_SWITCH_BG_SKIN", heard);
    EXPECT_EQ(saved->DefaultBgSkinState[4], "3");
    EXPECT_EQ(bgSwitches, 1);
    EXPECT_TRUE(On(backgrounds[4]->SelectImage));
    TapOnScreen(backgrounds[2]->Owner());  // locked
    EXPECT_EQ(saved->DefaultBgSkinState[4], "3");

    TapOnScreen(c->TubeSkinBt.Get());
    EXPECT_TRUE(On(c->TubeSkinScrollObj));
    EXPECT_FALSE(On(c->BgSkinScrollObj));
    EXPECT_EQ(Face(c->TubeSkinBt), "btnBg");
    EXPECT_EQ(Face(c->BgSkinBt), "btnBg2");
    EXPECT_EQ(Ink(c->TubeSkinText), kChosenInk);
    EXPECT_EQ(Ink(c->BgSkinText), kOtherInk);
    EXPECT_EQ(pager->GetNowPage(), 1) << "the bottle tab came back on another page";
    EXPECT_EQ(Text(c->LockRemindTxt), loc->GetText("b154"));
    EXPECT_TRUE(pager->LeftBt->GetComponent<engine::ui::Button>()->interactable);

    // A tab whose button is switched off does not open.
    c->BgSkinBt->GetComponent<engine::ui::Button>()->interactable = false;
    // The switched-off button still lies under the tap, so TapOnScreen() passes its hit check and
    // the tab itself has to refuse.
    TapOnScreen(c->BgSkinBt.Get());
    EXPECT_TRUE(On(c->TubeSkinScrollObj));
    EXPECT_FALSE(On(c->BgSkinScrollObj));
    EXPECT_EQ(Face(c->TubeSkinBt), "btnBg");
}

// The pager's buttons turn one page at a time and the view glides there: the
// left button is off on the first page, the right one on the last, the current
// page's dot is lit, and the lock text says how later pages are won.
TEST_F(ShopLayerTest, ThePagerButtonsTurnOnePageAtATimeBetweenTheEnds) {
    auto* loc = LocalizationManager::GetInstance();
    for (const int ceiling : {8, 12, 23}) {
        SCOPED_TRACE("ceiling " + std::to_string(ceiling));
        PicturesUpTo(ceiling);
        auto shop = Open();
        ASSERT_TRUE(shop);
        rt->RunFor(1);
        auto* pager = shop->_LayerCtrl->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>();
        auto* rect =
            shop->_LayerCtrl->TubeSkinScrollObj->GetComponent<GameFrameWork::CustomScrollRect>();
        ASSERT_TRUE(pager && rect);
        const int pages = shop->TubePageNum;
        ASSERT_EQ(pager->LabelImg.size(), static_cast<size_t>(pages));
        auto* left = pager->LeftBt->GetComponent<engine::ui::Button>();
        auto* right = pager->RightBt->GetComponent<engine::ui::Button>();
        // Checks one resting page as a whole. Positions are spread evenly from 0 to 1, so four
        // pages rest at 0, 1/3, 2/3 and 1; the ceilings used give at least two pages, which keeps
        // the divisor above 0.
        auto expectAt = [&](int page) {
            SCOPED_TRACE("page " + std::to_string(page));
            EXPECT_EQ(pager->GetNowPage(), page);
            EXPECT_NEAR(rect->HorizontalNormalizedPosition(),
                        static_cast<float>(page) / static_cast<float>(pages - 1), 0.01);
            EXPECT_EQ(left->interactable, page > 0);
            EXPECT_EQ(right->interactable, page < pages - 1);
            for (int dot = 0; dot < pages; ++dot)
                EXPECT_EQ(pager->LabelImg[static_cast<size_t>(dot)]->color.a, dot == page ? 1 : 0)
                    << "dot " << dot;
            EXPECT_EQ(Text(pager->LockText), loc->GetText(page == 0 ? "b55" : "b154"));
        };
        expectAt(0);
        for (int page = 1; page < pages; ++page) {
            TapOnScreen(pager->RightBt.Get());
            rt->RunFor(0.5);
            expectAt(page);
        }
        // Tapping past the end must neither wrap round nor move the view, so the full check for
        // the last page is repeated.
        TapOnScreen(pager->RightBt.Get());  // off on the last page
        rt->RunFor(0.5);
        expectAt(pages - 1);
        for (int page = pages - 2; page >= 0; --page) {
            TapOnScreen(pager->LeftBt.Get());
            rt->RunFor(0.5);
            expectAt(page);
        }
        TapOnScreen(pager->LeftBt.Get());
        rt->RunFor(0.5);
        expectAt(0);
        CloseShop();
    }
}

}  // namespace
}  // namespace gametest
