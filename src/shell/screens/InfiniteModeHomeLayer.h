#pragma once
// The infinite mode's home screen: the best score and three buttons, continue
// the stored run, start a new one, or leave to where the caller came from
// (LevelManager.InfiniteHomeLayerBackTo: 1 home, 2 the play screen, 3 the
// settlement screen). It only sets the flags that tell the play screen what to
// build and opens the loading screen; the mode itself is the play screen's.

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class InfiniteModeHomeLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The screen's elements, found by name in the layout.
class InfiniteModeHomeLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::ui::Image> Background;
    engine::Handle<engine::SceneObject> TopArea, LogoImage, BottomButtons;
    engine::Handle<engine::ui::Text> BestScore;
    engine::Handle<engine::SceneObject> ExitBt, ContinueGameBt, StartGameBt;

    // Finds the elements and fits the areas to the screen. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class InfiniteModeHomeLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit InfiniteModeHomeLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // How long the screen stays after a press, while the next one opens.
    static constexpr float CloseDelay = 0.3f;

    void LoadSuccess() override;
    void OnClose() override;
    // Shows the background skin in use, then runs `action` (may be empty).
    void RefreshBackground(const std::function<void()>& action);
    // The one click handler of the three buttons, by the element's name.
    void OnClick(engine::SceneObject* clicked);

    InfiniteModeHomeLayerCtrl* _LayerCtrl = nullptr;
    std::string BackgroundSpirteName = "0";

  private:
    void Exit();
    void Play(bool resume);
    // Closes the screen after CloseDelay; `then` runs just before, while it is open.
    void CloseLater(std::function<void()> then);

    // A press was taken: the screen is closing and takes no other.
    bool pressed_ = false;
    bool closed_ = false;
};
