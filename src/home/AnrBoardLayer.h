#pragma once
// The crash notice: after the game stopped responding in an earlier run it
// says so, lets the player tick a box against further notices (stored as
// "IsCanNotificationANR"), and its accept button asks the screen below to check
// again ("MSG_ANR_CHECKANRBOARD"), which then closes it.

#include <memory>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl;

class AnrBoardLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class AnrBoardLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* NoticeKey = "IsCanNotificationANR";

    explicit AnrBoardLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // Scales the panel in and reports the opening ("gga_nomemory").
    void LoadSuccess() override;
    void Init();
    // Toggles the stored "do not notify again" and its tick mark.
    void SetANRNotice(engine::SceneObject* clicked);
    void OnClick(engine::SceneObject* clicked);

    PopupCtrl* _LayerCtrl = nullptr;
};
