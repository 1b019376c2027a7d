#pragma once
// The open and close animation of a layer: a pop in with a slight overshoot
// and a fade, and a shrink and fade out; the key T replays the opening.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

namespace GameFrameWork {

class CustomLayerShow : public engine::Component {
  public:
    void OnCreate() override { Init(); }
    void Init();
    // The skeleton graphics that fade with the layer.
    void InitSkeletons(std::vector<engine::ui::Graphic*> list);
    // From alpha 0 and scale 0.44: to 1.03 in 1/3 s (out-quad) while fading in
    // over 2/15 s, then to 1 in 4/15 s.
    void GeneralLayerOpenAction();
    // Broadcasts "MSG_CLOSE_FESTICVAL_GEN2"; to 1.02 in 0.2 s, then fades out in
    // 0.1 s while shrinking to 0.5 in 0.2 s; `act` runs at the end.
    void GeneralLayerCloseAction(std::function<void()> act = {});
    static void SkeletonFade(engine::ui::Graphic* skeleton, float start, float end,
                             float needScend);
    void SkeletonFadeIn();
    void SkeletonFadeOut();

  protected:
    // The key T replays the open animation, for whoever tunes it.
    void Update() override;

  private:
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    std::vector<engine::Handle<engine::ui::Graphic>> skeletonList;
};

}  // namespace GameFrameWork
