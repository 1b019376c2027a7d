// The home screen's calendar page: the month grid, the month switch, the
// start of a day's challenge, and the reward bar's tree stages and bubbles.

#include <iterator>
#include <string>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "events/DaliyChallengesBasePrefabCtrl.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
namespace tween = engine::tween;

namespace {

// Looks the manager up at each use instead of keeping a pointer, so the methods below all read the
// same shared month state: YearIndex, MonthIndex, ClearDaySum, EndOfMonth.
DailyChallengeManager* DC() {
    return DailyChallengeManager::GetInstance();
}

// A null parent and an index past the last child both give null. Show ignores null, so
// Show(ChildAt(root, 1), on) simply does nothing when root has a single child.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && o->ChildCount() > i ? o->Child(i) : nullptr;
}

// SetActive is called only when the state really changes, so a refresh can be repeated without
// switching objects that already stand as wanted.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// A skeleton that lacks the named animation keeps whatever it is playing. Callers that depend on a
// completion event must therefore test HasAnimation themselves, as RefreshTreeAnime does.
void Loop(const engine::Handle<engine::anim::SkeletonAnimation>& s, const char* name, bool loop) {
    if (s && s->HasAnimation(name)) s->SetAnimation(name, loop);
}

// The loading icon stops spinning and stands upright.
void StopSpinner(engine::SceneObject* loading) {
    // The endless rotation has to be killed before the angle is reset, or it would go on writing
    // its own angle over the zero.
    if (!loading) return;
    tween::Kill(loading);
    loading->Transform().localRotation = 0;
}

std::string Text(const std::string& key) {
    return LocalizationManager::GetInstance()->GetText(key);
}

}  // namespace

// Builds the grid by cloning the base cell seven times into each of the seven rows, then fills the
// page. Nothing here removes earlier copies, so it is meant to run once per grid; a second call
// would add another set of cells.
void HomeGuideBarLayer::InitDailyChallenges() {
    if (!_LayerCtrl) return;
    // YearIndex 0 marks month data that has not been filled yet. It must be filled before the
    // cells and the title are refreshed, because both read it.
    if (DC()->YearIndex == 0) DC()->ReflashMonthData();
    engine::SceneObject* grid = _LayerCtrl->DetailWeekData_DC.Get();
    engine::SceneObject* cell = _LayerCtrl->BaseDatePrefab_DC.Get();
    if (!grid || !cell) return;
    auto* layout = grid->GetComponent<engine::ui::GridLayout>();
    // The layout's cell width is the width of a whole row, shared by seven columns. With the
    // fallback of 980 a column is 140 wide, so column 0 sits at 0, column 3 at 420 and column 6 at
    // 840.
    const float w = layout ? layout->cellSize.x : 980;
    for (int r = 0; r < 7; ++r) {
        engine::SceneObject* row = ChildAt(grid, static_cast<size_t>(r));
        if (!row) continue;
        for (int c = 0; c < 7; ++c) {
            const std::string name = std::to_string(r) + "_" + std::to_string(c);
            engine::SceneObject* copy = engine::ui::Instantiate(*cell, row, &name);
            copy->SetActive(true);
            copy->Transform().localScale = engine::Vector3::One();
            copy->Transform().anchoredPosition = {w / 7 * static_cast<float>(c), 0};
            // The third argument is the running index over the grid: row 2, column 3 gives 7 * 2 +
            // 3 = 17. The object's name carries the same position as "2_3".
            copy->AddComponent<DaliyChallengesBasePrefabCtrl>()->initData(r, c, 7 * r + c);
        }
    }
    // The template is hidden only after the copies are made; each copy was switched on by itself,
    // so this doesn't affect them.
    cell->SetActive(false);
    RefreshCalendar();
    // Without animation RefreshTreeAnime leaves the bubbles alone, so they need the separate
    // RefreshRewardBox call that follows. The animated form makes that call itself once the tree
    // has grown.
    RefreshTreeAnime(false, nullptr, 0);
    RefreshRewardBox();
}

// Rewrites the page from the current manager state and keeps no copy of that state, so it can be
// called again after whatever changes the month, the cleared days or the video state. It doesn't
// touch the tree or the bubbles; callers refresh those separately.
void HomeGuideBarLayer::RefreshCalendar() {
    if (!_LayerCtrl) return;
    HomeGuideBarLayerCtrl& c = *_LayerCtrl;
    DailyChallengeManager* dc = DC();
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    // The lock text takes the level as its argument: with an UnlockLevel of 10 it is given 10 when
    // IsRemoveMonetiza is set and 9 otherwise.
    if (engine::SceneObject* lock = c.LockObj_DC.Get())
        if (auto* text = GameFrameWork::SceneObjectHelper::FindTheChildNode(lock, "Text"))
            if (auto* key = text->GetComponent<LocalizationCtrl>())
                key->SetKey("b135",
                            {std::to_string(removed ? dc->UnlockLevel : dc->UnlockLevel - 1)});
    const engine::DateTime now = engine::DateTime::Now();
    // Compares the highest level reached with UnlockLevel. The result drives three objects at
    // once: the first two children of the calendar root are shown exactly when the lock object is
    // hidden.
    const bool locked =
        LevelManager::GetInstance()->MaxLevelSerial < dc->UnlockLevel && now.Year() >= 2022;
    if (locked) engine::Log::Info("dc 未解锁");
    engine::SceneObject* root = c.CalenderRoot.Get();
    Show(ChildAt(root, 0), !locked);
    Show(ChildAt(root, 1), !locked);
    Show(c.LockObj_DC.Get(), locked);
    // MonthIndex counts from 1, so the month names are the keys "b115" for January to "b126" for
    // December. The year follows as a plain number.
    if (engine::SceneObject* title = c.TitleDate_DC.Get())
        if (auto* text = title->GetComponent<engine::ui::Text>())
            text->text = Text("b" + std::to_string(dc->MonthIndex + 114)) + " " +
                         std::to_string(dc->YearIndex);
    if (Item_Text_DC[2])
        if (auto* text = Item_Text_DC[2]->GetComponent<engine::ui::Text>())
            text->text = std::to_string(dc->EndOfMonth);
    // Starts at row 1: the cells of row 0 get their content from initData alone and are not
    // refreshed with the month.
    if (engine::SceneObject* grid = c.DetailWeekData_DC.Get())
        for (size_t r = 1; r < 7; ++r)
            if (engine::SceneObject* row = ChildAt(grid, r))
                for (size_t i = 0; i < row->ChildCount(); ++i)
                    if (auto* day = row->Child(i)->GetComponent<DaliyChallengesBasePrefabCtrl>())
                        day->ReflashData();
    // January 2022 is the earliest month, the current one the latest.
    const bool current = dc->YearIndex == now.Year() && dc->MonthIndex == now.Month();
    // The next button disappears in the current month, so the player can't page into the future.
    Show(c.NextMonthBt_DC.Get(), !current);
    // Hidden only when January 2022 is on show and is not the current month. With a clock in March
    // 2022, February still offers the button because its MonthIndex is 2, while January does not.
    Show(c.LastMonthBt_DC.Get(), current || dc->YearIndex != 2022 || dc->MonthIndex != 1);
    // With no cleared day the counter is hidden instead of showing 0.
    Show(c.PrgCount_DC.Get(), dc->ClearDaySum >= 1);
    if (dc->ClearDaySum >= 1)
        if (auto* text = c.PrgCount_DC->GetComponent<engine::ui::Text>())
            text->text = std::to_string(dc->ClearDaySum);
    // The value is set without notifying, so moving the bar from code does not set off the
    // slider's change handlers.
    if (engine::SceneObject* bar = c.PrgSlider_DC.Get())
        if (auto* slider = bar->GetComponent<engine::ui::Slider>())
            slider->SetValueWithoutNotify(dc->GetRewardProgress(-1));
    engine::SceneObject* start = c.StartDaliyChallengesBt_DC.Get();
    auto* label =
        start ? GameFrameWork::SceneObjectHelper::FindTheChildNode(start, "StartText") : nullptr;
    auto* key = label ? label->GetComponent<LocalizationCtrl>() : nullptr;
    engine::SceneObject* video = c.VideoImage_DC.Get();
    engine::SceneObject* loading = c.VideoLoadingImage_DC.Get();
    auto* face = start ? start->GetComponent<engine::ui::Image>() : nullptr;
    // If the atlas gives no sprite, the plain name is stored, so the image always ends up with the
    // requested name and never keeps the face of the previous state.
    auto setFace = [face](const char* bundle, const char* name) {
        if (!face) return;
        auto art =
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
                bundle, bundle, bundle, name, true);
        face->sprite = art ? art->Name() : name;
    };
    // The normal face is put back before the switch because only state 3 changes it. Without this
    // reset, a button that once showed the cleared face would keep it after the player picks
    // another day.
    setFace("general", "ty_paly");
    // StartDaliyChallenges reads the same state: 0 needs a video first, 1 and 2 start the level
    // directly, and 3 starts nothing. A change in the meaning of a state has to be made in both
    // places.
    switch (dc->IsNeedWatchVideo(-1)) {
        case 0: {
            MySdkTool* sdk = MySdkTool::GetInstance();
            // Must be read before the icons are switched below. With neither icon up, the video
            // state is only now coming on show, so CheckVideoShow is called then and not again on
            // later refreshes while an icon stays visible. It is also limited to NowSelectBt 2.
            const bool iconShown =
                (video && video->ActiveSelf()) || (loading && loading->ActiveSelf());
            if (NowSelectBt == 2 && !iconShown) sdk->CheckVideoShow(VIDEO_INDEX::Daily);
            if (key) key->SetKey("b136");
            // A spin left from an earlier refresh is stopped first, so that the branch below never
            // starts a second endless rotation on the same icon.
            StopSpinner(loading);
            if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Daily)) {
                Show(loading, false);
                Show(video, true);
            } else {
                Show(video, false);
                Show(loading, true);
                if (loading)
                    tween::Rotate(loading, 360, 1)
                        .SetTarget(loading)
                        .SetLoops(-1)
                        .SetEase(tween::Ease::Linear);
                // Hands the wait to TryLoadingVideo, which the fixed step polls and which swaps
                // the spinner for the video icon when a video becomes available.
                isNeedLoadVideo = true;
            }
            break;
        }
        case 1:
            if (key) key->SetKey("b136");
            StopSpinner(loading);
            Show(loading, false);
            Show(video, false);
            break;
        case 2:
            Show(video, false);
            if (key) key->SetKey("b136");
            Show(loading, false);
            isNeedLoadVideo = false;
            break;
        case 3:
            Show(video, false);
            setFace("homeguidebarlayer", "ty_paly_clear");
            Show(loading, false);
            if (key) key->SetKey("b141");
            break;
        default:
            engine::Log::Error("dc 获取是否观看视频错误");
            break;
    }
}

// Takes 1 for the next month and 0 for the previous one; other values do nothing. The refresh is
// handed to the manager as a callback instead of being run here, so the page is redrawn when the
// manager reports the switch.
void HomeGuideBarLayer::SwitchDaliyChallengesMonth(int i) {
    auto after = [this] {
        // The bubbles are hidden first because the animated tree refresh brings them back only
        // after its last stage has grown. Left visible, they would hang beside a tree that is
        // still growing.
        for (auto& bubble : Item_Bubble) Show(bubble.Get(), false);
        RefreshCalendar();
        RefreshTreeAnime(true, nullptr, 0);
    };
    if (i == 1) {
        engine::Log::Info("DC 切换到下一个月");
        DC()->SwitchNextMonth(after);
    } else if (i == 0) {
        engine::Log::Info("DC 切换到上一个月");
        DC()->SwitchLastMonth(after);
    }
}

// Acts on the selected day. Without a selection (SelectIndex below 1) it stops before looking at
// the state; state 0 leads to the video, and only states 1 and 2 reach the code that opens the
// level.
void HomeGuideBarLayer::StartDaliyChallenges() {
    engine::Log::Info("DC 开启每日挑战");
    DailyChallengeManager* dc = DC();
    const int state = dc->IsNeedWatchVideo(-1);
    if (dc->SelectIndex < 1) {
        engine::Log::Info("dc 当前关卡已经全部完成");
        return;
    }
    if (state == 0) {
        // A past day is bought with a video; its end sends "MSG_DC_START_LEVEL".
        MySdkTool* sdk = MySdkTool::GetInstance();
        if (sdk->SendVideoTap(VIDEO_INDEX::Daily))
            sdk->MyTGAEvent("gga_video_tap", {"location"}, {"daily"});
        sdk->Test_trigger_Placement_RewardVideo(VIDEO_INDEX::Daily);
        // When no video can be shown, the player gets a message and CheckVideoShow is called, but
        // no level flag is set, so the button can be pressed again later.
        if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Daily)) {
            sdk->MyShowRewardVideo(VIDEO_INDEX::Daily);
        } else {
            sdk->CheckVideoShow(VIDEO_INDEX::Daily);
            GameFrameWork::Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                                             Text("b26"));
        }
        return;
    }
    if (state != 1 && state != 2) return;
    // These flags are set before the loading layer is opened, so that whatever reads them during
    // the level load already finds a daily level.
    dc->isLoadOneRound_mon = 1;
    dc->SaveGuideData('a');
    dc->IsOpenDaliyLevel = true;
    IsLeaving = true;
    engine::Log::Info("dc 每日挑战标志 1");
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    if (OpenViewManager::IsExist("GameLayer")) {
        // With an existing game layer the home screen stays for another 0.3 s before it is hidden.
        // The weak pointer makes the delayed call do nothing if this layer has been destroyed in
        // the meantime.
        std::weak_ptr<HomeGuideBarLayer> weak = Weak();
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            [weak] {
                if (weak.lock()) OpenViewManager::HideViewAndCache("HomeGuideBarLayer");
            },
            0.3f);
    } else {
        RefreshCalendar();
        OpenViewManager::HideViewAndCache("HomeGuideBarLayer");
    }
}

// Has three modes, tested in this order: TreeIndex 1 to 3 plays the growth of one milestone,
// isNeedAnime replays the growth of the tree, and otherwise the tree is simply set to the stage
// that fits the cleared days. Tracks and listeners are cleared first in each mode.
void HomeGuideBarLayer::RefreshTreeAnime(bool isNeedAnime, const FollowUp& animeDone,
                                         int TreeIndex) {
    for (auto& stage : TreeAnime_DC)
        if (stage) {
            stage->ClearTracks();
            stage->onComplete.RemoveAllListeners();  // no handler of an earlier refresh survives
        }
    DailyChallengeManager* dc = DC();
    engine::Log::Info("dc 刷新树木动画  ClearDaySum" + std::to_string(dc->ClearDaySum));
    // Milestone n belongs to bubble n - 1 and tree stage n. For TreeIndex 2, the box position
    // comes from bubble 1, stages 0 and 1 idle, and stage 2 plays its entrance.
    if (TreeIndex >= 1 && TreeIndex <= 3) {
        // The reward box flies from the milestone's bubble.
        if (engine::SceneObject* bubble = Item_Bubble[TreeIndex - 1].Get()) {
            auto* art = bubble->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
            engine::SceneObject* from = art ? art->Owner() : bubble;
            // Position and scale are stored in GameDef before animeDone can run, because that
            // follow-up may open the reward box layer.
            const engine::Vector2 at = engine::ui::WorldPosition(*from);
            GameDef::SmallRewardBoxPos = {at.x, at.y, 0};
            GameDef::SmallRewardBoxScale = from->Transform().localScale;
        }
        for (int s = 0; s < TreeIndex; ++s) Loop(TreeAnime_DC[s], "daiji", true);
        AudioManager::GetInstance()->PlayClip(ClipType::DC_Tree_Up);
        engine::anim::SkeletonAnimation* stage = TreeAnime_DC[TreeIndex].Get();
        // Without an entrance animation no completion would ever arrive, so the follow-up is
        // called at once and the caller is not left waiting.
        if (!stage || !stage->HasAnimation("ruchang")) {
            if (animeDone) animeDone();
            return;
        }
        std::weak_ptr<HomeGuideBarLayer> weak = Weak();
        engine::Handle<engine::anim::SkeletonAnimation> grown(stage);
        engine::Handle<engine::SceneObject> bubble = Item_Bubble[TreeIndex - 1];
        // The listener is attached before the entrance starts, so its end can't be missed. The
        // name test matters because the listener stays on while the skeleton goes on to "daiji";
        // other completions must not run the follow-up again.
        stage->onComplete.AddListener([weak, grown, bubble, animeDone](const std::string& name) {
            if (name != "ruchang" || !weak.lock()) return;
            if (auto* s = grown.Get()) s->SetAnimation("daiji", true);
            if (animeDone) animeDone();
            GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
                [bubble] {
                    // The bubble is looked up only when the 0.5 s are over, and skipped if the
                    // handle is empty by then.
                    if (engine::SceneObject* b = bubble.Get()) Show(b, false);
                },
                0.5f);
        });
        stage->SetAnimation("ruchang", false);
        return;
    }
    if (isNeedAnime) {
        // The month's tree grows in stage by stage, 0.1 s apart; each stage then
        // idles, and the bubbles pop in once the last one has grown.
        std::weak_ptr<HomeGuideBarLayer> weak = Weak();
        const size_t kStages = std::size(TreeAnime_DC);
        // Only the last stage's completion brings in the bubbles and calls animeDone. It is
        // therefore checked up front: if it could not play "ruchang", the growth would have no
        // end.
        engine::Handle<engine::anim::SkeletonAnimation> lastStage = TreeAnime_DC[kStages - 1];
        if (!lastStage || !lastStage->HasAnimation("ruchang")) {
            // Without the last stage's entrance the bubbles come at once.
            for (auto& stage : TreeAnime_DC) Loop(stage, "daiji", true);
            RefreshRewardBox();
            if (animeDone) animeDone();
            return;
        }
        for (size_t i = 0; i < kStages; ++i) {
            engine::Handle<engine::anim::SkeletonAnimation> stage = TreeAnime_DC[i];
            if (!stage) continue;
            const bool last = i + 1 == kStages;
            stage->onComplete.AddListener([weak, stage, last, animeDone](const std::string& name) {
                auto self = weak.lock();
                if (name != "ruchang" || !self) return;
                if (auto* st = stage.Get()) st->SetAnimation("daiji", true);
                if (!last) return;
                self->RefreshRewardBox();
                if (animeDone) animeDone();
            });
            auto enter = [stage] { Loop(stage, "ruchang", false); };
            // Stage 0 starts at once, stage 1 after 0.1 s and stage 3 after 0.3 s. The listeners
            // are already attached by then, since each is added before its own start is queued.
            if (i == 0)
                enter();
            else
                GameFrameWork::Loom::GetInstance()->QueueOnMainThread(enter,
                                                                      0.1f * static_cast<float>(i));
        }
        return;
    }
    // The limits match those of the bubbles. In a month of 31 days, 2 cleared days show one stage,
    // 3 to 9 show two, 10 to 30 show three, and 31 shows all four.
    const int cleared = dc->ClearDaySum;
    int stages = 0;
    if (cleared <= 2)
        stages = 1;
    else if (cleared <= 9)
        stages = 2;
    else if (cleared < dc->EndOfMonth)
        stages = 3;
    else if (cleared == dc->EndOfMonth)
        stages = 4;
    for (int s = 0; s < stages; ++s) Loop(TreeAnime_DC[s], "daiji", true);
}

// A bubble stands for a milestone still ahead: 3 days, 10 days and the whole month. If even one of
// the three is missing, nothing is changed, so the code below can use them without further tests.
void HomeGuideBarLayer::RefreshRewardBox() {
    for (auto& bubble : Item_Bubble)
        if (!bubble) return;
    // All are switched on first because the branches below only hide. A bubble hidden for a
    // previous month would otherwise stay away.
    for (auto& bubble : Item_Bubble) Show(bubble.Get(), true);
    if (MonetizeManager::GetInstance()->IsRemoveMonetiza) {
        for (auto& bubble : Item_Bubble) Show(bubble.Get(), false);
        return;
    }
    const int cleared = DC()->ClearDaySum;
    auto pop = [](engine::SceneObject* bubble) {
        // Starting from zero makes the bubble grow from nothing each time, whatever scale an
        // interrupted earlier pop left behind.
        bubble->Transform().localScale = {0, 0, 0};
        tween::ScaleTo(bubble, 1.0f, 0.5f).SetEase(tween::Ease::OutBack).SetTarget(bubble);
    };
    if (cleared < 3) {
        for (auto& bubble : Item_Bubble) pop(bubble.Get());
    } else if (cleared < 10) {
        Show(Item_Bubble[0].Get(), false);
        pop(Item_Bubble[1].Get());
        pop(Item_Bubble[2].Get());
    } else if (cleared >= DC()->EndOfMonth) {
        // This test may follow the one for 10 because a month has at least 28 days, so the two
        // ranges can't overlap.
        for (auto& bubble : Item_Bubble) Show(bubble.Get(), false);
    } else {
        Show(Item_Bubble[0].Get(), false);
        Show(Item_Bubble[1].Get(), false);
        pop(Item_Bubble[2].Get());
    }
}

// Called by SteadyState at the end of each idle period. It sets visibility by the same limits as
// RefreshRewardBox but without the pop, so the bubbles do not jump every time.
void HomeGuideBarLayer::RandomRefreshRewardBox() {
    for (auto& bubble : Item_Bubble)
        if (!bubble) return;
    const int cleared = DC()->ClearDaySum;
    int smallest = 1;
    if (MonetizeManager::GetInstance()->IsRemoveMonetiza) {
        for (auto& bubble : Item_Bubble) Show(bubble.Get(), false);
    } else if (cleared < 3) {
        for (auto& bubble : Item_Bubble) Show(bubble.Get(), true);
    } else if (cleared < 10) {
        Show(Item_Bubble[0].Get(), false);
        Show(Item_Bubble[1].Get(), true);
        Show(Item_Bubble[2].Get(), true);
        smallest = 2;
    } else {
        Show(Item_Bubble[0].Get(), false);
        Show(Item_Bubble[1].Get(), false);
        const bool monthDone = cleared >= DC()->EndOfMonth;
        Show(Item_Bubble[2].Get(), !monthDone);
        // A finished month has no bubble left to wobble, so no number is drawn.
        if (monthDone) return;
        smallest = 3;
    }
    // Milestone n wobbles bubble n + 1; from 3 days on only the later ones are left.
    const int n = engine::Random::Shared().Range(smallest, 3);
    if (auto* skeleton =
            Item_Bubble[n - 1]->GetComponentInChildren<engine::anim::SkeletonAnimation>(true))
        if (skeleton->HasAnimation("daiji")) skeleton->SetAnimation("daiji", false);
}

// Shows the bubbles still ahead, then wobbles the one that belongs to the tapped button. A null
// argument only corrects the visibility.
void HomeGuideBarLayer::OnClickTree(engine::SceneObject* tapped) {
    const int cleared = DC()->ClearDaySum;
    const int end = DC()->EndOfMonth;
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    Show(Item_Bubble[0].Get(), !removed && cleared < 3);
    Show(Item_Bubble[1].Get(), !removed && cleared < 10);
    Show(Item_Bubble[2].Get(), !removed && cleared < end);
    if (!tapped) return;
    const std::string& name = tapped->Name();
    const int k = name == "Item_Btn_2"   ? 0
                  : name == "Item_Btn_3" ? 1
                  : name == "Item_Btn_4" ? 2
                                         : -1;
    // With 5 cleared days, "Item_Btn_2" gives k = 0 and does nothing because 5 is past 3, while
    // "Item_Btn_3" gives k = 1 and wobbles its bubble because 5 is below 10.
    const bool ahead =
        (k == 0 && cleared < 3) || (k == 1 && cleared < 10) || (k == 2 && cleared < end);
    if (k >= 0 && ahead && Item_Bubble[k])
        if (auto* skeleton =
                Item_Bubble[k]->GetComponentInChildren<engine::anim::SkeletonAnimation>(true))
            if (skeleton->HasAnimation("daiji")) skeleton->SetAnimation("daiji", false);
}

// ---------------------------------------------------------------- video wait and completion

void HomeGuideBarLayer::TryLoadingVideo() {
    // Polled from the fixed step, so it leaves at once unless RefreshCalendar has asked for the
    // wait. Clearing the flag at the end makes the icon swap happen once per wait.
    if (!isNeedLoadVideo || !_LayerCtrl) return;
    if (!MySdkTool::GetInstance()->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Daily)) return;
    engine::SceneObject* loading = _LayerCtrl->VideoLoadingImage_DC.Get();
    StopSpinner(loading);
    Show(loading, false);
    Show(_LayerCtrl->VideoImage_DC.Get(), true);
    isNeedLoadVideo = false;
}

void HomeGuideBarLayer::DaliyChallengesComplete() {
    if (!_LayerCtrl) return;
    engine::Log::Info("每日挑战通关");
    DC_BtnLock = true;
    DailyChallengeManager* dc = DC();
    engine::SceneObject* bar = _LayerCtrl->PrgSlider_DC.Get();
    auto* slider = bar ? bar->GetComponent<engine::ui::Slider>() : nullptr;
    // ClearDaySum already includes the day just won. The bar is set back to the progress of one
    // day less, so the tween below has a visible way to go; for 3 cleared days it starts from the
    // value for 2.
    if (slider) slider->SetValueWithoutNotify(dc->GetRewardProgress(dc->ClearDaySum - 1));
    if (engine::SceneObject* count = _LayerCtrl->PrgCount_DC.Get()) {
        Show(count, true);
        if (auto* text = count->GetComponent<engine::ui::Text>())
            text->text = std::to_string(dc->ClearDaySum);
    }
    AudioManager::GetInstance()->PlayClip(ClipType::DC_Waterr_Rise);
    std::weak_ptr<HomeGuideBarLayer> weak = Weak();
    // The second half of the celebration, run when the bar has filled: it refreshes the page, then
    // lets the tree grow to the milestone. It works through a weak pointer because the layer may
    // be gone by then.
    auto grown = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->RefreshCalendar();
        // Copied into a local so the inner callback, which runs after the tree animation, tests
        // the same milestone that chose the animation.
        const int milestone = DC()->IsNeedRewardAnime;
        self->RefreshTreeAnime(
            false,
            [weak, milestone] {
                auto me = weak.lock();
                if (!me) return;
                if (milestone != 0) {
                    GameDef::MyRewardBoxType = ReawrdBoxType::DaliyChallengesReawrd;
                    OpenViewManager::OpenGeneralRewardBoxLayer();
                }
                me->DC_BtnLock = true;
            },
            milestone);
    };
    // Without a slider there is nothing to tween and so no completion to wait for; the second half
    // runs directly.
    if (!slider) {
        grown();
        return;
    }
    tween::Sequence()
        .Append(tween::To([slider] { return slider->Value(); },
                          [slider](float v) { slider->SetValueWithoutNotify(v); },
                          dc->GetRewardProgress(-1), 1)
                    .SetEase(tween::Ease::InOutQuad))
        .SetTarget(bar)
        .OnComplete(grown);
}
