/*
 * Plays the entry, exit and reward motions of screens as tweens, and picks image names for the
 * skin in use. Callers pass the elements and, for some motions, their own curve and an end
 * callback, which runs only when the motion completes; a missing main element ends the method
 * before that. Completion code that touches elements holds handles instead of raw pointers,
 * because an element may be destroyed while its tween runs. Theme switching is separate from the
 * motions: SwitchTeme2 asks GetThemeImageName for the name and loads that sprite from the atlas.
 */
#include "shell/AnimeManager.h"

#include <regex>

#include "economy/CoinManager.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::UIHelper::LayerPriority;
namespace tween = engine::tween;
namespace ui = engine::ui;

namespace {

engine::Vector3 Uniform(float s) {
    return {s, s, s};
}

// The local y where the spin panels start their entry and where the exit ends.
float ScreenHeight() {
    return GameDef::GetInstance()->realSize.y;
}

// Applies a screen's own curve, when it gave one.
tween::Tween& Curved(tween::Tween& t, const AnimeManager::Curve& curve) {
    // An empty curve leaves the tween's ease as it was. Handing back the same tween lets callers
    // chain SetDelay or OnComplete.
    if (curve) t.SetEase(curve);
    return t;
}

void Call(const AnimeManager::Callback& f) {
    if (f) f();
}

// Plain functions, so that this one and ChangeCoinView fit the function pointer that ScaleIn takes
// as its last step.
void RefreshCoinBar() {
    CoinManager::Instance()->RefreshCoinBar();
}
void ChangeCoinView() {
    CoinManager::Instance()->ChangeCoinView();
}

}  // namespace

// The layer and the order are set independently: a priority outside the list puts the canvas on
// layer 0, and a negative order keeps the old sortingOrder although the layer has already changed.
void AnimeManager::SetCanvesLayer(ui::Canvas* canvas, LayerPriority priority, int order) {
    if (!canvas) return;
    int layer = 0;
    switch (priority) {
        case LayerPriority::Default_0:
        case LayerPriority::Spin_bottom_1:
        case LayerPriority::Spin_item_A_3:
        case LayerPriority::Spin_item_B_5:
        case LayerPriority::Spin_Circle_7:
        case LayerPriority::Spin_Prob_9:
        case LayerPriority::PriorityMain_10:
        case LayerPriority::PriorityCommonMessageBoxTips_50:
        case LayerPriority::PrioritySys_100:
            layer = static_cast<int>(priority);
            break;
        default:
            engine::Log::Info("没有这项层级ID");
            break;
    }
    canvas->sortingLayer = layer;
    if (order < 0) {
        engine::Log::Info("layer error");
        return;
    }
    canvas->sortingOrder = order;
}

void AnimeManager::InAnime(engine::SceneObject* panel) {
    engine::Log::Info("通用进入动画 play");
    if (!panel) return;
    // The panel's present scale is the one it returns to, so it must stand at full size when this
    // is called. It is read before the line below shrinks the panel to 0.8.
    const engine::Vector3 scale = panel->Transform().localScale;
    panel->Transform().localScale = Uniform(0.8f);
    tween::Sequence()
        .Append(tween::ScaleTo(panel, scale, 0.45f).SetEase(tween::Ease::OutBack))
        .SetTarget(panel)
        .OnComplete([] { GameFrameWork::Messenger::Broadcast(GameDef::MGS_IN_ANIME_END); });
}

void AnimeManager::SpinInAnime_Bg(engine::SceneObject* bg) {
    ui::Image* image = bg ? bg->GetComponent<ui::Image>() : nullptr;
    if (!image) return;
    // The present colour is the fade's goal and has to be read before it is cleared. Clearing at
    // once keeps the background from showing at full strength before the tween starts.
    const engine::Color color = image->color;
    image->color = engine::Color{0, 0, 0, 0};
    tween::ColorTo(image, color, 0.5f);
}

void AnimeManager::SpinInAnime(engine::SceneObject* center, engine::SceneObject* bg, Curve curve,
                               engine::SceneObject* coins, engine::SceneObject* closeBt,
                               Callback finish) {
    SpinInAnime_Bg(bg);
    // The coins and the close button stay hidden during the flight and appear when the centre
    // lands, just before finish runs.
    if (coins) coins->SetActive(false);
    if (closeBt) closeBt->SetActive(false);
    if (!center) return;
    // Only y changes for the start. The move ends at local (0, 0), so a centre with another x also
    // slides sideways.
    ui::SetLocalPosition(*center, {ui::LocalPosition(*center).x, ScreenHeight()});
    engine::Handle<engine::SceneObject> coinsH(coins), closeH(closeBt);
    auto move = tween::LocalMove(center, {0, 0}, 1.0f);
    Curved(move, curve).OnComplete([coinsH, closeH, finish] {
        if (coinsH) coinsH->SetActive(true);
        if (closeH) closeH->SetActive(true);
        Call(finish);
    });
}

void AnimeManager::SpinInAnime_2(engine::SceneObject* item, Curve curve, float delay,
                                 Callback finish) {
    if (!item) return;
    // Taken before the item is lifted away, so it lands where the layout had put it. The lift
    // happens at once, even with a delay, so a waiting item is already out of its place; different
    // delays make several items drop one after another.
    const engine::Vector2 world = ui::WorldPosition(*item);
    ui::SetLocalPosition(*item, {ui::LocalPosition(*item).x, ScreenHeight()});
    auto move = tween::Move(item, world, 1.0f);
    Curved(move, curve).SetDelay(delay).OnComplete([finish] { Call(finish); });
}

void AnimeManager::SpinOutAnime(engine::SceneObject* center, engine::SceneObject* bg, Curve curve,
                                Callback finish, engine::SceneObject* coins,
                                engine::SceneObject* closeBt) {
    // The fade takes 0.75 s but the move only 0.5 s, so finish runs while the background still has
    // a quarter of a second to fade.
    if (ui::Image* image = bg ? bg->GetComponent<ui::Image>() : nullptr)
        tween::ColorTo(image, engine::Color{0, 0, 0, 0}, 0.75f);
    if (coins) coins->SetActive(false);
    if (closeBt) closeBt->SetActive(false);
    if (!center) return;
    auto move = tween::LocalMoveY(center, ScreenHeight(), 0.5f);
    Curved(move, curve).OnComplete([finish] { Call(finish); });
}

void AnimeManager::CardFadeIn(engine::SceneObject* start, engine::SceneObject* effect,
                              engine::SceneObject* target, Callback finish) {
    if (!start || !effect || !target) return;
    // Works on a copy, so the effect element itself stays in place and can be used again for the
    // next card.
    engine::SceneObject* copy = ui::Instantiate(*effect, effect->Parent());
    if (!copy) return;
    copy->Transform().localScale = Uniform(0.2f);
    copy->SetActive(true);
    ui::SetWorldPosition(*copy, ui::WorldPosition(*start));
    // A new parent gives the local position another meaning, so the world position is saved here
    // and put back after the move under target. As first sibling the copy is drawn behind target's
    // other children.
    const engine::Vector2 world = ui::WorldPosition(*copy);
    copy->SetParent(target);
    copy->SetAsFirstSibling();
    ui::SetWorldPosition(*copy, world);
    // Runs beside the move below with the same length and ease, so the copy reaches scale 0.5 just
    // as it arrives.
    tween::ScaleTo(copy, 0.5f, 0.75f).SetEase(tween::Ease::OutQuad);
    engine::Handle<engine::SceneObject> copyH(copy);
    tween::LocalMove(copy, ui::WorldPosition(*target), 0.75f)
        .SetEase(tween::Ease::OutQuad)
        .OnComplete([copyH, finish] {
            // The callback runs before the copy is destroyed. It may itself remove the copy, hence
            // the handle test that follows.
            Call(finish);
            if (copyH) engine::Destroy(copyH.Get());
        });
}

void AnimeManager::EnlargeAndMoveCenterPos(engine::SceneObject* bg, engine::SceneObject* box,
                                           engine::Vector3 targetPos, Curve curve,
                                           Callback finish) {
    if (!box) return;
    // The box first swells by 0.1 on each axis for 0.5 s, from 0.9 to 1.0 for example. Only then
    // do the dimming, the scaling to 1 and the move start together.
    const engine::Vector3 scale = box->Transform().localScale;
    engine::Handle<engine::SceneObject> bgH(bg), boxH(box);
    tween::ScaleTo(box, scale + Uniform(0.1f), 0.5f)
        .OnComplete([bgH, boxH, targetPos, curve, finish] {
            engine::SceneObject* b = boxH.Get();
            if (!b) return;
            if (ui::Image* image = bgH ? bgH->GetComponent<ui::Image>() : nullptr)
                tween::ColorTo(image, engine::Color{0, 0, 0, 0.9f}, 0.5f);
            auto grow = tween::ScaleTo(b, 1.0f, 0.95f);
            Curved(grow, curve);
            // Takes 0.9 s against 0.95 s for the scaling, so finish runs about 1.4 s after the
            // call, slightly before the box has its final size. The z of targetPos is not used.
            tween::LocalMove(b, {targetPos.x, targetPos.y}, 0.9f)
                .SetEase(tween::Ease::OutSine)
                .OnComplete([finish] { Call(finish); });
        });
}

namespace {
// Entry and exit share their steps; they differ in the start scale, the peak and the end call.
void ScaleIn(engine::SceneObject* main, engine::Vector3 start, float normal, float peak,
             AnimeManager::Callback finish, void (*then)()) {
    // The fade and the growth to normal * peak fill the first half second, and the return to
    // normal fills the second. Without a CanvasGroup only the scale plays.
    if (!main) return;
    main->Transform().localScale = start;
    ui::CanvasGroup* group = main->GetComponent<ui::CanvasGroup>();
    if (group) group->alpha = 0;
    auto sequence = tween::Sequence();
    if (group) sequence.Insert(0, tween::Fade(group, 1, 0.5f).SetEase(tween::Ease::InOutSine));
    sequence.Insert(0, tween::ScaleTo(main, normal * peak, 0.5f).SetEase(tween::Ease::OutQuad));
    sequence.Insert(0.5f, tween::ScaleTo(main, normal, 0.5f).SetEase(tween::Ease::InOutSine));
    sequence.SetTarget(main).OnComplete([finish, then] {
        // The caller's callback goes first, so the coin step after it works with whatever the
        // callback has changed.
        Call(finish);
        then();
    });
}
}  // namespace

// Only the x of normalScale counts, for all axes. At 1 the scale runs 0.44, 1.03, 1.
void AnimeManager::EnterAnime(engine::SceneObject* main, engine::Vector3 normalScale,
                              Callback finish) {
    ScaleIn(main, Uniform(normalScale.x * 0.44f), normalScale.x, 1.03f, std::move(finish),
            &RefreshCoinBar);
}

// Starts at the normal scale instead of a reduced one: at 1 the scale runs 1, 1.02, 1. It ends
// with ChangeCoinView where the entry refreshes the bar.
void AnimeManager::OutAnime(engine::SceneObject* main, engine::Vector3 normalScale,
                            Callback finish) {
    ScaleIn(main, normalScale, normalScale.x, 1.02f, std::move(finish), &ChangeCoinView);
}

std::string AnimeManager::GetThemeImageName(const std::string& name) {
    // The theme is the index of the first skin marked as in use, and stays "0" when there is none
    // or no settings manager exists.
    std::string theme = "0";
    if (PlayerSavedSetManager::HasInstance()) {
        const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i] == PlayerSavedSetManager::STATE_USING) {
                theme = std::to_string(i);
                break;
            }
    }
    // Static, so the patterns are compiled on the first call only. The first matches a closing
    // "-theme2(...)", the second a closing "(...)", the third "-theme2" not followed by a further
    // word character.
    static const std::regex themed(R"((-theme2[\(][^\)）]+[\)]$))");
    static const std::regex tail(R"(([\(][^\)）]+[\)]$))");
    static const std::regex word(R"((-theme2\b))");
    // On theme 0 "bg-theme2(1)" becomes "bg", while a plain "bg-theme2" without brackets is left
    // as it is.
    if (theme == "0")
        return std::regex_search(name, themed) ? std::regex_replace(name, themed, "") : name;
    // Every other theme shares one suffix: "bg" and "bg(1)" both become "bg-theme2", while
    // "bg-theme2" and "bg-theme2(1)" stay unchanged. Applying the method again therefore adds no
    // second suffix.
    const bool hasTail = std::regex_search(name, tail);
    const bool hasWord = std::regex_search(name, word);
    if (hasTail && !hasWord) return std::regex_replace(name, tail, "-theme2");
    if (!hasTail && !hasWord) return name + "-theme2";
    return name;
}

void AnimeManager::SwitchTeme2(const std::string& atlas, ui::Image* image) {
    if (!image) {
        engine::Log::Error("dc 切换主题失败！");
        return;
    }
    const std::string themed = GetThemeImageName(image->sprite);
    // An image already showing the right name needs no atlas load.
    if (themed == image->sprite) return;
    auto sprite =
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
            atlas, atlas, atlas, themed, true);
    // When the atlas has no such sprite the image keeps its current one.
    if (sprite) image->sprite = sprite->Name();
}
