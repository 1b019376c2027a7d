/*
 * Shows a sequence of three tips with arrows between them and closes on a tap on the background.
 * LoadSuccess finds the elements and then starts ShowStart, which reveals them on one timeline;
 * when the closing hint has grown in, PulseTapToClose takes over with an endless pulse. Missing
 * elements are logged and skipped.
 */
#include "shell/screens/GameRankTipsLayer.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

namespace tween = engine::tween;
using GameFrameWork::SceneObjectHelper;

void GameRankTipsLayerCtrl::Start() {
    if (engine::ui::Canvas* canvas = CtrlCanvas.Get()) {
        // Sets both the layer and the order inside it; a missing canvas leaves the layout's
        // sorting as it is.
        canvas->sortingLayer = 80;
        canvas->sortingOrder = 80;
    }
}

void GameRankTipsLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameRankTipsLayerCtrl>(
        "GameRankTipsLayerCtrl");
}

GameRankTipsLayer::GameRankTipsLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameRankTipsLayer", std::move(param)) {}

void GameRankTipsLayer::LoadSuccess() {
    // Searches from the controller's object and falls back to the view root when there is no
    // controller.
    engine::SceneObject* root = CtrlBase() ? CtrlBase()->Owner() : ViewRoot.Get();
    const auto find = [root](const char* name) {
        engine::SceneObject* found = SceneObjectHelper::FindTheChildNode(root, name);
        if (!found) engine::Log::Error(std::string("GameRankTipsLayer: no ") + name);
        return found;
    };
    // Passes null through, so a missing text object leaves an empty handle instead of failing
    // here.
    const auto text = [](engine::SceneObject* o) {
        return o ? o->GetComponent<engine::ui::Text>() : nullptr;
    };
    tips_1 = find("Image_Tips1");
    tips_2 = find("Image_Tips2");
    tips_3 = find("Image_Tips3");
    aroow_1 = find("Image_TipsArrow1");
    aroow_2 = find("Image_TipsArrow2");
    transform_Text_Tips1 = find("Text_Tips1");
    transform_Text_Tips2 = find("Text_Tips2");
    transform_Text_Tips3 = find("Text_Tips3");
    text_Tips1 = text(transform_Text_Tips1.Get());
    text_Tips2 = text(transform_Text_Tips2.Get());
    text_Tips3 = text(transform_Text_Tips3.Get());
    transform_Text_TapToClose = find("Text_TapToClose");
    text_TapToClose = text(transform_Text_TapToClose.Get());
    button_BlackBg = find("BlackBg");
    info = find("Info");
    const float s = GameFrameWork::GameDef::GetInstance()->FullScreenScale;
    if (engine::SceneObject* group = info.Get()) group->Transform().localScale = {s, s, s};
    // A tap may come after the view is gone; the weak pointer then fails to lock and nothing
    // happens.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        button_BlackBg.Get(),
        [weak](engine::SceneObject*) {
            if (auto self = std::static_pointer_cast<GameRankTipsLayer>(weak.lock())) self->Close();
        },
        0, false);
    // Must come last, since it reads the handles filled above.
    ShowStart();
}

void GameRankTipsLayer::ShowStart() {
    engine::SceneObject* shown[] = {tips_1.Get(), transform_Text_Tips1.Get(), aroow_1.Get(),
                                    tips_2.Get(), transform_Text_Tips2.Get(), aroow_2.Get(),
                                    tips_3.Get(), transform_Text_Tips3.Get()};
    // Start times in seconds, paired by index with the elements above, so the two lists must keep
    // the same length and order. The second picture, at index 3, appears at 0.5 s.
    const float starts[] = {0, 0.1f, 0.3f, 0.5f, 0.6f, 0.8f, 1.0f, 1.1f};
    tween::Tween show = tween::Sequence();
    for (size_t i = 0; i < std::size(shown); ++i) {
        engine::SceneObject* element = shown[i];
        // Only this element's slot stays empty; the others have absolute start times and do not
        // move up.
        if (!element) continue;
        element->Transform().localScale = {0.5f, 0.5f, 0.5f};
        auto* group = element->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = element->AddComponent<engine::ui::CanvasGroup>();
        // Made invisible right away, as the fade may start only a second later. The fade takes 0.2
        // s and the growth 0.5 s, so the last text is done at 1.6 s.
        group->alpha = 0;
        show.Insert(starts[i], tween::Fade(group, 1, 0.2f));
        tween::Tween pop = tween::ScaleTo(element, 1.0f, 0.5f);
        // The first picture grows plainly; the rest overshoot a little.
        if (i != 0) pop.SetEase(tween::Ease::OutBack);
        show.Insert(starts[i], std::move(pop));
    }
    if (engine::SceneObject* hint = transform_Text_TapToClose.Get()) {
        hint->Transform().localScale = {0, 0, 0};
        if (engine::ui::Text* text = text_TapToClose.Get()) {
            // The layout's colour is saved before the text is made transparent, because it is the
            // goal of the fade.
            const engine::Color color = text->color;
            text->color = engine::Color{0, 0, 0, 0};
            show.Insert(1.2f, tween::ColorTo(text, color, 1));
        }
        std::weak_ptr<UIViewBase> weak = weak_from_this();
        // The hint has grown in at 1.7 s, which starts the pulse, while its colour goes on fading
        // until 2.2 s. The pulse opens with a 2 s wait, so the two do not meet.
        show.Insert(
            1.2f, tween::ScaleTo(hint, 1.0f, 0.5f).SetEase(tween::Ease::OutBack).OnComplete([weak] {
                if (auto self = std::static_pointer_cast<GameRankTipsLayer>(weak.lock()))
                    self->PulseTapToClose();
            }));
    }
    show.SetTarget(info.Get());
}

void GameRankTipsLayer::PulseTapToClose() {
    engine::SceneObject* hint = transform_Text_TapToClose.Get();
    if (!hint) return;
    // One round takes 5.4 s: a 2 s wait, two quick dips to 0.95 lasting 0.4 s, and a 3 s wait.
    // From the end of one pair of dips to the next there are thus 5 s of rest. It is a sequence of
    // its own because the opening one plays only once.
    tween::Sequence()
        .AppendInterval(2)
        .Append(tween::ScaleTo(hint, 0.95f, 0.1f))
        .Append(tween::ScaleTo(hint, 1.0f, 0.1f))
        .Append(tween::ScaleTo(hint, 0.95f, 0.1f))
        .Append(tween::ScaleTo(hint, 1.0f, 0.1f))
        .AppendInterval(3)
        .SetLoops(-1)
        .SetTarget(hint);
}

void GameRankTipsLayer::Close() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    OpenViewManager::CloseGameRankTipsLayer();
}
