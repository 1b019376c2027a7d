/*
 * Runs the festival screen: a first panel with the current target's progress and reward, and a
 * second panel with the path of stages. LoadSuccess dresses the panels, starts the entry animation
 * and registers clocks and buttons; the animation leads into InitProgress, which moves the bar and
 * decides whether a reward can be collected. CollectReward then opens the reward box, and a
 * refresh message brings control back to load the next target. Scores and targets live in
 * FestivalGen2Data, while IsNowCollectReward and IsNowClose block clicks during a claim or a
 * close.
 */
#include "events/festival2/FestivalGen2Layer.h"

#include <algorithm>
#include <cctype>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycleList.h"
#include "engine/ui/Selectable.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/TimeHelper.h"
#include "events/festival2/FestivalGen2Path.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
namespace tween = engine::tween;

using GameFrameWork::SceneObjectHelper;

namespace {
// An empty argument is sent as an empty list, not as a list holding one empty string, so texts
// without a placeholder get no arguments.
std::string FestivalText(int number, const std::string& argument = {}) {
    return LocalizationManager::Instance()->SetText_FestivalGen2(
        number, argument.empty() ? std::vector<std::string>{} : std::vector<std::string>{argument});
}
// The resting scale of both panels on this device. Whatever animates a panel open has to end on it
// rather than on 1.
engine::Vector3 ScreenFit() {
    return PlayerSavedSetManager::Instance()->SetHWRelate();
}
// Attaches the CanvasGroup when it is missing, so a caller can fetch the component right
// afterwards and fade it.
void SetGroupAlpha(engine::SceneObject* object, float alpha) {
    if (!object) return;
    auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = object->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = alpha;
}
// Node names of the screen's images and the festival atlas sprite each takes.
constexpr std::pair<const char*, const char*> kSkins[] = {
    {"FirPanel", "bg"},
    {"SecPanel", "bg"},
    {"ResPanelIcon", "bg1"},
    {"ResTitle", "biaoti"},
    {"ResTitle_2", "biaoti"},
    {"PrgSliderRoot", "jindudiban"},
    {"Fill", "jindu1"},
    {"ResPrgStartIcon", "renwuwuping"},
    {"DescribePanel", "diban"},
    {"CollectBtn", "play"},
    {"TimePanel", "time"},
    {"SecTimePanel", "time"},
    {"CloseBtn", "close"},
    {"SecondCloseBtn", "close"},
    {"ResBgBottomMask_2", "zhezhao"},
    {"Cleared", "gou"},
    {"StateLockIcon", "lock"},
    {"StateRewardCollected", "gou"},
    {"StateColumnUp", "progress_2_bg"},
    {"StateColumnDown", "progress_2_bg"},
    {"ColumnFill", "progress_2"},
};
}  // namespace

// ---------------------------------------------------------------- controller

void FestivalGen2LayerCtrl::Bind() {
    engine::SceneObject* root = Owner();
    Bg = SceneObjectHelper::FindTheChildNode(root, "Bg");
    FirPanel = SceneObjectHelper::FindTheChildNode(root, "FirPanel");
    PrgSliderRoot = SceneObjectHelper::FindTheChildNode(root, "PrgSliderRoot");
    PrgSlider =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Slider>(root, "PrgSlider");
    PrgText = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "PrgText");
    CloseBtn = SceneObjectHelper::FindTheChildNode(root, "CloseBtn");
    OpenSecPanelBtn = SceneObjectHelper::FindTheChildNode(root, "OpenSecondPanelBtn");
    CollectBtn = SceneObjectHelper::FindTheChildNode(root, "CollectBtn");
    // Searched below CollectBtn rather than the root, because the name "Text" is used under other
    // nodes too. CollectBtn must therefore be found first.
    CollectText = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
        CollectBtn.Get(), "Text");
    TimePanel = SceneObjectHelper::FindTheChildNode(root, "TimePanel");
    DescribePanel = SceneObjectHelper::FindTheChildNode(root, "DescribePanel");
    DescribeText =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "DescribeText");
    RewardIcon = SceneObjectHelper::FindTheChildNode(root, "RewardIcon");
    RewardBtn = SceneObjectHelper::FindTheChildNode(root, "RewardBtn");
    Text_Time =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Text_Time");
    SecPanel = SceneObjectHelper::FindTheChildNode(root, "SecPanel");
    SecBenchmark = SceneObjectHelper::FindTheChildNode(root, "SecBenchmark");
    SecItem = SceneObjectHelper::FindTheChildNode(root, "SecItem");
    SecScrollRect = SceneObjectHelper::FindTheChildNode(root, "SecScrollRect");
    SecScrollRectContent = SceneObjectHelper::FindTheChildNode(root, "SecScrollRectContent");
    SecTimePanel = SceneObjectHelper::FindTheChildNode(root, "SecTimePanel");
    SecCloseBtn = SceneObjectHelper::FindTheChildNode(root, "SecondCloseBtn");
    SecCText_Time =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "SecCText_Time");
}

void FestivalGen2LayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<FestivalGen2LayerCtrl>(
        "FestivalGen2LayerCtrl");
}

// ---------------------------------------------------------------- view

FestivalGen2Layer::FestivalGen2Layer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("FestivalGen2Layer", std::move(param)) {}

void FestivalGen2Layer::LoadSuccess() {
    _LayerCtrl = CtrlAs<FestivalGen2LayerCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->Bind();
    auto* c = _LayerCtrl;
    engine::Log::Info("festival gen2 layer 启动");
    auto* manager = GameFestivalManager::GetInstance();
    // The result may be null when no festival is in focus. That is tested further down, once the
    // message listeners are in place, and the steps after the test rely on it being set.
    FestivalGen2Data = manager->GameFestivalList.Get(manager->FocusFestivalID());
    GameDef::IsCanShowFollowFbLayer = false;
    const engine::Vector3 fit = ScreenFit();
    if (auto* p = c->FirPanel.Get()) p->Transform().localScale = fit;
    if (auto* p = c->SecPanel.Get()) p->Transform().localScale = fit;
    // Without the loader the screen still opens, with the pictures its layout came with. Dressing
    // happens before the list below is attached, so the path's cell template already carries the
    // festival's sprites.
    if (manager->FestivalABLoader) {
        engine::Log::Info("open festival gen2 asset");
        LoadResource();
    } else {
        engine::Log::Error("open festival gen2 asset error");
    }
    engine::SceneObject* item = c->SecItem.Get();
    if (engine::SceneObject* scroll = c->SecScrollRect.Get(); scroll && item) {
        // The node serves as the pattern for the path's cells and is not shown itself.
        item->SetActive(false);
        // The source first: the list hands its cells to it.
        auto* source = scroll->AddComponent<InitOnStart_Festival>();
        source->item = item;
        source->Benchmark = c->SecBenchmark;
        auto* list = scroll->AddComponent<engine::ui::RecycleList>();
        // The row height is taken from the template, so the path follows a change of the cell's
        // size in the layout.
        list->cellHeight = engine::ui::RectSize(*item).y;
        list->source = engine::Handle<engine::ui::RecycleListSource>(source);
        path_ = source;
    }
    if (engine::SceneObject* popup =
            SceneObjectHelper::FindTheChildNode(c->RewardIcon.Get(), "RewardDetailGen2Up")) {
        // A popup that already has the component keeps it; a second one would leave two
        // controllers on the same popup.
        auto* ctrl = popup->GetComponent<FestivalGen2RewardDetailCtrl>();
        detailCtrl = ctrl ? ctrl : popup->AddComponent<FestivalGen2RewardDetailCtrl>();
        popup->SetActive(false);
    }
    // This message hides the reward icon. The refresh message below reaches InitReward, which
    // shows it again for the next target.
    c->AddListener(GameDef::MSG_CLOSE_REWARD_IMAGE_GEN2, MsgCallback<>([c] {
                       if (auto* icon = c->RewardIcon.Get()) icon->SetActive(false);
                   }));
    c->AddListener(GameDef::MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2,
                   MsgCallback<>([this] { RefreshDataAfterCollectReward(); }));
    if (!FestivalGen2Data) {
        // Nothing to show: an empty card with dead buttons would hold the screen.
        engine::Log::Error("festival gen2 layer without a festival in focus: closed");
        // Close accepts missing festival data, unlike the set-up steps after this block, so the
        // return is needed as well.
        Close();
        return;
    }
    // The festival's name, its first text, titles both panels.
    if (const std::string name = FestivalText(0); !name.empty())
        for (const char* title : {"ResTitleWord", "ResTitleWord_2"})
            if (auto* word = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                    SceneObjectHelper::FindTheChildNode(ViewRoot.Get(), title), "Text"))
                word->text = name;
    AudioManager::Instance()->PlayClip(ClipType::Festival_click);
    engine::Log::Info("festival 0");
    // Only the start of the animation runs here; its later steps come from tween callbacks, after
    // InitReward and ShowTexts below have filled the panel.
    EntryAnimation();
    if (auto* p = c->SecPanel.Get()) p->SetActive(false);
    InitReward();
    ShowTexts();
    // The standby flag is cleared before the entrance button is refreshed, so the button redraws
    // from the changed state.
    FestivalGen2Data->SetisEntranceStandby(false);
    if (FestivalEntrance* button = FestivalGen2Data->entrance.Get()) button->RefreshEntranceView();
    // Runs when the current skin has finished loading but this has not been recorded yet.
    // Recording it keeps later openings from repeating the Init.
    if (!manager->LastSkinIsDownLoadFinish() && manager->CurSkinIsDownLoadFinish()) {
        manager->SetLastSkinIsDownLoadFinish(true);
        FestivalGen2Data->Init();
    }
    GameFestivalUnit* unit = FestivalGen2Data;
    // Captures the festival rather than the view. While the festival waits, the clock shows a
    // fixed text; otherwise text 8 with the remaining time put in. The same function serves both
    // panels, under two timer names.
    auto tick = [unit](engine::ui::Text* t) {
        if (!t) return;
        if (unit->CurFestivalState == eEventState::WAITING)
            t->text = LocalizationManager::Instance()->GetText("b35");
        else
            t->text = FestivalText(8, GameFrameWork::Tool::GetRemainingTime(unit->EndTime()));
    };
    auto* timers = GameFrameWork::TimeHelper::Instance();
    timers->RegisterTimer("GameFestivalLayerCtrl_1", c->Text_Time.Get(), unit, tick);
    timers->RegisterTimer("GameFestivalLayerCtrl_2", c->SecCText_Time.Get(), unit, tick);
    for (engine::SceneObject* b : {c->CloseBtn.Get(), c->CollectBtn.Get(), c->OpenSecPanelBtn.Get(),
                                   c->RewardBtn.Get(), c->SecCloseBtn.Get()}) {
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b, [this](engine::SceneObject* e) { OnClick(e); }, 1);
    }
}

void FestivalGen2Layer::LoadResource() {
    // The background and the reward chest play the festival's own skeletons.
    std::vector<engine::anim::SkeletonAnimation*> views;
    ViewRoot->GetComponentsInChildren(views, true);
    for (auto* view : views) {
        const std::string& node = view->Owner()->Name();
        // Skeletons are matched by the exact name of their node, so other animations on the screen
        // keep their own.
        if (node == "BgSpine")
            FestivalEntrance::ApplySkeleton(view, GameDef::SkeletonBgFestivalGen2);
        else if (node == "Chest")
            FestivalEntrance::ApplySkeleton(view, GameDef::SkeletonRewardBoxFestivalGen2);
    }
    auto atlas = GameFestivalManager::GetInstance()->FestivalAtlas();
    if (!atlas) return;
    // Shared through GameDef, so other screens can tell whether the festival's art is there; the
    // showroom's medal cells test this field.
    GameDef::Instance()->SpriteAtlasFestivalGen2 = atlas;
    std::string title = "title_" + LocalizationManager::Instance()->CurLanguageCode();
    // The sprite name is lowercase: a code "EN" gives "title_en", and an atlas without that sprite
    // falls back to "title". The unsigned char parameter matters, since tolower is undefined for
    // negative values.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (!atlas->GetSprite(title)) title = "title";
    for (const char* node : {"ResTitleWord", "ResTitleWord_2"})
        if (auto* word = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(
                ViewRoot.Get(), node)) {
            word->sprite = title;
            // White leaves the title sprite in its own colours, whatever tint the layout gave the
            // image.
            word->color = engine::Color{1, 1, 1, 1};
        }
    // Nodes are matched by full name, and a name that is absent is simply passed over.
    for (auto [node, sprite] : kSkins) {
        // Every node of that name (the path cell template carries some too).
        std::vector<engine::ui::Image*> images;
        ViewRoot->GetComponentsInChildren(images, true);
        for (auto* image : images)
            if (image->Owner()->Name() == node) image->sprite = sprite;
    }
}

// The element starts invisible at half size and stays so until the delay is over. The fade takes
// 0.2 s and the growth 0.5 s, so it is fully visible while still springing to size.
void FestivalGen2Layer::ButtonAni(engine::SceneObject* element, float delay) {
    if (!element) return;
    SetGroupAlpha(element, 0);
    element->Transform().localScale = {0.5f, 0.5f, 0.5f};
    // The group is certain to exist here because SetGroupAlpha has just attached it if needed.
    auto* group = element->GetComponent<engine::ui::CanvasGroup>();
    tween::Fade(group, 1, 0.2f).SetDelay(delay);
    tween::ScaleTo(element, 1, 0.5f).SetDelay(delay).SetEase(tween::Ease::OutBack);
}

void FestivalGen2Layer::GrowFrom08(engine::SceneObject* panel) {
    if (!panel) return;
    panel->Transform().localScale = {0.8f, 0.8f, 0.8f};
    // Ends on the device's fit: with a fit of 0.9 the panel grows from 0.8 to 0.9, not to 1.
    tween::ScaleTo(panel, ScreenFit(), 0.5f).SetEase(tween::Ease::OutBack);
}

void FestivalGen2Layer::EntryAnimation() {
    auto* c = _LayerCtrl;
    GrowFrom08(c->FirPanel.Get());
    engine::SceneObject* icon = c->RewardIcon.Get();
    if (!icon) return;
    icon->Transform().localScale = {0, 0, 0};
    // The tween finishes later, when the icon may be gone, so the callback asks the handle again
    // instead of keeping the pointer.
    engine::Handle<engine::SceneObject> iconHandle(icon);
    tween::ScaleTo(icon, 1, 0.25f).SetEase(tween::Ease::OutBack).OnComplete([this, iconHandle] {
        if (auto* i = iconHandle.Get()) i->Transform().localScale = {1, 1, 1};
        ButtonAni(_LayerCtrl->PrgSliderRoot.Get(), 0);
        // The remaining elements wait for InitProgress to call back, which in most cases is after
        // the bar has risen. The delays of 0.1, 0.2 and 0.3 s bring them in one after another.
        InitProgress([this] {
            ButtonAni(_LayerCtrl->DescribePanel.Get(), 0.1f);
            ButtonAni(_LayerCtrl->CollectBtn.Get(), 0.2f);
            ButtonAni(_LayerCtrl->TimePanel.Get(), 0.3f);
            // The finger hint points at the path button until the IsShowFestival_2 flag is set;
            // collecting, opening the second panel and closing the screen each set it.
            if (!FestivalGen2Data->IsShowFestival_2())
                if (auto* b = _LayerCtrl->OpenSecPanelBtn.Get())
                    Messenger::Broadcast<engine::Vector3>(
                        GameDef::MSG_SHOW_FINGER_GEN2,
                        engine::Vector3{b->Transform().anchoredPosition.x,
                                        b->Transform().anchoredPosition.y, 0});
        });
    });
}

void FestivalGen2Layer::InitReward() {
    engine::SceneObject* icon = _LayerCtrl->RewardIcon.Get();
    // The code relies on the order of the icon's children: 0 is the single reward, 1 the picture
    // for several, 2 the one shown when everything is collected.
    if (!icon || icon->ChildCount() < 3 || !FestivalGen2Data) return;
    icon->SetActive(true);
    const int index = FestivalGen2Data->curGetRewardIndex();
    if (index < 0 || index >= static_cast<int>(FestivalGen2Data->FestivalInfoList.size())) return;
    const auto& info = FestivalGen2Data->FestivalInfoList[static_cast<size_t>(index)];
    // Stored before the branches below because OnClick and CollectReward later choose by this
    // count.
    CurRewardCount = info.RewardCount();
    engine::SceneObject* single = icon->Child(0);
    if (FestivalGen2Data->isGetAllReward()) {
        single->SetActive(false);
        icon->Child(1)->SetActive(false);
        icon->Child(2)->SetActive(true);
        return;
    }
    icon->Child(2)->SetActive(false);
    // The two pictures exclude each other: a count of 3 shows child 1, a count of 1 or 0 shows
    // child 0. With several rewards nothing more is filled in here; the detail popup lists them.
    icon->Child(1)->SetActive(CurRewardCount > 1);
    single->SetActive(CurRewardCount <= 1);
    if (CurRewardCount > 1) return;
    auto* text =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(single, "Text");
    // The position in the list is the reward's kind and the value its amount. The first amount
    // that is not zero is shown and ends the loop: {0, 0, 5} shows kind 2.
    for (size_t kind = 0; kind < info.RewardCountList.size(); ++kind) {
        const int amount = info.RewardCountList[kind];
        if (amount == 0) continue;
        if (static_cast<int>(kind) == festival2::kMedalKind) {
            // The medal has no amount text, so the label is hidden; the branch for other kinds has
            // to switch it on again when the next target is not a medal.
            if (text) text->Owner()->SetActive(false);
            festival2::ShowMedal(SceneObjectHelper::FindTheChildNode(single, "Icon"), amount,
                                 0.37f);
            break;
        }
        if (text) {
            text->Owner()->SetActive(true);
            // For a skin the stored number is not printed; the label reads "x 1" whatever its
            // value.
            text->text = static_cast<int>(kind) == festival2::kSkinKind
                             ? "x 1"
                             : "x " + std::to_string(amount);
        }
        if (engine::SceneObject* num = SceneObjectHelper::FindTheChildNode(single, "Num"))
            num->SetActive(false);
        // Size and scale are set again each time, since the same nodes are reused for successive
        // targets.
        single->Transform().sizeDelta = {210, 126};
        single->Transform().localScale = {1, 1, 1};
        // The picture holder may carry a medal's scale from an earlier target.
        if (engine::SceneObject* picture = SceneObjectHelper::FindTheChildNode(single, "Icon"))
            picture->Transform().localScale = {1, 1, 1};
        festival2::ShowRewardIcon(
            SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(single, "Icon"),
            static_cast<int>(kind), amount);
        break;
    }
}

// L is the score last shown, N the present progress, T the target. With T = 100 and N = 40 the
// description is text 1 with "60", or text 2 while the festival waits. From N = 100 on it is text
// 3 and the button changes from text 7 to text 5.
void FestivalGen2Layer::ShowTexts() {
    GameFestivalUnit* f = FestivalGen2Data;
    if (!f) return;
    const int L = f->LastFestivalScore();
    const int N = f->curTargetProgress();
    const int T = f->curTarget();
    if (f->isGetAllReward()) {
        SetTexts(7, 4);
        ShowPoints(T, T);
        return;
    }
    // Shows the old score, not N, so the figure matches the place the bar starts from;
    // InitProgress writes N later.
    ShowPoints(L, T);
    if (T <= 0 || N >= T)
        SetTexts(5, 3);
    else if (f->CurFestivalState == eEventState::WAITING)
        SetTexts(7, 2);
    else
        SetTexts(7, 1, std::to_string(T - N));
}

void FestivalGen2Layer::ShowPoints(int points, int target) {
    if (engine::ui::Text* prg = _LayerCtrl->PrgText.Get())
        prg->text = std::to_string(points) + "/" + std::to_string(target);
}

// The argument goes to the description alone; the button's text takes none.
void FestivalGen2Layer::SetTexts(int buttonText, int describeText, const std::string& argument) {
    if (auto* t = _LayerCtrl->CollectText.Get()) t->text = FestivalText(buttonText);
    if (auto* t = _LayerCtrl->DescribeText.Get()) t->text = FestivalText(describeText, argument);
}

// Shows the way from the last score to the present one and settles whether the reward can be
// collected. With L = 20, N = 60 and T = 100 the bar starts at 20 of 100 and rises to 60 in 0.6 s.
// Every branch past the data check runs `next` once, with or without an animation.
void FestivalGen2Layer::InitProgress(std::function<void()> nextAnime) {
    if (!FestivalGen2Data) return;
    GameFestivalUnit* f = FestivalGen2Data;
    const int L = f->LastFestivalScore();
    const int N = f->curTargetProgress();
    const int T = f->curTarget();
    engine::ui::Slider* bar = _LayerCtrl->PrgSlider.Get();
    ShowTexts();
    // A stage without width (its target equals the one before) is reached at once and
    // shows full; its bar has no span to divide.
    const bool widthless = T <= 0;
    const float barTo = widthless ? 1.f : static_cast<float>(N);
    if (bar) {
        // The range is set before the value, so the value is placed on the new stage's scale and
        // not on the one before.
        bar->maxValue = widthless ? 1.f : static_cast<float>(T);
        bar->SetValue(widthless ? 1.f : static_cast<float>(L));
    }
    engine::Log::Info("festival 1_1");
    // RefreshDataAfterCollectReward passes no follow-up, so the wrapper tests for an empty
    // function in one place.
    auto next = [nextAnime] {
        if (nextAnime) nextAnime();
    };
    // With every reward taken the bar is simply full at 1 of 1, and collecting is switched off.
    if (f->isGetAllReward()) {
        if (bar) {
            bar->maxValue = 1;
            bar->SetValue(1);
        }
        IsCanCollectReward = IsNowCollectReward = false;
        next();
        return;
    }
    engine::Handle<engine::ui::Slider> barHandle(bar);
    // Both tween functions go through the handle, so a slider destroyed during the rise is left
    // alone and reads as 0.
    auto rise = [barHandle, barTo](bool sound) {
        if (sound) AudioManager::Instance()->PlayClip(ClipType::Festival_water_rise_gen2);
        engine::ui::Slider* s = barHandle.Get();
        return tween::To([barHandle] { return barHandle ? barHandle->Value() : 0.f; },
                         [barHandle](float v) {
                             if (barHandle) barHandle->SetValue(v);
                         },
                         barTo, 0.6f)
            .SetTarget(s ? s->Owner() : nullptr)
            .SetEase(tween::Ease::InOutQuad);
    };
    const bool reached = widthless || N >= T;
    if (reached) {
        // Collecting is allowed, and the score recorded, only once this runs, which is after the
        // rise if there is one.
        auto done = [this, N, T, next] {
            IsCanCollectReward = true;
            IsNowCollectReward = false;
            ShowPoints(N, T);
            FestivalGen2Data->SetLastFestivalScore(N);
            next();
        };
        // Without a change in score or without a bar there is no tween to complete, so `done` is
        // called directly; otherwise the chain would stop here.
        if (N != L && bar)
            rise(true).OnComplete(done);
        else
            done();
        return;
    }
    // While the festival waits, the bar rises without sound, the figure jumps to N at once and the
    // follow-up does not wait for the bar.
    if (f->CurFestivalState == eEventState::WAITING) {
        IsCanCollectReward = IsNowCollectReward = false;
        ShowPoints(N, T);
        if (bar) rise(false);
        f->SetLastFestivalScore(N);
        next();
        return;
    }
    // The score is recorded before the bar moves. L is a local copy taken earlier, so the
    // comparison below still sees the old value.
    f->SetLastFestivalScore(N);
    auto done = [this, N, T, next] {
        IsCanCollectReward = IsNowCollectReward = false;
        ShowPoints(N, T);
        next();
    };
    if (N != L && bar)
        rise(true).OnComplete(done);
    else
        done();
}

void FestivalGen2Layer::OnClick(engine::SceneObject* element) {
    // During a claim clicks are dropped until RefreshDataAfterCollectReward clears the flag; once
    // the screen is closing they are dropped as well.
    if (IsNowCollectReward || IsNowClose || !element) return;
    AudioManager::Instance()->PlayClip(ClipType::Button_1);
    const std::string& name = element->Name();
    if (name == "CollectBtn") {
        CloseDetail();
        CollectReward();
    } else if (name == "CloseBtn") {
        Close();
    } else if (name == "OpenSecondPanelBtn") {
        OpenSecondPanel();
    } else if (name == "RewardBtn") {
        // Several uncollected rewards open the popup for the current target; a single one, or none
        // left, leads to the path instead.
        if (CurRewardCount > 1 && FestivalGen2Data && !FestivalGen2Data->isGetAllReward())
            OpenDetailPanel(FestivalGen2Data->curGetRewardIndex());
        else
            OpenSecondPanel();
    } else if (name == "SecondCloseBtn") {
        CloseSecondPanel();
    } else {
        engine::Log::Error("FestivalGen2Layer 点击错误");
    }
}

void FestivalGen2Layer::CollectReward() {
    // Without a connection the player gets a message and nothing changes: the flags, the score and
    // the finger hint stay as they are.
    if (VNSDK::isNetworkConnected() != 1) {
        Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                          LocalizationManager::Instance()->GetText("b161"));
        return;
    }
    if (!FestivalGen2Data->IsShowFestival_2()) {
        Messenger::Broadcast(GameDef::MSG_HIDE_FINGER);
        FestivalGen2Data->SetIsShowFestival_2(true);
    }
    // The same button closes the screen when there is nothing to collect, so this test must come
    // before the score is reset.
    if (!IsCanCollectReward) return Close();
    // The bar starts afresh for the next target: the InitProgress after the claim reads L = 0 and
    // rises from there.
    FestivalGen2Data->SetLastFestivalScore(0);
    IsCanCollectReward = false;
    IsNowCollectReward = true;
    // The icon's place and scale are saved for the reward box before it opens. Child 1 is measured
    // for several rewards and child 0 otherwise, the same choice InitReward made when showing
    // them.
    if (engine::SceneObject* icon = _LayerCtrl->RewardIcon.Get()) {
        const engine::Vector2 at = engine::ui::WorldPosition(*icon);
        GameDef::SmallRewardBoxPos_FestivalGen2 = {at.x, at.y, 0};
        if (icon->ChildCount() > 1)
            GameDef::SmallRewardBoxScale_FestivalGen2 =
                icon->Child(CurRewardCount > 1 ? 1 : 0)->Transform().localScale;
    }
    // The type is set first, so the box finds it in place when it opens.
    GameDef::MyRewardBoxType = ReawrdBoxType::FestivalGen2;
    OpenViewManager::OpenGeneralRewardBoxLayer();
}

void FestivalGen2Layer::RefreshDataAfterCollectReward() {
    // Clicks are let through again first; then InitReward fills in the new target's picture and
    // count, and InitProgress moves the bar without the entry animation. Last, the path's present
    // cells are told to redraw their rewards.
    IsNowCollectReward = false;
    InitReward();
    InitProgress(nullptr);
    // The path is missing when the layout has no scroll node or cell template, and a cell may have
    // no object, so both are tested.
    if (engine::ui::RecycleList* list = path_ ? path_->List() : nullptr)
        for (const auto& cell : list->Cells())
            if (auto* view = cell.object
                                 ? cell.object->GetComponent<ScrollSnakeIndexCallback_Festival>()
                                 : nullptr)
                view->RefreshReward();
}

void FestivalGen2Layer::CloseDetail() {
    // The popup is asked whether it is open rather than trusting isOpenDetail, which is cleared in
    // either case.
    if (FestivalGen2RewardDetailCtrl* detail = detailCtrl.Get(); detail && detail->IsOpen())
        detail->CloseReawrdDetail();
    isOpenDetail = false;
}

void FestivalGen2Layer::OpenDetailPanel(int index) {
    FestivalGen2RewardDetailCtrl* detail = detailCtrl.Get();
    if (!detail) return;
    // The reward button works as a switch: pressing it with the popup open closes it.
    if (detail->IsOpen()) {
        CloseDetail();
        return;
    }
    detail->Init(index, true);
    isOpenDetail = true;
}

void FestivalGen2Layer::OpenSecondPanel() {
    if (!FestivalGen2Data->IsShowFestival_2()) {
        Messenger::Broadcast(GameDef::MSG_HIDE_FINGER);
        FestivalGen2Data->SetIsShowFestival_2(true);
    }
    // The popup belongs to the first panel, so it is closed before that panel is hidden and does
    // not reappear with it.
    CloseDetail();
    if (auto* p = _LayerCtrl->FirPanel.Get()) p->SetActive(false);
    engine::SceneObject* second = _LayerCtrl->SecPanel.Get();
    if (!second) return;
    second->SetActive(true);
    // The path is repositioned once the panel is active and before it grows into view.
    if (InitOnStart_Festival* path = path_.Get()) path->Relocation();
    GrowFrom08(second);
}

void FestivalGen2Layer::CloseSecondPanel() {
    Messenger::Broadcast(GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL);
    if (auto* p = _LayerCtrl->SecPanel.Get()) p->SetActive(false);
    if (auto* p = _LayerCtrl->FirPanel.Get()) {
        p->SetActive(true);
        GrowFrom08(p);
    }
}

void FestivalGen2Layer::Close() {
    // Set before anything else, so further clicks are ignored while the closing animation runs.
    IsNowClose = true;
    if (FestivalGen2Data && !FestivalGen2Data->IsShowFestival_2()) {
        Messenger::Broadcast(GameDef::MSG_HIDE_FINGER);
        FestivalGen2Data->SetIsShowFestival_2(true);
    }
    engine::SceneObject* panel = _LayerCtrl->FirPanel.Get();
    // Captures nothing from the view, so it can run from a tween callback without depending on it.
    auto finish = [] {
        Messenger::Broadcast(GameDef::MSG_CLOSE_FESTICVAL_GEN2);
        OpenViewManager::CloseFestivalGen2Layer();
    };
    // A panel that is not visible has nothing to animate, so the screen closes at once.
    if (!panel || !panel->ActiveInHierarchy()) return finish();
    engine::Handle<engine::SceneObject> handle(panel);
    // The panel swells to 1.02 for 0.2 s, then shrinks to half size in another 0.2 s while fading
    // out in the first 0.1 s. The screen is closed when the shrinking ends, about 0.4 s after the
    // click.
    tween::ScaleTo(panel, 1.02f, 0.2f).SetEase(tween::Ease::InOutSine).OnComplete([handle, finish] {
        engine::SceneObject* p = handle.Get();
        // A panel destroyed during the swell must not stop the close, so `finish` runs here too.
        if (!p) return finish();
        // Makes sure the panel has a CanvasGroup for the fade in the next step.
        SetGroupAlpha(p, 1);
        tween::Fade(p->GetComponent<engine::ui::CanvasGroup>(), 0, 0.1f)
            .SetEase(tween::Ease::InOutSine);
        tween::ScaleTo(p, 0.5f, 0.2f).SetEase(tween::Ease::InOutQuad).OnComplete(finish);
    });
}
