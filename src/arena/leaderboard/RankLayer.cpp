/*
 * Drives the two ranking screens: RankLayer, which shows the standings from the data at hand and
 * asks for fresh ones, and RankLayer2, which obtains the player's reward and leads on to the claim
 * screen. Both build on RankLayerBase: InitCommon finds the nodes, ScreenAdaptive places them,
 * ReadTables takes the tables from DataController and ShowRows fills the list, in that order.
 * CanClick stays false until the rows have flown in, and isBoxPanelOpen tracks the one reward
 * panel shared by the rows. RankLayer2 draws its rows from Update, once isGetDataSuc is raised.
 */
#include "arena/leaderboard/RankLayer.h"

#include <cmath>

#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/ClaimRewardLayer.h"
#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "arena/leaderboard/ParamDefine.h"
#include "arena/leaderboard/ScreenHelpers.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextMesh.h"
#include "framework/GameDef.h"
#include "play/TutorialLayer.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

namespace MyLeaderboard {

using namespace screen;
using engine::SceneObject;
using engine::Vector2;

namespace {

DataController* Data() {
    return DataController::GetInstance();
}
void Click() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
}

}  // namespace

// ---------------------------------------------------------------- shared parts

void RankLayerBase::InitCommon() {
    // Finds and wires the nodes both screens share. It has to run first, because the later steps
    // work on the handles and the ScrollContent stored here.
    SetSortingLayer(Owner(), 80);
    OnClick(Owner(), "", [this] { HideBoxFunc(); });
    root = Find(Owner(), "Root");
    // Blocks the screen until ShowRows switches it off again.
    SetActive(root.Get(), "Panel_Lock", true);
    if (ParamDefine::IsFullScreen()) SetScale(root.Get(), ParamDefine::ScreenScale());
    // Read after the tall-screen scale is applied, because EnterAction pops the root in to this
    // value.
    if (SceneObject* r = root.Get()) rootSc = r->Transform().localScale;
    top = Find(Owner(), "top");
    Turn(Find(Owner(), "top/guang1"), 360, 40);
    Turn(Find(Owner(), "top/guang2"), -360, 80);
    countdownTime = Find(Owner(), "top/CountdownTime");
    if (SceneObject* text = Find(countdownTime.Get(), "Text"))
        countdownTimeTxt = text->GetComponent<engine::ui::Text>();
    if (auto* t = countdownTimeTxt.Get()) t->text = UIManager::TimeLeftText();
    SetText(Owner(), "top/Title", Text("7"));
    myItemObj = Find(Owner(), "MyItem");
    if (SceneObject* mine = myItemObj.Get()) mine->SetActive(false);
    upBtnObj = Find(Owner(), "ScrollView/UpBtn");
    downBtnObj = Find(Owner(), "ScrollView/DownBtn");
    OnClick(upBtnObj.Get(), "", [this] { UpBtnEvent(); });
    SetText(upBtnObj.Get(), "Text", Text("10"));
    OnClick(downBtnObj.Get(), "", [this] { DownBtnEvent(); });
    SetText(downBtnObj.Get(), "Text", Text("11"));
    for (SceneObject* b : {upBtnObj.Get(), downBtnObj.Get()})
        if (b) b->SetActive(false);
    boxPanelTra = Find(Owner(), "BoxPanel");
    loaddingObj = Find(Owner(), "Loadding");
    if (SceneObject* list = Find(Owner(), "ScrollView")) {
        // Reuses the list's ScrollContent if the template carries one and adds it otherwise.
        ScrollContent* content = list->GetComponent<ScrollContent>();
        if (!content) content = list->AddComponent<ScrollContent>();
        if (auto* view = list->GetComponent<engine::ui::ScrollView>())
            content->MyScrollContent = view->content.Get();
        if (SceneObject* row = list->FindChild("Item")) {
            // The scene's own row serves as the template: its head picture becomes the default,
            // its size becomes the cell size, and it is hidden itself.
            content->ItemTemplate = row;
            if (SceneObject* head = Find(row, "name/head"))
                if (auto* image = head->GetComponent<engine::ui::Image>())
                    defaultHead = image->sprite;
            row->SetActive(false);
            content->CellWidth = row->Transform().sizeDelta.x;
            content->CellHeight = row->Transform().sizeDelta.y;
        }
        scrollContent = content;
    }
    // onValueChange compares against this height; ScreenAdaptive measures it again after moving
    // the bar.
    if (SceneObject* mine = myItemObj.Get()) myItemStartPos = engine::ui::WorldPosition(*mine);
}

void RankLayerBase::ScreenAdaptive(bool second) {
    auto* def = GameFrameWork::GameDef::GetInstance();
    // The space kept free at the bottom: the banner's height plus a margin of 15.
    const float a = def->GetBannerHeight(VNSDK::getBannerHeightPx()) + 15;
    SceneObject* list = Find(Owner(), "ScrollView");
    SceneObject* mine = myItemObj.Get();
    ScrollContent* content = scrollContent.Get();
    auto up = [](SceneObject* node, float by) {
        if (node) node->Transform().anchoredPosition.y += by;
    };
    auto height = [](SceneObject* node, float h) {
        if (node) node->Transform().sizeDelta.y = h;
    };
    auto finish = [&] {
        // The list loses a in height and rises by a / 2. With a centred pivot its top edge stays
        // put and its bottom edge rises by a; with a = 100 the height shrinks by 100 and the
        // centre moves up 50.
        if (list) list->Transform().sizeDelta.y -= a;
        up(list, a / 2);
        up(mine, a);
    };
    using Type = PlayerSavedSetManager::ScreenType;
    switch (PlayerSavedSetManager::GetInstance()->GetScreenType()) {
        case Type::NORMAL:
        case Type::PAD:
            if (content) content->ViewCount = 7;
            // The limit ShowBoxPanel checks the panel's bottom edge against; a = 100 gives -434.
            BoxPanelLow = a - 534;
            // The claim button sits at the bottom edge: lift it over the banner with the rest.
            if (second) up(Find(Owner(), "ClaimBtn"), a);
            finish();
            break;
        case Type::LONGPHONE:
            BoxPanelLow = a - 738;
            if (second) up(Find(Owner(), "ClaimBtn"), 50);
            up(top.Get(), 50);
            up(list, 50);
            // The height is set outright here and finish() then takes the banner space off, so
            // finish() has to come after it: 1354 with a = 100 ends at 1254.
            height(list, second ? 1256 : 1354);
            up(list, second ? -134 : -105);
            up(mine, second ? -218 : -160);
            finish();
            if (content) content->ViewCount = second ? 7 : 8;
            break;
        default:
            break;
    }
    // The bar may have moved above, so the position taken in InitCommon no longer holds.
    if (mine) myItemStartPos = engine::ui::WorldPosition(*mine);
}

void RankLayerBase::EnterAction() {
    PopIn(root.Get(), rootSc);
}

void RankLayerBase::ReadTables() {
    // Must run before ShowRows, which takes the row count, the rewards and the player's rank from
    // these members.
    auto* data = Data();
    mRewards = data->GetRewardItems();
    mItems = data->GetRankItems();
    myItem = data->MyRankItem;
    myRank = data->MyRank;
}

void RankLayerBase::ShowRows() {
    ScrollContent* list = scrollContent.Get();
    SceneObject* mine = myItemObj.Get();
    const int viewCount = list ? list->ViewCount : 7;
    // Pinned only when the player's row is not among the lines laid out at the top.
    const bool pinned = myRank > viewCount && mine;
    if (mine) mine->SetActive(pinned);
    // Ranks start at 1 and rows at 0. Rank 12 with 7 visible lines is pinned and filled from row
    // 11.
    if (pinned) onInitializeItem(mine, myRank - 1);
    if (list) {
        // Both handlers are set before InitContent, so they are in place when the rows are laid
        // out.
        list->OnInitializeItem = [this](SceneObject* row, int i) { onInitializeItem(row, i); };
        list->OnValueChange = [this](const ScrollRows& rows, Vector2 p) { onValueChange(rows, p); };
        list->InitContent(static_cast<int>(mItems.size()), 0);
    }
    Vector2 place{};
    if (mine) {
        // The resting place is noted before the bar is pushed 2000 units aside, as the fly-in
        // below needs it as its target.
        place = mine->Transform().anchoredPosition;
        mine->Transform().anchoredPosition.x += 2000;
    }
    CanClick = false;
    engine::Handle<SceneObject> pin(mine);
    // Runs once the rows are in. A pinned bar then waits 0.2 s and slides for 0.4 s, and clicks
    // are accepted only after that; without one they are accepted at once.
    auto unlock = [this, pinned, pin, place] {
        SceneObject* lock = Find(root.Get(), "Panel_Lock");
        if (pinned && pin) {
            engine::tween::LocalMove(pin.Get(), place, 0.4f)
                .SetEase(engine::tween::Ease::OutQuad)
                .SetDelay(0.2f)
                .OnComplete([this, lock = engine::Handle<SceneObject>(lock)] {
                    CanClick = true;
                    if (SceneObject* l = lock.Get()) l->SetActive(false);
                });
        } else {
            CanClick = true;
            if (lock) lock->SetActive(false);
        }
    };
    if (list && !list->ItemsInUse().empty())
        list->EnterAction(unlock);
    else
        unlock();  // no row to fly in: the screen unlocks at once
}

void RankLayerBase::onInitializeItem(SceneObject* row, int index) {
    // Fills list rows and the pinned bar alike. An index outside the table leaves the row
    // untouched.
    if (!row || index < 0 || index >= static_cast<int>(mItems.size())) return;
    const int r = index + 1;
    const RankItem& item = mItems[index];
    SetSprite(row, "bg", r == myRank ? "rankdiban2" : "rankdiban");
    // Closes an open reward panel; on the player's own row it also scrolls the list there.
    OnClick(row, "", [this, r] {
        if (isBoxPanelOpen) HideBoxFunc();
        if (r == myRank)
            if (ScrollContent* list = scrollContent.Get()) list->GotoItem(r);
    });
    SetActive(row, "rank/Image", r <= 3);
    if (r <= 3) SetSprite(row, "rank/Image", "rank" + std::to_string(r));
    SetText(row, "rank/Text", std::to_string(r));
    // A reused row without a picture of its own shows the template's head, not the last row's.
    if (const std::string head = DataTool::GetHead(item.AR_HD); !head.empty())
        SetSprite(row, "name/head", head);
    else if (!defaultHead.empty())
        SetSprite(row, "name/head", defaultHead);
    // Names run long ("guest" and a 32-digit id): one line, cut to the row's name space.
    if (SceneObject* name = Find(row, "name/Text"))
        if (auto* text = name->GetComponent<engine::ui::Text>()) {
            text->wrap = false;
            text->text = engine::ui::FitOneLine(item.AR_NM, static_cast<float>(text->fontSize),
                                                engine::ui::RectSize(*name).x);
        }
    int rangeIndex = 0;
    // Finds the reward range that covers this rank and sets rangeIndex, which picks the box
    // picture. The box shows only for rewards of two or more kinds.
    const RewardItem* range = DataController::RangeOfRank(mRewards, r, rangeIndex);
    const bool box = range && DataTool::GetPropTypeCount(range->reward) >= 2;
    SetActive(row, "reward", box);
    if (box) {
        // A copy, because the click comes later, when mRewards may have been read anew.
        const RewardItem shown = *range;
        SceneObject* reward = Find(row, "reward");
        engine::Handle<SceneObject> rewardNode(reward);
        OnClick(reward, "", [this, rewardNode, shown] {
            if (SceneObject* node = rewardNode.Get()) RewardBoxEvent(node, shown);
        });
        SetActive(reward, "box", true);
        SetSprite(reward, "box", "box" + std::to_string(rangeIndex));
        SetActive(reward, "prop", false);
    }
    SetText(row, "star/Text", std::to_string(item.AR_SC));
}

void RankLayerBase::onValueChange(const ScrollRows& rows, Vector2 position) {
    // Compared with the previous call's position: a step from 0.500 to 0.502 counts as scrolling,
    // one to 0.5005 does not. Scrolling closes the reward panel and restarts the half-second wait
    // in TickCommon.
    if (std::fabs(lastChangeValue - position.y) >= 0.001f) {
        if (isBoxPanelOpen) HideBoxFunc();
        _scrollTime = 0;
    }
    lastChangeValue = position.y;
    ScrollContent* list = scrollContent.Get();
    SceneObject* mine = myItemObj.Get();
    // With rank 5 and 7 visible lines there is no pinned bar to manage.
    if (!list || !mine || myRank <= list->ViewCount) return;
    for (const auto& row : rows) {
        if (!row || row->Index() + 1 != myRank) continue;
        const float y = engine::ui::WorldPosition(*row->Owner()).y;
        // The bar stands in while the player's real row lies below the bar's resting height and
        // hides once that row reaches it. If the row is not among those passed in, the bar keeps
        // its state.
        mine->SetActive(y < myItemStartPos.y);
        return;
    }
}

void RankLayerBase::TickCommon(bool second) {
    // Refreshes the countdown about once a second. After the event's end the claim screen shows a
    // closing text, while the standings screen hides the countdown.
    timer += engine::Time::DeltaTime();
    if (timer >= 1) {
        timer = 0;
        if (Data()->CurTimeState() != TimeState::End) {
            if (auto* t = countdownTimeTxt.Get()) t->text = UIManager::TimeLeftText();
        } else if (second) {
            if (auto* t = countdownTimeTxt.Get()) t->text = Text("12");
            timer = -99999;  // the ended event's countdown stops
        } else if (SceneObject* c = countdownTime.Get(); c && c->ActiveSelf()) {
            c->SetActive(false);
        }
    }
    _scrollTime += engine::Time::DeltaTime();
    // Hides the up and down buttons after more than half a second without scrolling.
    if (_scrollTime > 0.5f) {
        _scrollTime = 0;
        SceneObject* up = upBtnObj.Get();
        SceneObject* down = downBtnObj.Get();
        if (up && down && up->ActiveSelf() && down->ActiveSelf()) {
            up->SetActive(false);
            down->SetActive(false);
        }
    }
}

void RankLayerBase::RewardBoxEvent(SceneObject* box, const RewardItem& range) {
    Click();
    // Works as a toggle for the one shared panel: a click on another row's box while the panel is
    // open closes it and does not move it.
    isBoxPanelOpen = !isBoxPanelOpen;
    if (!isBoxPanelOpen) {
        HideBoxPanel();
        return;
    }
    SceneObject* r = root.Get();
    if (!box || !r) return;
    // Into the root's space as a direction: rotation and scale only.
    const Vector2 world = engine::ui::WorldPosition(*box) - engine::ui::WorldPosition(*r);
    // Divides the root's scale out: a distance of 400 at scale 0.8 becomes 500. A scale of 0 gives
    // 0 instead of a division by zero.
    const engine::Vector3 s = r->Transform().localScale;
    ShowBoxPanel({s.x != 0 ? world.x / s.x : 0, s.y != 0 ? world.y / s.y : 0}, range);
}

void RankLayerBase::ShowBoxPanel(Vector2 position, const RewardItem& range) {
    SceneObject* panel = boxPanelTra.Get();
    if (!panel) return;
    auto& t = panel->Transform();
    // Only the height follows the clicked box; the horizontal place stays as laid out.
    t.anchoredPosition.y = position.y;
    t.localScale = {0, 0, 0};
    panel->SetActive(true);
    // At y = -400, height 200 and pivot 0.5 the bottom edge is at -500. Against a limit of -434
    // that is too low, so the panel stays upright; above the limit it is mirrored vertically.
    const float bottom = t.anchoredPosition.y - t.sizeDelta.y * t.pivot.y;
    const bool upright = bottom < BoxPanelLow;
    const engine::Vector3 to = upright ? engine::Vector3{1, 1, 1} : engine::Vector3{1, -1, 1};
    engine::tween::ScaleTo(panel, to, 0.25f).SetEase(engine::tween::Ease::OutBack);
    // The slots get the same scale as the panel, so a mirrored panel's content is mirrored twice
    // and reads the right way up.
    if (SceneObject* slots = Find(panel, "GameObject")) slots->Transform().localScale = to;
    int shown = 0;
    for (int k = 0; k < RewardTypeCountKinds; ++k) {
        const int count = range.reward.Count(static_cast<RewardType>(k));
        // Slot nodes are named by the number of the reward kind, so the scene's names have to
        // follow the RewardType values.
        const std::string slot = "GameObject/" + std::to_string(k);
        SetActive(panel, slot, count >= 1);
        if (count >= 1) {
            SetText(Find(panel, slot), "Text", "x" + std::to_string(count));
            ++shown;
        }
    }
    if (SceneObject* image = panel->FindChild("Image"))
        image->Transform().sizeDelta = {177.0f * shown, t.sizeDelta.y};
}

void RankLayerBase::HideBoxPanel() {
    // Shrinks the panel and deactivates it only when the tween is done. isBoxPanelOpen is left to
    // the callers, which change it beforehand.
    SceneObject* panel = boxPanelTra.Get();
    if (!panel) return;
    engine::Handle<SceneObject> handle(panel);
    engine::tween::ScaleTo(panel, 0.0f, HideBoxSeconds()).OnComplete([handle] {
        if (SceneObject* p = handle.Get()) p->SetActive(false);
    });
}

void RankLayerBase::HideBoxFunc() {
    // Does nothing while the panel is closed, so scroll, row and button handlers can call it
    // without checking.
    if (!isBoxPanelOpen) return;
    isBoxPanelOpen = false;
    HideBoxPanel();
}

void RankLayerBase::UpBtnEvent() {
    Click();
    if (ScrollContent* list = scrollContent.Get()) list->GotoItem(0);
    HideBoxFunc();
}

void RankLayerBase::DownBtnEvent() {
    Click();
    if (ScrollContent* list = scrollContent.Get()) list->GotoItem(static_cast<int>(mItems.size()));
    HideBoxFunc();
}

void RankLayerBase::OutAction(std::function<void()> action) {
    CloseUIForm(true);
    if (action) action();
}

// ---------------------------------------------------------------- RankLayer

void RankLayer::OnCreate() {
    auto* data = Data();
    // The unlock event is reported once, as the flag is cleared here. It must come before
    // SetIsShowRank below, or a first visit would be reported as "old".
    if (data->RankUnlockEventHelper()) {
        data->SetRankUnlockEventHelper(false);
        ::MySdkTool::GetInstance()->MyTGAEvent("gga_leaderboard", {"unlocked"},
                                               {data->IsShowRank() ? "old" : "new"}, true, false);
    }
    if (!data->IsCurRankHint()) data->SetIsCurRankHint(true);
    if (!data->IsShowRank()) data->SetIsShowRank(true);
    if (!data->IsJoinRank()) data->SetIsJoinRank(true);
}

void RankLayer::Start() {
    if (!UIManager::GetInstance()->tutorialLayer.expired())
        OpenViewManager::OpenGameRankTipsLayer();
    InitUI();
    ScreenAdaptive(false);
    EnterAction();
    // Draws from the data already held and does not wait for the request below.
    ShowUIByGetData();
    if (VNSDK::isNetworkConnected() != 0)
        if (LeaderboardSDK* sdk = LeaderboardSDK::Instance()) {
            // The answer may come after the screen was closed; the handle then yields null and the
            // callback returns.
            engine::Handle<RankLayer> self(this);
            sdk->LeaderboardGetTimeAndRank([self](bool ok) {
                RankLayer* screen = self.Get();
                if (!screen || !ok) return;
                screen->isGetDataSuc = true;
                if (LeaderboardHead* head = LeaderboardHead::Instance()) head->ResetUserName();
            });
        }
    UIManager::GetInstance()->rankLayer = engine::Handle<BaseUI>(this);
}

void RankLayer::InitUI() {
    InitCommon();
    OnClick(Owner(), "top/CloseBtn", [this] { CloseFunc(); });
    OnClick(Owner(), "top/IntroduceBtn", [this] { HintFunc(); });
    // Hidden along with the rank until ShowUIByGetData has read the tables.
    SetActive(Owner(), "top/IntroduceBtn", false);
    SetActive(Owner(), "top/rank", false);
    if (SceneObject* loading = loaddingObj.Get()) loading->SetActive(true);
}

void RankLayer::ShowUIByGetData() {
    ReadTables();
    if (SceneObject* loading = loaddingObj.Get()) loading->SetActive(false);
    SetActive(Owner(), "top/IntroduceBtn", true);
    SetActive(Owner(), "top/rank", true);
    SetText(Owner(), "top/rank", std::to_string(myRank));
    ShowRows();
}

void RankLayer::Update() {
    TickCommon(false);
}

void RankLayer::CloseFunc() {
    Click();
    if (!CanClick) return;
    // A second click during closing is ignored; the same flag refuses clicks while the rows fly
    // in.
    CanClick = false;
    UIManager::GetInstance()->TutorialStep(&TutorialLayer::Step2);
    UIManager::GetInstance()->RefreshTranceTitle();
    CloseUIForm(true);
}

void RankLayer::HintFunc() {
    Click();
    OpenViewManager::OpenGameRankTipsLayer();
}

// ---------------------------------------------------------------- RankLayer2

void RankLayer2::Start() {
    InitUI();
    ScreenAdaptive(true);
    EnterAction();
    auto* data = Data();
    // The reward is already known: no request is sent and the next Update draws the rows.
    if (data->CanClaimReward()) {
        isGetDataSuc = true;
        return;
    }
    // Starts the time-out before the component is looked up, so it also runs when there is none.
    startCallback = true;
    LeaderboardSDK* sdk = LeaderboardSDK::Instance();
    if (!sdk) return;  // no answer will come: the time-out closes the screen
    engine::Handle<RankLayer2> self(this);
    sdk->LeaderboardClaimReward([self](bool ok) {
        RankLayer2* screen = self.Get();
        if (!screen) return;
        // A claimable reward in the stored data is enough, even if this answer reported a failure.
        if (Data()->CanClaimReward() || ok) {
            screen->isGetDataSuc = true;
            if (LeaderboardHead* head = LeaderboardHead::Instance()) head->ResetUserName();
        } else {
            screen->callbackTime = 10;  // the time-out fires on the next frame
        }
    });
}

void RankLayer2::InitUI() {
    InitCommon();
    if (SceneObject* loading = loaddingObj.Get()) loading->SetActive(true);
    OnClick(Owner(), "top/CloseBtn", [this] { CloseFunc(); });
    SetActive(Owner(), "top/CloseBtn", false);
    claimObj = Find(Owner(), "ClaimBtn");
    OnClick(claimObj.Get(), "", [this] { ClaimFunc(); });
    if (SceneObject* claim = claimObj.Get()) claim->SetActive(false);
    SetActive(Owner(), "top/Image/rank", false);
    SetActive(Owner(), "top/right", false);
    SetText(Owner(), "top/Image/name1", Text("4"));
    SetText(Owner(), "top/right/name2", Text("1"));
}

void RankLayer2::ShowUIByGetData() {
    // One-shot: a second arrival of data does not rebuild the list or replay the entrance.
    if (!canShowUIAfterGetData) return;
    canShowUIAfterGetData = false;
    ReadTables();
    // Sets rewardIndex as well, which names the box picture below. The result may be null, which
    // counts as zero kinds.
    myRewardItem = Data()->GetMyReward(rewardIndex);
    if (SceneObject* loading = loaddingObj.Get()) loading->SetActive(false);
    if (SceneObject* claim = claimObj.Get()) claim->SetActive(true);
    SetActive(Owner(), "top/Image/rank", true);
    SetText(Owner(), "top/Image/rank", std::to_string(myRank));
    SetActive(Owner(), "top/right/icon", true);
    const int kinds = myRewardItem ? DataTool::GetPropTypeCount(myRewardItem->reward) : 0;
    SetText(claimObj.Get(), "Image/Text", Text("2"));
    SetActive(Owner(), "top/right", true);
    if (kinds >= 2) {
        SetSprite(Owner(), "top/right/icon", "box" + std::to_string(rewardIndex));
        SetActive(Owner(), "top/right/Image", false);
        SetActive(Owner(), "top/right/Text", false);
    } else {
        SetActive(Owner(), "top/right/icon", false);
    }
    ShowRows();
}

void RankLayer2::Update() {
    TickCommon(true);
    // Checked before the time-out, so data that arrives in the same frame stops the clock.
    if (isGetDataSuc) {
        isGetDataSuc = false;
        startCallback = false;
        ShowUIByGetData();
    }
    if (!startCallback) return;
    callbackTime += engine::Time::DeltaTime();
    // More than six seconds of frame time without data ends the wait, well before the queue's own
    // limit of 30 s.
    if (callbackTime <= 6) return;
    startCallback = false;
    if (SceneObject* loading = loaddingObj.Get()) loading->SetActive(false);
    LockTip(Text("15"), [this] { CloseFunc(); });
}

void RankLayer2::CloseFunc() {
    if (!CanClick) return;
    CanClick = false;
    Click();
    CloseUIForm(true);
}

void RankLayer2::ClaimFunc() {
    if (!CanClick) return;
    CanClick = false;
    // Taking the reward ends the player's part in this event, whichever screen follows.
    Data()->SetIsJoinRank(false);
    Click();
    // Two or more kinds open ClaimRewardLayer, a single kind opens ClaimRewardLayer2, and none
    // just logs; this screen closes in each case.
    const int kinds = myRewardItem ? DataTool::GetPropTypeCount(myRewardItem->reward) : 0;
    auto* ui = UIManager::GetInstance();
    if (kinds >= 2)
        ui->ShowUI<ClaimRewardLayer>("ClaimRewardLayer");
    else if (kinds == 1)
        ui->ShowUI<ClaimRewardLayer2>("ClaimRewardLayer2");
    else
        engine::Log::Info("Leaderboard 没有奖励");
    CloseUIForm(true);
}

void RankLayer2::LockTip(const std::string& text, std::function<void()> action) {
    SceneObject* hint = UIManager::InstantiateTemplate("ErrorHint", Owner());
    if (!hint) {
        // Without the template there is no tip to wait for, so the action runs immediately and the
        // caller's next step is not lost.
        if (action) action();
        return;
    }
    hint->Transform().anchoredPosition = {0, 0};
    SetScale(hint, ParamDefine::ScreenScale());
    SetText(hint, "TipStr", text);
    engine::Handle<SceneObject> handle(hint);
    // The tip drifts to height 300 over two seconds, is destroyed, and then the action runs. The
    // handle covers a tip that is already gone by then.
    engine::tween::LocalMoveY(hint, 300, 2).OnComplete([handle, action = std::move(action)] {
        if (SceneObject* h = handle.Get()) engine::Destroy(h);
        if (action) action();
    });
}

}  // namespace MyLeaderboard
