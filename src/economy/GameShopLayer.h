#pragma once
// The coin shop screen: its free offer is a rewarded video of the placement
// "shopcoin" worth the 50 coins of ShopManager::VideoCoin_1, which fly into the
// screen's own coin bar. It is built invisible; "MSG_OPEN_SHOPGAMELAYER" reveals
// it with a staggered in-animation, after which (0.87 s) its buttons work. The
// title fades in as the offer list scrolls. Closing plays the out-animation and
// then closes in the way that suits the screen below.
//
// While it exists it is registered in UIManager::gameShopLayer, which the
// rewarded-video callback pays into. Main thread only.

#include <memory>
#include <string>

#include "economy/ShopCoinVideoOffer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Messenger.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class Product;

namespace engine::ui {
class Text;
class Image;
class ScrollView;
}  // namespace engine::ui

class GameShopLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameShopLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> buttin_Close, coinBar, Image_Tiltle, Groups, UpAnchor;

    // Finds its elements and fits the screen, once (the view runs it first thing
    // when the layout has loaded).
    void Init();
    void ScreenAdaptive();
    static void RegisterLayoutType();

  private:
    bool inited_ = false;
};

class GameShopLayer : public GameFrameWork::UIHelper::UIViewBase, public ShopCoinVideoOffer {
  public:
    static constexpr float InAnimeSeconds = 0.87f;

    explicit GameShopLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    ~GameShopLayer() override;

    void LoadSuccess() override;
    void LogicUpdate() override;
    // The title's opacity follows the list's scroll.
    void LogicFixedUpdate() override;
    void OnClose() override;

    void Init();
    void CheckVideo_GameFreeCoins();
    // The coin flight of a watched video; the balance has been paid already.
    void GetPropAnimation(const Product& product, engine::SceneObject* startPos);
    void RefreshBackground();
    void InitAnime(std::function<void()> done);
    void OutAnime(std::function<void()> done);
    void Close();
    // "MSG_CLOSE_GAME_SHOP_LAYER": at once, without animation.
    void SyncClose();
    // Opacity the title takes at the content's local y.
    static float TitleAlpha(float contentY) { return contentY > 0 ? contentY / 200 : 0; }

    GameShopLayerCtrl* _Ctrl = nullptr;
    bool AnimeDone = true;
    std::string BGImageName = "0";
    bool ButtonsBound = false;
    engine::Handle<engine::SceneObject> buttin_Close, Button_SeeVideo;
    engine::Handle<engine::SceneObject> Group[7];
    engine::Handle<engine::SceneObject> FadeBg, Image_Tiltle, Obj_TopWeed, Image_Bg,
        ScrollView_Info, coinBar;

  private:
    void Listen(const char* name, std::function<void()> f);
    void BindButtons();
    struct Sub {
        std::string name;
        GameFrameWork::MsgCallback<> cb;
    };
    std::vector<Sub> subs_;
    GameFrameWork::MsgCallback<int> notFinish_;
    bool closing_ = false;
};
