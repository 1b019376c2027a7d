/*
 * Shows a gift pop-up, credits its coins while it loads, and later closes it through a chain of
 * callbacks. The button starts the coin flight, the flight's callback rolls the coin bar, and the
 * end of the roll closes the layer. If the layout has no controller, loading stops before the
 * credit and before the gift is marked as shown. Callbacks that return to the layer hold weak
 * pointers, so they do nothing once it is gone.
 */
#include "economy/NewPlayerPackLayer.h"

#include "arena/DataController.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/Messenger.h"
#include "home/PopupCtrl.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

namespace tween = engine::tween;

namespace {

// Null when the controller, the "Blackbg" child or its image is missing; callers then go without
// the shade.
engine::ui::Image* Backdrop(PopupCtrl* c) {
    engine::SceneObject* bg = c ? c->Owner()->FindChild("Blackbg") : nullptr;
    return bg ? bg->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

NewPlayerPackLayer::NewPlayerPackLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("NewPlayerPackLayer", std::move(param)) {}

void NewPlayerPackLayer::LoadSuccess() {
    _NewPlayerPackLayerCtrl = CtrlAs<PopupCtrl>();
    if (!_NewPlayerPackLayerCtrl) return;
    Init();
    RealGetPack();
    MyLeaderboard::DataController::GetInstance()->SetIsShowNewPlayerPackLayer(true);
}

void NewPlayerPackLayer::Init() {
    PopupCtrl* c = _NewPlayerPackLayerCtrl;
    CoinManager::GetInstance()->SetCoinBar(c->Element("Image_Coin_Bg"), true);
    if (engine::SceneObject* get = c->Element("Button_Get"))
        if (auto* button = get->GetComponent<engine::ui::Button>()) {
            std::weak_ptr<UIViewBase> weak = weak_from_this();
            button->onClick.AddListener([weak] {
                if (auto self = std::static_pointer_cast<NewPlayerPackLayer>(weak.lock()))
                    self->GetPack();
            });
        }
    ScreenAdaptive();
    Open();
}

void NewPlayerPackLayer::RealGetPack() {
    // The coins are the player's from the opening on; "Get" only shows them arriving.
    CoinManager::GetInstance()->ChangeCoinData(Coins, static_cast<int>(CoinLocation::NULL_));
}

void NewPlayerPackLayer::ScreenAdaptive() {
    PopupCtrl* c = _NewPlayerPackLayerCtrl;
    c->FitPanel("Bg");
    auto* saved = PlayerSavedSetManager::GetInstance();
    if (saved->GetScreenType() == PlayerSavedSetManager::ScreenType::LONGPHONE)
        if (engine::SceneObject* bar = c->Element("Image_Coin_Bg"))
            bar->Transform().anchoredPosition.y = 264;
}

// Both tweens end together: the panel waits 0.25 s and grows for 0.5 s, the shade waits 0.5 s and
// fades for 0.25 s.
void NewPlayerPackLayer::Open() {
    PopupCtrl* c = _NewPlayerPackLayerCtrl;
    engine::SceneObject* root = c->Element("Bg");
    if (!root) return;
    const engine::Vector3 scale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    root->Transform().localScale = {0, 0, 0};
    engine::ui::Image* shade = Backdrop(c);
    if (shade) shade->color.a = 0;
    tween::Sequence()
        .AppendInterval(0.25f)
        .Append(tween::ScaleTo(root, scale, 0.5f).SetEase(tween::Ease::OutBack))
        .SetTarget(root);
    if (shade) tween::Fade(shade, 1, 0.25f).SetDelay(0.5f);
}

// The button's interactable flag is the guard against repeats: it goes off at the first accepted
// press and is not set again here, so a second press returns before another flight starts.
void NewPlayerPackLayer::GetPack() {
    PopupCtrl* c = _NewPlayerPackLayerCtrl;
    engine::SceneObject* get = c->Element("Button_Get");
    auto* button = get ? get->GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->interactable) return;
    button->interactable = false;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    AnimeManager::GetInstance()->GetPropAnim(
        2, 15, nullptr, c->Element("Image_Icon"), c->Element("Image_Prefab"), 0, 0,
        [] { AudioManager::GetInstance()->PlayClip(ClipType::getCoins); },
        [weak] {
            // The roll runs even if the layer has gone by now; only the closing after it needs the
            // layer.
            CoinManager::GetInstance()->ChangeCoinView(Coins, [weak] {
                if (auto self = std::static_pointer_cast<NewPlayerPackLayer>(weak.lock()))
                    self->CLose();
            });
        });
}

// closing_ lets only the first call through, so the message goes out and the bar is removed once.
void NewPlayerPackLayer::CLose() {
    if (closing_) return;
    closing_ = true;
    PopupCtrl* c = _NewPlayerPackLayerCtrl;
    engine::SceneObject* root = c->Element("Bg");
    engine::Handle<engine::SceneObject> bar(c->Element("Image_Coin_Bg"));
    if (engine::ui::Image* shade = Backdrop(c)) tween::Fade(shade, 0, 0.25f).SetDelay(0.5f);
    // Runs after the exit tween, so it captures a handle to the bar and not the layer. The layer
    // is closed last, after the message and the bar's removal.
    auto done = [bar] {
        GameFrameWork::Messenger::Broadcast("MSG_COLLECT_NEWBIES_GIFT");
        CoinManager::GetInstance()->RemoveCoinBar(bar.Get());
        OpenViewManager::CloseLayer<NewPlayerPackLayer>("newplayerpacklayer");
    };
    // With no panel to shrink there is no tween to wait for, so the end comes at once.
    if (!root) {
        done();
        return;
    }
    tween::Sequence()
        .AppendInterval(0.25f)
        .Append(tween::ScaleTo(root, 0.0f, 0.5f).SetEase(tween::Ease::InBack))
        .OnComplete(done);
}
