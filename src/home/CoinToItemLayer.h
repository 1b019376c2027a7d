#pragma once
// The coin-to-item pop-up: with the coin economy switched off while the player
// still holds coins, the balance is exchanged for undo and faucet props by a
// fixed tier table. Its one button converts; it cannot be declined.

#include <memory>
#include <utility>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl;

class CoinToItemLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class CoinToItemLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit CoinToItemLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // The undos and faucets a balance is worth.
    static std::pair<int, int> Tier(int balance);

    void LoadSuccess() override;
    void InitData();
    void InitUi();
    void OnClick(engine::SceneObject* clicked);
    // Balance to 0, the props added, the flag down, closed, "MSG_COIN_TO_ITEM_END".
    void CoinToItem();

    PopupCtrl* _LayerCtrl = nullptr;
    int UndoNum = 0;
    int FaucetNum = 0;
};
