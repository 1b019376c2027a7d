// The home screen's clicks, the play road, the pages and the tab bar, the
// level button and the background.

#include <algorithm>

#include "arena/ArenaManager.h"
#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "economy/GameHomeShopLayer.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/recurring/CyclicalFestivalEntrance.h"
#include "framework/GameDef.h"
#include "framework/Localization.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/TextFormat.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/PageViewCtrl.h"
#include "home/HomeGuideBarLayer.h"
#include "home/HomeNeighbours.h"
#include "home/HomeSetCtrl.h"
#include "levels/LevelManager.h"
#include "play/TutorialLayer.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
namespace tween = engine::tween;

namespace {

// Does nothing when the object is missing or already in the wanted state, so callers can pass
// unchecked handles and repeat a refresh without setting the same state again.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// Gives null for a missing parent or an index past the last child, so lookups can be nested. In
// RefreshLevel a missing play button passes through two lookups and ends in Show, which ignores
// it.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && o->ChildCount() > i ? o->Child(i) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- clicks

void HomeGuideBarLayer::OnClick(engine::SceneObject* clicked) {
    // The click is routed by the scene object's name, so the strings below must match the names in
    // the scene. A renamed button falls through to the error branch.
    if (!clicked) return;
    const std::string& name = clicked->Name();
    // Played before the gate is tested, so a refused tap still makes the click sound. HelpBt is
    // the one name left out.
    if (name != "HelpBt") AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    // Both lock flags mean "open" when true, despite their names. A click passes only when both
    // are true and the screen is not leaving for a level.
    if (!BtnLock || !DC_BtnLock || IsLeaving) {
        engine::Log::Warning(GameFrameWork::TextFormat::Format(
            "dc homelayer 按钮锁定中 {0} {1}",
            {BtnLock ? "True" : "False", DC_BtnLock ? "True" : "False"}));
        return;
    }
    // Closed before the action runs, so a second tap is refused until UnLockBtn at the end of this
    // method reopens the gate 0.2 s later.
    BtnLock = false;
    if (name == "StartGameBt") {
        MySdkTool::GetInstance()->newLvLState = MySdkTool::ENewLvLState::home;
        MyLeaderboard::UIManager::GetInstance()->TutorialStep(&TutorialLayer::Step3);
        // Three outcomes: the arena allows the current serial and play starts; it does not and the
        // arena entrance cannot be shown, so an error screen opens; or the entrance can be shown
        // and the arena guide opens instead.
        if (home::HomeNeighbours::Get().CanEnterNormalLevel(
                LevelManager::GetInstance()->CurLevelSerial))
            OpenGameLayer();
        else if (!ArenaManager::GetInstance()->CanShowLBEntrance)
            OpenViewManager::OpenGeneralErrorLayer(static_cast<ErrorCode>(2));
        else
            OpenViewManager::OpenArenaGuideLayer();
    } else if (name == "GameShopBt") {
        // Page numbers are shared by the tab bar, the pager and NowSelectBt: 0 is the shop, 1 is
        // home and 2 is the daily challenges.
        GotoPage(0);
    } else if (name == "HomeBt") {
        GotoPage(1);
    } else if (name == "DailyChallengesBt") {
        GotoPage(2);
    } else if (name == "GotoSetBt") {
        // Ends a video wait on the shop page before the settings open over it.
        if (GameHomeShopLayer* page = ShopPage()) page->LoadOver();
        OpenViewManager::OpenSetReleaseLayer();
    } else if (name == "GotoSpinBt" || name == "GotoTurntableBt") {
        OpenViewManager::OpenSpinLayer();
    } else if (name == "GotoShopBt") {
        OpenViewManager::OpenShopLayer();
    } else if (name == "ShowroomBt") {
        OpenViewManager::OpenShowroomLayer();
    } else if (name == "GotoExtraRewardBt") {
        OpenViewManager::OpenExtraRewardLayer();
    } else if (name == "GotoFestivalBt") {
        OpenViewManager::OpenLayer(std::string_view("GameFestivalLayer"), "gamefestivallayer");
    } else if (name == "GotoFestivalGen2Bt") {
        OpenViewManager::OpenFestivalGen2Layer();
    } else if (name == "GotoInfinitModeHomeBt") {
        LevelManager::GetInstance()->InfiniteHomeLayerBackTo = 1;
        OpenViewManager::OpenInfinitModeHomeLayer();
    } else if (name == "LoginBt") {
        OpenViewManager::OpenSyncRecommendLoginLayer();
    } else if (name == "HelpBt") {
        MySdkTool::GetInstance()->OpenHelpshift();
    } else if (name == "LastMonthBt") {
        SwitchDaliyChallengesMonth(0);
    } else if (name == "NextMonthBt") {
        SwitchDaliyChallengesMonth(1);
    } else if (name == "StartDaliyChallengesBt") {
        StartDaliyChallenges();
    } else if (name == "GotoCyclicalFestivalBt") {
        engine::Log::Info("open GotoCyclicalFestivalBt");
        GotoCyclicalFestival();
    } else if (name == "ConfirmBt_Rank" || name == "GotoRankBt") {
        // Handled by their own pages; the gate still closes and reopens.
    } else {
        engine::Log::Error("home guide layer 点击错误，错误obj为： " + name);
    }
    // Reached by each accepted click, including one with an unknown name, so no branch can leave
    // the gate closed. After a level start IsLeaving still refuses clicks once this has run.
    UnLockBtn(0.2f);
}

void HomeGuideBarLayer::UnLockBtn(float time) {
    // The queued call holds only a weak reference: if the home screen is gone when the time is up,
    // nothing is touched, and the wait does not keep the screen alive.
    std::weak_ptr<HomeGuideBarLayer> weak = Weak();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            if (auto self = weak.lock()) self->BtnLock = true;
        },
        time);
}

void HomeGuideBarLayer::OpenGameLayer() {
    engine::Log::Info("打开 gaming layer界面");
    home::HomeNeighbours& n = home::HomeNeighbours::Get();
    // Asked before any state changes. On false the local rank has opened its own screen, and home
    // must stay usable, with IsLeaving unset and the stored serial untouched.
    if (!n.LocalRankOpenCheck()) return;
    IsLeaving = true;
    LevelManager* lm = LevelManager::GetInstance();
    // Play starts at the highest level reached, whatever serial was current before, and the choice
    // is stored at once.
    lm->CurLevelSerial = lm->MaxLevelSerial;
    auto* store = GameFrameWork::UserFileData::Instance();
    store->SetIntForKey("CurLevelSerial", lm->CurLevelSerial);
    CoinManager::GetInstance()->RemoveCoinBar(HomeCoinBar());
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = false;
    if (lm->IsNormalLevel()) {
        const std::string key = "gga_user_abilities_isfirst" + std::to_string(lm->CurLevelSerial);
        // The read must come before the write below. A level without a stored key counts as a
        // first entry (default true); the write then makes each later entry to the same serial
        // read false.
        lm->IsFirstEnter = store->GetBoolForKey(key, true);
        store->SetBoolForKey(key, false);
    }
    // An existing game layer is told by message to set itself up again; the loading screen is
    // opened only when there is none.
    if (OpenViewManager::IsExist("GameLayer"))
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_GAMELAYER_INITGAMELAYER);
    else
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    engine::SceneObject* root = ViewRoot.Get();
    if (!root) return;
    // The goal is the root's own current position, so the tween serves as a 0.3 s wait: home
    // closes in its completion callback, after the game or loading screen has been asked for.
    tween::LocalMove(root, root->Transform().anchoredPosition, 0.3f).SetTarget(root).OnComplete([] {
        OpenViewManager::CloseHomeLayer();
    });
}

// ---------------------------------------------------------------- pages and tab bar

GameHomeShopLayer* HomeGuideBarLayer::ShopPage() const {
    // Looked up afresh on each call and null when the layer control, the shop object or its
    // component is missing, so callers test the result.
    engine::SceneObject* shop = _LayerCtrl ? _LayerCtrl->GameShopObj.Get() : nullptr;
    return shop ? shop->GetComponent<GameHomeShopLayer>() : nullptr;
}

void HomeGuideBarLayer::ResetRVLoad() {
    // A video wait on the shop page ends when the player leaves it.
    if (GameHomeShopLayer* page = ShopPage()) page->LoadOver();
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_HOME_PAGE_SWITCH);
}

void HomeGuideBarLayer::RefreshGameShop() {
    if (GameHomeShopLayer* page = ShopPage()) page->Init();
}

void HomeGuideBarLayer::RefreshHomeSet() {
    // Refreshes the settings page only while IsRemoveMonetiza is true; otherwise the call does
    // nothing.
    if (!_LayerCtrl || !MonetizeManager::GetInstance()->IsRemoveMonetiza) return;
    if (engine::SceneObject* page = _LayerCtrl->SetObj.Get())
        if (auto* set = page->GetComponent<HomeSetCtrl>()) set->Refresh();
}

void HomeGuideBarLayer::SetShopTopMask() {
    if (!_LayerCtrl) return;
    engine::SceneObject* rect = _LayerCtrl->GameShopRect.Get();
    engine::SceneObject* mask = _LayerCtrl->TopShopMask.Get();
    auto* scroll = rect ? rect->GetComponent<GameFrameWork::CustomScrollRect>() : nullptr;
    auto* image = mask ? mask->GetComponent<engine::ui::Image>() : nullptr;
    engine::SceneObject* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !image) return;
    const float y = content->Transform().anchoredPosition.y;
    // The mask grows with the content's offset: y = 50 gives 0.25 and y = 200 gives 1. At zero or
    // below, as when the list is pulled past its start, it is fully clear.
    const float alpha = y > 0 ? y / 200 : 0;
    // A new fade only when the target moves: a still page costs nothing per step.
    if (alpha == topMaskAlpha_) return;
    // Stored as the target, not the alpha reached so far, so calls made during the 0.2 s fade with
    // the same offset do not restart it.
    topMaskAlpha_ = alpha;
    tween::ColorTo(image, {1, 1, 1, alpha}, 0.2f).SetTarget(mask);
}

void HomeGuideBarLayer::SetPageScroll(bool on) {
    engine::SceneObject* pages = _LayerCtrl ? _LayerCtrl->SelectPages.Get() : nullptr;
    if (auto* scroll = pages ? pages->GetComponent<GameFrameWork::CustomScrollRect>() : nullptr)
        scroll->SetEnabled(on);
}

void HomeGuideBarLayer::EnterPage(int index) {
    // Compares with the page still selected, so callers must run this before they change
    // NowSelectBt; afterwards the entry work would be skipped.
    if (index == NowSelectBt) return;
    if (index == 2 && DailyChallengeManager::GetInstance()->IsNeedWatchVideo(-1) == 0)
        MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::Daily);
    if (index == 1) {
        engine::Log::Info("主界面 GotoPage");
        CheckIsOpenCyclical(nullptr);
    }
    // The coin video is checked only while monetization is still on; the daily page above asks
    // IsNeedWatchVideo instead.
    if (index == 0 && !MonetizeManager::GetInstance()->IsRemoveMonetiza)
        MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
}

void HomeGuideBarLayer::OnPageChanged(int index) {
    // A swipe arrives here alone; a tab tap has already entered the page.
    if (index != NowSelectBt) ResetRVLoad();
    EnterPage(index);
    // This test has to stand before RefreshSelectBtn, which overwrites NowSelectBt. It is true for
    // a swipe onto the daily page; after a tab tap GotoPage has already queued the same reward box
    // refresh.
    if (index == 2 && NowSelectBt != 2) {
        std::weak_ptr<HomeGuideBarLayer> weak = Weak();
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            [weak] {
                if (auto self = weak.lock()) self->RefreshRewardBox();
            },
            0.1f);
    }
    RefreshSelectBtn(index, 0.2f);
    // NowSelectBt now holds the new page, so the reward bubbles are hidden on arrival at any page
    // but the daily one.
    if (NowSelectBt != 2)
        for (auto& bubble : Item_Bubble) Show(bubble.Get(), false);
}

void HomeGuideBarLayer::CheckVideo_FreeCoin() {
    // The coin video is checked only with the shop page in front: not under the settings or spin
    // screen, not during a daily level and not once monetization is removed.
    if (NowSelectBt != 0 || OpenViewManager::IsExist("SetReleaseLayer") ||
        OpenViewManager::IsExist("SpinLayer") ||
        DailyChallengeManager::GetInstance()->IsOpenDaliyLevel ||
        MonetizeManager::GetInstance()->IsRemoveMonetiza)
        return;
    MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
}

void HomeGuideBarLayer::CheckVideo_Daily() {
    DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
    // The same kind of guard as CheckVideo_FreeCoin, for page 2, but it depends on whether a daily
    // video is needed and not on the monetization flag.
    if (NowSelectBt != 2 || OpenViewManager::IsExist("SetReleaseLayer") ||
        OpenViewManager::IsExist("SpinLayer") || dc->IsNeedWatchVideo(-1) != 0 ||
        dc->IsOpenDaliyLevel)
        return;
    MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::Daily);
}

void HomeGuideBarLayer::GotoPage(int index) {
    ReDisplayHomeElement();
    // ResetRVLoad and EnterPage both depend on the old NowSelectBt, so they come before the
    // assignment further down. Tapping the tab of the current page skips both pieces of work.
    if (index != NowSelectBt) ResetRVLoad();
    EnterPage(index);
    std::weak_ptr<HomeGuideBarLayer> weak = Weak();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            if (auto self = weak.lock()) self->RefreshRewardBox();
        },
        0.1f);
    // Set before the pager moves, so OnPageChanged sees the page as already entered. Going from 1
    // to 2, EnterPage(2) runs its checks against 1; the pager's report of 2 then matches and they
    // do not run twice.
    NowSelectBt = index;
    if (_LayerCtrl && _LayerCtrl->_pageSelect)
        _LayerCtrl->_pageSelect->pageTo(index);
    else
        RefreshSelectBtn(index, 0.2f);
}

void HomeGuideBarLayer::RefreshSelectBtn(int pageIndex, float TimeSpan) {
    // An index outside -1 to 2 is only remembered: no icon or bar moves, and NowSelectBt then
    // matches none of the three tabs.
    if (pageIndex < -1 || pageIndex > 2) {
        NowSelectBt = pageIndex;
        return;
    }
    // -1 stands for the home page, so both -1 and 1 select the middle tab and leave NowSelectBt at
    // 1.
    const int page = pageIndex < 0 ? 1 : pageIndex;
    engine::SceneObject* icons[] = {GameShopIcon.Get(), HomeIcon.Get(), DaliyChallengesIcon.Get()};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* icon = icons[i];
        if (!icon) continue;
        const bool on = i == page;
        const float scale = on ? 1.0f : 0.75f;
        const engine::Vector2 at{0, on ? 80.0f : 50.0f};
        // A TimeSpan of zero or less places the icons at once; otherwise they animate over that
        // time. The chosen icon has full size at height 80, the others 0.75 at height 50.
        if (TimeSpan <= 0) {
            icon->Transform().localScale = {scale, scale, scale};
            icon->Transform().anchoredPosition = at;
        } else {
            tween::ScaleTo(icon, scale, TimeSpan).SetTarget(icon);
            tween::AnchorPos(icon, at, TimeSpan).SetTarget(icon);
        }
    }
    if (engine::SceneObject* move = MoveBgImg.Get()) {
        const float w = engine::ui::RectSize(*move).x;
        // The bar's zero position is the middle tab. With a bar 360 wide, pages 0, 1 and 2 give x
        // = -360, 0 and 360. An animated slide takes 0.5 s whatever TimeSpan is.
        const float x = static_cast<float>(page - 1) * w;
        if (TimeSpan <= 0)
            move->Transform().anchoredPosition.x = x;
        else
            tween::AnchorPosX(move, x, 0.5f).SetEase(tween::Ease::OutQuad).SetTarget(move);
    }
    NowSelectBt = page;
}

void HomeGuideBarLayer::RefreshLevel() {
    if (!_LayerCtrl) return;
    LevelManager* lm = LevelManager::GetInstance();
    const int configured = static_cast<int>(lm->LevelConfigDic.size());
    // The playable serial is capped by the number of configured levels: with 500 configured and a
    // maximum of 501, n is 500. An empty table means no cap.
    const int n = configured > 0 ? std::min(configured, lm->MaxLevelSerial) : lm->MaxLevelSerial;
    lm->CurLevelSerial = n;
    // When the arena does not let the player into the highest level, the label shows the one
    // before it: a maximum of 501 shows 500.
    const int shown = home::HomeNeighbours::Get().CanEnterNormalLevel(lm->MaxLevelSerial)
                          ? n
                          : lm->MaxLevelSerial - 1;
    // The label's own localisation redraws it when the language changes.
    if (engine::SceneObject* logo = _LayerCtrl->LogoObject.Get()) {
        // The component and its key are added only once; later refreshes just replace the number.
        auto* label = logo->GetComponent<LocalizationCtrl>();
        if (!label) {
            label = logo->AddComponent<LocalizationCtrl>();
            label->Key = "b13";
        }
        label->ReplaceData({std::to_string(shown)});
    }
    engine::SceneObject* play = _LayerCtrl->StartGameBt.Get();
    Show(ChildAt(ChildAt(play, 1), 0), false);
    // Everything optional is switched off first, so a decoration from the previous level cannot
    // stay on. Child 1 is shown right after and no branch below hides it.
    for (size_t i : {0u, 3u, 4u, 5u, 6u, 7u}) Show(ChildAt(play, i), false);
    Show(ChildAt(play, 1), true);
    const bool group104 = MySdkTool::GetInstance()->LevelColor2307AndroidFirebaseGroup == 104;
    std::vector<size_t> shownChildren;
    // The order decides when a level matches several tests: super hard wins over very hard, then
    // the label level. Outside group 104 these three are skipped, leaving only the IsPecialLevel
    // test or the plain button.
    if (group104 && lm->IsSuperHardLevel())
        shownChildren = {4, 6};
    else if (group104 && lm->IsVeryHardLevel())
        shownChildren = {4, 5};
    else if (group104 && lm->IsLabelLevel())
        shownChildren = {4, 7};
    else if (lm->IsPecialLevel())
        shownChildren = {0, 1, 3};
    else
        shownChildren = {1};
    for (size_t i : shownChildren) Show(ChildAt(play, i), true);
}

void HomeGuideBarLayer::RefreshBackground() {
    if (!_LayerCtrl) return;
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    // The skin's name is the position of the first "3" in the state list: {"1", "3", "1"} gives
    // "1". Without a "3" the name is "0", the default background.
    auto it = std::find(states.begin(), states.end(), "3");
    const std::string name =
        it == states.end() ? "0" : std::to_string(std::distance(states.begin(), it));
    engine::SceneObject* bg = _LayerCtrl->BGArea.Get();
    auto* image = bg ? bg->GetComponent<engine::ui::Image>() : nullptr;
    engine::SceneObject* logo = _LayerCtrl->LogoObject.Get();
    auto* logoText = logo ? logo->GetComponent<engine::ui::Text>() : nullptr;
    auto* logoImage = logo ? logo->GetComponent<engine::ui::Image>() : nullptr;
    auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
    // Returns the loaded sprite's name, or an empty string when loading gave nothing. For a themed
    // background that empty name makes the next refresh try again, even with the same skin.
    auto sprite = [assets](const char* atlas, const std::string& n) {
        auto art = assets->LoadSpriteFromSpriteAtlas(atlas, atlas, atlas, n, true);
        return art ? art->Name() : std::string();
    };
    // The default skin is applied on each call. A themed one is applied only when its name differs
    // from the last or the background image has no sprite.
    if (name == "0") {
        Show(ChildAt(bg, 0), true);
        if (image) image->sprite = sprite("background", "0");
        if (logoImage) logoImage->sprite = sprite("general", "level");
        if (logoText) {
            float rgba[4] = {1, 1, 1, 1};
            GameFrameWork::TryParseHtmlColor("#f39250", rgba);
            // Opaque: at 0.4 the label could not be read on the plate.
            logoText->color = {rgba[0], rgba[1], rgba[2], 1};
        }
    } else if (name != BGImageName || (image && image->sprite.empty())) {
        Show(ChildAt(bg, 0), false);
        if (image) image->sprite = sprite("background", name);
        if (logoImage) logoImage->sprite = sprite("general", "level_theme2");
        if (logoText) logoText->color = {1, 1, 1, 1};
    }
    // Runs on each refresh, also when the themed branch was skipped because nothing had changed.
    RefreshCalendar();
    BGImageName = name;
}

// ---------------------------------------------------------------- recurring festival entrance

void HomeGuideBarLayer::CheckCyclicalFestival() {
    if (_LayerCtrl) CyclicalFestivalEntrance::CheckButton(_LayerCtrl->GotoCyclicalFestival.Get());
}

void HomeGuideBarLayer::GotoCyclicalFestival() {
    CyclicalFestivalEntrance::Press();
}
