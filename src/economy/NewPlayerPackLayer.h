#pragma once
// The newbie gift: 2000 coins, credited the moment the pop-up opens; its one
// button, "Get", only flies the coins into the pop-up's own bar and rolls it,
// then the pop-up closes and announces "MSG_COLLECT_NEWBIES_GIFT" (once).

#include <memory>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl;

class NewPlayerPackLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class NewPlayerPackLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr int Coins = 2000;

    explicit NewPlayerPackLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // Init, RealGetPack, and the gift marked as shown.
    void LoadSuccess() override;
    void Init();
    void RealGetPack();
    void ScreenAdaptive();
    void Open();
    void GetPack();
    void CLose();

    PopupCtrl* _NewPlayerPackLayerCtrl = nullptr;

  private:
    bool closing_ = false;
};
