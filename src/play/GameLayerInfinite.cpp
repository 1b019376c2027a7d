// Play screen: the infinite mode's side of the board. Every pour scores, a
// completed bottle scores more and empties, every fifth pour drops a row of
// eight droplets into the bottles; the run is lost when they find no room or
// no pour is left, and the screen then shows the scores and leaves for the
// mode's home screen.
//
// Sections: a pour and its end, the refill, score, step marks and droplet row,
// the loss and leaving the mode.

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/Extensions.h"
#include "framework/Loom.h"
#include "framework/store/UserFileData.h"
#include "levels/ColorManager.h"
#include "levels/LevelManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Bottle.h"
#include "puzzle/InfiniteMode.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "puzzle/view/WaterDroplet.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::UserFileData;
using play::LM;
using puzzle::InfiniteModeBoard;

namespace {

GameFrameWork::Loom* Queue() {
    return GameFrameWork::Loom::GetInstance();
}

constexpr int kStepsPerRefill = InfiniteModeBoard::StepsPerRefill;
// Number of colours requested for the next droplet row, and so the number of views the row is
// brought to.
constexpr int kDropletsPerRefill = 8;

// Empties a completed bottle's slots in the model (its view still shows it).
void EmptyBottle(puzzle::Bottle& bottle) {
    // Only positive slots are cleared; zero and negative values stay as they are. {3, 3, 3, 3}
    // becomes {0, 0, 0, 0}.
    for (int& slot : bottle.GetContent())
        if (slot > 0) slot = 0;
}

// Returns null for an absent element as well as for one without a text, so callers need a single
// check.
engine::ui::Text* TextOf(const GameLayerCtrl::Element& e) {
    engine::SceneObject* o = e.Get();
    return o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// Adds the group when the element lacks one, so the fades need no preparation in the layout. Null
// comes back only for an absent element.
engine::ui::CanvasGroup* GroupOf(const GameLayerCtrl::Element& e) {
    engine::SceneObject* o = e.Get();
    if (!o) return nullptr;
    auto* group = o->GetComponent<engine::ui::CanvasGroup>();
    return group ? group : o->AddComponent<engine::ui::CanvasGroup>();
}

// Counts a number text from what it shows to `to` over 0.25 s; a text that
// holds no number is left alone.
void CountTo(engine::ui::Text* text, int to) {
    int from = 0;
    if (!text || !GameFrameWork::Extensions::IntTryParse(text->text, from)) return;
    // The text can be destroyed while the count runs, so the callbacks hold a checked handle
    // instead of the raw pointer.
    engine::Handle<engine::ui::Text> handle(text);
    // Intermediate values are cut to whole numbers: from 120 to 130, the value 125.7 shows as 125.
    // The completion callback then writes the exact target.
    engine::tween::Virtual(static_cast<float>(from), static_cast<float>(to), 0.25f,
                           [handle](float v) {
                               if (engine::ui::Text* t = handle.Get())
                                   t->text = std::to_string(static_cast<int>(v));
                           })
        .SetTarget(text->Owner())
        .OnComplete([handle, to] {
            if (engine::ui::Text* t = handle.Get()) t->text = std::to_string(to);
        });
}

}  // namespace

// ---------------------------------------------------------------- a pour and its end

void GameLayer::OnSuccessStep(int targetIndex) {
    // Updates the model for one pour: score, completed bottle, step count, refill and loss check.
    // The droplets' fall and the loss screen wait for InfinitePourFinished.
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    if (!lm->IsOpenInfiniteLevel() || !level || !level->IndexValid(targetIndex)) return;
    // A plain pour earns 10; one that completes the target bottle earns 110 in all.
    lm->SetInfiniteLevelScore(lm->InfiniteLevelScore() + 10);
    RefreshInfiniteLevelScoreUI();
    puzzle::Bottle& target = *level->BottleList[static_cast<size_t>(targetIndex)];
    if (target.IsCompleted()) {
        lm->SetInfiniteLevelScore(lm->InfiniteLevelScore() + 100);
        // Emptied before any refill below, so the freed slots are already open when the new
        // droplets look for room.
        EmptyBottle(target);
        // Gives the completed bottle an extra quarter second before the refill. A pour that
        // triggers no refill resets the delay to 0 further down, so time does not pile up from
        // earlier pours.
        AddWaterDropletsDelay += 0.25f;
    }
    lm->InfiniteLevelStep += 1;
    RefreshInfiniteLevelStep(false);
    // The count stays at this value until RefillDone sets it to 0, which is how
    // InfinitePourFinished knows a refill is due.
    if (lm->InfiniteLevelStep == kStepsPerRefill) {
        // The current colours are placed first; only then does the colour index advance and the
        // list change to the following row. The visible row takes on the new colours in
        // RefreshInfiniteLevelWaterDroplets after the landing.
        AddWaterDroplets();
        if (ColorManager::HasInstance()) {
            ColorManager* colors = ColorManager::Instance();
            colors->WaterDropletColorIndex += 1;
            lm->WaterDropletColorIndexList =
                colors->GetWaterDropletColorIndexList(kDropletsPerRefill);
        }
    } else {
        AddWaterDropletsDelay = 0;
    }
    // The flag may already be set by AddWaterDroplets when the row found no room; otherwise the
    // board itself is checked.
    if (lm->IsInfiniteLevelFailed || lm->InfiniteLevelFailed()) {
        engine::Log::Info("GameLayer infinite run lost on the board\n" +
                          InfiniteModeBoard::Grid(level->GetContentCopy()));
        lm->IsInfiniteLevelFailed = true;
        // A lost run drops its stored configuration and returns before another play-path entry is
        // added.
        UserFileData::GetInstance()->RemoveValueForKey("InfiniteLevelConfig", "string", true);
        return;
    }
    lm->IsInfiniteLevelFailed = false;
    lm->AddInfiniteLevelPlayPath();
}

void GameLayer::AddWaterDroplets() {
    LevelManager* lm = LM();
    // Maps a bottle index to positions in the droplet row: {2: {0, 5}} hands the row's children 0
    // and 5 to the view of bottle 2.
    const std::map<int, std::vector<int>> placement = lm->AddWaterDroplets();
    if (placement.empty()) {
        // An empty placement means the row does not fit. Only the flag is set here; the loss is
        // shown when the pour's animation ends.
        lm->IsInfiniteLevelFailed = true;
        return;
    }
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* row = c ? c->WaterDroplets.Get() : nullptr;
    for (const auto& [bottle, positions] : placement) {
        puzzle::BottleCtrl* view = ViewCtrl(bottle);
        if (!view) continue;
        std::vector<puzzle::WaterDroplet*> droplets;
        for (int p : positions) {
            // Positions without a matching child are skipped. With no row at all each view
            // receives an empty list, the case StartRefill covers by finishing at once.
            if (!row || p < 0 || static_cast<size_t>(p) >= row->ChildCount()) continue;
            if (auto* d = row->Child(static_cast<size_t>(p))->GetComponent<puzzle::WaterDroplet>())
                droplets.push_back(d);
        }
        view->AddWaterDroplets(droplets);
    }
}

void GameLayer::InfinitePourFinished() {
    // Runs when a pour's animation ends. A loss is handled before any refill, so a lost board gets
    // no droplet animation.
    LevelManager* lm = LM();
    RefreshInfiniteLevelScoreUI();
    if (lm->IsInfiniteLevelFailed) {
        OninfiniteLevelFailed();
        return;
    }
    // refillQueued_ keeps a second pour that ends in the meantime from queuing the same refill
    // twice.
    if (lm->InfiniteLevelStep != kStepsPerRefill || refillQueued_) return;
    for (const auto& handle : BottleCtrlList) {
        puzzle::BottleCtrl* b = handle.Get();
        if (!b) continue;
        // One bottle with a visible wave, or one not reporting AnastylosisState, puts the refill
        // off. Nothing is queued then; the check is repeated when another pour finishes.
        const engine::SceneObject* wave = b->Part(puzzle::BottlePart::Wave);
        if ((wave && wave->ActiveInHierarchy()) || !b->AnastylosisState()) return;
    }
    refillQueued_ = true;
    Queue()->QueueOnMainThread(Guard([this] { StartRefill(); }), AddWaterDropletsDelay);
}

// ---------------------------------------------------------------- refill

void GameLayer::StartRefill() {
    LevelManager* lm = LM();
    AddWaterDropletsDelay = 0;
    // Installed before any droplet animation starts, so a landing cannot find the callback unset.
    lm->AddWaterDropletAnimationComplete = Guard([this] { RefillDone(); });
    AudioManager::GetInstance()->PlayClip(ClipType::WaterRefresh);
    // Zeroed before the views start, because a count still at 0 after the loop means that no
    // droplet is falling.
    lm->WaterDropletAnimationCount = 0;
    for (const auto& handle : BottleCtrlList)
        if (puzzle::BottleCtrl* b = handle.Get()) b->WaterDropletsAnimation();
    ClearInfiniteLevelStep();
    // No droplet reached a view (a layout without the row): nothing will land.
    if (lm->WaterDropletAnimationCount == 0) RefillDone();
}

void GameLayer::RefillDone() {
    LevelManager* lm = LM();
    // Cleared along with refillQueued_ before the level check, so an early return leaves neither
    // behind to affect the next refill.
    lm->AddWaterDropletAnimationComplete = nullptr;
    refillQueued_ = false;
    puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    RefreshBottleList(level);
    RefreshInfiniteLevelWaterDroplets();
    // Landing droplets can complete bottles without a pour. Each earns 100 and is emptied, so two
    // completed bottles add 200.
    for (size_t i = 0; i < level->BottleList.size(); ++i) {
        puzzle::Bottle& bottle = *level->BottleList[i];
        if (!bottle.IsCompleted()) continue;
        lm->SetInfiniteLevelScore(lm->InfiniteLevelScore() + 100);
        EmptyBottle(bottle);
        if (puzzle::BottleCtrl* view = ViewCtrl(static_cast<int>(i))) {
            // The view is set up again from the emptied bottle, under its index as name, before
            // the firework plays.
            view->Init(std::to_string(i), &bottle, WaveObject.Get(), false, false);
            view->ShowFireWork();
        }
    }
    RefreshInfiniteLevelScoreUI();
    // The step goes back to 0 before the configuration is stored, and storing comes last, after
    // the scores and emptied bottles are settled.
    lm->InfiniteLevelStep = 0;
    RefreshInfiniteLevelStep(false);
    lm->StorageInfiniteLevelConfig();
}

// ---------------------------------------------------------------- score, step marks, droplet row

void GameLayer::RefreshInfiniteLevelScoreUI() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    LevelManager* lm = LM();
    CountTo(TextOf(c->InfiniteLevelScore), lm->InfiniteLevelScore());
    engine::ui::Text* best = TextOf(c->InfiniteLevelBestScore);
    int shown = 0;
    const int bestScore = lm->InfiniteLevelBestScore();
    // The best score is animated only when the number on screen differs from it, so an unchanged
    // record starts no tween.
    if (best && GameFrameWork::Extensions::IntTryParse(best->text, shown) && shown != bestScore)
        CountTo(best, bestScore);
}

// Marks below the step count are shown and the rest hidden: at step 3, marks 0, 1 and 2 are on. An
// undo shows them full at once, while a new pour fills its mark over 0.5 s.
void GameLayer::RefreshInfiniteLevelStep(bool isUndo) {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* marks = c ? c->InfiniteLevelStep.Get() : nullptr;
    if (!marks) return;
    const int step = LM()->InfiniteLevelStep;
    for (size_t i = 0; i < marks->ChildCount(); ++i) {
        engine::SceneObject* mark = marks->Child(i);
        engine::SceneObject* fillObject = mark->ChildCount() ? mark->Child(0) : nullptr;
        auto* fill = fillObject ? fillObject->GetComponent<engine::ui::Image>() : nullptr;
        if (!fill) continue;
        if (static_cast<int>(i) >= step) {
            mark->SetActive(false);
        } else if (isUndo) {
            // A fill tween still running would overwrite the full amount set on the next line.
            engine::tween::Kill(fill);
            fill->fillAmount = 1;
            // Marks that are already active are left alone, so an earlier mark's fill does not
            // restart with each pour.
            mark->SetActive(true);
        } else if (!mark->ActiveSelf()) {
            fill->fillAmount = 0;
            mark->SetActive(true);
            engine::tween::FillTo(fill, 1, 0.5f);
        }
    }
}

void GameLayer::ClearInfiniteLevelStep() {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* marks = c ? c->InfiniteLevelStep.Get() : nullptr;
    if (!marks) return;
    // Marks drain from last to first, each starting 0.12 s after the previous one. Five marks
    // start at 0, 0.12, 0.24, 0.36 and 0.48 s, and the last is empty at about 0.6 s. Skipped marks
    // add no delay.
    float delay = 0;
    for (size_t i = marks->ChildCount(); i-- > 0;) {
        engine::SceneObject* mark = marks->Child(i);
        if (!mark->ActiveSelf() || mark->ChildCount() == 0) continue;
        engine::SceneObject* fillObject = mark->Child(0);
        auto* fill = fillObject->GetComponent<engine::ui::Image>();
        if (!fill) continue;
        // The newest mark may still be filling; that tween has to stop before the drain starts.
        engine::tween::Kill(fill);
        engine::Handle<engine::SceneObject> handle(mark);
        engine::tween::FillTo(fill, 0, 0.125f).SetDelay(delay).OnComplete([handle] {
            if (engine::SceneObject* m = handle.Get()) m->SetActive(false);
        });
        delay += 0.12f;
    }
}

// Matches the row's children to the colour list: existing views are reused, absent ones
// instantiated from the prefab, surplus ones destroyed. With eight colours, six views gain two
// more, and ten views lose children 8 and 9. An empty list leaves the row untouched.
void GameLayer::RefreshInfiniteLevelWaterDroplets() {
    const std::vector<int>& colours = LM()->WaterDropletColorIndexList;
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* row = c ? c->WaterDroplets.Get() : nullptr;
    if (colours.empty() || !row) return;
    // Counted before the loop, since instantiating into the row adds children.
    const size_t views = row->ChildCount();
    std::vector<engine::SceneObject*> extra;
    for (size_t i = 0; i < std::max(colours.size(), views); ++i) {
        if (i >= colours.size()) {
            // Surplus views are collected and destroyed after the loop, so the child indices stay
            // valid while it runs.
            extra.push_back(row->Child(i));
            continue;
        }
        engine::SceneObject* view = i < views ? row->Child(i) : nullptr;
        if (!view && WaterDropletPrefab) view = WaterDropletPrefab->Instantiate(row);
        if (!view) continue;
        auto* droplet = view->GetComponent<puzzle::WaterDroplet>();
        if (!droplet) droplet = view->AddComponent<puzzle::WaterDroplet>();
        // A colour of 0 skips Init, so a reused view keeps its previous look.
        if (colours[i] != 0) droplet->Init(colours[i]);
        view->SetName(std::to_string(i));
    }
    for (engine::SceneObject* view : extra) engine::Destroy(view);
}

// ---------------------------------------------------------------- the loss and leaving

void GameLayer::OninfiniteLevelFailed() {
    // Two pours can end after the run was lost: the loss runs once per run.
    if (lossRun_) return;
    // Set ahead of the work below, so the uploads, resets and fades cannot be started a second
    // time.
    lossRun_ = true;
    LevelManager* lm = LM();
    play::PlayNeighbours::Get().UploadCloudSave();
    // Reported before the stored totals and levelStep are set to zero.
    ReportInfiniteLoss();
    auto* store = UserFileData::GetInstance();
    store->SetFloatForKey("LevelAllTime_infinite", 0, true);
    store->SetIntForKey("LevelAllActsinfinite", 0, true);
    store->SetIntForKey("LevelAllFMoveinfinite", 0, true);
    levelStep = 0;
    play::PlayNeighbours::Get().TryRefreshRestartCD();

    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* panel = c ? c->LevelFailed.Get() : nullptr;
    if (!panel) {
        // Without a panel there is nothing to wait for, so the mode is left immediately.
        LeaveInfiniteMode();
        return;
    }
    AudioManager::GetInstance()->PlayClip(ClipType::GameScore);
    // Copied because the fade callbacks need it later, while LeaveInfiniteMode clears the
    // manager's flag.
    const bool newBest = lm->NewBestScore;
    engine::ui::CanvasGroup* group = GroupOf(c->LevelFailed);
    group->alpha = 0;
    panel->SetActive(true);
    // Hidden at first; it comes back after the score has faded in, and only for a new best.
    if (engine::SceneObject* mark = c->NewBest.Get()) mark->SetActive(false);
    if (engine::ui::Text* t = TextOf(c->BestScore))
        t->text = std::to_string(lm->InfiniteLevelBestScore());
    if (engine::ui::Text* t = TextOf(c->CurScore))
        t->text = std::to_string(lm->InfiniteLevelScore());
    engine::ui::CanvasGroup* icon = GroupOf(c->IconCanvas);
    engine::ui::CanvasGroup* score = GroupOf(c->ScoreCanvas);
    engine::ui::CanvasGroup* best = GroupOf(c->BestScoreCanvas);
    for (engine::ui::CanvasGroup* g : {icon, score, best})
        if (g) g->alpha = 0;
    // The fades overlap: the panel runs from 0 to 1.25 s, the icon from 1.0 to 1.5 s, the score
    // from 1.25 to 1.75 s and the best score from 1.5 to 2.0 s.
    engine::tween::Fade(group, 1, 1.25f);
    if (icon) engine::tween::Fade(icon, 1, 0.5f).SetDelay(1.0f);
    if (score)
        engine::tween::Fade(score, 1, 0.5f).SetDelay(1.25f).OnComplete(Guard([this, newBest] {
            GameLayerCtrl* ctrl = Ctrl();
            if (!newBest || !ctrl) return;
            if (engine::SceneObject* mark = ctrl->NewBest.Get()) mark->SetActive(true);
            if (engine::SceneObject* fireworks = ctrl->FireWorks.Get()) fireworks->SetActive(true);
            AudioManager::GetInstance()->PlayClip(ClipType::NewScore);
        }));
    // Waits 5 s after a new best and 2 s otherwise. Counted from the start of the fades, the mode
    // is left at about 7 s or 4 s.
    auto leave = Guard([this, newBest] {
        Queue()->QueueOnMainThread(Guard([this] { LeaveInfiniteMode(); }), newBest ? 5.0f : 2.0f);
    });
    // Without a best-score group the same callback is queued at 2.0 s, the moment that fade would
    // have ended, so the total time is unchanged.
    if (best)
        engine::tween::Fade(best, 1, 0.5f).SetDelay(1.5f).OnComplete(std::move(leave));
    else
        Queue()->QueueOnMainThread(std::move(leave), 2.0f);
}

// The run's flags and step count are cleared before the ad request, so they are already reset
// whether the way home goes through an ad or directly.
void GameLayer::LeaveInfiniteMode() {
    LevelManager* lm = LM();
    lm->SetIsOpenInfiniteLevel(false);
    lm->SetIsInfiniteLevelContinue(false);
    lm->NewBestScore = false;
    lm->IsInfiniteLevelFailed = false;
    lm->InfiniteLevelStep = 0;
    // A shown ad leads home from its close ("MSG_INFINITE_ADS_CLOSE").
    if (play::PlayNeighbours::Get().ShowInterstitial(play::InterstitialPlacement::ModeEnd)) return;
    OpenInfiniteHome();
}

void GameLayer::OpenInfiniteHome() {
    // The home screen is opened first and the play screen closed last; nothing here touches the
    // layer after that.
    OpenViewManager::OpenInfinitModeHomeLayer();
    play::PlayNeighbours::Get().CloseGameLayer();
}
