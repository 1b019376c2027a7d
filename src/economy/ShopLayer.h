#pragma once
// The skin shop: two tabs, the bottle skins (two to four pages of six, paged by
// dragging or with the arrow buttons) and the backgrounds (one page). Each item
// shows its stored state: in use, owned, newly owned (a reminder dot), locked,
// not yet available. Tapping an owned skin puts it in use at once, saves it and
// tells the rest of the game. The shop sells nothing: skins are won elsewhere.
//
// Sections: items, pager, screen. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Events.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
namespace GameFrameWork {
class CustomScrollRect;
}

// ---------------------------------------------------------------- items

class ShopItemCtrl : public engine::Component, public engine::ui::Copyable {
  public:
    Component* CopyTo(engine::SceneObject& copy) const override;
    engine::Handle<engine::SceneObject> SwitchBt, BgImg, ItemImg, ItemDefaultImg, LockImg,
        RemindImage, SelectGlodImage, SelectImage;
    std::string LockState = "0";
    int index = -1;
    std::string FileName;  // "TubeSkin" or "BgSkin"

    void OnCreate() override;
    // init, then the item's button taps to OnClick.
    void Start() override;
    void initData(int index, const std::string& fileName, const std::string& lockState);
    // The skin's picture.
    void init();
    void OnClick();
    void SwitchSkin();
    // The look of the state (see the table in the shop's design).
    void RefeshiItemState();

    static void RegisterLayoutType();
};

// ---------------------------------------------------------------- pager

class PageViewShopCtrl : public engine::Component,
                         public engine::ui::BeginDragHandler,
                         public engine::ui::EndDragHandler {
  public:
    float speed = 5.5f;
    engine::Handle<engine::SceneObject> LeftBt, RightBt, PageLabel, PageLabelContent, LockText;
    float DargSensitiviy = 0.15f;
    float targethorizontal = 0;
    std::vector<float> posList;
    bool isDrag = true;
    float startTime = 0;
    float startDragHorizontal = 0;
    int curIndex = 0;
    int PageCount = -1;
    std::vector<engine::Handle<engine::ui::Image>> LabelImg;

    // Pages from the content's children.
    void Init();
    void Init(int pageCount);
    void RefreshCompent();
    void pageTo(int index);
    int GetNowPage() const { return curIndex; }
    void ToLeftPage();
    void ToRigthPage();

    void Update() override;
    void OnBeginDrag(const engine::ui::PointerEvent& eventData) override;
    void OnEndDrag(const engine::ui::PointerEvent& eventData) override;

    static void RegisterLayoutType();

  private:
    void Build(int pageCount);
    float Position() const;
    void SetPosition(float p);
    GameFrameWork::CustomScrollRect* Rect() const;
};

// ---------------------------------------------------------------- screen

class ShopLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> CloseBt, TubeSkinBt, TubeSkinLogo, TubeSkinText, BgSkinBt,
        BgSkinLogo, BgSkinText, AnimeBox, BGArea, TubeSkinScrollObj, BgSkinScrollObj, BaseItem,
        TubeScrollContentObj, BgScrollContentObj, LockRemindTxt;

    // Finds the elements by name and scales the panel; once.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class ShopLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ShopLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* PAGE_NAME[5] = {"Page1", "Page2", "Page3", "Page4", "Page5"};

    explicit ShopLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void init();
    bool initItem(engine::SceneObject* scroll);
    void setGridLayoutSize(const std::string& FildName);
    void OnClick(engine::SceneObject* clicked);
    void OpenTubeSkinPage();
    void OpenBgSkinPage();
    void SelectBtn(int btn);
    void SetBtnLayoutCenter();
    void RefeshiBtRemindImg();
    void RefreshBackground();
    void InAnime();
    void Close();
    // The back key closes the shop as its close button does.
    void OnBack() override { Close(); }

    // The pages the bottle tab needs for an exhibit ceiling (2 to 4).
    static int TubePagesFor(int ceiling) { return (ceiling + 1 + 5) / 6; }

    ShopLayerCtrl* _LayerCtrl = nullptr;
    engine::Handle<engine::ui::Image> TubeSkinRemindImg, BgSkinRemindImg;
    engine::Vector3 FullScale{1, 1, 1};
    std::string BGImageName = "0";
    bool fireOpenLayer = true;
    int TubePageNum = 2;
    int BgPageNum = 2;

  private:
    std::vector<ShopItemCtrl*> Items(engine::SceneObject* content) const;
};
