/*
 * Fills the medal room from two sources: the cleared-day counts of the daily challenge and the
 * festival medals stored as text. LoadSuccess binds the controller, wires the buttons, selects the
 * daily tab and then builds both lists, each of which asks for its rows and cells through
 * callbacks. The year must be read before the daily list is built, since its groups and counts
 * come from it. The callbacks hold the view weakly, so a list or button that outlives it gets an
 * empty result or does nothing.
 */
#include "events/daily/ShowroomLayer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/listview/VNLoopListView.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::VNLoopItem;
using GameFrameWork::VNLoopItemType;
using GameFrameWork::VNLoopListView;

using GameFrameWork::SceneObjectHelper;

namespace {

constexpr float kLineGap = 20;
constexpr int kPerLine = 3;
// The tab text's colour while its tab is not selected.
constexpr engine::Color kIdleTab{0.65f, 0.35f, 0.2f, 1};

// Touches the object only when its own flag differs, so a repeated call with the same state
// changes nothing; null is accepted, which lets callers pass a search result straight in.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
// An empty name means `root` itself, which is how the title rows of both lists are filled. A
// missing node or text is passed over silently.
void SetText(engine::SceneObject* root, std::string_view name, const std::string& value) {
    engine::SceneObject* o = name.empty() ? root : SceneObjectHelper::FindTheChildNode(root, name);
    if (auto* text = o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr)
        text->text = value;
}
// The text is set by key through a LocalizationCtrl, one being attached when the object has none,
// so the wording is left to that component.
void SetKey(engine::SceneObject* o, const std::string& key) {
    if (!o) return;
    auto* ctrl = o->GetComponentInChildren<LocalizationCtrl>(true);
    if (!ctrl) ctrl = o->AddComponent<LocalizationCtrl>();
    ctrl->SetKey(key);
}

// A template of a list: a direct child of "Viewport/Content" (the list's
// content has the name of its line template, so a deep search would find it).
engine::SceneObject* Template(engine::SceneObject* list, std::string_view name) {
    engine::SceneObject* viewport = list ? list->FindChild("Viewport") : nullptr;
    engine::SceneObject* content = viewport ? viewport->FindChild("Content") : nullptr;
    engine::SceneObject* tpl = content ? content->FindChild(name) : nullptr;
    if (!tpl)
        engine::Log::Error("ShowroomLayer: no template Viewport/Content/" + std::string(name));
    return tpl;
}

// Moves the lower edge to `bottom` (in the parent's space), keeping the top.
void SetBottom(engine::SceneObject* o, float bottom) {
    if (!o) return;
    auto& t = o->Transform();
    // The top is worked out before the height changes, because both new values depend on it. With
    // pivot 0.5, y 0 and height 1000 the top is 500; a bottom of -400 gives height 900 and y 50,
    // and 50 + 450 is 500 again.
    const float top = t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y);
    t.sizeDelta.y = top - bottom;
    t.anchoredPosition.y = bottom + t.sizeDelta.y * t.pivot.y;
}
// Moves the upper edge up by `by`, keeping the bottom.
void RaiseTop(engine::SceneObject* o, float by) {
    if (!o) return;
    auto& t = o->Transform();
    // The position moves by the pivot's share of the growth. With pivot 0.5, height 1000 and `by`
    // 200 the object moves up 100 while its lower half grows by 100, so the lower edge stays put.
    t.sizeDelta.y += by;
    t.anchoredPosition.y += by * t.pivot.y;
}

}  // namespace

// ---------------------------------------------------------------- controller

void ShowroomLayerCtrl::Bind() {
    // A second run must not get past this point: RaiseTop adds to the present height, so the daily
    // list would grow by another 200 each time.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    Root = SceneObjectHelper::FindTheChildNode(root, "Root");
    CloseBtn = SceneObjectHelper::FindTheChildNode(root, "CloseBtn");
    dailyBtn = SceneObjectHelper::FindTheChildNode(root, "DailyBtn");
    rewardBtn = SceneObjectHelper::FindTheChildNode(root, "RewardBtn");
    Title = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Title");
    dailyListView =
        SceneObjectHelper::GetTheChildNodeComponetScripts<VNLoopListView>(root, "DailyListView");
    rewardListView =
        SceneObjectHelper::GetTheChildNodeComponetScripts<VNLoopListView>(root, "RewardListView");
    Background =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(root, "Background");

    engine::SceneObject* daily = dailyListView ? dailyListView->Owner() : nullptr;
    engine::SceneObject* reward = rewardListView ? rewardListView->Owner() : nullptr;
    const GameDef* def = GameDef::GetInstance();
    if (def->DeviceScreen != GameDef::ScreenType::FullScreen) {
        // Keep the banner's strip free below both lists.
        const float bottom = def->GetBannerHeight(VNSDK::getBannerHeightPx()) + 50;
        for (engine::SceneObject* list : {daily, reward}) {
            if (!list || !list->Parent()) continue;
            const auto& p = list->Parent()->Transform();
            // The parent's lower edge, measured from its pivot, is -height * pivot. A parent 2000
            // high with pivot 0.5 and a banner of 150 gives -1000 + 200, so the list ends at -800.
            SetBottom(list, -p.sizeDelta.y * p.pivot.y + bottom);
        }
    }
    // Without the new activity there is nothing to switch between: the festival list and the
    // parent of the daily button are hidden, and the daily list grows upward by 200. SetBottom
    // kept the top edge and RaiseTop keeps the bottom one, so the two adjustments do not disturb
    // each other.
    if (!GameFestivalManager::GetInstance()->isNewActvity) {
        Show(reward, false);
        if (engine::SceneObject* b = dailyBtn.Get()) Show(b->Parent(), false);
        RaiseTop(daily, 200);
    }
    if (engine::SceneObject* r = Root.Get())
        r->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void ShowroomLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ShowroomLayerCtrl>("ShowroomLayerCtrl");
}

// ---------------------------------------------------------------- festival medals

FestivalMedals FestivalMedals::Read(std::string_view stored) {
    // The text is split at "^" into entries, each entry at "#" into id and date, and the year is
    // the date's first part. "5#2024/10/1^7#2024/12/25^9#2025/1/1" gives three records, groups {1:
    // 2, 2: 1} and groupYears {2024, 2025}.
    FestivalMedals out;
    if (stored.empty()) return out;
    int lastYear = 0;
    for (const std::string& entry :
         GameFrameWork::Extensions::StringSplit(std::string(stored), {"^"})) {
        const auto parts = GameFrameWork::Extensions::StringSplit(entry, {"#"});
        const auto date = parts.size() == 2
                              ? GameFrameWork::Extensions::StringSplit(parts[1], {"/"})
                              : std::vector<std::string>{};
        int year = 0;
        if (parts.size() != 2 || parts[0].empty() || date.empty() ||
            !GameFrameWork::Extensions::IntTryParse(date[0], year)) {
            engine::Log::Warning("ShowroomLayer: festival medal entry \"" + entry +
                                 "\" unreadable; skipped");
            continue;
        }
        // The empty test opens the first group even if its year equals the starting value of
        // lastYear. Only the entry before is compared, so 2024, 2025, 2024 makes three groups. A
        // skipped entry leaves lastYear alone and does not split a group.
        if (out.groups.empty() || year != lastYear) {
            out.groupYears.push_back(year);
            out.groups[static_cast<int>(out.groupYears.size())] = 0;
        }
        lastYear = year;
        // The newest group's key is the number of group years so far. Each record adds one to
        // exactly one group, so the group counts add up to records.size(), the range RewardItem
        // checks its index against.
        ++out.groups[static_cast<int>(out.groupYears.size())];
        out.records.push_back({year, parts[1], parts[0]});
    }
    return out;
}

// ---------------------------------------------------------------- view: set-up

ShowroomLayer::ShowroomLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("ShowroomLayer", std::move(param)) {}

std::map<int, int> ShowroomLayer::DailyGroups(int year) {
    std::map<int, int> groups;
    // For 2026 this gives {1: 12, 2: 12, 3: 12}; for 2023 the loop does not run and the map is
    // empty. Callers turn a group back into its year with FirstYear - 1 + group.
    for (int y = FirstYear; y <= year; ++y) groups[y - FirstYear + 1] = 12;
    return groups;
}

void ShowroomLayer::LoadSuccess() {
    LayerCtrl = CtrlAs<ShowroomLayerCtrl>();
    // The build steps below use LayerCtrl without testing it, so nothing may run past here without
    // a controller.
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    ShowroomLayerCtrl* c = LayerCtrl;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    for (engine::SceneObject* b : {c->CloseBtn.Get(), c->dailyBtn.Get(), c->rewardBtn.Get()})
        if (b)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                b,
                [weak](engine::SceneObject* e) {
                    if (auto me = std::static_pointer_cast<ShowroomLayer>(weak.lock()))
                        me->OnClick(e);
                },
                1, true);
    if (auto* title = c->Title.Get()) SetKey(title->Owner(), "b250");
    SelectTab("DailyBtn");
    // Read once and kept, so the groups, the counts and the scroll target agree even if the year
    // turns while the room is open.
    year_ = engine::DateTime::Now().Year();
    BuildDailyList();
    BuildRewardList();
    SetBackground();
    // A device year before the first medals has no group to scroll to.
    const int group = year_ - (FirstYear - 1);
    // For 2026 the group is 3, the same key DailyGroups gives that year, so the list opens on the
    // current year.
    if (VNLoopListView* daily = c->dailyListView.Get(); daily && group >= 1)
        daily->SmoothMoveToTitle(group, 1, GameFrameWork::LoopItemMovePos::Top,
                                 engine::tween::Ease::InSine, nullptr, false, 12000);
}

// ---------------------------------------------------------------- view: tabs

void ShowroomLayer::SelectTab(std::string_view name) {
    ShowroomLayerCtrl* c = LayerCtrl;
    // The method is public and may be called before LoadSuccess has set the controller.
    if (!c) return;
    const bool daily = name == "DailyBtn";
    // One tab's whole state is its list, its "Back" picture and its text colour. The two calls
    // below get opposite flags, so selecting one tab also clears the other.
    auto tab = [](engine::SceneObject* button, VNLoopListView* list, bool on) {
        if (list) Show(list->Owner(), on);
        Show(SceneObjectHelper::FindTheChildNode(button, "Back"), on);
        if (auto* text =
                SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(button, "Text"))
            text->color = on ? engine::Color{1, 1, 1, 1} : kIdleTab;
    };
    tab(c->dailyBtn.Get(), c->dailyListView.Get(), daily);
    tab(c->rewardBtn.Get(), c->rewardListView.Get(), !daily);
}

// ---------------------------------------------------------------- view: lists

void ShowroomLayer::BuildDailyList() {
    VNLoopListView* list = LayerCtrl->dailyListView.Get();
    if (!list) return;
    dailyGroups_ = DailyGroups(year_);
    auto* dc = DailyChallengeManager::GetInstance();
    // The counts are in place before Init hands the list its callbacks, so DailyItem finds them
    // whenever the first cells are asked for.
    for (const auto& [group, count] : dailyGroups_)
        yearCounts_[FirstYear - 1 + group] = dc->GetYearCompleteNum(FirstYear - 1 + group);
    engine::SceneObject* root = list->Owner();
    list->ItemSpace_Y = kLineGap;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    // The first callback makes a title row or an empty line, the second fills a line with cells.
    // The first needs no view, because a title follows from the group alone: group 2 shows 2025.
    list->Init(
        dailyGroups_, kPerLine, GameFrameWork::LoopListViewType::TopToBottom,
        [](VNLoopListView& v, int, bool isTitle, int group) {
            VNLoopItem* item =
                v.NewLoopItem(isTitle ? VNLoopItemType::TitleItem : VNLoopItemType::ContentItem);
            if (item && isTitle)
                SetText(item->RectTrans(), "", std::to_string(FirstYear - 1 + group));
            return item;
        },
        [weak](VNLoopListView& v, int n, VNLoopItem* line, int group) -> VNLoopItem* {
            auto me = std::static_pointer_cast<ShowroomLayer>(weak.lock());
            return me ? me->DailyItem(v, n, line, group) : nullptr;
        },
        Template(root, "Content"), Template(root, "DailyItem"), Template(root, "Title"),
        GameFrameWork::SubItemAlignType::Left);
}

VNLoopItem* ShowroomLayer::DailyItem(VNLoopListView& list, int n, VNLoopItem* line, int group) {
    VNLoopItem* item = list.NewSubLoopItem(line);
    engine::SceneObject* o = item ? item->RectTrans() : nullptr;
    if (!o) return item;
    // The month repeats every twelve cells, so n = 12 gives 12, n = 13 gives 1 and n = 14 gives 2.
    // The year comes from the group, not from n.
    const int month = (n - 1) % 12 + 1;
    const int year = FirstYear - 1 + group;
    const auto counts = yearCounts_.find(year);
    // A year without counts reads as zero days cleared. The index stays within 0..11 because month
    // is 1..12.
    const int cleared =
        counts == yearCounts_.end() ? 0 : counts->second[static_cast<size_t>(month - 1)];
    // The year matters here for February: 29 days in 2024, 28 in 2025.
    const int days = engine::DateTime::DaysInMonth(year, month);
    // The month names are the text keys "b115" for January to "b126" for December.
    SetKey(SceneObjectHelper::FindTheChildNode(o, "Title"), "b" + std::to_string(month + 114));
    SetText(o, "Bottom", std::to_string(cleared) + "/" + std::to_string(days));
    engine::SceneObject* medal = SceneObjectHelper::FindTheChildNode(o, "Medal");
    // Both pictures get the same sprite name, "Medal2" for February; the tests below decide which
    // of them is seen.
    const std::string sprite = "Medal" + std::to_string(month);
    for (const char* name : {"LockImg", "UnlockImg"})
        if (auto* image =
                SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(medal, name))
            image->sprite = sprite;
    // The two conditions are exact opposites, so one picture shows at a time: in February 2024, 28
    // cleared days keep the lock and 29 lift it.
    Show(SceneObjectHelper::FindTheChildNode(medal, "LockImg"), cleared < days);
    Show(SceneObjectHelper::FindTheChildNode(medal, "UnlockImg"), cleared >= days);
    return item;
}

void ShowroomLayer::BuildRewardList() {
    VNLoopListView* list = LayerCtrl->rewardListView.Get();
    if (!list) return;
    engine::SceneObject* root = list->Owner();
    const std::string stored =
        GameFrameWork::UserFileData::GetInstance()->GetStringForKey("FestivalRewardTotal", "");
    // medals_ keeps the groups and years for the titles, while RewardItem reads the records from
    // the copy in rewarddataList. The two have to come from the same reading.
    medals_ = FestivalMedals::Read(stored);
    rewarddataList = medals_.records;
    Show(SceneObjectHelper::FindTheChildNode(root, "NullImage"), rewarddataList.empty());
    // With no medals the "NullImage" node stands in and the list is not initialised at all.
    if (rewarddataList.empty()) return;
    list->ItemSpace_Y = kLineGap;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    list->Init(
        medals_.groups, kPerLine, GameFrameWork::LoopListViewType::TopToBottom,
        [weak](VNLoopListView& v, int, bool isTitle, int group) {
            VNLoopItem* item =
                v.NewLoopItem(isTitle ? VNLoopItemType::TitleItem : VNLoopItemType::ContentItem);
            auto me = std::static_pointer_cast<ShowroomLayer>(weak.lock());
            // The conditional yields a temporary vector, a copy when the view is alive, and the
            // const reference keeps it alive to the end of the callback.
            const auto& years = me ? me->medals_.groupYears : std::vector<int>{};
            // Unlike the daily titles, these years can skip or repeat, so the title is looked up
            // at group - 1 rather than calculated. Outside that range the row is still returned,
            // with its text untouched.
            if (item && isTitle && group >= 1 && group <= static_cast<int>(years.size()))
                SetText(item->RectTrans(), "",
                        std::to_string(years[static_cast<size_t>(group - 1)]));
            return item;
        },
        [weak](VNLoopListView& v, int n, VNLoopItem* line, int) -> VNLoopItem* {
            auto me = std::static_pointer_cast<ShowroomLayer>(weak.lock());
            return me ? me->RewardItem(v, n, line) : nullptr;
        },
        Template(root, "Content"), Template(root, "RewardItem"), Template(root, "Title"),
        GameFrameWork::SubItemAlignType::Left);
}

VNLoopItem* ShowroomLayer::RewardItem(VNLoopListView& list, int n, VNLoopItem* line) {
    VNLoopItem* item = list.NewSubLoopItem(line);
    engine::SceneObject* o = item ? item->RectTrans() : nullptr;
    // Here n counts from 1 through all records, whatever the group. A number out of range still
    // returns the cell, only unfilled.
    if (!o || n < 1 || n > static_cast<int>(rewarddataList.size())) return item;
    const SRewardData& record = rewarddataList[static_cast<size_t>(n - 1)];
    SetText(o, "TextPart", record.data);
    if (engine::SceneObject* icon = SceneObjectHelper::FindTheChildNode(o, "Icon")) {
        // The position is set afresh on each fill, because the branch below adds 10 to it; a cell
        // filled repeatedly would otherwise creep upward.
        icon->Transform().anchoredPosition = {0, 25};
        auto* anime = AnimeManager::GetInstance();
        // The id "16" is drawn under a fixed name with both flags off; other ids are passed on as
        // they are with both flags on.
        if (record.reward == "16") {
            anime->GetRewardMetalIcon_festivalGen2(icon, "huodong", false, 0.7f, false);
            // Without the festival's art the placeholder sits a little higher.
            if (!GameDef::SpriteAtlasFestivalGen2) icon->Transform().anchoredPosition.y += 10;
        } else {
            anime->GetRewardMetalIcon_festivalGen2(icon, record.reward, true, 0.7f, true);
        }
    }
    return item;
}

// ---------------------------------------------------------------- view: background, clicks

void ShowroomLayer::SetBackground() {
    engine::ui::Image* image = LayerCtrl->Background.Get();
    if (!image) return;
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    // The sprite's name is the position of the first "3" in the states: {"1", "3", "0"} gives "1".
    // With no "3" the name falls back to "0".
    const auto it = std::find(states.begin(), states.end(), "3");
    const std::string name =
        it == states.end() ? "0" : std::to_string(std::distance(states.begin(), it));
    // The skins' bundle loads at start-up; without it the layout's colour stays.
    auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
    if (!assets->AssetBundleReady("background", "background")) return;
    auto art =
        assets->LoadSpriteFromSpriteAtlas("background", "background", "background", name, true);
    if (art) image->sprite = art->Name();
}

void ShowroomLayer::OnClick(engine::SceneObject* element) {
    if (!element) return;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    // Clicks are told apart by node name, and the tab names go on to SelectTab unchanged, so
    // renaming a button in the layout breaks its action.
    const std::string& name = element->Name();
    if (name == "CloseBtn") {
        OpenViewManager::CloseShowroomLayer();
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_CLOSE_SHOW_ROOM_LAYER);
    } else if (name == "DailyBtn" || name == "RewardBtn") {
        SelectTab(name);
    }
}
