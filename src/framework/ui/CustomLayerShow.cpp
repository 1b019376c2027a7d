/*
 * Builds the opening and closing of a layer as tween sequences on the owner, with the canvas
 * group's alpha and the skeletons' alpha running beside the scale. Init looks up the canvas group,
 * which is optional: without one the layer only scales. The skeletons have tweens of their own
 * outside the sequence, so their fades start from a direct call or a sequence callback.
 */
#include "framework/ui/CustomLayerShow.h"

#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "framework/Messenger.h"

namespace GameFrameWork {

namespace tw = engine::tween;

void CustomLayerShow::Init() {
    _canvasGroup = Owner()->GetComponent<engine::ui::CanvasGroup>();
}

void CustomLayerShow::Update() {
    if (engine::ui::UiSystem::Get().GetKeyDown(engine::ui::Key::T)) GeneralLayerOpenAction();
}

void CustomLayerShow::InitSkeletons(std::vector<engine::ui::Graphic*> list) {
    skeletonList.clear();
    for (engine::ui::Graphic* g : list) skeletonList.emplace_back(g);
}

// The tween drives a bare number, so the step writes it to the colour itself, leaving red, green
// and blue alone. It holds a handle, because the graphic can be destroyed before the fade ends.
void CustomLayerShow::SkeletonFade(engine::ui::Graphic* skeleton, float start, float end,
                                   float needScend) {
    if (!skeleton) return;
    engine::Handle<engine::ui::Graphic> h(skeleton);
    tw::Virtual(start, end, needScend, [h](float a) {
        if (engine::ui::Graphic* g = h.Get()) g->color.a = a;
    }).SetTarget(skeleton);
}

void CustomLayerShow::SkeletonFadeIn() {
    for (auto& s : skeletonList) SkeletonFade(s.Get(), 0, 1, 2.0f / 15);
}

void CustomLayerShow::SkeletonFadeOut() {
    for (auto& s : skeletonList) SkeletonFade(s.Get(), 1, 0, 0.1f);
}

// The start state is set at once, before the tweens are built, so the layer does not show at full
// size first. The whole opening lasts 1/3 + 4/15 = 0.6 s.
void CustomLayerShow::GeneralLayerOpenAction() {
    engine::SceneObject* o = Owner();
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group) group->alpha = 0;
    o->Transform().localScale = {0.44f, 0.44f, 0.44f};
    SkeletonFadeIn();
    tw::Tween seq = tw::Sequence().SetTarget(o);
    seq.Append(tw::ScaleTo(o, 1.03f, 1.0f / 3).SetEase(tw::Ease::OutQuad));
    if (group) seq.Join(tw::Fade(group, 1, 2.0f / 15).SetEase(tw::Ease::InOutSine));
    seq.Append(tw::ScaleTo(o, 1.0f, 4.0f / 15).SetEase(tw::Ease::InOutSine));
}

void CustomLayerShow::GeneralLayerCloseAction(std::function<void()> act) {
    engine::SceneObject* o = Owner();
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    Messenger::Broadcast("MSG_CLOSE_FESTICVAL_GEN2");
    engine::Handle<CustomLayerShow> self(this);
    tw::Tween seq = tw::Sequence().SetTarget(o);
    seq.Append(tw::ScaleTo(o, 1.02f, 0.2f).SetEase(tw::Ease::InOutSine));
    seq.AppendCallback([self] {
        if (CustomLayerShow* s = self.Get()) s->SkeletonFadeOut();
    });
    if (group) seq.Append(tw::Fade(group, 0, 0.1f).SetEase(tw::Ease::InOutSine));
    // Both branches start the shrink at 0.2 s and end it at 0.4 s. Without a group there is no
    // fade to join, so the shrink has to be appended to follow the swell.
    if (group)
        seq.Join(tw::ScaleTo(o, 0.5f, 0.2f).SetEase(tw::Ease::InOutQuad));
    else
        seq.Append(tw::ScaleTo(o, 0.5f, 0.2f).SetEase(tw::Ease::InOutQuad));
    seq.OnComplete([act = std::move(act)] {
        if (act) act();
    });
}

}  // namespace GameFrameWork
