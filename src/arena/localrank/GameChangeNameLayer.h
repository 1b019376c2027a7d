#pragma once
// The pop-up in which the player types a display name and picks a head image.
// Both buttons store the typed name and the chosen head in the local rank's
// name store; Change refuses a name the board cannot show (with the reason on
// the warning line), and counts a change once the local rank has been shown.
// Cancel keeps the usable part of what was typed.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class GameChangeNameLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameChangeNameLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static constexpr int MaxNameLength = 12;  // characters (code points)

    engine::Handle<engine::SceneObject> ChangeButton, CancelButton, ChangeNameBG, HeadArea;
    engine::Handle<engine::ui::CanvasGroup> PopMask, BodyGroup;
    engine::Handle<engine::ui::Text> Title, TipsText, ChangeText, ChangeTitle, WarnInfo,
        Placeholder, HeadTitle, NameText;
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class GameChangeNameLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* kViewName = "GameChangeNameLayer";
    explicit GameChangeNameLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;

    // Why the typed name cannot be stored ("" when it can): a "#", a control
    // character, or more than MaxNameLength characters.
    static std::string NameProblem(std::string_view typed);
    // The storable part: no "#" or control characters, at most MaxNameLength
    // characters, outer blanks trimmed.
    static std::string CleanName(std::string_view typed);

    void SelectHead(engine::SceneObject* headIcon);
    void OnClick(engine::SceneObject* clicked);

    GameChangeNameLayerCtrl* _Ctrl = nullptr;
    engine::Vector3 fullScale{1, 1, 1};
    engine::Handle<engine::SceneObject> lastClickHead;
    std::string headID = "1";

  private:
    void EntryAnimation(bool wasNewPlayer);
    void ExitAndClose();
    bool closing_ = false;
};
