/*
 * Drives the coin shop screen with a controller, which finds and fits elements and carries the
 * message listeners, and a view, which runs the video offer, the animations and the closing.
 * LoadSuccess sets both up but leaves the screen at alpha 0. MSG_OPEN_SHOPGAMELAYER then reveals
 * it and starts InitAnime, and the buttons are bound only when that has ended. Close plays
 * OutAnime and picks the way to close from CFLayerState, while SyncClose closes at once. Delayed
 * callbacks hold the view weakly and do nothing once it is gone.
 */
#include "economy/GameShopLayer.h"

#include <algorithm>

#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "economy/Product.h"
#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
using GameFrameWork::UIHelper::GameUIManager;
namespace tween = engine::tween;

namespace {

// Accepts a null root, so lookups can be chained on elements that the layout may lack.
engine::SceneObject* Find(engine::SceneObject* root, const char* name) {
    return root ? SceneObjectHelper::FindTheChildNode(root, name) : nullptr;
}
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
// An index past the last child gives null instead of reading out of range: index 2 on a row of two
// cards is null.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}
// Adds the CanvasGroup on first use, so the result is null only for a null object and layouts need
// not supply one.
engine::ui::CanvasGroup* GroupOf(engine::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* g = o->GetComponent<engine::ui::CanvasGroup>()) return g;
    return o->AddComponent<engine::ui::CanvasGroup>();
}
float WorldY(engine::SceneObject* o) {
    return o ? engine::ui::WorldPosition(*o).y : 0;
}
// A tween of the world y only.
tween::Tween MoveWorldY(engine::SceneObject* o, float y, float seconds) {
    // Both ends of the tween go through a handle, so an object destroyed midway ends the effect
    // without a stale access. The setter reads x afresh at each step and writes it back, which
    // leaves sideways moves by other code intact.
    engine::Handle<engine::SceneObject> h(o);
    return tween::To([h] { return h ? engine::ui::WorldPosition(*h.Get()).y : 0.0f; },
                     [h](float v) {
                         if (engine::SceneObject* s = h.Get()) {
                             engine::Vector2 p = engine::ui::WorldPosition(*s);
                             engine::ui::SetWorldPosition(*s, {p.x, v});
                         }
                     },
                     y, seconds);
}

}  // namespace

// ---------------------------------------------------------------- controller

void GameShopLayerCtrl::Init() {
    // A second run would repeat the relative moves in ScreenAdaptive and push the elements further
    // each time.
    if (inited_) return;
    inited_ = true;
    engine::SceneObject* root = Owner();
    coinBar = Find(root, "Image_Coin_Bg");
    Image_Tiltle = Find(root, "Image_Tiltle");
    Groups = Find(root, "Groups");
    buttin_Close = Find(root, "Button_Close");
    UpAnchor = Find(root, "UpAnchor");
    // Needs the handles found above; UpAnchor is not used here but by the view's two animations.
    ScreenAdaptive();
}

void GameShopLayerCtrl::ScreenAdaptive() {
    auto* saved = PlayerSavedSetManager::GetInstance();
    const engine::Vector3 s = saved->SetHWRelate();
    engine::SceneObject* root = Owner();
    engine::SceneObject* content = Find(root, "Content");
    // The scale is assigned, not multiplied, so it does not depend on what the layout had.
    for (engine::SceneObject* o : {content, buttin_Close.Get(), coinBar.Get()})
        if (o) o->Transform().localScale = s;
    if (engine::SceneObject* bar = coinBar.Get()) {
        auto* canvas = bar->GetComponent<engine::ui::Canvas>();
        if (!canvas) canvas = bar->AddComponent<engine::ui::Canvas>();
        // The layer is the screen's own; the bar draws with it, in tree order.
        canvas->overrideSorting = false;
        canvas->sortingLayer = 30;
    }
    // Everything below is extra room for long screens; other screen types keep the layout's
    // positions.
    if (saved->GetScreenType() != PlayerSavedSetManager::ScreenType::LONGPHONE) return;
    if (engine::SceneObject* top = root->FindChild("Top"))
        top->Transform().anchoredPosition.y -= 80;
    // The distance from the anchor shrinks or grows with the element itself: at s.x 0.9 an x of
    // 200 becomes 180.
    for (engine::SceneObject* o : {buttin_Close.Get(), coinBar.Get()})
        if (o) o->Transform().anchoredPosition.x *= s.x;
    if (engine::SceneObject* t = Image_Tiltle.Get()) t->Transform().anchoredPosition.y += 80;
    if (engine::SceneObject* g = Groups.Get()) g->Transform().anchoredPosition.y -= 80;
    if (content) {
        // The upper-right offset grows by 160 with the lower edge kept: taller by 160.
        engine::RectTransform& t = content->Transform();
        t.sizeDelta.y += 160;
        t.anchoredPosition.y += 160 * t.pivot.y;
        t.anchoredPosition.y = 0;
    }
}

// The name must match the one the layout uses, since LoadSuccess gets its controller from there
// and gives up without it.
void GameShopLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameShopLayerCtrl>("GameShopLayerCtrl");
}

// ---------------------------------------------------------------- view

GameShopLayer::GameShopLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameShopLayer", std::move(param)) {}

GameShopLayer::~GameShopLayer() = default;

// Shorthand for messages without arguments. Listeners are added through the controller, so without
// one the call does nothing.
void GameShopLayer::Listen(const char* name, std::function<void()> f) {
    if (!_Ctrl) return;
    _Ctrl->AddListener(name, MsgCallback<>(std::move(f)));
}

void GameShopLayer::LoadSuccess() {
    _Ctrl = CtrlAs<GameShopLayerCtrl>();
    // Comes before anything that can start the reveal, because InitAnime reads the controller's
    // UpAnchor.
    if (_Ctrl) _Ctrl->Init();
    // The view is published and the message sent even if the controller turns out to be missing;
    // the early return below skips only the listeners and Init.
    MyLeaderboard::UIManager::GetInstance()->gameShopLayer = weak_from_this();
    Messenger::Broadcast<int>("MSG_GAMELAYER_VIDEOAWARDS", 4);
    if (!_Ctrl) {
        engine::Log::Error("GameShopLayer: the layout has no GameShopLayerCtrl");
        return;
    }
    // The listeners capture a weak pointer, so they do not keep the view alive; self() gives null
    // after it has gone.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<GameShopLayer>(weak.lock()); };
    // The index in the message is ignored: LoadOver runs whichever video was left unfinished.
    _Ctrl->AddListener("MSG_NOT_FINISH_RV", MsgCallback<VIDEO_INDEX>([self](VIDEO_INDEX) {
                           if (auto me = self()) me->LoadOver();
                       }));
    Listen("MSG_CLOSE_GAME_SHOP_LAYER", [self] {
        if (auto me = self()) me->SyncClose();
    });
    // Dereferences _Ctrl without a test, so it has to stay below the check above.
    Init();
    Messenger::Broadcast("MSG_BUBBLE_VIDEO_HIDE_PARTICLE");
    Listen("MSG_REFRESH_VIDEO_EVENT",
           [] { MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin); });
    _Ctrl->AddListener("MSG_NOT_FINISH_RV", MsgCallback<VIDEO_INDEX>([](VIDEO_INDEX) {
                           MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
                       }));
    // Lifts the alpha of 0 set by Init before the cards start to fade in; the root's alpha would
    // otherwise hide them. Binding waits for the end of the animation, so taps on moving buttons
    // have no effect.
    Listen("MSG_OPEN_SHOPGAMELAYER", [self] {
        auto me = self();
        if (!me || !me->_Ctrl) return;
        if (auto* g = GroupOf(me->_Ctrl->Owner())) g->alpha = 1;
        me->InitAnime([self] {
            if (auto me2 = self()) me2->BindButtons();
        });
    });
    Listen("MSG_GAME_FREE_COIN_CHECK", [self] {
        if (auto me = self()) me->CheckVideo_GameFreeCoins();
    });
    Listen("MSG_CLOSE_GDPR_LAYER", [self] {
        if (auto me = self()) me->CheckVideo_GameFreeCoins();
    });
    // Names ShopCoin as the placement once on opening; the listeners above repeat it when
    // something may have changed, and OnClose passes Null.
    MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
}

void GameShopLayer::Init() {
    engine::SceneObject* root = _Ctrl->Owner();
    buttin_Close = Find(root, "Button_Close");
    Button_SeeVideo = Find(root, "Button_SeeVideo");
    Text_SeeVideo = Find(root, "Text_SeeVideo");
    Image_Tiltle = Find(root, "Image_Tiltle");
    Image_Bg = Find(root, "Image_Bg");
    Image_VideoLoading = Find(root, "Image_VideoLoading");
    coinBar = Find(root, "Image_Coin_Bg");
    Obj_TopWeed = Find(root, "Obj_TopWeed");
    FadeBg = Find(root, "AnimeFadeBg");
    ScrollView_Info = root->FindChild("ScrollView_Info");
    engine::SceneObject* g1 = Find(root, "Group_1");
    engine::SceneObject* gv = Find(root, "Group_Video");
    engine::SceneObject* g2 = Find(root, "Group_2");
    // The slot order matters: 0 and 1 are the first row, 2 and 3 the video row, 4 to 6 the last
    // row. The delay tables in InitAnime and OutAnime are indexed by it and cover slots 0 to 5.
    Group[0] = ChildAt(g1, 0);
    Group[1] = ChildAt(g1, 1);
    Group[2] = ChildAt(gv, 0);
    Group[3] = ChildAt(gv, 1);
    Group[4] = ChildAt(g2, 0);
    Group[5] = ChildAt(g2, 1);
    Group[6] = ChildAt(g2, 2);
    // Hands this screen's bar to the coin manager; Close and SyncClose both take it back out.
    CoinManager::GetInstance()->SetCoinBar(coinBar.Get(), false);
    if (auto* g = GroupOf(root)) g->alpha = 0;  // invisible until the reveal
    RefreshBackground();
    // Close brings the banner back with MyShowBanner.
    MySdkTool::GetInstance()->MyHideBanner();
}

void GameShopLayer::BindButtons() {
    // The opening message can arrive more than once, and each reveal ends here; the flag keeps a
    // tap from firing twice.
    if (ButtonsBound) return;
    ButtonsBound = true;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    // The actions are lambdas without captures, so they convert to plain function pointers and the
    // handler has only the weak view to look after.
    auto bind = [weak](engine::SceneObject* o, void (*f)(GameShopLayer&)) {
        if (!o) return;
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            o,
            [weak, f](engine::SceneObject*) {
                if (auto me = std::static_pointer_cast<GameShopLayer>(weak.lock())) f(*me);
            },
            1);
    };
    bind(buttin_Close.Get(), [](GameShopLayer& shop) { shop.Close(); });
    bind(Button_SeeVideo.Get(), [](GameShopLayer& shop) { shop.SeeVideoForCoin(); });
}

void GameShopLayer::LogicUpdate() {
    TryLoadingVideo();
}

// Fades the title according to the scroll position. Each step starts a new 0.2 s tween from the
// colour reached so far, which smooths jumps in the target. If the title, its image or the list's
// content is missing, it does nothing.
void GameShopLayer::LogicFixedUpdate() {
    engine::SceneObject* title = Image_Tiltle.Get();
    auto* scroll =
        ScrollView_Info ? ScrollView_Info->GetComponent<engine::ui::ScrollView>() : nullptr;
    engine::SceneObject* content = scroll ? scroll->content.Get() : nullptr;
    auto* image = title ? title->GetComponent<engine::ui::Image>() : nullptr;
    if (!image || !content) return;
    // The content's offset from its resting place grows as the list scrolls down.
    const float alpha = TitleAlpha(content->Transform().anchoredPosition.y);
    // One tween at a time: the newest target wins.
    tween::Kill(image);
    // White leaves the sprite's own colours unchanged, so only the alpha is seen to move.
    tween::ColorTo(image, engine::Color{1, 1, 1, alpha}, 0.2f);
}

void GameShopLayer::OnClose() {
    // The base class closes first; afterwards the placement is cleared, so ShopCoin does not stay
    // selected without its screen.
    UIViewBase::OnClose();
    MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::Null);
}

// ---------------------------------------------------------------- video offer

void GameShopLayer::CheckVideo_GameFreeCoins() {
    MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
}

// Only the count goes into the callback, as a copy, since product need not live until the flight's
// callback runs. A count of 0 returns quietly with no flight.
void GameShopLayer::GetPropAnimation(const Product& product, engine::SceneObject* startPos) {
    const int coins = product.ShopCoin();
    if (coins == 0) return;
    engine::SceneObject* target = Find(coinBar.Get(), "Image_Icon");
    AnimeManager::GetInstance()->GetItemAnim_2(
        50, AnimeManager::AnimeItemType::coins, target, startPos, nullptr, [coins] {
            CoinManager::GetInstance()->ChangeCoinView(coins, nullptr);
            if (coins > 50) ShopManager::GetInstance()->RecommendCloudSync();
        });
}

// The sprite's name is the index of the first entry equal to "3". States "1", "3", "2" give "1";
// if no entry matches, or the list is empty, the name stays "0".
void GameShopLayer::RefreshBackground() {
    if (!_Ctrl) return;
    std::string name = "0";
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == "3") {
            name = std::to_string(i);
            break;
        }
    // Named with its bundle: the stream pieces of the play screen share the bare names.
    using GameFrameWork::AssetHelper::AssetManager;
    using GameFrameWork::AssetHelper::BundleSpriteSource;
    // The sprite is changed only after a successful load; otherwise the image keeps what it had.
    if (auto* image = Image_Bg ? Image_Bg->GetComponent<engine::ui::Image>() : nullptr)
        if (AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas("background", "background",
                                                                   "background", name, true))
            image->sprite = BundleSpriteSource::Qualified("background", "background", name);
    // The weed belongs to background 0 alone, which includes the case where no entry was selected.
    Show(Obj_TopWeed.Get(), name == "0");
    BGImageName = name;
}

// ---------------------------------------------------------------- animations

void GameShopLayer::InitAnime(std::function<void()> done) {
    // The time each card takes: half of it to grow to 1.025, half to settle at 1, while the fade
    // runs for the whole of it, so both finish together.
    const float span = 0.66f;
    engine::SceneObject* close = buttin_Close.Get();
    engine::SceneObject* bar = coinBar.Get();
    engine::SceneObject* anchor = _Ctrl ? _Ctrl->UpAnchor.Get() : nullptr;
    // Must be read before the button is moved up below, or the resting place would be lost. The
    // coin bar comes to rest at the same height.
    AnimeManager::Ani_Shop_TopArea_Pos = {engine::ui::WorldPosition(*close).x, WorldY(close), 0};
    const float restY = AnimeManager::Ani_Shop_TopArea_Pos.y;
    AnimeDone = false;
    if (auto* fade = FadeBg ? FadeBg->GetComponent<engine::ui::Image>() : nullptr)
        fade->color = engine::Color{0, 0, 0, 0.6f};
    // Both start above the top edge, in world space.
    const float upY = anchor ? WorldY(anchor) : restY + 400;
    // Only y changes; x is read back from the element, so it keeps its column.
    if (close) engine::ui::SetWorldPosition(*close, {engine::ui::WorldPosition(*close).x, upY});
    if (bar) engine::ui::SetWorldPosition(*bar, {engine::ui::WorldPosition(*bar).x, upY});
    // OutBack runs slightly past the target and returns, which makes the button drop in with a
    // small bounce. The coin bar follows 0.05 s later and lands at 0.6 s.
    if (close) MoveWorldY(close, restY, 0.55f).SetEase(tween::Ease::OutBack);
    if (bar) MoveWorldY(bar, restY, 0.55f).SetEase(tween::Ease::OutBack).SetDelay(0.05f);
    // Start delays by slot, so the cards appear from the top down; slots 2 and 3 start together,
    // as do 4 and 5.
    const float offsets[6] = {0, 0.07f, 0.14f, 0.14f, 0.21f, 0.21f};
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject* card = Group[i].Get();
        if (!card) continue;
        card->Transform().localScale = {0.98f, 0.98f, 1};
        auto* g = GroupOf(card);
        g->alpha = 0;
        // The second half of the scaling starts from a callback, by which time the card may have
        // been destroyed.
        engine::Handle<engine::SceneObject> h(card);
        tween::ScaleTo(card, 1.025f, span * 0.5f)
            .SetEase(tween::Ease::OutSine)
            .SetDelay(offsets[i])
            .OnComplete([h, span] {
                if (engine::SceneObject* c = h.Get())
                    tween::ScaleTo(c, 1.0f, span * 0.5f).SetEase(tween::Ease::OutSine);
            });
        auto fade = tween::Fade(g, 1, span).SetDelay(offsets[i]);
        // Slot 5 has the longest delay, so its fade ends with the last movement: 0.21 + 0.66 =
        // 0.87 s, after the button and the coin bar. That makes it the place to report the end.
        if (i == 5) {
            std::weak_ptr<UIViewBase> weak = weak_from_this();
            fade.OnComplete([weak, done] {
                auto me = std::static_pointer_cast<GameShopLayer>(weak.lock());
                if (!me) return;
                me->AnimeDone = true;
                if (done) done();
            });
        }
    }
    // The loop skips an absent card together with its callback, so without this branch done would
    // not run and the buttons would stay unbound.
    if (!Group[5]) {
        // A layout without the sixth card still opens, after the same time.
        std::weak_ptr<UIViewBase> weak = weak_from_this();
        tween::DelayedCall(InAnimeSeconds, [weak, done] {
            auto me = std::static_pointer_cast<GameShopLayer>(weak.lock());
            if (!me) return;
            me->AnimeDone = true;
            if (done) done();
        });
    }
}

// The entry in reverse: the button and the coin bar leave upwards while the cards fade from the
// bottom row to the top one. Like InitAnime it only starts tweens and returns at once; done comes
// later.
void GameShopLayer::OutAnime(std::function<void()> done) {
    AnimeDone = false;
    engine::SceneObject* anchor = _Ctrl ? _Ctrl->UpAnchor.Get() : nullptr;
    // Without an anchor the goal is 400 above the button's present place, the same distance that
    // InitAnime falls back on.
    const float upY = anchor ? WorldY(anchor) : WorldY(buttin_Close.Get()) + 400;
    if (engine::SceneObject* close = buttin_Close.Get())
        MoveWorldY(close, upY, 0.55f).SetEase(tween::Ease::OutBack);
    if (engine::SceneObject* bar = coinBar.Get())
        MoveWorldY(bar, upY, 0.55f).SetEase(tween::Ease::OutBack).SetDelay(0.05f);
    // Slots 4 and 5 go first and slot 0 last, mirroring the delays of the entry.
    const float offsets[6] = {0.21f, 0.14f, 0.07f, 0.07f, 0, 0};
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject* card = Group[i].Get();
        if (!card) continue;
        engine::Handle<engine::SceneObject> h(card);
        // Two halves of 0.15 s match the 0.3 s fade. The last card ends at 0.21 + 0.3 = 0.51 s,
        // before the final delay of 0.6 s is over.
        tween::ScaleTo(card, 1.025f, 0.15f)
            .SetEase(tween::Ease::OutSine)
            .SetDelay(offsets[i])
            .OnComplete([h] {
                if (engine::SceneObject* c = h.Get())
                    tween::ScaleTo(c, 1.0f, 0.15f).SetEase(tween::Ease::OutSine);
            });
        tween::Fade(GroupOf(card), 0, 0.3f).SetDelay(offsets[i]);
    }
    // The screen closes once the last move has ended (the coin bar's, 0.6 s), so
    // nothing is cut short on screen.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    tween::DelayedCall(0.6f, [weak, done] {
        // The locked pointer is held until the callback returns, so the view stays alive while
        // done closes it.
        auto me = std::static_pointer_cast<GameShopLayer>(weak.lock());
        if (!me) return;
        me->AnimeDone = true;
        if (done) done();
    });
}

// ---------------------------------------------------------------- closing

void GameShopLayer::Close() {
    // The screen remains for 0.6 s after the first tap; another one in that time would run the
    // whole closing twice.
    if (closing_) return;
    closing_ = true;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    CoinManager::GetInstance()->RemoveCoinBar(coinBar.Get());
    // OutAnime returns immediately. The banner, the messages and the coin bar refresh below
    // therefore happen at the tap, and this callback only after the animation. It captures nothing
    // and works through the singletons.
    OutAnime([] {
        // Drops the published reference before the view is closed, so other code no longer reaches
        // it through UIManager.
        MyLeaderboard::UIManager::GetInstance()->gameShopLayer.reset();
        const auto state = CyclicalUIDataManager::GetInstance()->CFLayerState;
        auto type = OpenViewManager::ScreenType("GameShopLayer");
        // CFLayerState decides how the view is closed and who is told. HomePlayLayer and
        // SettPlayLayer close it by different routes but send the same cyclical message. In other
        // states the route depends on whether HomeGuideBarLayer exists, and
        // MSG_CLOSE_SHOPGAMELAYER is sent.
        if (state == CFLayerType::HomePlayLayer) {
            // The screen type may be empty, and CloseView is then skipped while the message still
            // goes out.
            if (type) GameUIManager::GetInstance()->CloseView(*type);
            Messenger::Broadcast("MSG_CLOSE_CYCLICAL_GAMESHOPLAYER");
        } else if (state == CFLayerType::SettPlayLayer) {
            OpenViewManager::CloseGameShopLayer();
            Messenger::Broadcast("MSG_CLOSE_CYCLICAL_GAMESHOPLAYER");
        } else {
            if (OpenViewManager::IsExist("HomeGuideBarLayer")) {
                if (type) GameUIManager::GetInstance()->CloseView(*type);
            } else {
                OpenViewManager::CloseGameShopLayer();
            }
            Messenger::Broadcast("MSG_CLOSE_SHOPGAMELAYER");
        }
        // Sent in all three cases, once the closing call has been made.
        Messenger::Broadcast("MSG_GAMELAYER_TIME_CHECK");
    });
    MySdkTool::GetInstance()->MyShowBanner();
    Messenger::Broadcast<int>("MSG_GAMELAYER_VIDEOAWARDS", 5);
    Messenger::Broadcast<bool>("MSG_COINMANAGER_OPEN_GAME_SHOP", false);
    Messenger::Broadcast("MSG_BUBBLE_VIDEO_SHOW_PARTICLE");
    // Follows the removal of this screen's bar at the top, so the refresh no longer involves it.
    CoinManager::GetInstance()->RefreshCoinBar();
}

// The direct way out, for MSG_CLOSE_GAME_SHOP_LAYER: no sound, no animation and no look at
// CFLayerState. The coin bar and the published reference are released before the screen is closed,
// as in Close.
void GameShopLayer::SyncClose() {
    CoinManager::GetInstance()->RemoveCoinBar(coinBar.Get());
    MyLeaderboard::UIManager::GetInstance()->gameShopLayer.reset();
    OpenViewManager::CloseGameShopLayer();
}
