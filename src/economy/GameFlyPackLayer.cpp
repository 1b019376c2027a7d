/*
 * Runs a pop-up with three reward cards of which the player takes one, either free or after a
 * rewarded video. Init binds the layout, fills the cards and subscribes to two video messages; a
 * click then stores selectedIndex, which the later steps read. A free card goes straight to
 * GetReward; another shows its video or lets Update poll for one, and the reward message then
 * leads to GetReward. From there a chain of tweens grants the reward and closes the screen.
 * Delayed callbacks hold handles, because the controller may be gone when they run.
 */
#include "economy/GameFlyPackLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

// The id by which the endless spinner tween is stopped; without the Kill calls it would run on
// after its icon is hidden.
constexpr const char* kLoadTween = "LoadVideo";

void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
engine::SceneObject* Find(engine::SceneObject* root, const char* name) {
    return root ? SceneObjectHelper::FindTheChildNode(root, name) : nullptr;
}
void SetText(engine::SceneObject* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr) t->text = text;
}
engine::ui::CanvasGroup* GroupOf(engine::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* g = o->GetComponent<engine::ui::CanvasGroup>()) return g;
    return o->AddComponent<engine::ui::CanvasGroup>();
}
engine::ui::Image* ImageOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- controller

void GameFlyPackLayerCtrl::Init() {
    // A second run would add the message and click listeners again, and one click would be handled
    // twice.
    if (inited_) return;
    inited_ = true;
    engine::SceneObject* me = Owner();
    screenRoot = Find(me, "ScreenRoot");
    root = Find(me, "Root");
    Button_Close = Find(me, "Button_Close");
    Image_Panel_Lock = Find(me, "RootPanel");
    Panel_Lock = Find(me, "Panel_Lock");
    Back = Find(root.Get(), "Back");
    sg = Find(root.Get(), "Bubble");

    const auto data = MobileRewardManager::GetInstance()->GetItemsData();
    for (size_t i = 0; i < 3; ++i) {
        FlyPackOption& o = options[i];
        engine::SceneObject* obj = Find(me, ("Options_" + std::to_string(i)).c_str());
        o.gameObject = obj;
        // Needs at least three entries from GetItemsData, one per card in the order Options_0 to
        // Options_2.
        o.data = data[i];
        // A reward with a duration takes the Type_Free look whatever its name; without one,
        // "coins" gets the coin look and any other name the prop look. The look says nothing about
        // the price: whether a video is needed depends on IsFreeFlag.
        const char* look = o.data.DurationTime == 0
                               ? (o.data.TypeName == "coins" ? "Type_Coin" : "Type_Prop")
                               : "Type_Free";
        o.type = o.data.DurationTime == 0
                     ? (o.data.TypeName == "coins" ? FlyPackType::COIN : FlyPackType::PROP)
                     : FlyPackType::FREE;
        o.typeRoot = Find(obj, look);
        Show(o.typeRoot.Get(), true);
        o.Button = Find(obj, "Button");
        o.Text_Title = Find(obj, "Text_Title");
        o.TransImage_Load = Find(obj, "Image_Load");
        o.TransImage_Video = Find(obj, "Image_Video");
        o.TransText_Free = Find(obj, "Text_Free");
        // Searched below the chosen look, so that a node of the same name under another look is
        // not taken instead.
        o.Text_Info = Find(o.typeRoot.Get(), "Text_Info");
        o.Image_Icon = Find(o.typeRoot.Get(), "Image_Icon");
    }
    engine::Handle<GameFlyPackLayerCtrl> self(this);
    AddListener("MSG_NOT_FINISH_RV", MsgCallback<VIDEO_INDEX>([self](VIDEO_INDEX) {
                    if (auto* c = self.Get()) c->LoadOver();
                }));
    AddListener("MSG_BUBBLE_VIDEO_ON_GET_REWARD", MsgCallback<>([self] {
                    if (auto* c = self.Get()) c->GetReward();
                }));
    for (int i = 0; i < 3; ++i) {
        FlyPackOption& o = options[static_cast<size_t>(i)];
        InitOption(o);
        if (auto* b = o.Button ? o.Button->GetComponent<engine::ui::Button>() : nullptr)
            b->onClick.AddListener([self, i] {
                if (auto* c = self.Get()) c->ClickEvent(i);
            });
    }
    if (auto* b = Button_Close ? Button_Close->GetComponent<engine::ui::Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (auto* c = self.Get()) c->Close();
        });
    // The two scale different nodes, ScreenRoot by SetHWRelate and Root by the entrance tween, so
    // growing Root to 1 does not overwrite the scale of the screen.
    ScreenAdaptive();
    EnterAnimation();
}

void GameFlyPackLayerCtrl::InitOption(FlyPackOption& o) {
    auto* texts = LocalizationManager::GetInstance();
    switch (o.type) {
        case FlyPackType::COIN:
            SetText(o.Text_Title.Get(), texts->GetText("b92"));
            SetText(o.Text_Info.Get(), std::to_string(o.data.Count));
            break;
        case FlyPackType::PROP:
            SetText(o.Text_Title.Get(), texts->GetText("b106"));
            SetText(o.Text_Info.Get(), "×" + std::to_string(o.data.Count));
            break;
        default:
            SetText(o.Text_Title.Get(), texts->GetText("b106"));
            SetText(o.Text_Info.Get(),
                    "<size=50>∞</size> " +
                        GameFrameWork::Tool::S2M(
                            MobileRewardManager::GetInstance()->GetDurationTime(o.data.RewardKey)));
            break;
    }
    // "undo" becomes the sprite "undo_big". Coins and names outside these three keep the icon the
    // layout came with.
    if (o.type != FlyPackType::COIN) {
        const std::string& n = o.data.TypeName;
        if (n == "undo" || n == "add" || n == "faucet")
            if (auto* icon = ImageOf(o.Image_Icon.Get())) icon->sprite = n + "_big";
    }
    Show(o.TransText_Free.Get(), o.data.IsFreeFlag);
    Show(o.TransImage_Video.Get(), !o.data.IsFreeFlag);
}

void GameFlyPackLayerCtrl::ScreenAdaptive() {
    if (engine::SceneObject* s = screenRoot.Get())
        s->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void GameFlyPackLayerCtrl::EnterAnimation() {
    if (engine::SceneObject* r = root.Get()) {
        r->Transform().localScale = {0, 0, 0};
        tween::ScaleTo(r, 1.0f, 0.5f).SetEase(tween::Ease::OutBack);
    }
    if (auto* shade = ImageOf(Image_Panel_Lock.Get())) {
        shade->color = {0, 0, 0, 0};
        tween::Fade(shade, 0.8f, 0.35f);
    }
}

void GameFlyPackLayerCtrl::SetLock(bool isLock) {
    Show(Panel_Lock.Get(), isLock);
}

void GameFlyPackLayerCtrl::ClickEvent(int Index) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    SetLock(true);
    // Set before either branch, since the spinner, the grant and the animations look the card up
    // by it.
    selectedIndex = Index;
    if (options[static_cast<size_t>(Index)].data.IsFreeFlag) {
        Messenger::Broadcast("MSG_BUBBLE_VIDEO_STOP");
        Messenger::Broadcast("MSG_BUBBLE_VIDEO_INIT");
        GetReward();
    } else {
        ClickWatchVideo();
    }
}

void GameFlyPackLayerCtrl::ClickWatchVideo() {
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (sdk->SendVideoTap(VIDEO_INDEX::Bubble))
        sdk->MyTGAEvent("gga_video_tap", {"location"}, {"bubble"}, true, false);
    sdk->Test_trigger_Placement_RewardVideo(VIDEO_INDEX::Bubble);
    // A ready video is shown at once and the lock stays on until a message comes back: a reward
    // leads to GetReward, an unfinished video to LoadOver. With none ready, the spinner replaces
    // the video icon and Update takes over the waiting.
    if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Bubble)) {
        sdk->MyShowRewardVideo(VIDEO_INDEX::Bubble);
        return;
    }
    FlyPackOption& o = options[static_cast<size_t>(selectedIndex)];
    Show(o.TransImage_Video.Get(), false);
    Show(o.TransImage_Load.Get(), true);
    if (engine::SceneObject* spin = o.TransImage_Load.Get())
        tween::Rotate(spin, -360, 1).SetLoops(-1).SetEase(tween::Ease::Linear).SetId(kLoadTween);
    VideoLoadStartTime = static_cast<float>(engine::Time::GameTime());
    isNeedLoadVideo = true;
}

void GameFlyPackLayerCtrl::Update() {
    TryLoadingVideo();
}

void GameFlyPackLayerCtrl::TryLoadingVideo() {
    if (!isNeedLoadVideo) return;
    SetLock(true);
    MySdkTool* sdk = MySdkTool::GetInstance();
    // The wait is measured in game time from the click. Past the limit the player gets a message
    // and LoadOver ends the waiting state.
    if (static_cast<float>(engine::Time::GameTime()) - VideoLoadStartTime > VideoWaitSeconds) {
        sdk->CheckVideoShow(VIDEO_INDEX::Bubble);
        Messenger::Broadcast<std::string>("MGS_BROADCAST_MESSAGE",
                                          LocalizationManager::GetInstance()->GetText("b26"));
        LoadOver();
    }
    if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Bubble)) {
        // Cleared before the video is shown, or the next Update would ask for it again.
        isNeedLoadVideo = false;
        sdk->MyShowRewardVideo(VIDEO_INDEX::Bubble);
    }
}

// Puts the card back as it was before the click and lifts the lock, so that the player can choose
// again. Reached both when the wait runs out and when a video was not finished.
void GameFlyPackLayerCtrl::LoadOver() {
    FlyPackOption& o = options[static_cast<size_t>(selectedIndex)];
    Show(o.TransImage_Video.Get(), true);
    Show(o.TransImage_Load.Get(), false);
    tween::Kill(kLoadTween);
    isNeedLoadVideo = false;
    SetLock(false);
}

void GameFlyPackLayerCtrl::GetReward() {
    // One grant per opening, whatever else arrives meanwhile.
    if (granting_) return;
    granting_ = true;
    // Stops the polling in Update, which could otherwise start a video during the reward
    // animation.
    isNeedLoadVideo = false;
    SetLock(true);
    FlyPackOption& picked = options[static_cast<size_t>(selectedIndex)];
    Show(picked.TransImage_Load.Get(), false);
    Show(picked.data.IsFreeFlag ? picked.TransText_Free.Get() : picked.TransImage_Video.Get(),
         true);
    tween::Kill(kLoadTween);
    for (auto& o : options)
        if (engine::SceneObject* b = o.Button.Get())
            tween::ScaleTo(b, 0.0f, 0.5f).SetEase(tween::Ease::InOutBack);
    engine::Handle<GameFlyPackLayerCtrl> self(this);
    SelectedAnimation([self] {
        GameFlyPackLayerCtrl* c = self.Get();
        if (!c) return;
        // Looked up anew through the handle: a reference kept from GetReward would point into the
        // controller, which may have been destroyed during the animation.
        FlyPackOption& o = c->options[static_cast<size_t>(c->selectedIndex)];
        MobileRewardManager::GetInstance()->GetReward(o.data.RewardKey);
        c->SetLock(true);
        // The reward is granted by now and the rest only clears the screen. Counted from GetReward
        // that makes 0.5 s of delay, 1 s of moving, 0.5 s for the card and 0.35 s for the shade,
        // 2.35 s in all.
        auto fade = tween::Fade(GroupOf(o.gameObject.Get()), 0, 0.5f);
        fade.OnComplete([self] {
            GameFlyPackLayerCtrl* c2 = self.Get();
            if (!c2) return;
            auto* shade = ImageOf(c2->Image_Panel_Lock.Get());
            if (!shade) {
                c2->CloseScreen();
                return;
            }
            tween::Fade(shade, 0, 0.35f).OnComplete([self] {
                if (auto* c3 = self.Get()) c3->CloseScreen();
            });
        });
    });
}

void GameFlyPackLayerCtrl::SelectedAnimation(std::function<void()> action) {
    FlyPackOption& picked = options[static_cast<size_t>(selectedIndex)];
    for (size_t i = 0; i < options.size(); ++i)
        if (static_cast<int>(i) != selectedIndex)
            tween::Fade(GroupOf(options[i].gameObject.Get()), 0, 0.5f);
    engine::SceneObject* obj = picked.gameObject.Get();
    if (!obj) {
        // With no card to animate the action still runs, so the reward does not depend on the
        // animation.
        if (action) action();
        return;
    }
    engine::Handle<engine::SceneObject> h(obj);
    engine::Handle<engine::SceneObject> look = picked.typeRoot;
    engine::Handle<engine::SceneObject> bubble = sg, back = Back;
    tween::DelayedCall(0.5f, [h, look, bubble, back, action] {
        engine::SceneObject* o = h.Get();
        if (!o) return;
        // To the middle of the screen, larger.
        engine::SceneObject* parent = o->Parent();
        // LocalMoveX works in the parent's space, so world x 0 is converted first: an unscaled,
        // unrotated parent with its origin at world x 120 gives -120. Only x is used, and the card
        // keeps its height.
        const engine::Vector2 middle =
            parent ? engine::ui::WorldToLocal(*parent, {0, engine::ui::WorldPosition(*o).y})
                   : engine::Vector2{0, 0};
        tween::LocalMoveX(o, middle.x, 1);
        tween::ScaleTo(o, 1.35f, 1).SetEase(tween::Ease::OutBack).OnComplete([h, look, action] {
            if (engine::SceneObject* l = look.Get()) {
                const engine::Vector2 p = engine::ui::WorldPosition(*l);
                // Read when the card has finished growing, which takes as long as its move, and
                // stored before the action, so that the reward is granted with the final position
                // in place.
                AnimeManager::GetInstance()->MobileRewardPos = {p.x, p.y, 0};
            }
            if (action) action();
        });
        if (auto* b = ImageOf(bubble.Get())) tween::Fade(b, 0, 0.5f);
        if (back) tween::Fade(GroupOf(back.Get()), 0, 0.5f);
    });
}

void GameFlyPackLayerCtrl::Close() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    SetLock(true);
    engine::Handle<GameFlyPackLayerCtrl> self(this);
    // Second half of closing, run once the panel has shrunk or straight away when there is no
    // root. The panel takes 0.5 s and the shade 0.35 s; without a shade the screen closes
    // directly.
    auto fadeOut = [self] {
        GameFlyPackLayerCtrl* c = self.Get();
        if (!c) return;
        auto* shade = ImageOf(c->Image_Panel_Lock.Get());
        if (!shade) {
            c->CloseScreen();
            return;
        }
        tween::Fade(shade, 0, 0.35f).OnComplete([self] {
            if (auto* c2 = self.Get()) c2->CloseScreen();
        });
    };
    if (engine::SceneObject* r = root.Get())
        tween::ScaleTo(r, 0.0f, 0.5f).SetEase(tween::Ease::InBack).OnComplete(fadeOut);
    else
        fadeOut();
}

void GameFlyPackLayerCtrl::CloseScreen() {
    OpenViewManager::CloseLayer<GameFlyPackLayer>("gameflypacklayer");
    // Uses no member, so it does not depend on the controller outliving CloseLayer. Closing by
    // button and closing after a reward both end here.
    Messenger::Broadcast("MSG_BUBBLE_VIDEO_RESUME");
}

void GameFlyPackLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameFlyPackLayerCtrl>("GameFlyPackLayerCtrl");
}

// ---------------------------------------------------------------- view

GameFlyPackLayer::GameFlyPackLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameFlyPackLayer", std::move(param)) {}

void GameFlyPackLayer::LoadSuccess() {
    // Init is called from here because its node searches need the loaded layout; without a
    // controller of this type nothing is bound or animated.
    _GameFlyPackLayerCtrl = CtrlAs<GameFlyPackLayerCtrl>();
    if (_GameFlyPackLayerCtrl) _GameFlyPackLayerCtrl->Init();
}
