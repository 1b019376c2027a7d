/*
 * Draws the month calendar and turns presses into month switches, rewarded videos and level
 * starts. LoadSuccess binds the layout, registers buttons and messages, builds the cells once and
 * then, if a win is pending, flies the star; later changes go through ReflashCalendar and
 * ReflashMedal, which read the manager's current state. Two flags gate input: canClick is off
 * while the star or medal animation runs, and leaving is set once a level start or a close has
 * begun. Delayed work is queued on Loom and holds the view weakly or not at all, since the screen
 * may close first. The static GoToNormalGame is shared with the confirmation dialog.
 */
#include "events/daily/DailyChallengeLayer.h"

#include "arena/ArenaManager.h"
#include "arena/LocalRankManager.h"
#include "arena/UIManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "events/DailyChallengeManager.h"
#include "events/DaliyChallengesBasePrefabCtrl.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "play/PlayDeveloperSetting.h"
#include "play/TutorialLayer.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
namespace tween = engine::tween;

using GameFrameWork::SceneObjectHelper;

namespace {

// Accepts null, so callers can pass optional nodes straight in, and calls SetActive only when the
// state really changes.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
// Looks for a control among the object's children first, so a button's key reaches its caption;
// only when none is found is one added to the object itself.
void SetKey(engine::SceneObject* o, const std::string& key, std::vector<std::string> args = {}) {
    if (!o) return;
    auto* ctrl = o->GetComponentInChildren<LocalizationCtrl>(true);
    if (!ctrl) ctrl = o->AddComponent<LocalizationCtrl>();
    ctrl->SetKey(key, std::move(args));
}
DailyChallengeManager* DC() {
    return DailyChallengeManager::GetInstance();
}
MySdkTool* Sdk() {
    return MySdkTool::GetInstance();
}
constexpr auto kVideo = MySdkTool::VIDEO_INDEX::Daily;

}  // namespace

// ---------------------------------------------------------------- controller

void DailyChallengeLayerCtrl::Bind() {
    engine::SceneObject* root = Owner();
    Root = SceneObjectHelper::FindTheChildNode(root, "Root");
    CloseBtn = SceneObjectHelper::FindTheChildNode(root, "CloseBtn");
    DisplayBtn = SceneObjectHelper::FindTheChildNode(root, "DisplayBtn");
    LockObj_DC = SceneObjectHelper::FindTheChildNode(root, "LockObj_DC");
    TitleDate_DC =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "TitleDate");
    Progress_DC =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Progress");
    ActivTitle_DC =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "ActivTitle");
    DetailWeekData_DC = SceneObjectHelper::FindTheChildNode(root, "DetailWeekData");
    NextMonthBt_DC = SceneObjectHelper::FindTheChildNode(root, "NextMonthBt");
    LastMonthBt_DC = SceneObjectHelper::FindTheChildNode(root, "LastMonthBt");
    StartDaliyChallengesBt_DC = SceneObjectHelper::FindTheChildNode(root, "StartDaliyChallengesBt");
    // This node is the template that BuildGrid copies for the day cells and then hides.
    DayCell = SceneObjectHelper::FindTheChildNode(root, "BaseDatePrefab");
    StarPage_DC = SceneObjectHelper::FindTheChildNode(root, "StarPage");
    CalenderRoot = SceneObjectHelper::FindTheChildNode(root, "CalenderRoot");
    MedalsRoot = SceneObjectHelper::FindTheChildNode(root, "MedalsRoot");
    VideoLoadingImage_DC = SceneObjectHelper::FindTheChildNode(root, "VideoLoadingImage_DC");
    VideoImage_DC = SceneObjectHelper::FindTheChildNode(root, "VideoImage_DC");
    TestBtn = SceneObjectHelper::FindTheChildNode(root, "TestBtn");
    if (auto* r = Root.Get())
        r->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void DailyChallengeLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<DailyChallengeLayerCtrl>(
        "DailyChallengeLayerCtrl");
}

// ---------------------------------------------------------------- view

DailyChallengeLayer::DailyChallengeLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("DailyChallengeLayer", std::move(param)) {}

// The star sequence is found by its id and stopped here, so it does not go on animating nodes of a
// closed screen.
DailyChallengeLayer::~DailyChallengeLayer() {
    tween::Kill("StarMoveAnim");
}

void DailyChallengeLayer::LoadSuccess() {
    LayerCtrl = CtrlAs<DailyChallengeLayerCtrl>();
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    canClick = true;
    auto* c = LayerCtrl;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    // Gives null once the view is gone; the handlers below test for that and then do nothing.
    auto self = [weak]() { return static_cast<DailyChallengeLayer*>(weak.lock().get()); };
    for (engine::SceneObject* b :
         {c->CloseBtn.Get(), c->DisplayBtn.Get(), c->NextMonthBt_DC.Get(), c->LastMonthBt_DC.Get(),
          c->StartDaliyChallengesBt_DC.Get(), c->TestBtn.Get()})
        if (b)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                b,
                [self](engine::SceneObject* e) {
                    if (auto* me = self()) me->OnClick(e);
                },
                1);
    // A developer's shortcut only.
    Show(c->TestBtn.Get(), play::DeveloperSettingOn());
    c->AddListener(GameFrameWork::GameDef::MSG_DC_REFLASH_DDTE, MsgCallback<>([self] {
                       if (auto* me = self()) me->ReflashCalendar();
                   }));
    // The second way into StartLevel, besides a press on a day that needs no video. The watched
    // video is saved before the level starts, the message's text is not used, and a start already
    // under way makes the message a no-op.
    c->AddListener("MSG_DC_START_LEVEL", MsgCallback<std::string>([self](const std::string&) {
                       auto* me = self();
                       if (!me || me->leaving) return;
                       DC()->SaveWatchVideoData(-1);
                       me->StartLevel();
                   }));
    // Either of these layers may close while this screen waits for a video. The SDK is asked again
    // only if the video icon or the spinner is showing, that is, when the selected day needs a
    // video.
    for (const char* message : {"MSG_CLOSE_GDPR_LAYER", "MSG_CLOSE_SHOW_ROOM_LAYER"})
        c->AddListener(message, MsgCallback<>([self] {
                           auto* me = self();
                           if (!me) return;
                           auto* cc = me->LayerCtrl;
                           const bool waiting =
                               (cc->VideoImage_DC && cc->VideoImage_DC->ActiveSelf()) ||
                               (cc->VideoLoadingImage_DC && cc->VideoLoadingImage_DC->ActiveSelf());
                           if (waiting) Sdk()->CheckVideoShow(kVideo);
                       }));
    // The cells must exist before the star flies, because StarMoveAnim searches them for its
    // target. The pending flag is cleared first, so one win gives one flight even if the screen is
    // opened again.
    BuildGrid();
    if (DC()->playNewCompleteAnim) {
        DC()->playNewCompleteAnim = false;
        StarMoveAnim();
    }
}

void DailyChallengeLayer::BuildGrid() {
    auto* c = LayerCtrl;
    engine::SceneObject* grid = c->DetailWeekData_DC.Get();
    engine::SceneObject* cell = c->DayCell.Get();
    if (grid && cell) {
        auto* layout = grid->GetComponent<engine::ui::GridLayout>();
        const float width = layout ? layout->cellSize.x : grid->Transform().sizeDelta.x;
        // Fills up to seven existing rows with seven copies each, named "row_column". Columns are
        // spaced by a seventh of the width: with a width of 700, column 3 sits at x = 300. The
        // running index passed to initData is 7 * row + column, so row 2, column 3 gets 17.
        for (int r = 0; r < 7 && r < static_cast<int>(grid->ChildCount()); ++r) {
            engine::SceneObject* row = grid->Child(static_cast<std::size_t>(r));
            for (int col = 0; col < 7; ++col) {
                const std::string name = std::to_string(r) + "_" + std::to_string(col);
                engine::SceneObject* copy = engine::ui::Instantiate(*cell, row, &name);
                copy->SetActive(true);
                copy->Transform().localScale = {1, 1, 1};
                copy->Transform().anchoredPosition = {width / 7 * static_cast<float>(col), 0};
                copy->AddComponent<DaliyChallengesBasePrefabCtrl>()->initData(r, col, 7 * r + col);
            }
        }
        cell->SetActive(false);
    }
    SetKey(c->ActivTitle_DC ? c->ActivTitle_DC->Owner() : nullptr, "b134");
    ReflashCalendar();
    ReflashMedal();
}

// Redraws the lock, title, progress, cells, arrows and start button from the manager's state. It
// can be called repeatedly: it runs on load, on the refresh message, after a month switch, at a
// level start and when the star lands. It does not touch the medal, which has its own method.
void DailyChallengeLayer::ReflashCalendar() {
    auto* c = LayerCtrl;
    if (!c) return;
    DailyChallengeManager* dc = DC();
    // The level number shown in the lock text depends on the removal flag: with an UnlockLevel of
    // 20 it reads 20 when the flag is set and 19 otherwise. The lock test below uses UnlockLevel
    // itself in both cases.
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    SetKey(SceneObjectHelper::FindTheChildNode(c->LockObj_DC.Get(), "Text"), "b135",
           {std::to_string(removed ? dc->UnlockLevel : dc->UnlockLevel - 1)});
    const engine::DateTime now = engine::DateTime::Now();
    const bool locked =
        LevelManager::GetInstance()->MaxLevelSerial < dc->UnlockLevel && now.Year() >= 2022;
    // Only the first two children of the calendar root are switched, in opposition to the lock
    // object, so either the calendar or the lock is seen.
    if (engine::SceneObject* cal = c->CalenderRoot.Get())
        for (std::size_t i = 0; i < 2 && i < cal->ChildCount(); ++i) Show(cal->Child(i), !locked);
    Show(c->LockObj_DC.Get(), locked);
    // Month names are consecutive text keys starting at "b115": month 1 gives 1 + 114 = 115 and
    // month 12 gives "b126".
    if (auto* t = c->TitleDate_DC.Get())
        t->text =
            LocalizationManager::Instance()->GetText("b" + std::to_string(dc->MonthIndex + 114)) +
            " " + std::to_string(dc->YearIndex);
    if (auto* t = c->Progress_DC.Get())
        t->text = std::to_string(dc->GetClearDaysCounter()) + "/" + std::to_string(dc->EndOfMonth);
    // Starts at row 1: row 0 is left as initData set it up, and the star's search skips it in the
    // same way.
    if (engine::SceneObject* grid = c->DetailWeekData_DC.Get())
        for (std::size_t r = 1; r < grid->ChildCount(); ++r)
            for (std::size_t i = 0; i < grid->Child(r)->ChildCount(); ++i)
                if (auto* day =
                        grid->Child(r)->Child(i)->GetComponent<DaliyChallengesBasePrefabCtrl>())
                    day->ReflashData();
    // The next arrow disappears in the present month, so the player cannot page into the future.
    // The last arrow disappears only in January of the earliest year, 2024 in pop-window mode and
    // 2022 otherwise, unless that is also the present month.
    const bool current = dc->YearIndex == now.Year() && dc->MonthIndex == now.Month();
    const int earliest = DailyChallengeManager::IsPopWindowMode ? 2024 : 2022;
    Show(c->NextMonthBt_DC.Get(), !current);
    Show(c->LastMonthBt_DC.Get(), current || dc->YearIndex != earliest || dc->MonthIndex != 1);

    engine::SceneObject* start = c->StartDaliyChallengesBt_DC.Get();
    auto* image = start ? start->GetComponent<engine::ui::Image>() : nullptr;
    if (image) image->sprite = "ty_paly";
    engine::SceneObject* icon = c->VideoImage_DC.Get();
    engine::SceneObject* spinner = c->VideoLoadingImage_DC.Get();
    // The state decides the start button's look and must stay in step with StartSelectedDay: 0
    // needs a video first, 1 and 2 start at once, and 3 greys the button and does nothing when
    // pressed.
    switch (dc->IsNeedWatchVideo(-1)) {
        case 0:
            SetKey(start, "b136");
            // Asks the SDK only when neither icon nor spinner is up yet. After the first draw in
            // this state one of them is showing, so further redraws do not repeat the request.
            if (!(icon && icon->ActiveSelf()) && !(spinner && spinner->ActiveSelf()))
                Sdk()->CheckVideoShow(kVideo);
            if (Sdk()->MyIsCanShowRewardVideoGroup(kVideo)) {
                if (spinner) spinner->Transform().localRotation = 0;
                Show(spinner, false);
                Show(icon, true);
            } else {
                Show(icon, false);
                Show(spinner, true);
                // The spin loops without end, so a redraw must not start a second one on top of
                // it. Setting isNeedLoadVideo then leaves it to LogicFixedUpdate to swap the
                // spinner for the icon once a video is ready.
                if (spinner && !tween::IsTweening(spinner))
                    tween::Rotate(spinner, -360, 1).SetLoops(-1).SetEase(tween::Ease::Linear);
                isNeedLoadVideo = true;
            }
            break;
        case 1:
        case 2:
            SetKey(start, "b136");
            Show(icon, false);
            Show(spinner, false);
            break;
        case 3:
            if (image) image->sprite = "ty_paly_gray";
            SetKey(start, "b141");
            Show(icon, false);
            Show(spinner, false);
            break;
        default:
            engine::Log::Error("dc 获取是否观看视频错误");
    }
}

// Both medal pictures take the sprite of the displayed month, for example "Medal3" for March, and
// exactly one of them is shown. The completeness test is the same one OnStarEnd uses to decide on
// the medal animation, so change them together.
void DailyChallengeLayer::ReflashMedal() {
    auto* c = LayerCtrl;
    engine::SceneObject* medal = c ? c->MedalsRoot.Get() : nullptr;
    if (!medal) return;
    DailyChallengeManager* dc = DC();
    const std::string sprite = "Medal" + std::to_string(dc->MonthIndex);
    for (const char* name : {"LockImg", "UnlockImg"})
        if (auto* image =
                SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(medal, name))
            image->sprite = sprite;
    const bool complete = dc->GetClearDaysCounter() >= dc->EndOfMonth;
    Show(SceneObjectHelper::FindTheChildNode(medal, "LockImg"), !complete);
    Show(SceneObjectHelper::FindTheChildNode(medal, "UnlockImg"), complete);
}

// Polls for the awaited video. The flag is tested first, so the SDK is not queried on ticks when
// nothing is awaited. The endless spin has to be killed explicitly before the angle is reset, or
// it would keep turning the hidden spinner.
void DailyChallengeLayer::LogicFixedUpdate() {
    if (!isNeedLoadVideo || !Sdk()->MyIsCanShowRewardVideoGroup(kVideo) || !LayerCtrl) return;
    if (auto* spinner = LayerCtrl->VideoLoadingImage_DC.Get()) {
        tween::Kill(spinner);
        spinner->Transform().localRotation = 0;
        Show(spinner, false);
    }
    Show(LayerCtrl->VideoImage_DC.Get(), true);
    isNeedLoadVideo = false;
}

// Single entry for all the buttons, told apart by node name, so the names here must match those in
// Bind. Presses are dropped during the star and medal animations and once leaving has begun.
void DailyChallengeLayer::OnClick(engine::SceneObject* element) {
    if (!canClick || leaving || !element) return;
    // OnStarEnd gives clicks back while the star sequence still has its closing pause to run, so a
    // press can arrive before the end. Completing it before killing it lets its last step reset
    // the star and hide the page.
    tween::Complete("StarMoveAnim");
    tween::Kill("StarMoveAnim");
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string& name = element->Name();
    DailyChallengeManager* dc = DC();
    if (name == "CloseBtn") {
        Close();
    } else if (name == "DisplayBtn") {
        OpenViewManager::OpenShowroomLayer();
    } else if (name == "LastMonthBt" || name == "NextMonthBt") {
        // The selected cell belongs to the month being left, so it is dropped before the switch.
        // The redraw is handed over as a callback and runs when the manager calls it, by which
        // time the view may be gone; hence the weak pointer.
        dc->SelectObj.Reset();
        std::weak_ptr<UIViewBase> weak = weak_from_this();
        auto redraw = [weak] {
            if (auto me = std::static_pointer_cast<DailyChallengeLayer>(weak.lock())) {
                me->ReflashCalendar();
                me->ReflashMedal();
            }
        };
        if (name == "LastMonthBt")
            dc->SwitchLastMonth(redraw);
        else
            dc->SwitchNextMonth(redraw);
    } else if (name == "StartDaliyChallengesBt") {
        StartSelectedDay();
    } else if (name == "TestBtn") {
        // The developer setting is tested again at the press, not only when the button was shown,
        // and a day must be selected.
        if (play::DeveloperSettingOn() && dc->SelectIndex > 0) dc->DcLevelCompelte();
    }
}

// Handles a press on start according to the day's video state. An index below 1 means no day is
// selected and only logs. State 3 matches no branch, so the greyed button has no effect.
void DailyChallengeLayer::StartSelectedDay() {
    DailyChallengeManager* dc = DC();
    if (dc->SelectIndex < 1) {
        engine::Log::Info("dc 当前关卡已经全部完成");
        return;
    }
    const int state = dc->IsNeedWatchVideo(-1);
    if (state == 1 || state == 2) {
        StartLevel();
    } else if (state == 0) {
        if (Sdk()->SendVideoTap(kVideo))
            Sdk()->MyTGAEvent("gga_video_tap", {"location"}, {"daily"}, true, false);
        Sdk()->Test_trigger_Placement_RewardVideo(kVideo);
        // Showing the video does not start the level here; that happens when MSG_DC_START_LEVEL
        // arrives. Without a ready video another check is requested and the player gets a short
        // message instead.
        if (Sdk()->MyIsCanShowRewardVideoGroup(kVideo)) {
            Sdk()->MyShowRewardVideo(kVideo);
        } else {
            Sdk()->CheckVideoShow(kVideo);
            Messenger::Broadcast<std::string>(GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE,
                                              LocalizationManager::Instance()->GetText("b26"));
        }
    }
}

void DailyChallengeLayer::StartLevel() {
    // A second press during the 0.3 s before the screen closes would start twice.
    leaving = true;
    DailyChallengeManager* dc = DC();
    LevelManager::GetInstance()->SendPlayerActs();
    dc->isLoadOneRound_mon = 1;
    dc->SaveGuideData('a');
    // Both flags are set before the loading screen opens. IsOpenDaliyLevel is cleared again by
    // GoToNormalGame, and InNewDailyChallenge by Close or by the confirmation dialog.
    dc->IsOpenDaliyLevel = true;
    dc->InNewDailyChallenge = true;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    ReflashCalendar();
    // The calendar stays up for 0.3 s under the loading screen before it closes. The lambda
    // captures nothing, so it runs even if this view has already gone.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] { OpenViewManager::CloseDailyChallengeLayer(); }, 0.3f);
}

void DailyChallengeLayer::Close() {
    DailyChallengeManager* dc = DC();
    // Closing during a daily challenge leads back to the normal level instead of just shutting the
    // calendar. If that is refused, the screen stays open and leaving stays false, so buttons
    // still work; the flag is already cleared, so the next press on close takes the plain path
    // below.
    if (dc->InNewDailyChallenge) {
        dc->InNewDailyChallenge = false;
        FinishLeaderboardTutorial();
        if (GoToNormalGame(0.3f, [] { OpenViewManager::CloseDailyChallengeLayer(); }))
            leaving = true;
        return;
    }
    leaving = true;
    OpenViewManager::CloseDailyChallengeLayer();
    Messenger::Broadcast("MSG_CLOSE_DAILY_LAYER");
}

void DailyChallengeLayer::FinishLeaderboardTutorial() {
    MyLeaderboard::UIManager::GetInstance()->TutorialStep(&TutorialLayer::Step3);
}

bool DailyChallengeLayer::GoToNormalGame(float pause, std::function<void()> closeScreen) {
    auto* levels = LevelManager::GetInstance();
    // Both checks come before any change, so a refusal leaves the level number, the save data and
    // the screens as they were. The local rank is asked only after the arena has agreed.
    if (!ArenaManager::GetInstance()->CanEnterNormalLevel(levels->CurLevelSerial) ||
        !LocalRankManager::GetInstance()->OpenCheck())
        return false;
    // The player returns to the highest level reached, not to the one last played: with a current
    // level of 12 and a maximum of 40, 40 is stored and loaded.
    levels->CurLevelSerial = levels->MaxLevelSerial;
    GameFrameWork::UserFileData::Instance()->SetIntForKey("CurLevelSerial", levels->CurLevelSerial,
                                                          true);
    DC()->IsOpenDaliyLevel = false;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    // The loading screen is opened first and the screens beneath it close only after the pause.
    // closeScreen may be null, as it is when the confirmation dialog calls, and is moved into the
    // task because the caller may be gone by then.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [closeScreen = std::move(closeScreen)] {
            OpenViewManager::CloseHomeLayer();
            if (closeScreen) closeScreen();
        },
        pause);
    return true;
}

// ---------------------------------------------------------------- star and medal

void DailyChallengeLayer::StarMoveAnim() {
    // Clicks are blocked from here until OnStarEnd, or until the medal animation after it, turns
    // them back on. Any new early exit must therefore end in OnStarEnd while the view lives, or
    // the screen stops responding.
    canClick = false;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            auto me = std::static_pointer_cast<DailyChallengeLayer>(weak.lock());
            if (!me || !me->LayerCtrl) return;
            auto* c = me->LayerCtrl;
            engine::SceneObject* page = c->StarPage_DC.Get();
            engine::SceneObject* star = SceneObjectHelper::FindTheChildNode(page, "Star");
            engine::SceneObject* image = SceneObjectHelper::FindTheChildNode(star, "Image");
            // The star flies to the won day's cell, whatever is selected now.
            engine::SceneObject* target = nullptr;
            DailyChallengeManager* dc = DC();
            if (engine::SceneObject* grid = c->DetailWeekData_DC.Get())
                for (std::size_t r = 1; r < grid->ChildCount() && !target; ++r)
                    for (std::size_t i = 0; i < grid->Child(r)->ChildCount(); ++i) {
                        auto* cell =
                            grid->Child(r)->Child(i)->GetComponent<DaliyChallengesBasePrefabCtrl>();
                        // StarDay is 0 when no flight is due, so the test for a positive day keeps
                        // cells whose day is 0 from matching.
                        if (cell && cell->Day() == dc->StarDay && dc->StarDay > 0) {
                            target = cell->Owner();
                            break;
                        }
                    }
            // With a node missing or no cell for the day, the flight is skipped but its ending
            // still runs, so the calendar is redrawn and input returns.
            if (!page || !star || !image || !target) {
                me->OnStarEnd();
                return;
            }
            Show(SceneObjectHelper::FindTheChildNode(star, "LockEffectStr"), false);
            Show(SceneObjectHelper::FindTheChildNode(star, "LockEffectStr1"), false);
            auto* overlay = page->GetComponent<engine::ui::Image>();
            // The overlay catches touches during the flight; OnStarEnd lets them through again.
            if (overlay) overlay->raycastTarget = true;
            tween::Complete("StarMoveAnim");
            tween::Kill("StarMoveAnim");
            Show(page, true);
            // The tween callbacks run later, so they keep handles and look the nodes up again
            // instead of holding raw pointers.
            engine::Handle<engine::SceneObject> starH(star), imageH(image), pageH(page);
            const engine::Vector3 fit = PlayerSavedSetManager::GetInstance()->SetHWRelate();
            auto seq = tween::Sequence().SetId("StarMoveAnim");
            if (overlay) seq.Append(tween::Fade(overlay, 0.9f, 0.5f));
            // Inserted at 0.3 s, so the star pops up while the 0.5 s darkening is still running.
            // The flight, the brightening and the shrink to the screen's scale then run side by
            // side.
            seq.Insert(
                0.3f,
                tween::ScaleTo(image, 1.5f, 0.3f).SetEase(tween::Ease::OutBack).OnStart([starH] {
                    Show(SceneObjectHelper::FindTheChildNode(starH.Get(), "LockEffectStr"), true);
                }));
            seq.AppendInterval(0.5f);
            // The landing swaps the two effects and calls OnStarEnd at once, so the cell is
            // redrawn as the star reaches it, while the sequence goes on for its closing pause.
            seq.Append(
                tween::Move(star, engine::ui::WorldPosition(*target), 0.5f)
                    .OnComplete([weak, starH] {
                        Show(SceneObjectHelper::FindTheChildNode(starH.Get(), "LockEffectStr"),
                             false);
                        Show(SceneObjectHelper::FindTheChildNode(starH.Get(), "LockEffectStr1"),
                             true);
                        if (auto m = std::static_pointer_cast<DailyChallengeLayer>(weak.lock()))
                            m->OnStarEnd();
                    }));
            if (overlay) seq.Join(tween::Fade(overlay, 0, 0.5f));
            seq.Join(tween::ScaleTo(image, fit, 0.7f).SetEase(tween::Ease::OutBack));
            seq.AppendInterval(1.0f);
            // Puts the star back at its origin with a zero-scaled image, ready for the next
            // flight, and hides the page.
            seq.OnComplete([starH, imageH, pageH] {
                if (auto* s = starH.Get()) s->Transform().anchoredPosition = {0, 0};
                if (auto* i = imageH.Get()) i->Transform().localScale = {0, 0, 0};
                Show(SceneObjectHelper::FindTheChildNode(starH.Get(), "LockEffectStr1"), false);
                Show(pageH.Get(), false);
            });
        },
        0.1f);
}

void DailyChallengeLayer::OnStarEnd() {
    // The day was recorded at the win; the end of the flight only redraws.
    DailyChallengeManager* dc = DC();
    // Cleared so that a later search finds no target for a flight already made.
    dc->StarDay = 0;
    dc->SelectObj.Reset();
    ReflashCalendar();
    // A completed month keeps clicks blocked and passes the duty of restoring them to MedalAnim;
    // otherwise they return here.
    if (dc->GetClearDaysCounter() >= dc->EndOfMonth) {
        MedalAnim();
        return;
    }
    canClick = true;
    if (LayerCtrl && LayerCtrl->StarPage_DC)
        if (auto* overlay = LayerCtrl->StarPage_DC->GetComponent<engine::ui::Image>())
            overlay->raycastTarget = false;
}

// Swells the medal to 1.2, swaps the locked picture for the unlocked one at the peak, and shrinks
// it back, about 1.5 s with the pause. canClick is still off on entry, so both the missing-medal
// exit and the sequence's end must set it again.
void DailyChallengeLayer::MedalAnim() {
    engine::SceneObject* medal = LayerCtrl ? LayerCtrl->MedalsRoot.Get() : nullptr;
    if (!medal) {
        canClick = true;
        return;
    }
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    engine::Handle<engine::SceneObject> m(medal);
    tween::Sequence()
        .Append(tween::ScaleTo(medal, 1.2f, 0.5f))
        .AppendCallback([m] {
            Show(SceneObjectHelper::FindTheChildNode(m.Get(), "LockImg"), false);
            Show(SceneObjectHelper::FindTheChildNode(m.Get(), "UnlockImg"), true);
            Show(SceneObjectHelper::FindTheChildNode(m.Get(), "mrtz"), true);
        })
        .Append(tween::ScaleTo(medal, 1.0f, 0.5f))
        .AppendInterval(0.5f)
        .OnComplete([weak] {
            if (auto me = std::static_pointer_cast<DailyChallengeLayer>(weak.lock()))
                me->canClick = true;
        });
}
