/*
 * Builds the leaderboard event's screens, entry card and error hints from the bundle's layout
 * templates and runs the entry title. Shown screens are tracked by name in _ShowUiNameList and by
 * handle in _AllUiDic, and CloseUI drops both entries. RankUpdate polls once a second and brings
 * up the tournament hint or the tutorial. Clicks on the title, and on the card once it is
 * unlocked, end in EntranceTitleClickEvent, which picks the screen by DataController's time state.
 * Titles, cards and screens are held through handles that can turn empty, so they are tested
 * before use.
 */
#include "arena/UIManager.h"

#include <algorithm>
#include <cstdio>

#include "arena/DataController.h"
#include "arena/leaderboard/LanguageControl.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "arena/leaderboard/ParamDefine.h"
#include "arena/leaderboard/RankLayer.h"
#include "arena/leaderboard/ScreenHelpers.h"
#include "arena/leaderboard/TournamentLayer.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "play/TutorialLayer.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

namespace MyLeaderboard {

using engine::SceneObject;
using namespace screen;

namespace {

DataController* Data() {
    return DataController::GetInstance();
}
LeaderboardRun* Run() {
    return LeaderboardRun::GetInstance();
}
void Log(const std::string& text) {
    engine::Log::Info("Leaderboard " + text);
}
bool TutorialOpen() {
    // The manager only observes the tutorial through a weak pointer; it counts as open for as long
    // as something else owns the view.
    return !UIManager::GetInstance()->tutorialLayer.expired();
}

}  // namespace

// ---------------------------------------------------------------- screens

void UIManager::SetUIRoot(SceneObject* mount, SceneObject* titleRoot) {
    // Needed before anything is shown: CanShow and ShowErrorHint give up without the mount, and
    // AutoShowHintLayer without the title root.
    _TraCanvasTransfrom = mount;
    tranceTitleRoot = titleRoot;
}

bool UIManager::CanShow(const std::string& name) const {
    if (!_TraCanvasTransfrom) {
        Log("排行榜挂载节点丢失！！！");
        return false;
    }
    // A name that is already listed is refused, so the same screen cannot be stacked twice; it
    // becomes free again when CloseUI removes it from the list.
    return !name.empty() &&
           std::find(_ShowUiNameList.begin(), _ShowUiNameList.end(), name) == _ShowUiNameList.end();
}

// Gives null for an empty name, a missing template or a layout that does not parse, so callers
// have to test the result. The parent may be null, as CreateMainItem uses it.
SceneObject* UIManager::InstantiateTemplate(const std::string& name, SceneObject* parent) {
    if (name.empty()) return nullptr;
    auto asset = Run()->GetTemplate(name, false);
    if (!asset) {
        // The screens assume every template exists; a bundle without one shows nothing.
        engine::Log::Error("Leaderboard bundle has no template \"" + name + "\"");
        return nullptr;
    }
    auto layout = engine::ui::LayoutTemplate::Parse(asset->Text(), "leaderboard/" + name);
    return layout ? layout->Instantiate(parent) : nullptr;
}

void UIManager::CloseUI(const std::string& name, bool isDestory) {
    if (name.empty()) return;
    auto shown = std::find(_ShowUiNameList.begin(), _ShowUiNameList.end(), name);
    if (shown == _ShowUiNameList.end() || !_AllUiDic.count(name)) return;
    // The name leaves the list before the screen's own closing code runs, so a nested CloseUI for
    // the same name returns at once.
    _ShowUiNameList.erase(shown);
    ExitUI(name, isDestory);
}

// Does not touch _ShowUiNameList; the caller has to drop the name there, as CloseUI does, or
// CanShow keeps refusing it.
void UIManager::ExitUI(const std::string& name, bool isDestory) {
    auto it = _AllUiDic.find(name);
    if (it == _AllUiDic.end()) return;
    if (BaseUI* screen = it->second.Get()) {
        if (isDestory)
            screen->Remove();
        else
            screen->Hiding();
    }
    // The iterator is used again after Remove or Hiding has run, so those must leave this entry in
    // the map. A screen that was only hidden is forgotten here as well.
    _AllUiDic.erase(it);
}

// Null also when the name is still listed but the screen object behind its handle is gone.
BaseUI* UIManager::FindShown(const std::string& name) const {
    if (std::find(_ShowUiNameList.begin(), _ShowUiNameList.end(), name) == _ShowUiNameList.end())
        return nullptr;
    auto it = _AllUiDic.find(name);
    return it == _AllUiDic.end() ? nullptr : it->second.Get();
}

namespace {
bool HasRewardRanges() {
    if (!Data()->GetRewardItems().empty()) return true;
    // Rows and the player's reward both need a range; an event without any shows nothing.
    engine::Log::Error("Leaderboard: the event has no reward range; no rank screen");
    return false;
}
}  // namespace

RankLayer* UIManager::ShowRankLayer() {
    return HasRewardRanges() ? ShowUI<RankLayer>("RankLayer") : nullptr;
}

RankLayer2* UIManager::ShowRankLayer2() {
    return HasRewardRanges() ? ShowUI<RankLayer2>("RankLayer2") : nullptr;
}

void UIManager::ShowErrorHint(const std::string& text) {
    if (!_TraCanvasTransfrom) return;
    SceneObject* hint = InstantiateTemplate("ErrorHint", _TraCanvasTransfrom.Get());
    if (!hint) return;
    auto& t = hint->Transform();
    t.anchoredPosition = {0, -150};
    const float scale = ParamDefine::ScreenScale();
    t.localScale = {scale, scale, scale};
    SetText(hint, "TipStr", text);
    // The hint rises from -150 to 150 in two seconds and then destroys itself. By then it may have
    // gone together with its mount, which the handle reveals and a raw pointer would not.
    engine::Handle<SceneObject> handle(hint);
    engine::tween::LocalMoveY(hint, 150, 2).OnComplete([handle] {
        if (SceneObject* h = handle.Get()) engine::Destroy(h);
    });
}

// ---------------------------------------------------------------- time text

std::string UIManager::TimeLeftText() {
    const engine::TimeSpan left = Data()->RemainTime();
    // Below one day the text is a padded clock, so 5 hours, 7 minutes and 9 seconds give 05:07:09.
    // From one day on, text 13 gets only days and hours: 2 days and 3 hours pass "2" and "3".
    if (left.Days() < 1) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", left.Hours(), left.Minutes(),
                      left.Seconds());
        return buffer;
    }
    return Text("13", {std::to_string(left.Days()), std::to_string(left.Hours())});
}

// ---------------------------------------------------------------- the check routine

engine::Routine UIManager::RankUpdate() {
    for (;;) {
        // Ends the routine rather than skipping a pass, so switching the event on later needs a
        // new start of RankUpdate.
        if (!DataController::RankSwitch()) co_return;
        UIManager* ui = GetInstance();
        auto* data = Data();
        const auto layer = GameFrameWork::GameDef::GetInstance()->PLAYERINFO_CUR_LAYER;
        using Layer = GameFrameWork::GameDef::E_PLAYERINFO_LAYER;
        if (Run()->IsUnLock() && VNSDK::isNetworkConnected() != 0 &&
            (layer == Layer::Home || layer == Layer::GameClear)) {
            Run()->OnHomeUpdate();
            // Joining comes before the checks below, so they already see the state it leaves in
            // the same pass.
            if (data->CurTimeState() == TimeState::NotStart && data->IsRankingTime())
                Run()->JoinNewActivity(0);
            if (data->IsCanDoProcess && data->IsRanking()) {
                // IsShowRank separates the two branches: true can lead to the hint, false to the
                // tutorial, which also needs a visible title. With IsShowRank true and
                // IsCurRankHint true, neither runs.
                if (!data->IsCurRankHint() && data->IsShowRank()) {
                    ui->AutoShowHintLayer();
                } else if (!TutorialOpen() && !data->IsShowRank() && ui->tranceTitle &&
                           ui->tranceTitle->ActiveInHierarchy()) {
                    OpenViewManager::OpenTutorialLayer(true);
                }
            }
        }
        co_await engine::WaitSeconds{1.0};
    }
}

void UIManager::AutoShowHintLayer() {
    if (!Data()->GetCurTimeJsonTimeAndRank() || !tranceTitleRoot) return;
    // Any stored value other than "0" postpones the hint: isDelayHint records that and no screen
    // opens.
    if (PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward) != "0") {
        Run()->isDelayHint = true;
        return;
    }
    // RankUpdate does not look at the tutorial on its way here, so this test keeps the tournament
    // screen from opening over it. The next poll tries again.
    if (!Data()->IsCurRankHint() && !TutorialOpen()) {
        Log("活动开始啦！！！！！！！！");
        ShowUI<TournamentLayer>("TournamentLayer");
    }
}

void UIManager::TutorialStep(void (TutorialLayer::*step)()) {
    // lock() shares ownership during the call, so the view outlives a step that closes it. With no
    // tutorial open nothing happens.
    if (auto view = tutorialLayer.lock())
        if (auto* tutorial = dynamic_cast<TutorialLayer*>(view.get())) (tutorial->*step)();
}

void UIManager::EntranceTitleClickEvent() {
    if (!Run()->IsInitConfig() || !Run()->IsInitAll()) return;
    auto* data = Data();
    Log(std::string("点击排行榜按钮【") + TimeStateName(data->CurTimeState()) + "】");
    switch (data->CurTimeState()) {
        case TimeState::IsRunning:
            AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
            if (!data->IsRanking()) {
                Log("未处于排行榜有效时间内!!!!");
                return;
            }
            // With IsShowRank false, a click does something only while the tutorial is open. A
            // ChangeNameTime of 0 leads to the name screen instead of the ranks, and Step1 follows
            // in both cases.
            if (data->IsShowRank()) {
                ShowRankLayer();
            } else if (TutorialOpen()) {
                if (data->ChangeNameTime() != 0)
                    ShowRankLayer();
                else
                    OpenViewManager::OpenGameChangeNameLayer();
                TutorialStep(&TutorialLayer::Step1);
            }
            return;
        case TimeState::End:
            AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
            TutorialStep(&TutorialLayer::Step3);
            // A player who did not join has no result to open. Going back to NotStart lets
            // RankUpdate join a new event once IsRankingTime holds.
            if (!data->IsJoinRank()) {
                data->SetCurTimeState(TimeState::NotStart);
                return;
            }
            ShowRankLayer2();
            return;
        case TimeState::NotStart:
            return;
    }
}

// ---------------------------------------------------------------- entry title

void UIManager::CreateTranceTitle(SceneObject* host, SceneObject* titleRoot) {
    // The old title is destroyed and its handle cleared before the roots are set again, so no
    // method can reach the old one while the new one is being made.
    if (SceneObject* old = tranceTitle.Get()) engine::Destroy(old);
    tranceTitle.Reset();
    Run()->InitUIRoot(host, titleRoot, LocalizationManager::GetInstance()->CurLanguage);
    isCreateTranceTitle = false;
    RefreshTranceTitle();
}

namespace {
// Accepts a null title, so callers can pass the handle's content directly and test only the
// result.
engine::ui::Graphic* Icon(SceneObject* title) {
    SceneObject* icon = title ? Find(title, "Root/icon") : nullptr;
    return icon ? icon->GetComponent<engine::ui::Graphic>() : nullptr;
}
engine::anim::SkeletonAnimation* IconSkeleton(SceneObject* title) {
    SceneObject* icon = title ? Find(title, "Root/icon") : nullptr;
    return icon ? icon->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
}
}  // namespace

void UIManager::TranceRun() {
    if (auto* icon = Icon(tranceTitle.Get())) icon->color = {1, 1, 1, 1};
}

void UIManager::TranceStayBy() {
    if (auto* icon = Icon(tranceTitle.Get())) icon->color = {0.5f, 0.5f, 0.5f, 1};
}

void UIManager::TranceTitleDoShow() {
    auto* icon = Icon(tranceTitle.Get());
    if (!icon) return;
    // A show and a hide can follow each other closely; without stopping the earlier tween, both
    // would write the icon's color.
    engine::tween::Kill(icon);
    engine::tween::ColorTo(icon, {1, 1, 1, 1}, 0.1f)
        .SetEase(engine::tween::Ease::Linear)
        .SetDelay(0.1f);
}

void UIManager::TranceTitleDoHide() {
    auto* icon = Icon(tranceTitle.Get());
    if (!icon) return;
    engine::tween::Kill(icon);
    // Only the alpha fades and the title stays active; HideTranceTitle is the one that deactivates
    // the whole object.
    engine::tween::ColorTo(icon, {1, 1, 1, 0}, 0.1f).SetEase(engine::tween::Ease::Linear);
}

void UIManager::ShowTranceAction() {
    SceneObject* title = tranceTitle.Get();
    if (!title) return;
    engine::Handle<SceneObject> handle(title);
    // CreateTranceTitle may replace the title during the three seconds, so the handle is resolved
    // again when the call fires, and once more in the nested one.
    engine::tween::DelayedCall(3, [handle] {
        SceneObject* t = handle.Get();
        if (!t) return;
        if (auto* skeleton = IconSkeleton(t)) skeleton->SetAnimation("tantiao", false);
        if (SceneObject* effect = Find(t, "Root/lz")) {
            // Switching the effect off and on restarts it even if it was still active. It goes off
            // two seconds later, five seconds after the method was called.
            effect->SetActive(false);
            effect->SetActive(true);
        }
        engine::tween::DelayedCall(2, [handle] {
            if (SceneObject* t2 = handle.Get()) SetActive(t2, "Root/lz", false);
        });
    });
}

// The action runs once, when the named animation completes. If the title, its skeleton or the
// animation is missing, the method returns early and the action does not run, so nothing essential
// may depend on it.
void UIManager::PlayTranceAction(const std::string& animation,
                                 std::function<void(const std::string&)> action) {
    auto* skeleton = IconSkeleton(tranceTitle.Get());
    if (!skeleton || !skeleton->SetAnimation(animation, false)) return;
    // The listener needs its own id to remove itself, but the id exists only after AddListener
    // returns; the shared int carries it into the lambda.
    auto id = std::make_shared<int>(0);
    *id = skeleton->onComplete.AddListener(
        [skeleton, id, animation, action = std::move(action)](const std::string& finished) {
            if (finished != animation) return;
            skeleton->onComplete.RemoveListener(*id);
            if (action) action(finished);
        });
}

void UIManager::HideTranceTitle() {
    if (SceneObject* title = tranceTitle.Get()) title->SetActive(false);
}

// ---------------------------------------------------------------- entry card

SceneObject* UIManager::CreateMainItem() {
    // The card is made without a parent, so the caller has to place it. If the template cannot be
    // built, the previous card is returned, or null if there was none.
    if (SceneObject* card = InstantiateTemplate("MainItem", nullptr)) mainItem = card;
    return mainItem.Get();
}

void UIManager::RefreshMainItem() {
    SceneObject* card = mainItem.Get();
    if (!card) return;
    SetText(card, "ContentTxt", Text("8"));
    SetText(card, "titleTxt", Text("7"));
    Turn(Find(card, "icon/guang1"), 360, 40);
    Turn(Find(card, "icon/guang2"), -360, 80);
    if (SceneObject* go = Find(card, "BtnGo"))
        if (auto* button = go->GetComponent<engine::ui::Button>()) {
            // The card can be refreshed many times. Without this, each refresh would add another
            // listener, and after three of them one tap would be handled three times.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([] { UIManager::GetInstance()->OnMainItemClick(); });
        }
    auto* data = Data();
    auto* image = [&]() -> engine::ui::Graphic* {
        SceneObject* node = Find(card, "BtnGo/Image");
        return node ? node->GetComponent<engine::ui::Graphic>() : nullptr;
    }();
    // The level must be above UnlockLevel: with 20 there, level 20 is still locked and 21 is open.
    // UpdateMainItemTime and OnMainItemClick make the same comparison and have to change together
    // with this one.
    const bool unlocked = LevelManager::GetInstance()->MaxLevelSerial > DataController::UnlockLevel;
    if (!unlocked) {
        SetActive(card, "titleEnd", false);
        SetActive(card, "icon/rank", false);
        // The locked button only looks faded; it still takes taps, which OnMainItemClick answers
        // with the unlock hint.
        if (image) image->color = {1, 1, 1, 0.5f};
        SetText(card, "BtnGo/GoText", Text("6", {std::to_string(DataController::UnlockLevel)}));
        return;
    }
    // Undoes the locked look, since the same card is refreshed again after the player reaches the
    // level.
    SetActive(card, "titleEnd", true);
    if (image) image->color = {1, 1, 1, 1};
    const std::string rank = std::to_string(data->MyRank);
    switch (data->CurTimeState()) {
        case TimeState::End:
            SetActive(card, "icon/rank", true);
            SetText(card, "icon/rank", rank);
            SetText(card, "BtnGo/GoText", Text("12"));
            SetText(card, "titleEnd/titleRightTxt", Text("12"));
            break;
        case TimeState::IsRunning:
            SetActive(card, "icon/rank", true);
            SetText(card, "icon/rank", rank);
            SetText(card, "BtnGo/GoText", Text("14"));
            SetText(card, "titleEnd/titleRightTxt", TimeLeftText());
            break;
        case TimeState::NotStart:
            SetActive(card, "icon/rank", false);
            SetText(card, "BtnGo/GoText", Text("3"));
            SetText(card, "titleEnd/titleRightTxt", TimeLeftText());
            break;
    }
}

void UIManager::UpdateMainItemTime() {
    SceneObject* card = mainItem.Get();
    // A locked card is left alone because RefreshMainItem has put the unlock level on its button,
    // and the texts below would overwrite it.
    if (!Run()->IsInitAll() || !card || !card->ActiveInHierarchy() ||
        LevelManager::GetInstance()->MaxLevelSerial <= DataController::UnlockLevel)
        return;
    // Only the button and time texts are rewritten here; the rank badge and its visibility stay as
    // the last RefreshMainItem left them.
    switch (Data()->CurTimeState()) {
        case TimeState::End:
            SetText(card, "BtnGo/GoText", Text("12"));
            SetText(card, "titleEnd/titleRightTxt", Text("12"));
            break;
        case TimeState::IsRunning:
        case TimeState::NotStart:
            SetText(card, "BtnGo/GoText",
                    Text(Data()->CurTimeState() == TimeState::IsRunning ? "14" : "3"));
            SetText(card, "titleEnd/titleRightTxt", TimeLeftText());
            break;
    }
}

void UIManager::OnMainItemClick() {
    if (!Run()->IsInitAll()) return;
    if (LevelManager::GetInstance()->MaxLevelSerial > DataController::UnlockLevel)
        EntranceTitleClickEvent();
    else
        ShowErrorHint(Text("6", {std::to_string(DataController::UnlockLevel)}));
}

// Hides the two entry points without destroying them, so their handles stay valid; screens that
// are already open are not closed.
void UIManager::CloseLeaderboard() {
    if (SceneObject* title = tranceTitle.Get()) title->SetActive(false);
    if (SceneObject* card = mainItem.Get()) card->SetActive(false);
}

}  // namespace MyLeaderboard
