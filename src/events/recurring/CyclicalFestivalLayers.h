#pragma once
// The recurring festival's two small pop-ups: the error screen, opened instead
// of the festival while the network time is unknown, and the ending-soon
// notice, shown once per week. Both close on their confirm button and when a
// week has just been set up ("MSG_CYCLICAL_NOW_INIT"); the notice counts the
// time left down while it is open.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CyclicalFestivalErrorLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};
class CyclicalFestivalNoticeLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The elements both pop-ups share; the festival's art is set when it is created.
class CyclicalFestivalPopUpCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> Panel, TimePanel, DescribePanel, ConfirmBtn;
    engine::Handle<engine::ui::Image> PanelBgImg, TitleBgImg, TitleImg, resTimeImg;
    engine::Handle<engine::ui::Text> DescribeText;
};

class CyclicalFestivalPopUp : public GameFrameWork::UIHelper::UIViewBase {
  public:
    CyclicalFestivalPopUp(std::string name, bool notice,
                          std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    void LogicFixedUpdate() override;
    void OnClick(engine::SceneObject* element);
    void Close();

    CyclicalFestivalPopUpCtrl* LayerCtrl = nullptr;  // lives as long as ViewRoot
    bool closing = false;

  private:
    void Reveal(engine::SceneObject* element, float delay);
    bool notice_;
};

class CyclicalFestivalErrorLayer : public CyclicalFestivalPopUp {
  public:
    explicit CyclicalFestivalErrorLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
        : CyclicalFestivalPopUp("CyclicalFestivalErrorLayer", false, std::move(param)) {}
};

class CyclicalFestivalNoticeLayer : public CyclicalFestivalPopUp {
  public:
    explicit CyclicalFestivalNoticeLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
        : CyclicalFestivalPopUp("CyclicalFestivalNoticeLayer", true, std::move(param)) {}
};
