/*
 * Runs a screen with four boxes: it previews their contents, shuffles the boxes, and lets the
 * player pick one, then collect or watch a video for a further pick. The steps are chained by
 * callbacks: LoadSuccess runs Init, the ends of box animations drive OpenSequence and later
 * Reveal, Reveal leads to ShowButtons, and messages or LogicUpdate carry on after a video request.
 * isShuffle separates preview from picking, packageList holds the rewards not yet drawn and
 * openPackageList the picked items. GetGift ends the run: the items fly to the coin bar and the
 * last landing closes the layer.
 */
#include "settlement/GameSleltcedGiftLayer.h"

#include <algorithm>
#include <utility>

#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using engine::SceneObject;
using GameFrameWork::Extensions;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
namespace tween = engine::tween;

namespace {

// Seconds between the starts of neighbouring boxes: box 0 starts at 0, box 1 at about 0.035, box 3
// at about 0.105.
constexpr float kBoxStagger = 0.035132546f;

void Clip(ClipType clip) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(clip);
}

void SetActive(const engine::Handle<SceneObject>& o, bool active) {
    if (SceneObject* s = o.Get()) s->SetActive(active);
}

void SetScale(const engine::Handle<SceneObject>& o, float scale) {
    if (SceneObject* s = o.Get()) s->Transform().localScale = {scale, scale, scale};
}

engine::ui::Text* CountText(const engine::Handle<SceneObject>& item) {
    SceneObject* text = item ? item->FindChild("Text_Count") : nullptr;
    return text ? text->GetComponent<engine::ui::Text>() : nullptr;
}

void SetInteractable(const engine::Handle<SceneObject>& o, bool on) {
    if (auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr) b->interactable = on;
}

// One card box of the reward text: "coins", "undo" or "faucet" with its count;
// any other name is an empty bundle.
Product BoxProduct(const std::string& part) {
    // "coins^50" splits into "coins" and "50" and gives 50 ShopCoin. A part without "^", or with a
    // count that does not parse, leaves the bundle empty.
    const auto nv = Extensions::StringSplit(part, {"^"});
    Product p;
    int n = 0;
    if (nv.size() < 2 || !Extensions::IntTryParse(nv[1], n)) return p;
    if (nv[0] == "coins") p.Set(eItemType::ShopCoin, n);
    if (nv[0] == "undo") p.Set(eItemType::Undo, n);
    if (nv[0] == "faucet") p.Set(eItemType::Faucet, n);
    return p;
}

// The icon and the count a box shows: the first non-zero of coins, faucet, undo.
std::pair<std::string, int> Shown(const Product& p) {
    if (p.Get(eItemType::ShopCoin) != 0) return {"coins_big", p.Get(eItemType::ShopCoin)};
    if (p.Get(eItemType::Faucet) != 0) return {"faucet_big", p.Get(eItemType::Faucet)};
    if (p.Get(eItemType::Undo) != 0) return {"undo", p.Get(eItemType::Undo)};
    return {"", 0};
}

}  // namespace

// ---------------------------------------------------------------- controller and halo

void GameSleltcedGiftLayerCtrl::Bind() {
    // A second call returns here, so Root is looked up and scaled once per controller.
    if (bound_) return;
    bound_ = true;
    Root = engine::Handle<SceneObject>(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), "Root"));
    if (!Root) engine::Log::Warning("GameSleltcedGiftLayer: no element Root");
    if (SceneObject* r = Root.Get())
        r->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void GameSleltcedGiftLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameSleltcedGiftLayerCtrl>(
        "GameSleltcedGiftLayerCtrl");
    engine::ui::RegisterLayoutComponent(
        "Guang", [](SceneObject& o, const engine::ui::LayoutFields&) { o.AddComponent<Guang>(); });
}

void Guang::Start() {
    SceneObject* halo = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), "Halo");
    if (!halo) return;
    // The layer is named, not forced: the halo keeps its place behind the item
    // and the box's cover, which a forced layer would put it in front of.
    auto sort = [](SceneObject* o) {
        if (auto* c = o->GetComponent<engine::ui::Canvas>()) c->sortingLayer = 80;
    };
    sort(halo);
    // Direct children of the halo get the layer too; nodes further down keep theirs.
    for (size_t i = 0; i < halo->ChildCount(); ++i) sort(halo->Child(i));
}

// ---------------------------------------------------------------- view: set-up

GameSleltcedGiftLayer::GameSleltcedGiftLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameSleltcedGiftLayer", std::move(param)) {}

// Callbacks of tweens, skeletons and flights hold this weak pointer, so a pending one does not
// keep the view alive. They lock it and also test ViewRoot, since the view object can outlast its
// scene root. shared_from_this needs a shared_ptr owner, so this cannot be used in the
// constructor.
std::weak_ptr<GameSleltcedGiftLayer> GameSleltcedGiftLayer::Weak() {
    return std::static_pointer_cast<GameSleltcedGiftLayer>(shared_from_this());
}

// Without a controller of the expected type the set-up stops here. Bind comes before Init because
// it fills Ctrl->Root, which CloseLayer later shrinks.
void GameSleltcedGiftLayer::LoadSuccess() {
    Ctrl = CtrlAs<GameSleltcedGiftLayerCtrl>();
    if (!Ctrl) return;
    Ctrl->Bind();
    Init();
}

void GameSleltcedGiftLayer::Init() {
    Ctrl->AddListener(GameDef::MSG_PICK_OEN_MORE, MsgCallback<>([this] { OnOneMoreWatched(); }));
    // The video index is ignored: an unfinished video takes away the loading state and the lock
    // panel, so the buttons can be tapped again.
    Ctrl->AddListener(GameDef::MSG_NOT_FINISH_RV, MsgCallback<VIDEO_INDEX>([this](VIDEO_INDEX) {
                          LoadOver();
                          ReportReached();
                      }));
    Ctrl->AddListener(
        "MSG_END_SELECT_GIFT_CHECK", MsgCallback<>([this] {
            SceneObject* more = Button_OenMore.Get();
            if (!more) return;
            const engine::Vector3 d = more->Transform().localScale - engine::Vector3{1, 1, 1};
            // Squared distance from full scale: the report goes out when the button is fully
            // grown, within about 0.00001. At scale 0.5 the sum is 0.75, so a hidden or still
            // growing button reports nothing.
            if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) ReportReached();
        }));
    Ctrl->AddListener("MSG_CLOSE_GDPR_LAYER", MsgCallback<>([this] { ReportReached(); }));

    SceneObject* owner = Ctrl->Owner();
    auto find = [owner](const char* name) {
        SceneObject* o = GameFrameWork::SceneObjectHelper::FindTheChildNode(owner, name);
        if (!o) engine::Log::Warning(std::string("GameSleltcedGiftLayer: no element ") + name);
        return engine::Handle<SceneObject>(o);
    };
    LockPanel = find("Image_Lock");
    Image_Coin_Bg = find("Image_Coin_Bg");
    // Registers this screen's coin bar; CloseLayer takes it out again with RemoveCoinBar, so the
    // two calls belong together.
    CoinManager::GetInstance()->SetCoinBar(Image_Coin_Bg.Get(), false);
    Text_SeeVideo = find("Text_SeeVideo");
    Text_PickOne = find("Text_PickOne");
    SetScale(Text_PickOne, 0);
    Image_VideoLoading = find("Image_VideoLoading");
    Button_OenMore = find("Button_OenMore");
    Button_GetAll = find("Button_GetAll");
    SetScale(Button_OenMore, 0);
    SetScale(Button_GetAll, 0);
    // The two buttons grow in from zero: their rest size is the full one, or
    // a pointer passing over them would shrink them back to nothing.
    if (SceneObject* b = Button_OenMore.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b, [this](SceneObject*) { OneMore(); }, 1, true, engine::Vector3::One());
    if (SceneObject* b = Button_GetAll.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b, [this](SceneObject*) { GetGift(); }, 1, true, engine::Vector3::One());

    // Four fresh boxes, indexed like Pack_1 to Pack_4: box i is Pack_(i+1). The callbacks below
    // keep the index i, so the vector must keep its size and order from here on.
    packages.assign(4, GiftPackage{});
    oldPosList.clear();
    for (size_t i = 0; i < 4; ++i) {
        GiftPackage& box = packages[i];
        box.boxObject = find(("Pack_" + std::to_string(i + 1)).c_str());
        SceneObject* o = box.boxObject.Get();
        // Follows a path one child name at a time: "Image_Item/Halo" looks for Image_Item under
        // the box, then for Halo under that. A missing box or step ends in an empty handle,
        // without a warning.
        auto under = [o](const char* path) {
            SceneObject* s = o;
            std::string rest = path;
            while (s && !rest.empty()) {
                const size_t slash = rest.find('/');
                s = s->FindChild(rest.substr(0, slash));
                rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            }
            return engine::Handle<SceneObject>(s);
        };
        box.Btn = under("Image_Pack_1");
        box.Item = under("Image_Item");
        box.Guang = under("Image_Item/Halo");
        SetScale(box.Guang, 0);
        box.Image_Fg = under("Image_Fg");
        if (SceneObject* sk = under("BoxSkeleton").Get()) {
            box.mBoxSkeleton = sk->GetComponent<engine::anim::SkeletonAnimation>();
            if (auto* s = box.mBoxSkeleton.Get()) {
                s->ClearTracks();
                std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
                // The end of an animation picks the next step. In the preview a box goes "dakai",
                // OpenSequence, "gaishang_daiji", "gaishang" and OpenSequence again; after the
                // shuffle "dakai" means a picked box and leads to Reveal. Names not listed here,
                // such as "daiji", start nothing.
                s->onComplete.AddListener([self, i](const std::string& name) {
                    auto view = self.lock();
                    if (!view || !view->ViewRoot.Get()) return;
                    if (name == "dakai") {
                        if (view->isShuffle)
                            view->Reveal(i);
                        else
                            view->OpenSequence(i);
                    } else if (name == "gaishang_daiji") {
                        if (auto* k = view->packages[i].mBoxSkeleton.Get())
                            k->SetAnimation("gaishang", false);
                    } else if (name == "gaishang") {
                        view->OpenSequence(i);
                    }
                });
            }
        }
        if (SceneObject* b = box.Btn.Get())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                b, [this, i](SceneObject*) { OpenPackage(i); }, 1, true);
        const engine::Vector2 at = o ? engine::ui::LocalPosition(*o) : engine::Vector2{};
        // The resting place is read before a box moves, as OpenSequence sends the box back to it.
        // A missing box still adds a zero entry, so that oldPosList[i] goes on matching
        // packages[i].
        oldPosList.push_back({at.x, at.y, 0});
    }
    // The panel stays up through the preview; the first box to return home takes it down in
    // OpenSequence.
    SetActive(LockPanel, true);
    // The contents must be in place before the animation starts, because the preview lifts the
    // items out of the boxes.
    InitPackages();
    SatrtAnimation();
}

void GameSleltcedGiftLayer::InitPackages() {
    packageList.clear();
    const std::string text = ProgressRewardBetaManager::GetInstance()->GetRewardDate().value_or("");
    if (text.empty())
        engine::Log::Error("GameSleltcedGiftLayer: no card reward; the boxes are empty");
    const auto parts = Extensions::StringSplit(text, {"#"});
    for (size_t i = 0; i < packages.size(); ++i) {
        // The piece before the first "#" is skipped. From "x#coins^50#undo^2" box 0 gets 50 coins,
        // box 1 gets 2 undo, and boxes 2 and 3 get empty bundles.
        const Product p = i + 1 < parts.size() ? BoxProduct(parts[i + 1]) : Product();
        ShowProduct(packages[i], p);
        packages[i].productInfo = p;
        // Empty bundles go in as well, so the list starts with one entry per box and a pick can
        // draw an empty one.
        packageList.push_back(p);
    }
}

void GameSleltcedGiftLayer::ShowProduct(GiftPackage& box, const Product& product) {
    const auto [icon, count] = Shown(product);
    if (auto* image = box.Item ? box.Item->GetComponent<engine::ui::Image>() : nullptr) {
        image->sprite = icon;
        // A box with nothing in it shows no picture.
        image->color.a = icon.empty() ? 0.0f : 1.0f;
    }
    if (auto* t = CountText(box.Item)) t->text = icon.empty() ? "" : "x" + std::to_string(count);
}

// ---------------------------------------------------------------- view: opening sequence

void GameSleltcedGiftLayer::SatrtAnimation() {
    // One second is also when box 0 starts to open: 0.5 seconds of growing and 0.5 of waiting.
    tween::Sequence().AppendInterval(1).AppendCallback([] { Clip(ClipType::MainReawrdLoadClip); });
    // The boxes are shrunk at once, not inside the delayed calls, or the later ones would stand at
    // full size until their turn.
    for (auto& box : packages) SetScale(box.boxObject, 0);
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    for (size_t i = 0; i < packages.size(); ++i) {
        tween::DelayedCall(kBoxStagger * static_cast<float>(i), [self, i] {
            auto view = self.lock();
            if (!view || !view->ViewRoot.Get()) return;
            GiftPackage& box = view->packages[i];
            SceneObject* o = box.boxObject.Get();
            if (!o) return;
            if (SceneObject* item = box.Item.Get()) {
                item->Transform().anchoredPosition = {0, 0};
                item->Transform().localScale = {0, 0, 0};
            }
            if (auto* t = CountText(box.Item)) t->color.a = 0;
            engine::Handle<engine::anim::SkeletonAnimation> sk = box.mBoxSkeleton;
            // The lid opens 0.5 seconds after the box is fully grown. The end of "dakai" then
            // calls OpenSequence, as isShuffle is still false.
            tween::ScaleTo(o, 1, 0.5f).SetEase(tween::Ease::OutBack).OnComplete([sk, o] {
                tween::DelayedCall(0.5f, [sk] {
                    if (auto* s = sk.Get()) s->SetAnimation("dakai", false);
                }).SetTarget(o);
            });
        }).SetTarget(packages[i].boxObject.Get());
    }
}

// The opening sequence after "dakai" (show, then close the lid) and after
// "gaishang" (gather and return).
void GameSleltcedGiftLayer::OpenSequence(size_t i) {
    GiftPackage& box = packages[i];
    SceneObject* o = box.boxObject.Get();
    SceneObject* item = box.Item.Get();
    if (!o || !item) return;
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    // The function runs twice per box in the preview, and the skeleton's current animation tells
    // the runs apart: "gaishang" means the lid has just closed. A box without a skeleton counts as
    // open.
    const bool lidClosed = box.mBoxSkeleton && box.mBoxSkeleton->CurrentAnimation() == "gaishang";
    if (!lidClosed) {
        SetActive(box.Image_Fg, true);
        auto* text = CountText(box.Item);
        SceneObject* halo = box.Guang.Get();
        tween::LocalMoveY(item, RiseY, 1).SetEase(tween::Ease::OutBack);
        tween::ScaleTo(item, 0.8f, 0.5f).SetEase(tween::Ease::OutBack);
        if (text) tween::ColorTo(text, engine::Color{1, 1, 1, 1}, 0.5f);
        if (halo) tween::ScaleTo(halo, 150, 0.5f);
        // Counted from the start of the rise: the item climbs for 1 second, rests for about
        // another, then fades and sinks for 0.5 seconds.
        tween::DelayedCall(2, [self, i] {
            auto view = self.lock();
            if (!view || !view->ViewRoot.Get()) return;
            GiftPackage& b = view->packages[i];
            SceneObject* it = b.Item.Get();
            if (!it) return;
            if (auto* t = CountText(b.Item)) tween::ColorTo(t, engine::Color{1, 1, 1, 0}, 0.5f);
            if (SceneObject* h = b.Guang.Get()) tween::ScaleTo(h, 0, 0.5f);
            tween::ScaleTo(it, 0, 0.5f).SetEase(tween::Ease::InExpo);
            // The sinking move carries the next step: at its end Image_Fg goes off and
            // "gaishang_daiji" starts, whose end leads on to "gaishang".
            tween::LocalMoveY(it, 0, 0.5f).SetEase(tween::Ease::InBack).OnComplete([self, i] {
                auto v = self.lock();
                if (!v || !v->ViewRoot.Get()) return;
                SetActive(v->packages[i].Image_Fg, false);
                if (auto* s = v->packages[i].mBoxSkeleton.Get())
                    s->SetAnimation("gaishang_daiji", false);
            });
        }).SetTarget(o);
        return;
    }
    // Second run: the box moves to the centre in 1 second, takes a random place among its
    // siblings, which changes the drawing order, and returns in 0.5 seconds to its own old
    // position.
    const engine::Vector3 home = oldPosList[i];
    tween::LocalMove(o, {0, 0}, 1).SetEase(tween::Ease::InBack).OnComplete([self, i, o, home] {
        o->SetSiblingIndex(engine::Random::Shared().Range(0, 4));
        tween::LocalMove(o, {home.x, home.y}, 0.5f).OnComplete([self, i] {
            auto view = self.lock();
            if (!view || !view->ViewRoot.Get()) return;
            SetActive(view->LockPanel, false);
            if (SceneObject* p = view->Text_PickOne.Get())
                tween::ScaleTo(p, 1, 0.5f).SetEase(tween::Ease::OutBack);
            // From here on OpenPackage accepts taps and "dakai" leads to Reveal. The boxes arrive
            // one after another, so the first one sets this and the later ones repeat it without
            // effect.
            view->isShuffle = true;
            view->StartShake(i);
        });
    });
}

// Makes a closed box play "daiji" again and again until Lock ends the loop. An opened box is
// passed over, which lets Lock(false) call this for the whole list.
void GameSleltcedGiftLayer::StartShake(size_t i) {
    GiftPackage& box = packages[i];
    SceneObject* o = box.boxObject.Get();
    if (!o || box.isOpen) return;
    // The pause is drawn once per call, so a box keeps its own beat of 2 to 3 seconds and the
    // boxes fall out of step.
    const float every = engine::Random::Shared().Range(2.0f, 3.0f);
    engine::Handle<engine::anim::SkeletonAnimation> sk = box.mBoxSkeleton;
    // The loop has no end of its own. Its id is "BoxShake" plus the object name, and Lock builds
    // the same string to stop it, so the two must stay alike.
    tween::Sequence()
        .AppendInterval(every)
        .AppendCallback([sk] {
            if (auto* s = sk.Get()) s->SetAnimation("daiji", false);
        })
        .SetLoops(-1)
        .SetId("BoxShake" + o->Name())
        .SetTarget(o);
}

void GameSleltcedGiftLayer::LogicUpdate() {
    UIViewBase::LogicUpdate();
    // Runs in each update, before the early return below, so a rotation given to a box does not
    // last.
    for (auto& box : packages)
        if (SceneObject* o = box.boxObject.Get()) o->Transform().localRotation = 0;
    if (!isNeedLoadVideo) return;
    MySdkTool* sdk = MySdkTool::GetInstance();
    // A video that has become ready is shown, in the frame the wait runs out too.
    if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::PickGift)) {
        isNeedLoadVideo = false;
        sdk->MyShowRewardVideo(VIDEO_INDEX::PickGift);
        return;
    }
    // Reached while no video is ready: the wait that OneMore started goes on until more than
    // VideoWaitSeconds have passed.
    if (engine::Time::GameTime() - VideoLoadStartTime > VideoWaitSeconds) EndVideoWait();
}

// Gives up the wait: the flag is cleared first so LogicUpdate stops polling, message "b26" is
// sent, and the button text and the closed boxes go back to rest. The buttons stay shown, so the
// player can collect or try again.
void GameSleltcedGiftLayer::EndVideoWait() {
    isNeedLoadVideo = false;
    ReportReached();
    Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                      LocalizationManager::Instance()->GetText("b26"));
    SetActive(Text_SeeVideo, true);
    SetActive(Image_VideoLoading, false);
    IdleUnopened();
    SetActive(LockPanel, false);
}

// ---------------------------------------------------------------- view: pick

void GameSleltcedGiftLayer::Lock(bool locked) {
    // Opened boxes are skipped, so unlocking does not make them tappable again. Locking also ends
    // the shake loops; unlocking starts new ones with new pauses.
    for (auto& box : packages) {
        if (box.isOpen) continue;
        SetInteractable(box.Btn, !locked);
        if (SceneObject* o = box.boxObject.Get()) {
            if (locked) tween::Kill("BoxShake" + o->Name());
        }
    }
    if (!locked)
        for (size_t i = 0; i < packages.size(); ++i) StartShake(i);
}

void GameSleltcedGiftLayer::IdleUnopened() {
    for (auto& box : packages)
        if (!box.isOpen)
            if (auto* s = box.mBoxSkeleton.Get()) s->SetAnimation("daiji", false);
}

void GameSleltcedGiftLayer::ReportReached() {
    MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::PickGift);
}

void GameSleltcedGiftLayer::OpenPackage(size_t i) {
    // isShuffle keeps taps out during the preview, isOpen stops a second pick of the same box, and
    // an empty list would leave nothing to draw from.
    if (i >= packages.size() || !isShuffle || packages[i].isOpen || packageList.empty()) return;
    GiftPackage& box = packages[i];
    Clip(ClipType::MainReawrdClickClip);
    // Must come before "dakai" is set below: a running shake loop could replace that animation
    // with "daiji", and its end is what calls Reveal.
    Lock(true);
    // The reward is drawn at random from what is left and does not depend on the tapped box or on
    // what it showed in the preview. With four entries left the index is 0 to 3, with three it is
    // 0 to 2.
    const int index = engine::Random::Shared().Range(0, static_cast<int>(packageList.size()));
    const Product entry = packageList[static_cast<size_t>(index)];
    auto* saved = PlayerSavedSetManager::GetInstance();
    std::string error;
    // Earlier picks are read back and the new one is added: stored 50 coins plus a draw of 2 undo
    // are saved as both. If the text gives no product, the sum starts from an empty bundle.
    Product picks =
        Product::TryParse(saved->GetLastSelectedGiftPackageText(), error).value_or(Product());
    if (!error.empty())
        engine::Log::Error("GameSleltcedGiftLayer: stored picks unreadable (" + error + ")");
    picks += entry;
    // Saved at the moment of the pick, before the reveal, so the stored sum does not depend on the
    // animation running to its end.
    saved->SetLastSelectedGiftPackageText(picks.ToString());
    // Replaces the preview's picture and count with the drawn reward while the item is still
    // scaled to zero.
    ShowProduct(box, entry);
    box.productInfo = entry;
    // The entry leaves the list so it cannot be drawn twice; the list stays as long as the number
    // of closed boxes.
    packageList.erase(packageList.begin() + index);
    // Kept in the order of picking; GetGift starts one flight per entry from here.
    openPackageList.push_back(box.Item);
    if (auto* s = box.mBoxSkeleton.Get()) s->SetAnimation("dakai", false);
    if (SceneObject* p = Text_PickOne.Get())
        tween::ScaleTo(p, 0, 0.5f).SetEase(tween::Ease::InBack);
    SetInteractable(box.Btn, false);
    box.isOpen = true;
    // Without a skeleton or a "dakai" animation no end event would arrive, so the reveal is
    // started directly.
    if (!box.mBoxSkeleton || !box.mBoxSkeleton->HasAnimation("dakai")) Reveal(i);
}

// Lifts the item as the preview does, but leaves it up. The buttons follow after 1 second, when
// the rise is done.
void GameSleltcedGiftLayer::Reveal(size_t i) {
    GiftPackage& box = packages[i];
    SceneObject* item = box.Item.Get();
    if (!item) return;
    SetActive(box.Image_Fg, true);
    tween::LocalMoveY(item, RiseY, 1).SetEase(tween::Ease::OutBack);
    tween::ScaleTo(item, 0.8f, 0.5f).SetEase(tween::Ease::OutBack);
    if (auto* t = CountText(box.Item)) tween::ColorTo(t, engine::Color{1, 1, 1, 1}, 0.5f);
    if (SceneObject* h = box.Guang.Get()) tween::ScaleTo(h, 150, 0.5f);
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    tween::DelayedCall(1, [self] {
        if (auto view = self.lock(); view && view->ViewRoot.Get()) view->ShowButtons();
    }).SetTarget(item);
}

void GameSleltcedGiftLayer::ShowButtons() {
    // With the fourth pick the list runs empty: the offer of another box is hidden and collecting
    // is what remains. After an earlier pick both buttons grow in.
    const bool allOpen =
        packageList.empty() || std::all_of(packages.begin(), packages.end(),
                                           [](const GiftPackage& b) { return b.isOpen; });
    auto scale = [](const engine::Handle<SceneObject>& o, float to, tween::Ease ease) {
        if (SceneObject* s = o.Get()) return tween::ScaleTo(s, to, 0.5f).SetEase(ease);
        // A missing object gives an empty tween, which has nothing to run. The code below
        // therefore checks Button_GetAll itself and calls shown directly when the button is
        // missing.
        return tween::Tween{};
    };
    if (allOpen) {
        SetScale(Button_OenMore, 0);
        scale(Button_GetAll, 1, tween::Ease::OutBack);
        scale(Text_PickOne, 0, tween::Ease::InBack);
        return;
    }
    scale(Button_OenMore, 1, tween::Ease::OutBack);
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    auto shown = [self] {
        auto view = self.lock();
        if (!view || !view->ViewRoot.Get()) return;
        if (SceneObject* p = view->Text_PickOne.Get())
            tween::ScaleTo(p, 0, 0.5f).SetEase(tween::Ease::InBack);
    };
    if (Button_GetAll)
        scale(Button_GetAll, 1, tween::Ease::OutBack).OnComplete(shown);
    else
        shown();
    ReportReached();
    isShowButton = true;
}

// ---------------------------------------------------------------- view: one more

void GameSleltcedGiftLayer::OneMore() {
    if (collecting_) return;
    Clip(ClipType::Button_1);
    // The panel goes up before the video is requested and stays up while one loads;
    // OnOneMoreWatched, LoadOver or EndVideoWait takes it down.
    SetActive(LockPanel, true);
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (sdk->SendVideoTap(VIDEO_INDEX::PickGift))
        sdk->MyTGAEvent("gga_video_tap", {"location"}, {"pickgift"});
    sdk->Test_trigger_Placement_RewardVideo(VIDEO_INDEX::PickGift);
    if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::PickGift)) {
        sdk->MyShowRewardVideo(VIDEO_INDEX::PickGift);
        return;
    }
    SetActive(Text_SeeVideo, false);
    SetActive(Image_VideoLoading, true);
    // No video is ready yet: the start time is set before the flag, and LogicUpdate then shows the
    // video when it is ready or ends the wait.
    VideoLoadStartTime = static_cast<float>(engine::Time::GameTime());
    isNeedLoadVideo = true;
}

void GameSleltcedGiftLayer::OnOneMoreWatched() {
    // A video for this screen gives one more box while one is closed.
    if (collecting_ || packageList.empty()) return;
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    auto picked = [self] {
        auto view = self.lock();
        if (!view || !view->ViewRoot.Get()) return;
        // Last link of the chain: the buttons shrink for 0.5 seconds, the pick text grows for 0.5,
        // and then the boxes are unlocked. Doing it earlier would allow a pick while the buttons
        // are still leaving.
        auto then = [self] {
            auto v = self.lock();
            if (!v || !v->ViewRoot.Get()) return;
            SetActive(v->Text_SeeVideo, true);
            SetActive(v->Image_VideoLoading, false);
            v->isNeedLoadVideo = false;
            v->IdleUnopened();
            SetActive(v->LockPanel, false);
            v->Lock(false);
        };
        if (SceneObject* p = view->Text_PickOne.Get())
            tween::ScaleTo(p, 1, 0.5f).SetEase(tween::Ease::OutBack).OnComplete(then);
        else
            then();
    };
    if (SceneObject* more = Button_OenMore.Get())
        tween::ScaleTo(more, 0, 0.5f).SetEase(tween::Ease::InBack);
    if (SceneObject* all = Button_GetAll.Get())
        tween::ScaleTo(all, 0, 0.5f).SetEase(tween::Ease::InBack).OnComplete(picked);
    else
        picked();
}

void GameSleltcedGiftLayer::LoadOver() {
    SetActive(Text_SeeVideo, true);
    SetActive(Image_VideoLoading, false);
    isNeedLoadVideo = false;
    SetActive(LockPanel, false);
}

// ---------------------------------------------------------------- view: get all and close

void GameSleltcedGiftLayer::GetGift() {
    if (collecting_) return;  // one grant, one close
    // Set before the rest: a second tap, OneMore and a late video message all return early from
    // now on.
    collecting_ = true;
    Clip(ClipType::Button_1);
    SetActive(LockPanel, true);
    // The total is fixed before the flights are queued, because Landed compares against it. With
    // three picks the third landing closes the screen.
    flies_ = openPackageList.size();
    landed_ = 0;
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    for (size_t k = 0; k < flies_; ++k)
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            [self, k] {
                auto view = self.lock();
                if (view && view->ViewRoot.Get()) view->Fly(k);
            },
            k == 0 ? 0.0f : 0.1f);
    // The grant is called once for the whole collection and does not wait for the flights, which
    // are just the picture of it.
    ShopManager::GetInstance()->GetAllSleltcedGift();
    if (flies_ == 0) CloseLayer();
}

void GameSleltcedGiftLayer::Fly(size_t index) {
    // The flight ends at the icon of the bar last in the list.
    const auto& bars = CoinManager::GetInstance()->CoinBars;
    SceneObject* bar = bars.empty() ? nullptr : bars.back().Get();
    SceneObject* icon =
        bar ? GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Image_Icon") : nullptr;
    SceneObject* from = index < openPackageList.size() ? openPackageList[index].Get() : nullptr;
    if (!icon || !from) {
        // Nothing to fly to: the flight counts as landed, so the screen still closes.
        Landed();
        return;
    }
    std::weak_ptr<GameSleltcedGiftLayer> self = Weak();
    AnimeManager::GetInstance()->GetItemAnim_2(
        100, AnimeManager::AnimeItemType::coins, icon, from, [self] {
            if (auto view = self.lock(); view && view->ViewRoot.Get()) view->Landed();
        });
}

void GameSleltcedGiftLayer::Landed() {
    // Counts flights that ended and those that could not start, so a missing item does not hold
    // the screen open.
    if (++landed_ >= flies_) CloseLayer();
}

void GameSleltcedGiftLayer::CloseLayer() {
    // Landed and GetGift can both lead here; the flag keeps the closing sequence to a single run.
    if (closing_) return;
    closing_ = true;
    SceneObject* root = Ctrl->Root.Get();
    SceneObject* bgObj =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(Ctrl->Owner(), "Image_Bg");
    auto* bg = bgObj ? bgObj->GetComponent<engine::ui::Image>() : nullptr;
    // The closing callback holds a handle to the bar instead of the view, so it can finish without
    // the view being alive.
    engine::Handle<SceneObject> bar = Image_Coin_Bg;
    auto closed = [bar] {
        CoinManager::GetInstance()->RemoveCoinBar(bar.Get());
        Messenger::Broadcast("MSG_CLOSE_MAIN_PRGREWARD_LAYER");
        OpenViewManager::CloseGameSleltcedGiftLayer();
    };
    auto seq = tween::Sequence();
    seq.AppendInterval(0.25f);
    if (root) seq.Append(tween::ScaleTo(root, 0, 0.5f).SetEase(tween::Ease::InBack));
    // The root shrinks from 0.25 to 0.75 seconds and the background fades from 0.5 to 0.75, so
    // both end together and the layer is closed after that.
    if (bg) seq.Insert(0.5f, tween::Fade(bg, 0, 0.25f));
    seq.AppendCallback(closed);
    seq.SetTarget(Ctrl->Owner());
}
