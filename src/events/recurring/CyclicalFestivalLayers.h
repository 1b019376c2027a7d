#pragma once
// The recurring festival's small pop-ups: the error screen, opened instead of
// the festival while the network time is unknown; the ending-soon notice,
// shown once per week; and the announcement, which announces the coming week
// during its preheat and invites the player onto the board of the running one.
// All close when a week has just been set up ("MSG_CYCLICAL_NOW_INIT"); the
// notice and the announcement count the time left down while they are open.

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

class CyclicalFestivalPrepareLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class CyclicalFestivalPrepareLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> Panel, TimePanel, IconImg, DescribePanel, PlayBtn;
    engine::Handle<engine::ui::Image> PanelBgImg, TitleBgImg, TitleImg, resTimeImg;
    engine::Handle<engine::ui::Text> TimeText, DescribeText, PlayText;
};

class CyclicalFestivalPrepareLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit CyclicalFestivalPrepareLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    void LogicFixedUpdate() override;
    void OnClick(engine::SceneObject* element);
    // Running week: on to the board (with the show and login events); in the
    // preheat it only closes.
    void Play();
    // Closes once; says "MSG_CLOSE_CYCLICAL_FESTICVAL".
    void Close();

    CyclicalFestivalPrepareLayerCtrl* LayerCtrl = nullptr;  // lives as long as ViewRoot
    bool closing = false;
};
