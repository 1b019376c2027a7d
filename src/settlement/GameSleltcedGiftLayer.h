#pragma once
// The pick-a-gift pop-up of the card bar: four boxes open one after another to
// show the row's four rewards, close, gather and return; the player taps one
// and gets one of the rewards not yet given, drawn uniformly; a rewarded video
// opens one more; get-all grants what was picked, flies coins to the bar and
// closes with "MSG_CLOSE_MAIN_PRGREWARD_LAYER". The picks are stored as they
// are made, so a player who leaves first still gets them from the home screen.
//
// Sections: parameter, controller, halo sorting, box; the view (set-up,
// opening sequence, pick, one more, get all, close). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "economy/Product.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::anim {
class SkeletonAnimation;
}

class GameSleltcedGiftParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameSleltcedGiftLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Root;
    // Finds Root and fits it to the device. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

// On each box: names sorting layer 80 for its halo "Halo" and the halo's children.
class Guang : public engine::Component {
  public:
    void Start() override;
};

// One gift box.
struct GiftPackage {
    engine::Handle<engine::SceneObject> boxObject;
    engine::Handle<engine::SceneObject> Btn;    // "Image_Pack_1"
    engine::Handle<engine::SceneObject> Guang;  // "Image_Item/Halo"
    engine::Handle<engine::SceneObject> Image_Fg;
    engine::Handle<engine::SceneObject> Item;  // "Image_Item"
    engine::Handle<engine::anim::SkeletonAnimation> mBoxSkeleton;
    Product productInfo;
    bool isOpen = false;
};

class GameSleltcedGiftLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr float RiseY = 228;
    static constexpr float VideoWaitSeconds = 15;

    explicit GameSleltcedGiftLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void LogicUpdate() override;

    void OpenPackage(size_t box);
    void OneMore();
    void GetGift();
    // The one-more video was watched to its end: one more box may be picked.
    void OnOneMoreWatched();
    // Buttons back after a video that did not play to its end.
    void LoadOver();
    void SatrtAnimation();

    GameSleltcedGiftLayerCtrl* Ctrl = nullptr;
    std::vector<GiftPackage> packages;
    std::vector<Product> packageList;  // the rewards not yet given
    std::vector<engine::Vector3> oldPosList;
    std::vector<engine::Handle<engine::SceneObject>> openPackageList;
    bool isShuffle = false;
    bool isShowButton = false;
    bool isNeedLoadVideo = false;
    float VideoLoadStartTime = 0;
    engine::Handle<engine::SceneObject> Button_OenMore, Button_GetAll, LockPanel, Image_Coin_Bg;
    engine::Handle<engine::SceneObject> Text_SeeVideo, Text_PickOne, Image_VideoLoading;

  private:
    void Init();
    void InitPackages();
    void ShowProduct(GiftPackage& box, const Product& product);
    void OpenSequence(size_t box);
    void Reveal(size_t box);
    void ShowButtons();
    void Lock(bool locked);
    void StartShake(size_t box);
    void IdleUnopened();
    void ReportReached();
    void EndVideoWait();
    void Fly(size_t index);
    void Landed();
    void CloseLayer();
    std::weak_ptr<GameSleltcedGiftLayer> Weak();

    size_t flies_ = 0;   // flights of this get-all
    size_t landed_ = 0;  // of them landed or skipped
    bool collecting_ = false;
    bool closing_ = false;
};
