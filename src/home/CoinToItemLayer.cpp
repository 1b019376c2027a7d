/*
 * Offers the exchange of the player's whole coin balance for props and carries it out on the
 * button press. The amounts are worked out once, when the layout has loaded, and the same two
 * fields feed both the labels and the payout, so the player receives what was shown.
 */
#include "home/CoinToItemLayer.h"

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "home/PopupCtrl.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

namespace {

void SetText(engine::SceneObject* o, int value) {
    // A missing node or one without a Text component is skipped.
    if (auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr)
        t->text = std::to_string(value);
}

}  // namespace

CoinToItemLayer::CoinToItemLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("CoinToItemLayer", std::move(param)) {}

std::pair<int, int> CoinToItemLayer::Tier(int balance) {
    // Upper bounds are inclusive and tested in rising order: 200 gives 3 undos and 1 faucet, 201
    // gives 3 and 2, 5001 gives 50 of each. Zero also lands in this first tier.
    if (balance <= 200) return {3, 1};
    if (balance <= 500) return {3, 2};
    if (balance <= 1000) return {7, 5};
    if (balance <= 1500) return {10, 10};
    if (balance <= 2000) return {15, 15};
    if (balance <= 5000) return {20, 20};
    return {50, 50};
}

void CoinToItemLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<PopupCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->FitPanel("Panel");
    // Has to precede InitUi, which would otherwise show zeros.
    InitData();
    InitUi();
    BindClick(*this, _LayerCtrl->Element("OkBtn"), &CoinToItemLayer::OnClick, false);
}

void CoinToItemLayer::InitData() {
    std::tie(UndoNum, FaucetNum) = Tier(CoinManager::GetInstance()->CoinCount());
}

void CoinToItemLayer::InitUi() {
    SetText(_LayerCtrl->Element("UndoNumText"), UndoNum);
    SetText(_LayerCtrl->Element("FaucetNumText"), FaucetNum);
}

void CoinToItemLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (clicked && clicked->Name() == "OkBtn") {
        CoinToItem();
        return;
    }
    engine::Log::Error("coin to item layer 点击错误：" +
                       (clicked ? clicked->Name() : std::string()));
}

void CoinToItemLayer::CoinToItem() {
    // Clearing the balance first does not affect the payout, which was fixed in InitData.
    CoinManager::GetInstance()->SetCoinCount(0);
    auto* props = PropManager::GetInstance();
    props->ChangeCount(puzzle::PropType::Undo, UndoNum, true);
    props->ChangeCount(puzzle::PropType::Faucet, FaucetNum, true);
    MonetizeManager::GetInstance()->CoinToItemNotic = false;
    OpenViewManager::CloseCoinToItemLayer();
    // Sent last, so listeners run after the balance, props and flag are updated and the close has
    // been requested.
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_COIN_TO_ITEM_END);
}
