#pragma once
// The board of the running week: the path of its levels and chests (a
// recycling list fed by InitOnStart_Cyclical), the time left, the coin bar and
// the play button that starts the next festival level. It stays locked
// (LockImg) while the path plays its clear or chest animation and while every
// fixed level is cleared; the path's messages unlock it. The developer's level
// field and clear button exist only with the developer setting.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

class InitOnStart_Cyclical;

class CyclicalFestivalPlayLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class CyclicalFestivalPlayLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> TopArea, BannerArea, UpAnchor, LockImg, BGArea,
        CustomScrollRect, item, Benchmark, TimeObj, CoinBarObj, CloseBt, PlayBtn, TestInputerLevel,
        TestClearBtn, CoinBarAddBtn;
    engine::Handle<engine::ui::Text> TimeText, PlayText;
    // The path list's source, on CustomScrollRect.
    engine::Handle<InitOnStart_Cyclical> List;

  private:
    void SetArt();
    // Sizes the cell template and the list's viewport for the screen and the banner.
    void Fit();
    bool bound_ = false;
};

class CyclicalFestivalPlayLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "cyclicalfestivalplaylayer";
    explicit CyclicalFestivalPlayLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void LogicFixedUpdate() override;
    void OnClick(engine::SceneObject* element);
    void Init();
    void Play();
    void Close();
    // Slides the top bar away and darkens the board while the shop opens over
    // it; closing slides it back.
    void OpenShopAnime(bool opening);
    // The developer field's value, when it is a level of the path from 2 on.
    void SetTestClearLevel(const std::string& text);

    CyclicalFestivalPlayLayerCtrl* LayerCtrl = nullptr;  // lives as long as ViewRoot
    bool isCollectReward = false;
    int TestClearLevel = 1;
    bool leaving = false;

  private:
    void Lock(bool on);
    void GreyPlay();
    // The coin bar sorts on its own above the reward box while a chest flies to it.
    void CoinBarSorting(bool own);
};
