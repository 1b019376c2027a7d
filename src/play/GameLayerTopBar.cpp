// Play screen: the top bar by kind of level, the background skin, liquid
// colours after a palette change, and the corks of completed bottles.

#include "arena/ArenaManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"
#include "levels/ColorManager.h"
#include "levels/LevelManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayModes.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"

using play::ArenaOpen;
using play::CyclicalOpen;
using play::DailyOpen;
using play::LM;

namespace {

// Switches an object only when its state differs, so RefreshUI can run often without toggling
// nodes that are already right.
void SetActive(const GameLayerCtrl::Element& e, bool on) {
    if (engine::SceneObject* o = e.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}

// The text element of a title: on the node itself or its first text below.
engine::ui::Text* TextOf(engine::SceneObject* o) {
    return o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

void SetText(engine::SceneObject* o, const std::string& text) {
    if (engine::ui::Text* t = TextOf(o)) t->text = text;
}

// A localised title: its component takes the key and arguments, so that a
// language switch redraws it; a node without one shows the text of the key.
// `fallback` stands while the language table has not arrived (the component
// keeps it, formatted, for a key it cannot find); once it has, the text is the
// component's alone.
void SetLocalised(engine::SceneObject* o, const std::string& key, std::vector<std::string> args,
                  const std::string& fallback) {
    // A title missing from the layout is skipped here, which lets callers pass a node without
    // testing it.
    if (!o) return;
    if (!LocalizationManager::HasInstance() || !LocalizationManager::Instance()->LanguageConfig)
        SetText(o, fallback);
    if (auto* ctrl = o->GetComponentInChildren<LocalizationCtrl>(true)) {
        // The component is given its text element before the key, so that it has something to
        // write to when SetKey runs.
        ctrl->textComponent = TextOf(ctrl->Owner());
        ctrl->SetKey(key, std::move(args));
    } else if (LocalizationManager::HasInstance()) {
        const std::string text = LocalizationManager::Instance()->GetText(key, args);
        // An empty translation leaves the text already on the node instead of blanking the title.
        if (!text.empty()) SetText(o, text);
    }
}

// The index of the background skin in use, or -1.
int BackgroundInUse() {
    // The first entry whose state is "3" wins: {"1", "1", "3"} gives 2. A missing settings manager
    // gives -1 too, so callers cannot tell it from a list without such an entry.
    if (!PlayerSavedSetManager::HasInstance()) return -1;
    const auto& states = PlayerSavedSetManager::Instance()->DefaultBgSkinState;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == "3") return static_cast<int>(i);
    return -1;
}

// The arena title: the round icon and number over the arena level, drawn
// white over a background skin other than the default one.
void RefreshArenaTitle(engine::SceneObject* title) {
    // The parts are found by position: child 0 is the round, child 1 the level number. Reordering
    // them in the layout would swap their texts and icons; with fewer than two children nothing is
    // touched.
    if (!title || title->ChildCount() < 2) return;
    engine::SceneObject* round = title->Child(0);
    engine::SceneObject* serial = title->Child(1);
    if (const auto* player = ArenaManager::Instance()->Player.get())
        SetText(serial, std::to_string(player->LevelSerial));
    // Both -1 (none in use) and 0 count as the default skin. Skin 2 gives "icon1_White" and a tint
    // of 1, skin 0 gives "icon1" and a tint of 0; the texts keep an alpha of 0.4 either way.
    const bool plain = BackgroundInUse() <= 0;
    const std::string suffix = plain ? "" : "_White";
    const float tint = plain ? 0.0f : 1.0f;
    if (auto* image = round->GetComponent<engine::ui::Image>()) image->sprite = "icon1" + suffix;
    for (engine::SceneObject* part : {round, serial})
        if (auto* text = part->GetComponent<engine::ui::Text>())
            text->color = {tint, tint, tint, 0.4f};
    for (size_t i = 0; i < serial->ChildCount(); ++i)
        if (auto* image = serial->Child(i)->GetComponent<engine::ui::Image>())
            image->sprite = "icon2" + suffix;
}

}  // namespace

// Brings the whole top bar in line with the managers' present state. One chain of conditions picks
// the title, so its order is the precedence: the hard-level titles come before daily, cyclical and
// arena. RefreshBackground ends with this call.
void GameLayer::RefreshUI() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    LevelManager* lm = LM();
    GameFrameWork::GameDef::IS_ON_HOMELAYER = false;
    MySdkTool::GetInstance()->MyShowBanner();

    // Without a level table there is nothing to clamp to.
    const int configured = static_cast<int>(lm->LevelConfigDic.size());
    // The clamp is written back to LevelManager, so it outlasts this redraw: with 200 levels a
    // serial of 205 becomes 200. It has to come before the serial is read for the titles and the
    // pause button.
    if (configured > 0 && lm->CurLevelSerial > configured) lm->CurLevelSerial = configured;
    const int shown = lm->CurLevelSerial;

    // In the daily pop-up the back button takes the place of the pause button. Outside it there is
    // no back button, and the pause button appears from level 2 on.
    const bool dailyPopUp = DailyChallengeManager::IsPopWindowMode && DailyOpen();
    SetActive(c->BackBtn, dailyPopUp);
    SetActive(c->PauseBtn, lm->CurLevelSerial >= 2 && !dailyPopUp);
    const bool infinite = lm->IsOpenInfiniteLevel();
    SetActive(c->WaterDroplets, infinite);
    SetActive(c->InfiniteLevelStep, infinite);
    SetActive(c->InfiniteLevelUI, infinite);

    // Sets all five title nodes on each call, so the title left from the previous level is
    // switched off by the same call that shows the new one.
    auto titles = [&](bool level, bool veryHard, bool superHard, bool cyclical, bool arena) {
        SetActive(c->Level, level);
        SetActive(c->VeryHardLevel, veryHard);
        SetActive(c->SuperHardLevel, superHard);
        SetActive(c->CyclicalLevel, cyclical);
        SetActive(c->ArenaLevel, arena);
    };
    // Fills all three numbered titles, not just the visible one, so none of them keeps an old
    // number.
    auto titleTexts = [&] {
        for (const auto* node : {&c->Level, &c->VeryHardLevel, &c->SuperHardLevel})
            SetLocalised(node->Get(), "b13", {std::to_string(shown)},
                         "Level " + std::to_string(shown));
    };
    // The two hard-level titles exist only for this group. For others a hard level falls through
    // to the later branches and gets the title of its mode.
    const bool group104 = MySdkTool::GetInstance()->LevelColor2307AndroidFirebaseGroup == 104;
    if (group104 && lm->IsSuperHardLevel()) {
        titles(false, false, true, false, false);
        titleTexts();
    } else if (group104 && (lm->IsVeryHardLevel() || lm->IsLabelLevel())) {
        // Label levels have no title of their own here and share the very hard one.
        titles(false, true, false, false, false);
        titleTexts();
    } else if (DailyOpen()) {
        titles(true, false, false, false, false);
        auto* daily = DailyChallengeManager::Instance();
        // Stays empty without a LocalizationManager, leaving just the day number after a space.
        // Otherwise the key is offset by 114: a MonthIndex of 3 looks up "b117".
        std::string month;
        if (LocalizationManager::HasInstance())
            month = LocalizationManager::Instance()->GetText(
                "b" + std::to_string(daily->MonthIndex + 114));
        // The month and day as plain text: its component must not redraw it as "b13".
        engine::SceneObject* node = c->Level.Get();
        auto* ctrl = node ? node->GetComponentInChildren<LocalizationCtrl>(true) : nullptr;
        // The key is replaced first, then the text is written, and Init runs last, so that it no
        // longer finds the numbered title's key.
        if (ctrl) ctrl->Key = "-1";
        SetText(node, month + " " + std::to_string(daily->SelectIndex));
        if (ctrl) ctrl->Init();
    } else if (CyclicalOpen()) {
        titles(false, false, false, true, false);
        const auto* cf = CyclicalFestivalManager::Instance();
        engine::SceneObject* node = c->CyclicalLevel.Get();
        // Child 0 takes the festival's name and child 1 its own level number, not CurLevelSerial.
        // Without a current festival or a second child the node keeps its earlier texts.
        if (node && node->ChildCount() > 1 && cf->CurCF) {
            const std::string level = std::to_string(cf->CurCF->CurLevel);
            SetText(node->Child(0), cf->CurCF->Name);
            SetLocalised(node->Child(1), "b13", {level}, "Level " + level);
        }
    } else if (ArenaOpen()) {
        titles(false, false, false, false, true);
        titleTexts();
        RefreshArenaTitle(c->ArenaLevel.Get());
    } else {
        // The infinite mode shows none of the five titles, since its own interface was switched on
        // above.
        titles(!infinite, false, false, false, false);
        titleTexts();
    }

    // Tests the highest level reached, not the current one, so replaying an early level keeps the
    // entry button. With an unlock serial of 30, a maximum of 29 hides it and 30 shows it.
    SetActive(c->GotoInfiniteModeHomeBt,
              lm->InfiniteLevelSwitch && lm->MaxLevelSerial >= lm->InfiniteLevelUnlockSerial &&
                  !infinite && !DailyOpen() && !CyclicalOpen() && !ArenaOpen());
    SetActive(c->GuideToDaily, play::PlayNeighbours::Get().DailyGuideShown());
}

// The order matters: the art is set, the callback runs at once, and RefreshUI then draws the bar
// over whatever the callback built. Without a controller it returns early and the callback is not
// called.
void GameLayer::RefreshBackground(std::function<void()> callback) {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    const int index = BackgroundInUse();
    const std::string name = index < 0 ? "0" : std::to_string(index);
    // No skin in use and skin 0 end up alike, as index 0 and name "0".
    LM()->BackgroundSpirteIndex = index < 0 ? 0 : index;
    engine::SceneObject* background = c->Background.Get();
    engine::ui::Image* image = background ? background->GetComponent<engine::ui::Image>() : nullptr;
    auto sprite = [&] {
        // Start-up loads the background bundle; without it the layout's colour stays.
        if (!GameFrameWork::AssetHelper::AssetManager::GetInstance()->AssetBundleLoaded(
                "background", "background"))
            return;
        auto art =
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
                "background", "background", "background", name, true);
        // Without the art the layout's flat colour stays.
        if (art && image) image->sprite = name;
    };
    if (name == "0") {
        // The first child belongs to the default background only, and is hidden there too while
        // the infinite mode is open.
        if (background && background->ChildCount() > 0)
            background->Child(0)->SetActive(!LM()->IsOpenInfiniteLevel());
        sprite();
    } else if (name != BackgroundSpirteName || (image && image->sprite.empty())) {
        // Another skin is loaded only when its name differs from the last one drawn or the image
        // has no sprite yet; the default one is set again on each call.
        if (background && background->ChildCount() > 0) background->Child(0)->SetActive(false);
        sprite();
    }
    if (callback) callback();
    RefreshUI();
    // Written last, because the test above compares against the previous name. It is recorded
    // whether or not the art loaded; an image still without a sprite gets another try through the
    // empty-sprite test.
    BackgroundSpirteName = name;
}

// Repaints the existing views instead of rebuilding them. Views and bottles are matched by index,
// and the loop stops at the shorter list.
void GameLayer::RefreshColor() {
    const puzzle::Level* level = LM()->CurLevel.get();
    if (!level) return;
    auto* colors = ColorManager::GetInstance();
    for (size_t i = 0; i < BottleCtrlList.size() && i < level->BottleList.size(); ++i) {
        puzzle::BottleCtrl* view = BottleCtrlList[i].Get();
        if (!view) continue;
        view->RefreshColorList();
        engine::SceneObject* content = view->Part(puzzle::BottlePart::Content);
        const auto& slots = level->BottleList[i]->Content;
        if (!content) continue;
        for (size_t j = 0; j < content->ChildCount() && j < slots.size(); ++j) {
            // Slots are found by name, "0" upwards, not by child position, so the drawing order of
            // the children may change freely. A slot that is missing is skipped.
            engine::SceneObject* slot = content->FindChild(std::to_string(j));
            auto* body = slot ? slot->GetComponent<engine::ui::Image>() : nullptr;
            if (!body) continue;
            body->color = colors->GetWaterColorByIndex(slots[j]);
            // The upper edge has a surface colour of its own, while the lower edge copies the body
            // colour, so the body must be painted first.
            if (engine::SceneObject* up = slot->FindChild("Up"))
                if (auto* img = up->GetComponent<engine::ui::Image>())
                    img->color = colors->GetSurfaceColorByIndex(slots[j]);
            if (engine::SceneObject* down = slot->FindChild("Down"))
                if (auto* img = down->GetComponent<engine::ui::Image>()) img->color = body->color;
        }
    }
    // The infinite mode's coming droplets take the new palette too.
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* row = c ? c->WaterDroplets.Get() : nullptr;
    const auto& droplets = LM()->WaterDropletColorIndexList;
    // A droplet with index 0 keeps the colour it has. A missing row ends the loop before its first
    // step.
    for (size_t i = 0; row && i < row->ChildCount() && i < droplets.size(); ++i)
        if (droplets[i] != 0)
            if (auto* img = row->Child(i)->GetComponent<engine::ui::Image>())
                img->color = colors->GetWaterColorByIndex(droplets[i]);
}

void GameLayer::RefreshBottleCork() {
    puzzle::Level* level = LM()->CurLevel.get();
    if (!level) return;
    // Brings the stored count in line with the list, so bottles added or removed since then are
    // counted, even those without a view.
    level->BottleCount = static_cast<int>(level->BottleList.size());
    const bool corks = PlayerSavedSetManager::GetPlayerData(PlayerDataType::PlugState) == "1";
    for (size_t i = 0; i < level->BottleList.size() && i < BottleCtrlList.size(); ++i) {
        puzzle::BottleCtrl* view = BottleCtrlList[i].Get();
        if (!view) continue;
        // Sets the cork both ways: it also goes away from a bottle that is no longer complete, and
        // from all bottles when PlugState is not "1".
        if (engine::SceneObject* cork = view->Part(puzzle::BottlePart::Cork))
            cork->SetActive(corks && level->BottleList[i]->IsCompleted());
    }
}
