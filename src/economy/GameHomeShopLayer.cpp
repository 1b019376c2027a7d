/*
 * Runs the coin offer on the home page. Start publishes the page in UIManager and calls Init,
 * which finds the elements, binds the two buttons and fits the page to the screen; from then on
 * Update keeps polling for the video. A tap on the video button goes to SeeVideoForCoin, and
 * GetPropAnimation later flies the coins to the bar and updates the balance on view. Init may run
 * more than once, so bound_, fitted_, test1 and test2 remember what has been done and keep
 * relative moves from adding up.
 */
#include "economy/GameHomeShopLayer.h"

#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "economy/Product.h"
#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::SceneObjectHelper;

namespace {

// The lower-left corner relative to the anchors, as a rectangle's offset.
engine::Vector2 OffsetMin(const engine::RectTransform& t) {
    // The pivot is the share of the size that lies before the anchored position. With position 0,
    // size 1000 and pivot 0.5 the corner is at -500.
    return {t.anchoredPosition.x - t.sizeDelta.x * t.pivot.x,
            t.anchoredPosition.y - t.sizeDelta.y * t.pivot.y};
}
// Moves the lower-left corner and leaves the upper-right one where it is, so the rectangle is
// resized rather than shifted. With y position 0, height 1000 and pivot 0.5 the top is 500; a new
// lower edge of 160 gives height 340 and position 160 + 170 = 330.
void SetOffsetMin(engine::RectTransform& t, engine::Vector2 min) {
    // Taken before the size and position are overwritten below, as both go into it.
    const engine::Vector2 max{t.anchoredPosition.x + t.sizeDelta.x * (1 - t.pivot.x),
                              t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y)};
    t.sizeDelta = {max.x - min.x, max.y - min.y};
    // Uses the new size set just above; the old one would put the corner in the wrong place.
    t.anchoredPosition = {min.x + t.sizeDelta.x * t.pivot.x, min.y + t.sizeDelta.y * t.pivot.y};
}
// An exact comparison is enough here: it only tells whether test1 or test2 still has its initial
// {0, 0}, meaning nothing has been stored yet.
bool IsZero(engine::Vector2 v) {
    return v.x == 0 && v.y == 0;
}

// Log text only: the three counts parted by spaces, such as "100 0 2".
std::string Counts(const Product& p) {
    return std::to_string(p.ShopCoin()) + " " + std::to_string(p.Faucet()) + " " +
           std::to_string(p.Undo());
}

}  // namespace

void GameHomeShopLayer::Start() {
    MyLeaderboard::UIManager::GetInstance()->gameHomeShopLayer =
        engine::Handle<GameHomeShopLayer>(this);
    // The 4 sent here has its counterpart in the 5 sent by Close, as the hide message below has in
    // Close's show message.
    Messenger::Broadcast<int>("MSG_GAMELAYER_VIDEOAWARDS", 4);
    Init();
    Messenger::Broadcast("MSG_BUBBLE_VIDEO_HIDE_PARTICLE");
}

void GameHomeShopLayer::Update() {
    TryLoadingVideo();
}

void GameHomeShopLayer::Init() {
    engine::SceneObject* root = Owner();
    auto find = [root](const char* name) {
        return SceneObjectHelper::FindTheChildNode(root, name);
    };
    buttin_Close = find("Button_Close");
    Button_SeeVideo = find("Button_SeeVideo");
    // This handle and Image_VideoLoading are not declared in this class but inherited.
    Text_SeeVideo = find("Text_SeeVideo");
    Image_VideoLoading = find("Image_VideoLoading");
    coinBar = find("Image_Coin_Bg");
    // One handler per button however often Init runs: a second one would show two videos.
    if (!bound_) {
        bound_ = true;
        // The handlers hold a handle instead of a raw pointer, so a tap that arrives after the
        // component is gone finds null and does nothing.
        engine::Handle<GameHomeShopLayer> self(this);
        if (engine::SceneObject* b = buttin_Close.Get())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(b,
                                                                     [self](engine::SceneObject*) {
                                                                         if (auto* me = self.Get())
                                                                             me->Close();
                                                                     });
        if (engine::SceneObject* b = Button_SeeVideo.Get())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(b,
                                                                     [self](engine::SceneObject*) {
                                                                         if (auto* me = self.Get())
                                                                             me->SeeVideoForCoin();
                                                                     });
    }
    // Comes last because it works on the handles found above.
    ScreenAdaptive();
}

// Sets scales outright, which can be repeated freely, and guards each relative move, either with
// fitted_ or by storing its result.
void GameHomeShopLayer::ScreenAdaptive() {
    auto* saved = PlayerSavedSetManager::GetInstance();
    const engine::Vector3 s = saved->SetHWRelate();
    engine::SceneObject* root = Owner();
    engine::SceneObject* content = SceneObjectHelper::FindTheChildNode(root, "Content");
    for (engine::SceneObject* o : {content, buttin_Close.Get(), coinBar.Get()})
        if (o) o->Transform().localScale = s;
    engine::SceneObject* top = root->FindChild("Top");
    if (top) {
        auto* canvas = top->GetComponent<engine::ui::Canvas>();
        if (!canvas) canvas = top->AddComponent<engine::ui::Canvas>();
        // The layer is the screen's own; the bar draws with it, in tree order.
        canvas->overrideSorting = false;
        canvas->sortingLayer = 10;
    }
    if (saved->GetScreenType() != PlayerSavedSetManager::ScreenType::LONGPHONE) return;
    // The moves that are not stored are made once: a refresh runs Init again.
    if (!fitted_) {
        fitted_ = true;
        if (top) top->Transform().anchoredPosition.y -= 80;
        // Multiplies the present x, so a repeat would compound: with s.x at 0.9, -100 becomes -90
        // and a second run would make it -81.
        for (engine::SceneObject* o : {buttin_Close.Get(), coinBar.Get()})
            if (o) o->Transform().anchoredPosition.x *= s.x;
    }
    if (engine::SceneObject* list = root->FindChild("ScrollView_Info")) {
        engine::RectTransform& rc = list->Transform();
        // The first run raises the list's lower edge to 160 and keeps its left edge. The result
        // goes into test1, and later runs put that same corner back.
        if (IsZero(test1)) {
            engine::Log::Info("rc.offsetMin = new Vector2(rc.offsetMin.x, 160)");
            SetOffsetMin(rc, {OffsetMin(rc).x, 160});
            test1 = OffsetMin(rc);
        } else {
            engine::Log::Info("rc.offsetMin = test1");
            SetOffsetMin(rc, test1);
        }
    }
    if (content) {
        engine::RectTransform& t = content->Transform();
        // Only the first run adds the 160. A height of 1000 becomes 1160 and is stored; the next
        // run assigns 1160 again instead of growing to 1320.
        if (IsZero(test2)) {
            engine::Log::Info(
                "Content.sizeDelta = new Vector2(Content.sizeDelta.x, Content.sizeDelta.y + 160)");
            t.sizeDelta.y += 160;
            test2 = t.sizeDelta;
        } else {
            engine::Log::Info("Content.sizeDelta = test2");
            t.sizeDelta = test2;
        }
    }
}

void GameHomeShopLayer::BeforeVideoShows() {
    // The rewarded-video callback pays the page that asked.
    MySdkTool::GetInstance()->ShowVideoAtHomeShopLayer = true;
}

// The count is copied into the callback as an int, because product is only a reference and the
// callback may run after this method has returned.
void GameHomeShopLayer::GetPropAnimation(const Product& product, engine::SceneObject* startPos) {
    if (OpenViewManager::IsExist("GameShopLayer")) {
        engine::Log::Warning("GameHomeShopLayer: the coin shop is open; no flight for " +
                             Counts(product));
        return;
    }
    const int coins = product.ShopCoin();
    // Without coins there is nothing to fly or add, so the balance on view stays untouched.
    if (coins == 0) {
        engine::Log::Error("GameHomeShopLayer: no coins to fly " + Counts(product));
        return;
    }
    engine::SceneObject* target =
        coinBar ? SceneObjectHelper::FindTheChildNode(coinBar.Get(), "Image_Icon") : nullptr;
    AnimeManager::GetInstance()->GetItemAnim_2(
        50, AnimeManager::AnimeItemType::coins, target, startPos, nullptr, [coins] {
            // The balance on view changes in the flight's callback, not at the call. Exactly 50
            // coins bring no cloud sync advice; 51 would.
            CoinManager::GetInstance()->ChangeCoinView(coins, nullptr);
            if (coins > 50) ShopManager::GetInstance()->RecommendCloudSync();
        });
}

// Leaves the object, its bindings and the entry in UIManager as they are, so the page can be shown
// again without another Init.
void GameHomeShopLayer::Close() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    Messenger::Broadcast<int>("MSG_GAMELAYER_VIDEOAWARDS", 5);
    Messenger::Broadcast<bool>("MSG_COINMANAGER_OPEN_GAME_SHOP", false);
    Messenger::Broadcast("MSG_BUBBLE_VIDEO_SHOW_PARTICLE");
    CoinManager::GetInstance()->RefreshCoinBar();
}

// Ties the layout name to a factory that adds this component to the node; the layout's fields are
// ignored.
void GameHomeShopLayer::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "GameHomeShopLayer", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<GameHomeShopLayer>();
        });
}
