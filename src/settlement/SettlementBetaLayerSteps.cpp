// The settlement's steps: entry, level coins, level numbers and background,
// the next-level buttons and the way on, the two bars and their rewards, and
// the hand-offs to the other features.

#include <cstdlib>

#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "economy/CoinManager.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteSource.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/recurring/CyclicalFestivalEntrance.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "levels/RemoteBottleManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SettlementNeighbours.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using puzzle::PropType;
namespace tween = engine::tween;
using State = SettlementBetaLayer::AnimeState;
using Obj = engine::Handle<engine::SceneObject>;

namespace {

// Stays silent when no AudioManager exists, so a step never depends on sound being set up.
void Clip(ClipType clip) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(clip);
}
// Like the helpers below it, this skips a handle whose node is gone, so the steps can switch
// optional nodes without checking each one.
void SetActive(const Obj& o, bool active) {
    if (engine::SceneObject* s = o.Get()) s->SetActive(active);
}
void SetScale(const Obj& o, float s) {
    if (engine::SceneObject* x = o.Get()) x->Transform().localScale = {s, s, s};
}
engine::ui::Text* TextOf(const Obj& o) {
    engine::SceneObject* s = o.Get();
    return s ? s->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}
void SetText(const Obj& o, const std::string& text) {
    if (auto* t = TextOf(o)) t->text = text;
}
// A node's "LevelText" shows the number as its localised text's one value.
void SetLevelText(engine::SceneObject* node, const char* name, int number) {
    LocalizationCtrl::ShowArgument(node ? node->FindChild(name) : nullptr, std::to_string(number));
}
// Gives null for a missing node as well as for an index past the last child. The result can
// therefore go straight into SetChildActive, which accepts null too.
engine::SceneObject* ChildAt(const Obj& o, size_t i) {
    engine::SceneObject* s = o.Get();
    return s && s->ChildCount() > i ? s->Child(i) : nullptr;
}
void SetChildActive(engine::SceneObject* s, size_t i, bool active) {
    if (s && s->ChildCount() > i) s->Child(i)->SetActive(active);
}
engine::ui::Slider* SliderOf(const Obj& o) {
    engine::SceneObject* s = o.Get();
    return s ? s->GetComponent<engine::ui::Slider>() : nullptr;
}
LevelManager* Levels() {
    return LevelManager::GetInstance();
}
// Player data is kept as text. atoi turns an empty or non-numeric value into 0, so a value that
// was never stored reads as 0 here.
int PlayerInt(PlayerDataType type) {
    return std::atoi(PlayerSavedSetManager::GetPlayerData(type).c_str());
}
settlement::SettlementNeighbours& Neighbours() {
    return settlement::SettlementNeighbours::Get();
}
std::string Fraction(int done, int of) {
    return std::to_string(done) + "/" + std::to_string(of);
}
// (done / of) without dividing by an empty segment.
float Ratio(int done, int of) {
    return of == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(of);
}

}  // namespace

// ---------------------------------------------------------------- entry and level coins

void SettlementBetaLayer::InitLocaScale() {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    // Everything that pops in later starts at scale 0. InAnime grows the entry buttons and the
    // banner, the two bar steps grow the bars, and ButtonFadeAnime brings back the next-level
    // roots. A node added to this list stays invisible until some step scales it up again.
    for (const Obj* o :
         {&c->GotoSetBt, &c->CongratulationObj, &c->GotoRankBt_G, &c->GotoShortRank,
          &c->GotoTurntableBt, &c->GotoArenaHomeBt, &c->GotoFestivalBt, &c->GotoFestivalGen2Bt,
          &c->GotoCyclicalFestival, &c->NormalLevelBtRoot, &c->VeryHardLevelBtRoot,
          &c->SuperHardLevelBtRoot, &c->ProgressObj_main, &c->ProgressObj_vice, &c->GotoShopBt,
          &c->RandomModelRank, &c->ClearCoins, &c->GotoInfinitModeHomeBt, &c->CoinsRoot})
        SetScale(*o, 0);
    if (Neighbours().IsRemoveMonetiza())
        if (engine::SceneObject* vice = c->ProgressObj_vice.Get()) {
            // The shift is relative to the current position, so this must run once per opened
            // screen: a second call would move the bar down by another 100.
            vice->Transform().anchoredPosition.y -= 100;
            vice->Transform().localZ = 0;
        }
}

void SettlementBetaLayer::InAnime(Done finish) {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    auto grow = [](const Obj& o) {
        return tween::ScaleTo(o.Get(), 1.0f, 0.4f).SetEase(tween::Ease::OutBack);
    };
    auto sequence = tween::Sequence();
    sequence.SetTarget(ViewRoot.Get());
    auto add = [&](float at, const Obj& o) {
        // Missing nodes are left out here because grow hands the raw pointer straight to the
        // tween.
        if (o.Get()) sequence.Insert(at, grow(o));
    };
    if (c->CongratulationObj.Get()) sequence.Append(grow(c->CongratulationObj));
    for (const Obj* o : {&c->GotoRankBt_G, &c->GotoShortRank, &c->GotoTurntableBt}) add(0.3f, *o);
    for (const Obj* o : {&c->GotoSetBt, &c->CoinsRoot}) add(0, *o);
    for (const Obj* o : {&c->GotoFestivalBt, &c->GotoArenaHomeBt, &c->GotoFestivalGen2Bt,
                         &c->GotoCyclicalFestival, &c->GotoInfinitModeHomeBt, &c->GotoShopBt})
        add(0.3f, *o);
    sequence.OnComplete(Guard([this, finish] {
        SettlementBetaLayerCtrl* k = _LayerCtrl;
        // Sets the final scale outright, so these nodes end at exactly 1 whatever the last eased
        // frame left behind.
        for (const Obj* o : {&k->CongratulationObj, &k->GotoRankBt_G, &k->GotoShortRank,
                             &k->GotoTurntableBt, &k->GotoShopBt, &k->GotoArenaHomeBt})
            SetScale(*o, 1);
        engine::Log::Info("进入动画结束");
        finish();
    }));
}

// Grants the one-time level coins to groups 66 and 67. Every path ends in finish, at once when
// nothing is due and after the "+10" pop-in otherwise, because the caller's next step waits for
// it.
void SettlementBetaLayer::GetLevelCoins(Done finish) {
    const int group = Neighbours().DaliyChallengesFirebaseGroup();
    auto* store = GameFrameWork::UserFileData::Instance();
    if ((group != 66 && group != 67) || store->GetBoolForKey("IsCollectLevelCoins", false)) {
        finish();
        return;
    }
    constexpr int kLevelCoins = 10;
    CoinManager* coins = CoinManager::GetInstance();
    // The balance changes and the collected flag is stored before any animation starts. Leaving
    // during the pop-in can then neither lose the coins nor grant them twice; only the rolling of
    // the bar comes later.
    coins->ChangeCoinData(kLevelCoins, static_cast<int>(CoinLocation::NULL_));
    store->SetBoolForKey("IsCollectLevelCoins", true, true);
    SetText(_LayerCtrl->ClearCoinsTxt, "+" + std::to_string(kLevelCoins));
    // The bar rolls up by the grant once the "+10" has popped in.
    auto rolled = [finish = std::move(finish)] {
        CoinManager::GetInstance()->ChangeCoinView(kLevelCoins, nullptr);
        finish();
    };
    // Without the pop-in node there is no tween to wait for, so the bar rolls and the chain
    // continues immediately.
    engine::SceneObject* clear = _LayerCtrl->ClearCoins.Get();
    if (!clear) {
        rolled();
        return;
    }
    tween::ScaleTo(clear, 1.0f, 0.3f).SetEase(tween::Ease::OutBack).OnComplete(Guard(rolled));
}

// ---------------------------------------------------------------- level numbers and buttons

int SettlementBetaLayer::WonLevelNumber() const {
    // CurLevelSerial has already moved on to the following level, so the level just won is one
    // less, capped at the number of configured levels. With 100 levels, serial 8 gives 7, serial
    // 100 gives 99 and serial 101 gives 100.
    const int n = static_cast<int>(Levels()->LevelConfigDic.size());
    const int c = Levels()->CurLevelSerial;
    return n < c ? n : c - 1;
}

// The number on the next-level buttons. With 100 levels, serial 8 gives 8 when that level may be
// entered and 7 when it may not. From serial 100 on the answer is 100, whether or not the level
// can be entered.
int SettlementBetaLayer::NextLevelNumber() const {
    const int n = static_cast<int>(Levels()->LevelConfigDic.size());
    const int c = Levels()->CurLevelSerial;
    return (Neighbours().CanEnterNormalLevel(c) || c >= n) ? std::min(c, n) : c - 1;
}

// Picks which of the three button roots is shown for the coming level. Everything is switched off
// first, so a repeated call leaves no markers from the previous choice. Each root's child 0 (the
// effect) and child 1 (the button) stay off until ButtonFadeAnime turns them on.
void SettlementBetaLayer::RefreshNextLevelBt() {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    for (const Obj* root :
         {&c->NormalLevelBtRoot, &c->VeryHardLevelBtRoot, &c->SuperHardLevelBtRoot}) {
        SetActive(*root, false);
        SetChildActive(root->Get(), 0, false);
        SetChildActive(root->Get(), 1, false);
    }
    engine::SceneObject* normal = ChildAt(c->NormalLevelBtRoot, 1);
    for (size_t i : {0u, 3u, 4u}) SetChildActive(normal, i, false);
    engine::SceneObject* hard = ChildAt(c->VeryHardLevelBtRoot, 1);
    for (size_t i : {2u, 3u, 4u}) SetChildActive(hard, i, false);
    LevelManager* lm = Levels();
    // Only group 104 gets the coloured buttons. The tests run from hardest to mildest and the
    // first match returns, so a level that is both super hard and very hard shows the super hard
    // root. All other groups fall through to the normal root.
    if (Neighbours().LevelColor2307AndroidFirebaseGroup() == 104) {
        if (lm->IsSuperHardLevel()) {
            SetActive(c->SuperHardLevelBtRoot, true);
            return;
        }
        if (lm->IsVeryHardLevel()) {
            SetActive(c->VeryHardLevelBtRoot, true);
            SetChildActive(hard, 4, true);
            return;
        }
        if (lm->IsLabelLevel()) {
            // A label level borrows the very hard root and is told apart by the button's children:
            // 2 and 3 here, 4 for a real very hard level.
            SetActive(c->VeryHardLevelBtRoot, true);
            SetChildActive(hard, 2, true);
            SetChildActive(hard, 3, true);
            return;
        }
    }
    SetActive(c->NormalLevelBtRoot, true);
}

// Fills in the level numbers and matches the backdrop and banner to the chosen skin. It can run
// repeatedly: the numbers are written each time, while a themed picture that is already in place
// is not set again.
void SettlementBetaLayer::RefreshBackground() {
    if (!_LayerCtrl) return;
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    const int won = WonLevelNumber();
    const int next = NextLevelNumber();
    engine::SceneObject* banner = c->CongratulationObj.Get();
    SetLevelText(banner, "LevelText", won);
    // The buttons show the level they lead to from their first frame.
    SetLevelText(ChildAt(c->NormalLevelBtRoot, 1), "LevelText", next);
    // The very hard button carries two number texts, and which one is seen depends on the children
    // RefreshNextLevelBt switched on. Both get the number, so either is right.
    SetLevelText(ChildAt(c->VeryHardLevelBtRoot, 1), "LevelTextHard", next);
    SetLevelText(ChildAt(c->VeryHardLevelBtRoot, 1), "LevelText", next);
    SetLevelText(ChildAt(c->SuperHardLevelBtRoot, 1), "LevelText", next);
    // The first entry whose state is "3" is the skin in use, and its index is also the sprite
    // name. States {"1", "3", "3"} give "1"; with no "3" at all the default "0" stays.
    std::string index = "0";
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == "3") {
            index = std::to_string(i);
            break;
        }
    engine::SceneObject* bg = c->BGArea.Get();
    auto* bgImage = bg ? bg->GetComponent<engine::ui::Image>() : nullptr;
    auto* bannerImage = banner ? banner->GetComponent<engine::ui::Image>() : nullptr;
    engine::ui::Text* bannerText = nullptr;
    if (engine::SceneObject* t = banner ? banner->FindChild("LevelText") : nullptr)
        bannerText = t->GetComponent<engine::ui::Text>();
    if (index == "0") {
        SetChildActive(bg, 0, true);
        if (bgImage) bgImage->sprite = "0";
        if (bannerImage) bannerImage->sprite = "level";
        // Opaque: at 0.4 the number could not be read on the plate.
        if (bannerText) bannerText->color = {0xf3 / 255.0f, 0x92 / 255.0f, 0x50 / 255.0f, 1};
    } else if (index != BGImageName || (bgImage && bgImage->sprite.empty())) {
        // Reached when the skin differs from the last one applied, or when the image has no sprite
        // yet even though the name matches. Child 0 belongs to the default skin only, so it goes
        // off here.
        SetChildActive(bg, 0, false);
        if (bgImage) bgImage->sprite = index;
        if (bannerImage) bannerImage->sprite = "level_theme2";
        if (bannerText) bannerText->color = {1, 1, 1, 1};
    }
    // Must come after the comparison above, which needs the previous name to notice a change.
    BGImageName = index;
}

// Last animated step of the chain: the next-level button bounces in, then the screen is unlocked.
// All three roots are prepared alike, since RefreshNextLevelBt has left just one of them active
// and the others stay hidden through their inactive root.
void SettlementBetaLayer::ButtonFadeAnime() {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    // The flag is dropped before playing, so the sound is heard once even if this step runs again,
    // until the flag is raised elsewhere.
    if (isCanPlayClip) {
        isCanPlayClip = false;
        Clip(ClipType::NextLevelBtnUpClip);
    }
    LevelManager* lm = Levels();
    engine::SceneObject* normal = ChildAt(c->NormalLevelBtRoot, 1);
    // InitLocaScale left the roots at 0. Without this reset the button's own growth would be
    // multiplied by 0 and nothing would appear.
    for (const Obj* root :
         {&c->NormalLevelBtRoot, &c->VeryHardLevelBtRoot, &c->SuperHardLevelBtRoot})
        SetScale(*root, 1);
    SetChildActive(c->NormalLevelBtRoot.Get(), 0, true);
    SetChildActive(normal, 4, true);
    if (lm->IsPecialLevel()) SetChildActive(normal, 3, true);
    std::vector<engine::SceneObject*> buttons;
    for (const Obj* root :
         {&c->NormalLevelBtRoot, &c->VeryHardLevelBtRoot, &c->SuperHardLevelBtRoot}) {
        if (engine::SceneObject* effect = ChildAt(*root, 0)) {
            effect->Transform().localScale = engine::Vector3::One();
            effect->SetActive(true);
        }
        engine::SceneObject* button = ChildAt(*root, 1);
        // A missing button is pushed as null on purpose: the indexes must keep matching the roots
        // (0 normal, 1 very hard, 2 super hard), because the tweens below address them by
        // position.
        buttons.push_back(button);
        if (button) {
            button->Transform().localScale = {0, 0, 0};
            button->SetActive(true);
        }
    }
    // Each button overshoots and settles. The normal one reaches 1.2 at 0.3 s and 1.0 at 0.5 s;
    // the two hard ones reach 1.3 at 0.45 s and 1.0 at 0.65 s. Each second tween is inserted
    // exactly where its first one ends, so the start time has to change along with the duration.
    auto sequence = tween::Sequence();
    sequence.SetTarget(ViewRoot.Get());
    if (buttons[0]) sequence.Insert(0, tween::ScaleTo(buttons[0], 1.2f, 0.3f));
    for (size_t i : {1u, 2u})
        if (buttons[i])
            sequence.Insert(0,
                            tween::ScaleTo(buttons[i], 1.3f, 0.45f).SetEase(tween::Ease::OutQuad));
    sequence.AppendInterval(0.1f);
    if (buttons[0]) sequence.Insert(0.3f, tween::ScaleTo(buttons[0], 1.0f, 0.2f));
    for (size_t i : {1u, 2u})
        if (buttons[i])
            sequence.Insert(0.45f,
                            tween::ScaleTo(buttons[i], 1.0f, 0.2f).SetEase(tween::Ease::OutBack));
    sequence.OnComplete(Guard([this] {
        SettlementBetaLayerCtrl* k = _LayerCtrl;
        SetScale(k->GotoSetBt, 1);
        SetScale(k->CoinsRoot, 1);
        LevelManager* l = Levels();
        const int cur = l->CurLevelSerial;
        const bool colour = Neighbours().LevelColor2307AndroidFirebaseGroup() == 104;
        // The normal button's special markers are settled only when that button can be the one on
        // show. For super hard and very hard levels in group 104 another root is active.
        if (!colour || !(l->IsSuperHardLevel() || l->IsVeryHardLevel())) {
            engine::SceneObject* button = ChildAt(k->NormalLevelBtRoot, 1);
            const bool special = l->IsPecialLevel();
            SetChildActive(button, 0, special);
            SetChildActive(button, 3, special);
        }
        engine::Log::Info("PC 所有动画结束");
        SetState(State::Done);
        // The lock is lifted only here, after the state is Done, so presses cannot reach the
        // buttons while steps are still running.
        SetActive(k->LockObj, false);
        // The review prompt needs both the highest and the current level above 5, and a player who
        // has not reviewed yet. The daily flag is cleared before opening, so the next settlement
        // on the same day does not ask again.
        if (GameDef::IsFirstTimeOpenReviewInOneDay && l->MaxLevelSerial > 5 && cur > 5 &&
            PlayerSavedSetManager::GetPlayerData(PlayerDataType::IsReviewedGame) == "0") {
            GameDef::IsFirstTimeOpenReviewInOneDay = false;
            OpenViewManager::OpenReviewLayer();
        }
    }));
}

// Leaves for the next level. Leaving makes a second press do nothing; it is set only after the
// entry check, so a refused attempt leaves the button usable.
void SettlementBetaLayer::GotoNextLevel() {
    if (Leaving) return;
    LevelManager* lm = Levels();
    const int cur = lm->CurLevelSerial;
    if (!Neighbours().CanEnterNormalLevel(cur)) {
        OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_2);
        return;
    }
    Leaving = true;
    MySdkTool::GetInstance()->newLvLState = MySdkTool::ENewLvLState::end;
    // The screen stays 0.3 s more: no coin change may roll its bar meanwhile.
    CoinManager::GetInstance()->RemoveCoinBar(_LayerCtrl->CoinsRoot.Get());
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] { OpenViewManager::CloseSettlementBetaLayer(); }, 0.3f);
    if (DailyChallengeManager::HasInstance())
        DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
    // Remembers per level whether it has been entered before. The flag is read before it is
    // overwritten: the first entry to level 12 finds no "gga_user_abilities_isfirst12", takes the
    // default true and stores false, so later entries read false.
    if (lm->IsNormalLevel()) {
        auto* store = GameFrameWork::UserFileData::Instance();
        const std::string key = "gga_user_abilities_isfirst" + std::to_string(cur);
        lm->IsFirstEnter = store->GetBoolForKey(key, true);
        store->SetBoolForKey(key, false, true);
    }
    // With no game layer alive, the load screen has to build one. Otherwise the existing layer is
    // told to start over, after the same 0.3 s that this screen needs to close.
    if (!OpenViewManager::IsExist("GameLayer")) {
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
        return;
    }
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] { Messenger::Broadcast(GameDef::MSG_GAMELAYER_INITGAMELAYER); }, 0.3f);
}

// The check comes before the click sound, so a second press during the departure is silent as well
// as harmless. It shares Leaving with GotoNextLevel, so only one of the two exits can run.
void SettlementBetaLayer::GoHome() {
    if (Leaving) return;
    Clip(ClipType::Button_1);
    Leaving = true;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    OpenViewManager::CloseSettlementBetaLayer();
    OpenViewManager::CloseGameLayer();
}

// Closing the daily panel resumes the chain at the button step, through CheckDailyLevel's
// callback.
void SettlementBetaLayer::CloseDailyLevel() {
    Clip(ClipType::Button_1);
    SetActive(_LayerCtrl->DailyLeveObj, false);
    CheckDailyLevel(Guard([this] { SetState(State::ButtonFade); }));
}

// ---------------------------------------------------------------- progress bars

namespace {

// One progress bar's nodes plus its manager's segment data. data[0] is the won-level count where
// the segment starts, data[1] the count where its reward falls due, and data[3] == 1 means there
// is no further segment. The pointer refers to the manager's own array, so the values read are the
// current ones.
struct Bar {
    Obj object, slider, text, rewardImg;
    const int* data;
};

}  // namespace

// Any state other than VicePrgShow yields the main bar, so callers must pass one of the two bar
// states.
static Bar BarOf(SettlementBetaLayerCtrl* c, State bar) {
    if (bar == State::VicePrgShow)
        return {c->ProgressObj_vice, c->PrgSlider_vice, c->PrgText_vice, c->PrgRewardImg_vice,
                ProgressRewardManager::ProgressData};
    return {c->ProgressObj_main, c->PrgSlider_main, c->PrgText_main, c->PrgRewardImg_main,
            ProgressRewardBetaManager::ProgressData};
}

// Sets a bar to where it stood before the level just won, so RefreshProgressBar has something to
// fill. With m = 9 and a segment from 5 to 10, 8 levels are won: this shows 2/5 and 0.4, and the
// later animation brings it to 3/5 and 0.6.
void SettlementBetaLayer::SetProgressBar(AnimeState bar) {
    const Bar b = BarOf(_LayerCtrl, bar);
    const int m = Levels()->MaxLevelSerial;
    const int w = m - 1;
    const int s = b.data[0], r = b.data[1];
    SetText(b.text, Fraction(m - 2 - s, r - s));
    if (w == r) engine::Log::Info("获取一份奖励");
    float value = Ratio(m - 2 - s, r - s);
    // m = 7 means 6 levels won, the first count at which the bar steps no longer treat the bars as
    // locked. The slider then starts from empty, unless this very level completes the segment.
    if (m == 7 && w != r) value = 0;
    if (auto* slider = SliderOf(b.slider)) slider->SetValueWithoutNotify(value);
}

// The bar shown filled to the current count at once (a replayed level).
static void ShowFilled(const Bar& b, int w, bool show) {
    // Here the level just won is already counted: w = 8 in a segment from 5 to 10 gives 3/5
    // straight away. With show false the object's active state is left as it was, so a hidden bar
    // stays hidden.
    const int s = b.data[0], r = b.data[1];
    if (auto* slider = SliderOf(b.slider)) slider->SetValueWithoutNotify(Ratio(w - s, r - s));
    if (show) SetActive(b.object, true);
    SetScale(b.object, 1);
    SetText(b.text, Fraction(w - s, r - s));
}

// The secondary bar's step. It animates only for a newly won level; when the bar is locked,
// finished or the level is a replay, it sets the final look and moves on to MainPrgShow at once.
void SettlementBetaLayer::ViceProgressBarAnime() {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    LevelManager* lm = Levels();
    const int m = lm->MaxLevelSerial, w = m - 1;
    const int a = PlayerInt(PlayerDataType::NeedAnimeLevel);
    const bool locked = w < 6 || lm->IsClearAllLevel;
    // The main bar is hidden already in this step, because the animation below scales both bars up
    // and a main bar with nothing to show would otherwise pop in.
    if (locked || Neighbours().IsRemoveMonetiza()) SetActive(c->ProgressObj_main, false);
    if (ProgressRewardBetaManager::ProgressData[3] == 1) {
        engine::Log::Info("main 这里是最后一关 " + std::to_string(m));
        SetActive(c->ProgressObj_main, false);
    }
    if (locked) {
        engine::Log::Info("vice 次要 进度条未解锁");
        SetActive(c->ProgressObj_vice, false);
        SetState(State::MainPrgShow);
        return;
    }
    if (ProgressRewardManager::ProgressData[3] == 1) {
        engine::Log::Info("vice 这里是最后一关 " + std::to_string(m));
        SetActive(c->ProgressObj_vice, false);
        SetState(State::MainPrgShow);
        return;
    }
    // A fresh win means that the won count equals the stored NeedAnimeLevel and that the current
    // level is also the highest one. With m = 9 and NeedAnimeLevel 8 the bar animates; replaying
    // level 3 fails the second test.
    if (w == a && m == lm->CurLevelSerial) {
        engine::Log::Info("vice 次要 进度条 正常更新");
        SetActive(c->ProgressObj_vice, true);
        tween::ScaleTo(c->ProgressObj_vice.Get(), 1.0f, 0.5f).SetEase(tween::Ease::OutBack);
        // The main bar follows 0.2 s behind and takes 0.5 s, so the filling starts at 0.7 s. When
        // there is no main bar, the plain 0.7 s interval keeps the same timing.
        auto second = tween::Sequence();
        second.SetTarget(ViewRoot.Get());
        if (c->ProgressObj_main.Get())
            second.Insert(0.2f, tween::ScaleTo(c->ProgressObj_main.Get(), 1.0f, 0.5f)
                                    .SetEase(tween::Ease::OutBack));
        else
            second.AppendInterval(0.7f);
        second.OnComplete(Guard([this] { RefreshProgressBar(State::VicePrgShow); }));
        return;
    }
    engine::Log::Info("vice 现在游玩的是以往的关卡 " + std::to_string(lm->CurLevelSerial));
    ShowFilled(BarOf(c, State::VicePrgShow), w, true);
    SetState(State::MainPrgShow);
}

// The main bar's step. All branches but the normal update fall through to ViceRewardCollect at the
// bottom. The normal update returns early, because RefreshProgressBar moves the chain on itself
// once the bar has filled; doing both would run the next step twice.
void SettlementBetaLayer::MainProgressBarAnime() {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    LevelManager* lm = Levels();
    const int m = lm->MaxLevelSerial, w = m - 1;
    const int a = PlayerInt(PlayerDataType::NeedAnimeLevel);
    const bool removed = Neighbours().IsRemoveMonetiza();
    if (w < 6 || lm->IsClearAllLevel) {
        engine::Log::Info("main 主要 进度条未解锁");
        SetActive(c->ProgressObj_main, false);
    } else if (ProgressRewardBetaManager::ProgressData[3] == 1) {
        engine::Log::Info("main 这里是最后一关 " + std::to_string(m));
        SetActive(c->ProgressObj_main, false);
    } else if (w != a || m != lm->CurLevelSerial) {
        engine::Log::Info("main 现在游玩的是以往的关卡");
        // Replays are tested before the removed case, so that case has to be passed in here: the
        // values are set, but the bar is not switched on.
        ShowFilled(BarOf(c, State::MainPrgShow), w, !removed);
    } else if (removed) {
        engine::Log::Info("main 主要 进度条 未解锁");
        SetActive(c->ProgressObj_main, false);
    } else {
        engine::Log::Info("main 主要 进度条 正常更新");
        SetActive(c->ProgressObj_main, true);
        tween::ScaleTo(c->ProgressObj_main.Get(), 1.0f, 0.5f).SetEase(tween::Ease::OutBack);
        // The secondary bar's scale tween also serves as the 0.5 s wait for the main bar to finish
        // growing. Without that node the filling starts immediately, so the chain cannot stall.
        if (engine::SceneObject* vice = c->ProgressObj_vice.Get())
            tween::ScaleTo(vice, 1.0f, 0.5f).SetEase(tween::Ease::OutBack).OnComplete(Guard([this] {
                RefreshProgressBar(State::MainPrgShow);
            }));
        else
            RefreshProgressBar(State::MainPrgShow);
        return;
    }
    SetState(State::ViceRewardCollect);
}

// Fills the bar up to the current count and then starts the next step: MainPrgShow after the
// secondary bar, ViceRewardCollect after the main one. Other states are ignored, since BarOf would
// treat them as the main bar.
void SettlementBetaLayer::RefreshProgressBar(AnimeState bar) {
    if (bar != State::VicePrgShow && bar != State::MainPrgShow) return;
    const Bar b = BarOf(_LayerCtrl, bar);
    const bool vice = bar == State::VicePrgShow;
    const int w = Levels()->MaxLevelSerial - 1;
    const int s = b.data[0], r = b.data[1];
    engine::ui::Slider* slider = SliderOf(b.slider);
    // The highlight is the first grandchild below the slider's first child. Each level is checked,
    // so a slider built differently simply fills without the glow.
    engine::ui::Image* highlight = nullptr;
    if (engine::SceneObject* n = ChildAt(b.slider, 0))
        if (n->ChildCount() > 0 && n->Child(0)->ChildCount() > 0)
            highlight = n->Child(0)->Child(0)->GetComponent<engine::ui::Image>();
    if (highlight) tween::Fade(highlight, 0.7f, 1);
    SetChildActive(b.object.Get(), 1, true);
    Clip(vice ? ClipType::ViceWaterUpClip : ClipType::MainWaterUpClip);
    const float target = Ratio(w - s, r - s);
    const Obj text = b.text;
    // The text changes only when the filling ends, so the count jumps from 2/5 to 3/5 as the bar
    // arrives. The callback captures copies, because the local Bar is gone by then.
    auto done = Guard([this, vice, highlight, text, s, r, w] {
        if (highlight) tween::Fade(highlight, 0, 1);
        SetText(text, Fraction(w - s, r - s));
        SetState(vice ? State::MainPrgShow : State::ViceRewardCollect);
    });
    // Nothing to animate, but done still has to run: it is what advances the chain.
    if (!slider) {
        done();
        return;
    }
    // Moves the value with SetValue, where the set-up methods above use SetValueWithoutNotify, so
    // listeners on the slider hear about the filling but not about the preparation.
    tween::To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
              target, vice ? 0.6f : 1.2f)
        .SetTarget(b.slider.Get())
        .SetEase(tween::Ease::InOutQuad)
        .OnComplete(done);
}

// ---------------------------------------------------------------- bar rewards

void SettlementBetaLayer::GetViceReward() {
    const int* d = ProgressRewardManager::ProgressData;
    // The reward is due exactly when the won count reaches the segment's end: with d[1] = 10 that
    // is MaxLevelSerial 11. On any other level, or with no segment left, the step passes straight
    // on.
    if (Levels()->MaxLevelSerial != d[1] + 1 || d[3] == 1) {
        engine::Log::Info("没有新vice奖品");
        SetState(State::MainRewardCollect);
        return;
    }
    engine::Log::Info("打开领取vice奖励动画");
    // Keeps CheckShowFbLayer, later in the chain, from opening the follow page on top of a
    // settlement that already presented a reward.
    GameDef::IsCanShowFollowFbLayer = false;
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    RaiseCardAboveLock();
    // A card faded out at an earlier level end shows in full again.
    if (engine::SceneObject* box = c->Box_3.Get())
        if (auto* group = box->GetComponent<engine::ui::CanvasGroup>()) group->alpha = 1;
    // Only the flying back shows until it lands: the card turns up with its
    // reward filled in, never with an empty front.
    SetActive(c->Box_3_Back, false);
    SetActive(c->Box_3_Front, false);
    SetActive(c->Box_3, true);
    Clip(ClipType::ViceCardReawrdClip);
    auto landed = Guard([this] {
        const auto reward = ProgressRewardManager::GetInstance()->GetRewardDate();
        // CollectViceReward stores "0" in ForgetReward once it has granted, so "0" here means the
        // reward was already handed out.
        if (PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward) == "0" ||
            reward[0].empty()) {
            // Nothing owed after all: no card to collect, the chain goes on.
            SetActive(_LayerCtrl->Box_3, false);
            SetState(State::MainRewardCollect);
            return;
        }
        SetActive(_LayerCtrl->Box_3, true);
        // Must be set before the card can be collected: OnViceRewardClosed ignores a close while
        // this is false, and the chain would then stop at the card.
        viceRewardWaiting_ = true;
        GetPrgCardReward(reward[0], std::atoi(reward[1].c_str()));
    });
    AnimeManager::GetInstance()->CardFadeIn(c->PrgRewardImg_vice.Get(), c->Box_3_Back.Get(),
                                            c->Box_3_Target.Get(), landed);
}

void SettlementBetaLayer::RaiseCardAboveLock() {
    // The lock covers the screen until the chain is done, and the card waits for
    // its collect press inside that chain: it goes on top, where it is drawn.
    engine::SceneObject* card = _LayerCtrl->Box_3.Get();
    engine::SceneObject* lock = _LayerCtrl->LockObj.Get();
    // Nothing to do without both nodes and a parent for the lock, or when an earlier call has
    // already put the card beside the lock.
    if (!card || !lock || !lock->Parent() || card->Parent() == lock->Parent()) return;
    // The card's own position is relative to its parent. The world position is therefore read
    // before the move and put back afterwards; otherwise the card would jump.
    const engine::Vector2 at = engine::ui::WorldPosition(*card);
    card->SetParent(lock->Parent());
    card->SetAsLastSibling();
    engine::ui::SetWorldPosition(*card, at);
}

// Hides the card once its reward needs it no longer. The fade leaves the group's alpha at 0, which
// is why GetViceReward sets it back to 1 for the next card. Without a CanvasGroup the card just
// goes off.
void SettlementBetaLayer::FadeOutCard() {
    engine::SceneObject* box = _LayerCtrl->Box_3.Get();
    auto* group = box ? box->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (!group) {
        SetActive(_LayerCtrl->Box_3, false);
        return;
    }
    tween::Fade(group, 0, 0.5f).OnComplete(Guard([this] { SetActive(_LayerCtrl->Box_3, false); }));
}

// Fills the card with its reward and turns it over. The collect button is hidden until the front
// faces the player. The back turns away in 0.5 s and the front turns in during the next 0.5 s,
// while the whole card grows for that same second.
void SettlementBetaLayer::GetPrgCardReward(const std::string& kind, int number) {
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    std::string count = "x" + std::to_string(number);
    SetActive(c->Box_3_CollectBt, false);
    SetActive(c->Box_3_CollectBt_Text, false);
    engine::Vector3 halo = GameDef::GetInstance()->HALO_NORMAL_NEW;
    auto* icon =
        c->Box_3_Icon.Get() ? c->Box_3_Icon.Get()->GetComponent<engine::ui::Image>() : nullptr;
    if (kind == "bottle" || kind == "background") {
        // For a bottle or background the number says which one it is, not how many, so no count is
        // shown. Other kinds show it as an amount, for example "x3".
        count.clear();
        engine::Log::Info("领取的奖励:" + kind + " " + std::to_string(number));
        if (kind == "bottle") {
            if (icon) icon->sprite = RemoteBottleManager::GetInstance()->ShopPicture(number);
            if (auto* plate = c->Box_3_RewardBg.Get()
                                  ? c->Box_3_RewardBg->GetComponent<engine::ui::Image>()
                                  : nullptr)
                plate->sprite = "sd_gd";
        } else {
            ShowBackgroundOnCard(number);
        }
        SetActive(c->Box_3_RewardBg, kind == "bottle");
        for (const Obj* o : {&c->Box_3_RewardBg, &c->Box_3_Icon, &c->Box_3_Halo})
            if (engine::SceneObject* s = o->Get()) s->Transform().anchoredPosition = {0, 0};
        halo = GameDef::GetInstance()->HALO_BIG_NEW;
    } else {
        engine::Log::Info("领取的奖励:" + kind);
        // The picture name is built from the kind: "coins" looks for the sprite "coins_big".
        if (icon) icon->sprite = kind + "_big";
        SetActive(c->Box_3_RewardBg, false);
    }
    SetText(c->Box_3_Text, count);
    SetScale(c->Box_3_Halo, 0);
    engine::SceneObject* back = c->Box_3_Back.Get();
    engine::SceneObject* front = c->Box_3_Front.Get();
    engine::SceneObject* card = back ? back->Parent() : nullptr;
    if (card) card->Transform().localScale = {0.5f, 0.5f, 0.5f};
    // The card turns about its upright axis; our flat transform shows it as a
    // horizontal squeeze (scale x = cos of the turn).
    auto turn = [](engine::SceneObject* side, float from, float to, float seconds) {
        // The width follows the cosine: 0 degrees gives 1, 60 gives 0.5 and 90 gives practically
        // 0. Swapping sides at 90 degrees goes unseen because both are edge-on at that moment.
        return tween::Virtual(from, to, seconds, [side](float deg) {
            side->Transform().localScale.x = std::cos(deg * 3.14159265f / 180.0f);
        });
    };
    if (back) {
        back->SetActive(true);
        back->Transform().localScale.x = 1;
    }
    // The front is active from the start but has zero width, so it stays unseen until its own turn
    // begins.
    if (front) {
        front->SetActive(true);
        front->Transform().localScale.x = 0;
    }
    if (card) tween::ScaleTo(card, 1.0f, 1);
    // A copy, because the callbacks run about a second later, when the caller's string that kind
    // refers to may be gone.
    const std::string k = kind;
    auto frontTurned = Guard([this, k] {
        SetActive(_LayerCtrl->Box_3_CollectBt, true);
        SetActive(_LayerCtrl->Box_3_CollectBt_Text, true);
        // Reset before the listener is registered, so a mark left by an earlier card cannot
        // swallow this card's press.
        viceCollectTaken_ = false;
        if (engine::SceneObject* collect = _LayerCtrl->Box_3_CollectBt.Get())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                collect,
                [this, k](engine::SceneObject*) {
                    // One grant per card: further presses do nothing.
                    if (viceCollectTaken_) return;
                    viceCollectTaken_ = true;
                    Clip(ClipType::Button_1);
                    Messenger::Broadcast("MSG_CLOSE_VICE_PRGREWARD_LAYER");
                    // Bottles and backgrounds leave at the press. Other cards must stay for now:
                    // coins fly out of Box_3_Icon, and CollectViceReward fades the card
                    // afterwards.
                    if (k == "bottle" || k == "background") SetActive(_LayerCtrl->Box_3, false);
                },
                1, true);
    });
    auto backTurned = Guard([this, front, halo, turn, frontTurned] {
        if (engine::SceneObject* h = _LayerCtrl->Box_3_Halo.Get()) {
            h->SetActive(true);
            tween::ScaleTo(h, halo, 0.5f);
        }
        if (front)
            turn(front, 90, 0, 0.5f).SetTarget(front).OnComplete(frontTurned);
        else
            frontTurned();
    });
    // A missing side skips its half of the turn but still calls the next callback, so the collect
    // button always gets its chance to appear.
    if (back)
        turn(back, 0, 90, 0.5f).SetTarget(back).OnComplete(backTurned);
    else
        backTurned();
}

void SettlementBetaLayer::ShowBackgroundOnCard(int index) {
    // The same background has two names: index 3 is the sprite "background3" in the "shoplayer"
    // bundle, but plain "3" in the "background" bundle. The fallback therefore passes the bare
    // index as sprite and keeps the long name for the card.
    const std::string name = "background" + std::to_string(index);
    // Without the shop's picture (its bundle or the picture missing) the card shows
    // the background itself, from the bundle the play and level-end screens draw it from.
    auto ownPicture = Guard([this, index, name] {
        engine::Log::Error("SettlementBetaLayer: no shop picture of " + name +
                           ": the card shows the background itself");
        TakeCardPicture("background", std::to_string(index), name, [name] {
            engine::Log::Error("SettlementBetaLayer: no picture of " + name + " at all");
        });
    });
    TakeCardPicture("shoplayer", name, name, ownPicture);
}

// Loads one sprite from a bundle onto the card's icon and calls missing when the bundle or the
// picture cannot be had. ShowBackgroundOnCard chains two calls through that callback to try a
// second source.
void SettlementBetaLayer::TakeCardPicture(const std::string& bundle, const std::string& sprite,
                                          const std::string& name, Done missing) {
    using GameFrameWork::AssetHelper::AssetManager;
    // Asked before loading: afterwards the bundle is loaded in any case, and it would be
    // impossible to tell whether someone else already had it in use.
    const bool held = AssetManager::GetInstance()->AssetBundleLoaded(bundle, bundle);
    auto show = Guard([this, bundle, sprite, name, missing] {
        auto picture = AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
            bundle, bundle, bundle, sprite, false);
        if (picture)
            cardPicture_ = engine::render::RuntimeSprite::FromPng(name, picture->PngBytes());
        if (!picture || !cardPicture_) {
            missing();
            return;
        }
        if (auto* icon = _LayerCtrl->Box_3_Icon.Get()
                             ? _LayerCtrl->Box_3_Icon->GetComponent<engine::ui::Image>()
                             : nullptr)
            icon->sprite = name;
    });
    // The picture is taken and the bundle let go again, even when the screen
    // has closed meanwhile.
    AssetManager::GetInstance()->LoadAssetBundle(
        bundle, bundle,
        [show, held, bundle,
         key = AssetManager::BundleKey(bundle, bundle)](const std::string& loaded) {
            // The callback is told which bundle has loaded. Only the requested one counts; acting
            // on another name would look for the picture too early.
            if (loaded != key) return;
            show();
            // Let go only if this call brought the bundle in, and only after show has taken the
            // picture out of it.
            if (!held) AssetManager::GetInstance()->DisposeAssetBundle(bundle, bundle, false);
        },
        [missing](const std::string&) { missing(); });
}

void SettlementBetaLayer::OnViceRewardClosed() {
    if (!viceRewardWaiting_) return;  // only the card this step presented
    // Cleared before anything is granted, so a second close message finds nothing to do.
    viceRewardWaiting_ = false;
    SetChildActive(_LayerCtrl->PrgRewardImg_vice.Get(), 0, true);
    // The grant comes before the state change: it may set isNeedGotoTable, which the later
    // CollectSpin step reads.
    CollectViceReward();
    SetState(State::MainRewardCollect);
}

// Hands out the reward behind the secondary bar's card and then removes the card in the way that
// suits its kind: coins fly to the bar first, bottles and backgrounds are already gone, the rest
// simply fade.
void SettlementBetaLayer::CollectViceReward() {
    const auto reward = ProgressRewardManager::GetInstance()->GetRewardDate();
    const std::string& kind = reward[0];
    const int n = std::atoi(reward[1].c_str());
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    CoinManager* coins = CoinManager::GetInstance();
    if (kind == "coins") coins->ChangeCoinData(n, static_cast<int>(CoinLocation::stagegift));
    ProgressRewardManager::GrantReward(kind, n);
    // Coins fly only while coins->Switch is on. When it is off they take the last branch, which
    // just fades the card.
    if (kind == "coins" && coins->Switch) {
        engine::SceneObject* bar = c->CoinsRoot.Get();
        engine::SceneObject* target = bar ? bar->FindChild("Image_Icon") : nullptr;
        auto lastMade = Guard([this] { FadeOutCard(); });
        AnimeManager::GetInstance()->GetItemAnim_2(n, AnimeManager::AnimeItemType::coins, target,
                                                   c->Box_3_Icon.Get(), lastMade, [] {});
    } else if (kind == "background" || kind == "bottle") {
        // The card went at the press.
        RefreshShopRemind();
        Messenger::Broadcast("UpdataSpinChance");
    } else {
        if (kind == "spin") {
            engine::Log::Info("转盘数量：" + std::to_string(n));
            RefreshTurntableChance();
            // Makes CollectSpinAnime open the wheel later in the chain instead of interrupting the
            // steps that come before it.
            isNeedGotoTable = true;
        }
        // Nothing to fly (a prop, a spin, or coins while no coin bar shows):
        // the card goes once granted, or it would cover the level end's
        // buttons and the wheel's hand-back.
        FadeOutCard();
    }
    // Marks the reward as no longer owed. It comes after the grant, and GetViceReward checks it
    // before presenting a card.
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
}

void SettlementBetaLayer::GetMainReward() {
    const int* d = ProgressRewardBetaManager::ProgressData;
    // Due under the same rule as the secondary reward: d[1] = 20 makes it due at MaxLevelSerial
    // 21. The removed-monetisation case is excluded here because its bar is hidden as well.
    if (Levels()->MaxLevelSerial == d[1] + 1 && d[3] != 1 && !Neighbours().IsRemoveMonetiza()) {
        engine::Log::Info("打开领取Main奖励动画");
        GameDef::IsCanShowFollowFbLayer = false;
        // Raised before the screen opens, so that even an immediate close is accepted by
        // OnMainRewardClosed. From there on the chain waits for that close.
        mainRewardWaiting_ = true;
        OpenViewManager::OpenGameSleltcedGiftLayer();
        // Without the pick-a-gift screen the reward stays remembered for home.
        if (!OpenViewManager::ScreenType("GameSleltcedGiftLayer")) {
            mainRewardWaiting_ = false;
            SetState(State::ExtraReward);
        }
        return;
    }
    engine::Log::Info("没有新main奖品");
    SetState(State::ExtraReward);
}

void SettlementBetaLayer::OnMainRewardClosed() {
    if (!mainRewardWaiting_) return;  // only the pick-a-gift this step opened
    // Lowered first, so a repeated close cannot clear the remembered reward or advance the chain
    // again.
    mainRewardWaiting_ = false;
    if (engine::SceneObject* img = _LayerCtrl->PrgRewardImg_main.Get()) {
        if (auto* image = img->GetComponent<engine::ui::Image>())
            image->sprite = "Reward_Main_Opened";
        SetChildActive(img, 0, true);
    }
    ProgressRewardBetaManager::GetInstance()->ClearForgetRewardData();
    SetState(State::ExtraReward);
}

// ---------------------------------------------------------------- hand-offs

void SettlementBetaLayer::GetExtraReward() {
    // When an extra reward is due, the chain is handed over and no state is set here; setting one
    // as well would let the next step run underneath the reward.
    if (Neighbours().ExtraRewardDue()) {
        Neighbours().RunExtraReward(_LayerCtrl->GotoExtraReward.Get());
        return;
    }
    SetState(State::CollectSpin);
}

// Opens the wheel if CollectViceReward granted a spin in this settlement; otherwise it moves on to
// RandomModelRank.
void SettlementBetaLayer::CollectSpinAnime() {
    if (!isNeedGotoTable) {
        SetState(State::RandomModelRank);
        return;
    }
    engine::Log::Info("转盘飞出");
    // Cleared before the wheel opens, so coming back to this step does not open it a second time
    // for the same spin.
    isNeedGotoTable = false;
    engine::SceneObject* table = _LayerCtrl->GotoTurntableBt.Get();
    auto* button = table ? table->GetComponent<engine::ui::Button>() : nullptr;
    // A missing button does not prevent the opening, but one that is not interactable does, and so
    // does a missing SpinLayer screen. Without this test the chain would wait for a wheel that
    // never appears.
    const bool opens =
        (!button || button->IsInteractable()) && OpenViewManager::ScreenType("SpinLayer");
    if (!opens) {
        // No wheel to wait for: the chain goes on as with no spin won.
        SetState(State::RandomModelRank);
        return;
    }
    GotoTurntabel();
}

void SettlementBetaLayer::FestivalStep() {
    Neighbours().FestivalScore();
}

void SettlementBetaLayer::CheckIsOpenCyclical() {
    // If the festival opened its own screen, the chain pauses here without a new state, and the
    // follow page is held back for this settlement. Otherwise the ranking step comes next.
    if (Neighbours().CyclicalFestivalOpened()) {
        GameDef::IsCanShowFollowFbLayer = false;
        return;
    }
    SetState(State::RankShow);
}

void SettlementBetaLayer::RankAnime() {
    // Both values are read before the rank check and the state change, so the hint below judges
    // the level as it was when this step began.
    const int m = Levels()->MaxLevelSerial;
    const int a = PlayerInt(PlayerDataType::NeedAnimeLevel);
    engine::Log::Info("播放rank动画");
    Neighbours().LocalRankCheck();
    SetState(State::GotoDailyLevel);
    // The leaderboard's hint on the level that unlocks it; silent while its switch is off.
    auto* board = MyLeaderboard::DataController::GetInstance();
    // The hint appears only for a fresh win that brings the highest level to 14, so NeedAnimeLevel
    // must be 13. A replay made while the highest level is 14 does not repeat it once that stored
    // value has moved on.
    if (m == 14 && MyLeaderboard::LeaderboardRun::GetInstance()->IsUnLock() && m == a + 1 &&
        !board->IsRanking() && board->IsShowRank() && MyLeaderboard::DataController::RankSwitch())
        Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                          LocalizationManager::GetInstance()->GetText("b73"));
}

// Calls finish before returning, so a caller's follow-up has already run by the time this comes
// back.
void SettlementBetaLayer::CheckDailyLevel(Done finish) {
    DailyChallengeManager::Instance()->IsNeedGuideToPage2 = false;
    finish();
}

void SettlementBetaLayer::CheckShowFbLayer() {
    const int m = Levels()->MaxLevelSerial;
    engine::Log::Info("FB 粉丝页 level:" + std::to_string(m) + " " +
                      std::to_string(GameDef::IsHadShowFollowFbLayer) + " " +
                      std::to_string(GameDef::IsClickedShowFollowFbLayer) + " " +
                      std::to_string(GameDef::IsCanShowFollowFbLayer));
    // The follow page needs a highest level of at least 27, no earlier showing or click, and no
    // earlier step that cleared IsCanShowFollowFbLayer, as both reward steps and the festival step
    // do.
    if (m > 26 && !GameDef::IsHadShowFollowFbLayer && !GameDef::IsClickedShowFollowFbLayer &&
        GameDef::IsCanShowFollowFbLayer && OpenViewManager::ScreenType("FollowFBLayer")) {
        // Marked as shown in memory and in the store before it opens, so the page counts as seen
        // even if the game is closed while it is up.
        GameDef::IsHadShowFollowFbLayer = true;
        GameFrameWork::UserFileData::Instance()->SetBoolForKey("IsHadShowFollowFbLayer", true,
                                                               true);
        OpenViewManager::OpenFollowFBLayer();
        return;
    }
    SetState(State::ButtonFade);
}

void SettlementBetaLayer::SetRankBtnActive() {
    // The leaderboard's entry title needs a connection; it hands the event its mount.
    if (!Neighbours().IsNetworkConnected()) return;
    auto* board = MyLeaderboard::UIManager::GetInstance();
    board->RefreshTranceTitle();
    board->CreateTranceTitle(_LayerCtrl->Owner(), _LayerCtrl->GotoRankBt_G.Get());
    if (engine::SceneObject* title = board->tranceTitle.Get()) {
        // The title is created hidden and its button disabled, so this step only puts it in place
        // and a press on it has no effect yet.
        title->SetActive(false);
        if (engine::SceneObject* root = title->FindChild("Root"))
            if (auto* button = root->GetComponent<engine::ui::Button>())
                button->interactable = false;
    }
    GameDef::GetInstance()->PLAYERINFO_CUR_LAYER = GameDef::E_PLAYERINFO_LAYER::GameClear;
    MyLeaderboard::DataController::GetInstance()->IsCanDoProcess = false;
}

void SettlementBetaLayer::CheckCyclicalFestival() {
    CyclicalFestivalEntrance::CheckButton(_LayerCtrl->GotoCyclicalFestival.Get());
}

void SettlementBetaLayer::GotoCyclicalFestival() {
    // Only a press that really opened the board goes on; with any other result the buttons stay
    // visible and keep their effects.
    if (CyclicalFestivalEntrance::Press() != CyclicalFestivalEntrance::Opened::Board) return;
    // The board covers the next-level buttons: their effects stop meanwhile.
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    for (const Obj* root :
         {&c->NormalLevelBtRoot, &c->VeryHardLevelBtRoot, &c->SuperHardLevelBtRoot}) {
        // Child 0 of the root and child 4 of the normal button are nodes that ButtonFadeAnime
        // switched on, so running that step again brings them back.
        SetChildActive(root->Get(), 0, false);
        SetChildActive(ChildAt(*root, 1), 4, false);
    }
}
