/*
 * Runs the three-gift festival screen from opening to closing. Loading wires the buttons, the
 * countdown and the character, fills the bar and texts, then starts the entry animation, whose end
 * restarts stored hints and rolls the bar. Score, last shown score, collected count and hint flags
 * live in the data store, so a reopened screen picks up where the last one stopped. Gifts are
 * collected in order, which makes the collected count also the index of the next gift. Closing
 * stops the hint loops before the layer is taken down.
 */
#include "events/GameFestivalLayer.h"

#include <string>

#include "economy/NeedRewardData.h"
#include "economy/ShopManager.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "events/GameFestivalDataManager.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/TimeHelper.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/CustomLayerShow.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using Data = GameFestivalDataManager;
namespace tween = engine::tween;

namespace {
constexpr int kEventReward = 8;  // CoinLocation eventreward
std::string Text(const char* key) {
    return LocalizationManager::Instance()->GetText(key);
}
}  // namespace

void GameFestivalLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameFestivalLayerCtrl>(
        "GameFestivalLayerCtrl");
}

// Needs both the key press and the developer setting. The view is looked up at each press, because
// the screen may not be open.
void GameFestivalLayerCtrl::Update() {
    if (!engine::ui::UiSystem::Get().GetKeyDown(engine::ui::Key::P) || !play::DeveloperSettingOn())
        return;
    if (auto view =
            GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<GameFestivalLayer>())
        view->StartHint(0);
}

GameFestivalLayer::GameFestivalLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameFestivalLayer", std::move(param)) {}

// Searches below the view root by node name. The result can be null when the layout lacks the
// node, so code that dereferences it tests it first.
engine::SceneObject* GameFestivalLayer::Find(const std::string& name) const {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(ViewRoot.Get(), name);
}

// Keeps the highest target passed instead of stopping at the first one missed. With targets 100,
// 200 and 300 and a score of 250, i = 0 gives 1, i = 1 gives 2 and i = 2 fails, so the result is
// 2.
int GameFestivalLayer::CanGetCount() {
    auto* d = Data::Instance();
    const int score = d->Int(Data::kScore);
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (score >= d->GetCurFestivalTargetScore(i)) count = i + 1;
    return count;
}

Product GameFestivalLayer::Gift(int gift) const {
    // The three gifts' contents ship with the screen: one bundle text per line.
    auto text =
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
            Bundle, Bundle, "GiftContents", false);
    // Without the asset the caller gets an empty Product, and nothing is logged here.
    if (!text) return Product();
    std::string_view all = text->Text();
    // Drops one leading line per pass: for gift 2 the first two lines go and the third is left in
    // front. With too few lines the view ends up empty and the parse below decides what that
    // means.
    for (int i = 0; i < gift && !all.empty(); ++i) {
        const auto at = all.find('\n');
        all = at == std::string_view::npos ? std::string_view() : all.substr(at + 1);
    }
    std::string error;
    // The last line may have no newline: find then gives npos and substr takes the rest.
    auto product = Product::TryParse(all.substr(0, all.find('\n')), error);
    if (!product)
        engine::Log::Error("gamefestivallayer gift " + std::to_string(gift) + ": " + error);
    return product.value_or(Product());
}

// The order matters: the bar, icons, count, texts and fitted background scale must be in place
// before EntryAnimation, which reads that scale and later starts the roll.
void GameFestivalLayer::LoadSuccess() {
    AudioManager::Instance()->PlayClip(ClipType::Festival_click);
    auto* d = Data::Instance();
    engine::SceneObject* screen = ViewRoot.Get();
    auto* character = GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<
        engine::anim::SkeletonAnimation>(screen, CharacterName);
    auto* show = screen->GetComponent<GameFrameWork::CustomLayerShow>();
    if (!show) show = screen->AddComponent<GameFrameWork::CustomLayerShow>();
    std::vector<engine::ui::Graphic*> skeletons;
    if (character)
        if (auto* graphic = character->Owner()->GetComponent<engine::ui::Graphic>())
            skeletons.push_back(graphic);
    // The list stays empty when the character or its graphic is missing; the component is set up
    // either way.
    show->InitSkeletons(std::move(skeletons));
    customLayerShow = show;
    // Icons are numbered from 0 but lock panels from 1, so pass 0 ties Image_Point_0 and
    // LockPanel_1 to gift 0.
    for (int i = 0; i < 3; ++i) {
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            Find("Image_Point_" + std::to_string(i)),
            [this, i](engine::SceneObject*) { ShowGift(i); });
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            Find("LockPanel_" + std::to_string(i + 1)),
            [this, i](engine::SceneObject*) { HideGift(i); });
    }
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        Find("Button_Collect"), [this](engine::SceneObject*) { Collect(); }, 1);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        Find("Button_Close"), [this](engine::SceneObject*) { Close(); }, 1);
    if (auto* text =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                screen, "Text_Time")) {
        // Close removes the timer by this same name, so the two strings must stay equal. The
        // callback looks unit "1" up on each call and holds no pointer to it or to this screen.
        GameFrameWork::TimeHelper::Instance()->RegisterTimer(
            "GameFestivalLayerCtrl", text, d->CurFestivalIssueEndTime(), [](engine::ui::Text* t) {
                auto* m = GameFestivalManager::GetInstance();
                if (GameFestivalUnit* unit = m->GameFestivalList.Get("1")) unit->TimeCheck(t);
            });
    }
    if (character) {
        // The listener keeps a handle, not the raw pointer, and tests it, so a character that is
        // gone is left alone. When "tan" ends, "daiji" takes over as a loop.
        engine::Handle<engine::anim::SkeletonAnimation> anim(character);
        character->onComplete.AddListener([anim](const std::string& name) {
            if (name == "tan" && anim) anim->SetAnimation("daiji", true);
        });
    }
    if (auto* bar =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Slider>(
                screen, "Slider_Score")) {
        bar->maxValue = static_cast<float>(d->GetCurFestivalTargetScore(2));
        // Starts at the last shown score, not the current one, which leaves ScoreRoll a distance
        // to animate.
        bar->SetValue(static_cast<float>(d->Int(Data::kLastScore)));
    }
    RefreshIcons();
    // A snapshot that RefreshTexts and Collect compare the collected count with, so it has to be
    // set before the first RefreshTexts.
    canGetCount = CanGetCount();
    RefreshTexts();
    if (engine::SceneObject* root = Find("Image_Bg"))
        root->Transform().localScale = PlayerSavedSetManager::Instance()->SetHWRelate();
    EntryAnimation();
    d->SetFlag(Data::kIsShow, true);
}

void GameFestivalLayer::EntryAnimation() {
    engine::SceneObject* root = Find("Image_Bg");
    if (root) {
        // The fitted scale is saved before it is overwritten with 0.8, since it is the size the
        // animation must return to.
        const engine::Vector3 fit = root->Transform().localScale;
        root->Transform().localScale = {0.8f, 0.8f, 0.8f};
        tween::ScaleTo(root, fit, 0.5f).SetEase(tween::Ease::OutBack);
    }
    // Icons start at 0, 0.1 and 0.2 s and take 0.25 s each, so with three icons the sequence ends
    // at 0.45 s and then runs its completion step.
    tween::Tween gifts = tween::Sequence().SetTarget(ViewRoot.Get());
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* icon = Find("Image_Point_" + std::to_string(i));
        if (!icon) continue;
        icon->Transform().localScale = {0, 0, 0};
        gifts.Insert(0.1f * static_cast<float>(i),
                     tween::ScaleTo(icon, 1, 0.25f).SetEase(tween::Ease::OutBack));
    }
    // Hints that were started before come back, then the new points roll in.
    gifts.OnComplete([this] {
        // Collect clears a gift's hint flag, so a collected gift does not start wobbling again on
        // the next opening.
        for (int i = 0; i < 3; ++i)
            if (Data::Instance()->Flag(Data::kHint[i])) StartHint(i);
        ScoreRoll();
    });
}

// Swaps which button reacts: the icon goes off and the lock panel goes on, so the next tap there
// reaches HideGift. The icon uses the gift's index, while panel and pop-up use index + 1: gift 1
// means Image_Point_1, LockPanel_2 and Image_RewardPop_2.
void GameFestivalLayer::ShowGift(int gift) {
    engine::SceneObject* icon = Find("Image_Point_" + std::to_string(gift));
    engine::SceneObject* lock = Find("LockPanel_" + std::to_string(gift + 1));
    engine::SceneObject* pop = Find("Image_RewardPop_" + std::to_string(gift + 1));
    if (auto* b = icon ? icon->GetComponent<engine::ui::Button>() : nullptr)
        b->interactable = false;
    if (auto* b = lock ? lock->GetComponent<engine::ui::Button>() : nullptr) b->interactable = true;
    if (gift == 1 && lock) lock->SetActive(true);
    if (!pop) return;
    // Shrunk before it is activated, so it never appears at full size for a moment before growing.
    pop->Transform().localScale = {0, 0, 0};
    pop->SetActive(true);
    tween::ScaleTo(pop, 1, 0.25f).SetEase(tween::Ease::OutBack);
}

// The reverse of ShowGift for the two buttons. The pop-up stays active at scale 0, which is why
// ShowGift sets the scale itself.
void GameFestivalLayer::HideGift(int gift) {
    engine::SceneObject* icon = Find("Image_Point_" + std::to_string(gift));
    engine::SceneObject* lock = Find("LockPanel_" + std::to_string(gift + 1));
    engine::SceneObject* pop = Find("Image_RewardPop_" + std::to_string(gift + 1));
    if (auto* b = icon ? icon->GetComponent<engine::ui::Button>() : nullptr) b->interactable = true;
    if (auto* b = lock ? lock->GetComponent<engine::ui::Button>() : nullptr)
        b->interactable = false;
    if (pop) tween::ScaleTo(pop, 0, 0.25f).SetEase(tween::Ease::InBack);
}

// With one gift collected n is 1: icon 0 is hidden, icons 1 and 2 stay visible.
void GameFestivalLayer::RefreshIcons() {
    const int n = Data::Instance()->Int(Data::kGetRewardState);
    for (int i = 0; i < 3; ++i)
        if (auto* icon = Find("Image_Point_" + std::to_string(i))) icon->SetActive(n <= i);
}

// The order of the cases matters. A gift ready to collect wins over everything else, and the n >=
// 3 case must come before the last one, which uses n as a target index and has just 0 to 2 to
// choose from.
void GameFestivalLayer::RefreshTexts() {
    auto* d = Data::Instance();
    const int n = d->Int(Data::kGetRewardState);
    std::string info, label = Text("b49");
    if (n < canGetCount) {
        info = Text("b158");
        label = Text("b58");
    } else if (n >= 3) {
        info = Text("b159");
    } else if (d->CurFestivalState() == eEventState::WAITING) {
        info = Text("b160");
    } else {
        // With targets 100, 200 and 300, one gift collected and a score of 150, the text shows 200
        // - 150 = 50 points missing.
        const int missing = d->GetCurFestivalTargetScore(n) - d->Int(Data::kScore);
        info = LocalizationManager::Instance()->GetText(
            "b153",
            std::vector<std::string>{"<color=#16ff2c>" + std::to_string(missing) + "</color>"});
    }
    auto set = [this](const char* name, const std::string& value) {
        if (auto* t =
                GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                    ViewRoot.Get(), name))
            t->text = value;
    };
    set("Text_Info2", info);
    set("Text_Collect", label);
}

void GameFestivalLayer::ScoreRoll() {
    auto* d = Data::Instance();
    const int last = d->Int(Data::kLastScore), score = d->Int(Data::kScore);
    auto* bar =
        GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Slider>(
            ViewRoot.Get(), "Slider_Score");
    // A missing bar returns before the last score is stored, so the roll is still due the next
    // time.
    if (last == score || !bar) return;
    // Stored at the start of the roll, not at its end, so closing the screen midway does not
    // replay it.
    d->SetInt(Data::kLastScore, score);
    engine::Handle<engine::ui::Slider> handle(bar);
    tween::Virtual(static_cast<float>(last), static_cast<float>(score), 1.0f,
                   [this, handle](float v) {
                       if (!handle) return;
                       handle->SetValue(v);
                       auto* data = Data::Instance();
                       const int t[3] = {data->GetCurFestivalTargetScore(0),
                                         data->GetCurFestivalTargetScore(1),
                                         data->GetCurFestivalTargetScore(2)};
                       for (int i = 0; i < 3; ++i) {
                           // Gift i owns the range from its target up to the next one, and the
                           // last range is open at the top. With targets 100, 200 and 300, v = 150
                           // belongs to gift 0 and v = 300 to gift 2.
                           const bool inBand = v >= static_cast<float>(t[i]) &&
                                               (i == 2 || v < static_cast<float>(t[i + 1]));
                           // This runs for many values inside one range; the have-been-hinted
                           // flag, which is stored, keeps it to a single start per gift.
                           if (inBand && !data->Flag(Data::kHaveBeenHint[i])) {
                               StartHint(i);
                               data->SetFlag(Data::kHint[i], true);
                               data->SetFlag(Data::kHaveBeenHint[i], true);
                           }
                       }
                   })
        .SetTarget(bar->Owner())
        .SetEase(tween::Ease::InOutSine);
}

void GameFestivalLayer::StartHint(int gift) {
    engine::SceneObject* icon = Find("Image_Point_" + std::to_string(gift));
    if (!icon) return;
    // Each pass wobbles and hops at once, then pauses; only the loop carries
    // the icon's name, so stopping it lets a pass under way finish.
    engine::Handle<engine::SceneObject> at(icon);
    // Drawn once per call, so one loop keeps the same pause while different gifts drift apart.
    const float pause = engine::Random::Shared().Range(4.0f, 5.0f);
    tween::Sequence()
        .AppendCallback([at] {
            engine::SceneObject* o = at.Get();
            if (!o) return;
            tween::Tween wobble = tween::Sequence().SetTarget(o);
            wobble.Append(tween::ScaleTo(o, 1.15f, 0.3f));
            for (float z : {5.f, -5.f, 5.f, -5.f, 5.f, 1.f})
                wobble.Append(tween::Rotate(o, z, 0.05f));
            wobble.Append(tween::ScaleTo(o, 1, 0.2f));
            // Wobble (0.3 + 6 × 0.05 + 0.2) and hop (0.3 + 0.3 + 0.2) both last 0.8 s, far less
            // than the pause. The icon is therefore back at y before the next pass reads it, and
            // the hops do not add up.
            const float y = o->Transform().anchoredPosition.y;
            tween::Tween hop = tween::Sequence().SetTarget(o);
            hop.Append(tween::AnchorPosY(o, y + 15, 0.3f));
            hop.AppendInterval(0.3f);
            hop.Append(tween::AnchorPosY(o, y, 0.2f));
        })
        .AppendInterval(pause)
        .SetLoops(-1)
        .SetTarget(icon)
        .SetId(icon->Name());
}

// The id must be spelled exactly like the icon's node name, which StartHint gives its loop.
void GameFestivalLayer::StopHint(int gift) {
    tween::Kill("Image_Point_" + std::to_string(gift));
}

void GameFestivalLayer::Collect() {
    AudioManager::Instance()->PlayClip(ClipType::Button_1);
    auto* d = Data::Instance();
    const int n = d->Int(Data::kGetRewardState);
    // With nothing left to collect, the button works as a second close button.
    if (n >= canGetCount) return Close();
    if (d->Int(Data::kScore) >= d->GetCurFestivalTargetScore(n)) {
        // Grant the gift, count it once, and tell the box what to show, then open it.
        const Product gift = Gift(n);
        ShopManager::Instance()->GetPackage(gift, kEventReward);
        // Raised right after the grant and before the box opens, so the next press already refers
        // to the following gift.
        d->SetInt(Data::kGetRewardState, n + 1);
        // The box reads its list and its look from these; it holds four at most.
        NeedRewardData shown(gift);
        if (shown.nameStr.size() > 4) {
            engine::Log::Warning("gamefestivallayer gift " + std::to_string(n) +
                                 ": more than four rewards, the box shows the first four");
            // Names and counts are matched by position, so both lists are cut to the same length.
            shown.nameStr.resize(4);
            shown.CoutnStr.resize(4);
        }
        GameDef::ThanksGivingNames = std::move(shown.nameStr);
        GameDef::ThanksGivingCounts = std::move(shown.CoutnStr);
        GameDef::ThanksGivingGrade = n + 1;
        GameDef::MyRewardBoxType = ReawrdBoxType::Thanksgiving;
        OpenViewManager::OpenGeneralRewardBoxLayer();
        // Now n + 1, so m - 1 is the gift just granted: for the first gift m is 1, and hint 0 is
        // stopped and cleared.
        const int m = d->Int(Data::kGetRewardState);
        StopHint(m - 1);
        d->SetFlag(Data::kHint[m - 1], false);
        MySdkTool::Instance()->MyTGAEvent("gga_getreward", {"get"}, {std::to_string(m)});
        // m is 3 after the last gift; the festival is marked finished and the screen closes
        // without a refresh.
        if (m > 2) {
            d->SetFlag(Data::kIsFinish, true);
            return Close();
        }
    }
    RefreshTexts();
    RefreshIcons();
}

void GameFestivalLayer::Close() {
    AudioManager::Instance()->PlayClip(ClipType::Button_1);
    // Repeated presses still click, but the closing steps run once.
    if (isClosing_) return;
    isClosing_ = true;
    // The hint loops repeat without end, so they have to be killed by name here, whether or not
    // each one was started.
    for (int i = 0; i < 3; ++i) StopHint(i);
    if (auto* character = GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<
            engine::anim::SkeletonAnimation>(ViewRoot.Get(), CharacterName))
        character->SetAnimation("end", false);
    // Captures nothing, so it does not depend on this screen object when it is run later.
    auto finish = [] {
        GameFrameWork::TimeHelper::Instance()->RemoveTimer("GameFestivalLayerCtrl");
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_CLOSE_FESTICVAL);
        OpenViewManager::CloseLayer(std::string_view("GameFestivalLayer"), Bundle);
    };
    // With the close component, the final steps are handed to it; without it they run at once, so
    // the layer is closed on both paths.
    if (GameFrameWork::CustomLayerShow* show = customLayerShow.Get())
        show->GeneralLayerCloseAction(finish);
    else
        finish();
}
