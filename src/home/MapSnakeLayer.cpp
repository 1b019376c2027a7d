/*
 * Shows the levels as a scrolling path and starts the one tapped. LoadSuccess has the controller's
 * Bind put a source and a recycling list on the scroll object; the source fixes the cell count,
 * scrolls to the player's level and supplies pooled cells. Positions count from the top and levels
 * from the bottom, so BindCell turns one into the other. LogicUpdate gives the current level's
 * cell its halo and sorting, with EffectFlag in the cell telling whether that is still to do. A
 * tap runs GotoLevel, which sets up the managers and closes the map 0.3 s later.
 */
#include "home/MapSnakeLayer.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

// Null for a null parent or an index past the end, so callers can pass the result straight to
// Show, which ignores it.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && o->ChildCount() > i ? o->Child(i) : nullptr;
}

void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* s = o.Get())
        if (s->ActiveSelf() != on) s->SetActive(on);
}

// Gives a part of a cell its own sorting order, on the sorting layer of the
// canvas it is drawn in (so that it stays above the screen's background).
void SetSorting(const engine::Handle<engine::SceneObject>& o, int order) {
    engine::SceneObject* s = o.Get();
    if (!s) return;
    int layer = 0;
    // The search starts at the parent, so a canvas added here by an earlier call is not taken for
    // the outer one. With no canvas above, layer 0 is used.
    for (engine::SceneObject* p = s->Parent(); p; p = p->Parent())
        if (auto* outer = p->GetComponent<engine::ui::Canvas>()) {
            layer = outer->sortingLayer;
            break;
        }
    auto* canvas = s->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = s->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = layer;
    canvas->sortingOrder = order;
}

// The number of configured levels. ScrollCellIndex compares it with a level number, which relies
// on levels being numbered from 1 without gaps.
int LevelCount() {
    return static_cast<int>(LevelManager::GetInstance()->LevelConfigDic.size());
}

}  // namespace

// ---------------------------------------------------------------- controller

void MapSnakeLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<MapSnakeLayerCtrl>("MapSnakeLayerCtrl");
}

// The guard matters because the steps below are not repeatable: a second run would shrink the list
// again and add a second source and list.
void MapSnakeLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    const std::pair<const char*, Element*> names[] = {
        {"TopArea", &TopArea},   {"CloseBt", &CloseBt},
        {"RelocaBt", &RelocaBt}, {"ScrollRect", &_scrollRect},
        {"Item", &item},         {"Content", &itemList},
        {"AnimeBox", &AnimeBox}, {"BannerArea", &BannerArea},
        {"BGArea", &BGArea},
    };
    for (const auto& [name, member] : names) {
        *member = SceneObjectHelper::FindTheChildNode(root, name);
        // A missing node is logged but does not stop the set-up; its handle stays empty, and the
        // code that uses it tests for that.
        if (!*member) engine::Log::Error(std::string("MapSnakeLayerCtrl: no ") + name);
    }
    // The scale has to be set before the title height is computed below, which multiplies by
    // TopArea's localScale.
    const engine::Vector3 s = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    for (const Element* e : {&TopArea, &RelocaBt})
        if (engine::SceneObject* o = e->Get()) o->Transform().localScale = s;
    GameDef* def = GameDef::GetInstance();
    const float banner = def->GetBannerHeight(0);
    if (engine::SceneObject* list = _scrollRect.Get()) {
        // The path scrolls between the title bar (hung from the top) and the
        // banner: it neither runs under the title nor hides behind the banner.
        float title = 0;
        if (engine::SceneObject* top = TopArea.Get())
            title = -top->Transform().anchoredPosition.y +
                    engine::ui::RectSize(*top).y * top->Transform().localScale.y;
        // Shortens the list by both strips and shifts its middle by half their difference. With
        // title 200 and banner 100 it loses 300 and moves down 50, so, for a pivot in the middle,
        // the top edge drops 200 and the bottom edge rises 100.
        list->Transform().sizeDelta.y -= banner + title;
        list->Transform().anchoredPosition.y += (banner - title) / 2;
        // The source is created first: the list hands its cells to it.
        auto* source = list->AddComponent<InitOnStart>();
        source->item = item;
        source->covers = {TopArea, CloseBt, RelocaBt};
        List = list->AddComponent<engine::ui::RecycleList>();
        List->cellHeight = item ? engine::ui::RectSize(*item).y : 300;
        List->source = engine::Handle<engine::ui::RecycleListSource>(source);
    }
    if (engine::SceneObject* strip = BannerArea.Get())
        strip->Transform().sizeDelta = {
            def->realSize.x > 0 ? def->realSize.x : GameDef::ResolutionWidth, banner};
}

// ---------------------------------------------------------------- source

void InitOnStart::OnCreate() {
    // Uses only the managers, since Bind fills item and covers after AddComponent has returned. An
    // arena UpperLimit of 1 or more decides the count; otherwise it is every configured level if
    // the current one may be entered, else the path ends at the current level.
    LevelManager* lm = LevelManager::GetInstance();
    const ArenaManager* arena = ArenaManager::GetInstance();
    if (arena->Player && arena->Player->UpperLimit >= 1)
        totalCount = arena->Player->UpperLimit;
    else if (home::HomeNeighbours::Get().CanEnterNormalLevel(lm->CurLevelSerial))
        totalCount = LevelCount();
    else
        totalCount = lm->CurLevelSerial;
    // Capped so that the level scrolled to has a cell even when the path ends below the highest
    // level reached.
    curLevel = std::min(lm->MaxLevelSerial, totalCount);
}

// The count goes in before the scroll, because ShowLevel works out positions from the end of the
// list. This first scroll takes no time, so the map opens at the player's level.
void InitOnStart::Start() {
    auto* list = Owner()->GetComponent<engine::ui::RecycleList>();
    if (!list) return;
    list->SetTotalCount(totalCount);
    ShowLevel(curLevel, 0);
}

// Measures how many cells fit around the covers. Example with world and local units equal, cells
// of 300, no spacing, a view of 1500 and covers reaching 200 into it: under = ceil(200 / 300) = 1,
// whole = floor(1200 / 300) + 1 = 5, fromEnd = floor(1000 / 300) + 1 = 4.
InitOnStart::ClearFit InitOnStart::FitClear(const engine::ui::RecycleList& list) const {
    auto* view = Owner()->GetComponent<engine::ui::ScrollView>();
    engine::SceneObject* port = view && view->viewport ? view->viewport.Get() : Owner();
    const engine::Rect shown = engine::ui::WorldRect(*port);
    const float height = engine::ui::RectSize(*port).y;
    // A view without size gives all zeros. ShowLevel then treats no level as early and puts the
    // wanted level's own cell at the top.
    if (height <= 0 || shown.height <= 0) return {};
    const float top = shown.y + shown.height;
    float clearTop = top;
    for (const auto& cover : covers)
        if (cover && cover->ActiveInHierarchy())
            clearTop = std::min(clearTop, engine::ui::WorldRect(*cover).y);
    // In world units, as the covers are measured.
    const float perUnit = shown.height / height;
    const float step = (list.cellHeight + list.spacing) * perUnit;
    const float cell = list.cellHeight * perUnit;
    // Absorbs rounding error in the divisions, so that a ratio of 2.9999 still counts as 3 cells
    // and 1.0001 covered cells do not become 2.
    constexpr float kSlack = 1e-3f;
    auto fitting = [&](float room) {
        // The first cell needs only its own height and each further one a full step with spacing,
        // hence the cell taken off before dividing and the 1 added after.
        return room < cell ? 0 : static_cast<int>(std::floor((room - cell) / step + kSlack)) + 1;
    };
    ClearFit fit;
    fit.under = std::max(0, static_cast<int>(std::ceil((top - clearTop) / step - kSlack)));
    fit.whole = fitting(shown.height);
    fit.fromEnd = fitting(clearTop - shown.y);
    return fit;
}

void InitOnStart::ShowLevel(int level, float seconds) {
    auto* list = Owner()->GetComponent<engine::ui::RecycleList>();
    if (!list) return;
    // On a tall screen nine early levels stand over level 1; on a shorter one
    // as many as fit clear of the title bar, so the player's level is never
    // under it nor above the view.
    constexpr int kFromEnd = 9, kAbove = 4;
    const ClearFit fit = FitClear(*list);
    if (level <= std::min(kFromEnd, fit.fromEnd)) {
        list->ScrollToCell(totalCount - 1, seconds, tween::Ease::OutQuad,
                           engine::ui::ListEdge::Bottom);
        return;
    }
    // At least as many cells above as the covers hide, at most as many as leave the level itself
    // in view. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires. With under 1 and whole 4 the result is 3.
    const int above = std::clamp(kAbove, fit.under, std::max(fit.under, fit.whole - 1));
    // A level stands at position totalCount - level, and the cell scrolled to is that many places
    // higher. With 100 levels, level 50 and 4 above, that is position 46, which shows level 54.
    list->ScrollToCell(totalCount - level - above, seconds);
}

// Reuses the cell returned last, dropping pooled handles whose object no longer exists. A reused
// cell already has its callback and button binding, so only a fresh clone goes through Setup.
// Without a template the result is null.
engine::SceneObject* InitOnStart::TakeCell(engine::SceneObject& content, int) {
    while (!pool.empty()) {
        engine::Handle<engine::SceneObject> cell = pool.back();
        pool.pop_back();
        if (!cell) continue;
        cell->SetActive(true);
        return cell.Get();
    }
    if (!item) return nullptr;
    engine::SceneObject* cell = engine::ui::Instantiate(*item, &content, nullptr);
    cell->SetActive(true);
    auto* callback = cell->AddComponent<ScrollSnakeIndexCallback>();
    callback->owner = engine::Handle<InitOnStart>(this);
    callback->Setup();
    return cell;
}

// Turns the position round: with 50 cells, position 0 passes 49 and becomes level 50, while
// position 49 passes 0 and becomes level 1.
void InitOnStart::BindCell(engine::SceneObject& cell, int position) {
    if (auto* callback = cell.GetComponent<ScrollSnakeIndexCallback>())
        callback->ScrollCellIndex(totalCount - 1 - position);
}

void InitOnStart::ReturnCell(engine::SceneObject& cell) {
    cell.SetActive(false);
    pool.emplace_back(&cell);
}

// ---------------------------------------------------------------- cell

void ScrollSnakeIndexCallback::Setup() {
    engine::SceneObject* root = Owner();
    auto find = [root](const char* name) {
        return engine::Handle<engine::SceneObject>(SceneObjectHelper::FindTheChildNode(root, name));
    };
    LevelBt = find("LevelBt");
    text = find("Text");
    LockOBj = find("LockOBj");
    pathImg = find("pathImg");
    pathImgNew = find("pathImgNew");
    CurlevelHalo = find("CurlevelHalo");
    ImgArr = find("ImgArr");
    // The connectors are known by their child order under pathImgNew, so reordering them in the
    // layout would swap the path's sides. A missing child leaves an empty handle, which Show
    // skips.
    LeftUp = ChildAt(pathImgNew.Get(), 0);
    LeftDown = ChildAt(pathImgNew.Get(), 1);
    RightUp = ChildAt(pathImgNew.Get(), 2);
    RightDown = ChildAt(pathImgNew.Get(), 3);
    // Read once, when the cell is made; binding the cell to another level does not read it again.
    // The colours, the lock and the tap check all compare with this value.
    curLevel = LevelManager::GetInstance()->MaxLevelSerial;
    if (ImgArr) ImgArr->Transform().localScale = engine::Vector3::One();
    engine::Handle<ScrollSnakeIndexCallback> self(this);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        LevelBt.Get(),
        [self](engine::SceneObject*) {
            if (self) self->GotoLevel();
        },
        1);
}

void ScrollSnakeIndexCallback::setNewPath(PathType type) {
    switch (type) {
        case PathType::Left:
            Show(LeftUp, true), Show(LeftDown, true), Show(RightUp, false), Show(RightDown, false);
            break;
        case PathType::Mind:
            Show(LeftUp, false), Show(LeftDown, false), Show(RightUp, false),
                Show(RightDown, false);
            break;
        case PathType::Right:
            Show(LeftUp, false), Show(LeftDown, false), Show(RightUp, true), Show(RightDown, true);
            break;
        // Hides only the upper connectors, so that the path stops at this cell. The lower ones
        // stay as the preceding Left or Right set them, so End has to follow one of those.
        case PathType::End:
            Show(LeftUp, false), Show(RightUp, false);
            break;
    }
}

// Sets everything that depends on the level, since a recycled cell still carries the look of its
// last one. Odd levels stand in the middle and even ones alternate: 2 at -270, 4 at 270, 6 at
// -270.
void ScrollSnakeIndexCallback::ScrollCellIndex(int v) {
    const int n = v + 1;
    index = n;
    const std::string name = std::to_string(n);
    if (text)
        if (auto* t = text->GetComponent<engine::ui::Text>()) t->text = name;
    // The object's name is more than a label: RelocaLevels reads it back as a number to learn
    // which level is on show.
    Owner()->SetName(name);
    auto place = [](const engine::Handle<engine::SceneObject>& o, float x) {
        if (o) o->Transform().anchoredPosition = {x, 0};
    };
    // The halo rings the level button wherever the button sits.
    if (n % 2 == 0) {
        const bool right = n % 4 == 0;
        place(LevelBt, right ? 270.0f : -270.0f);
        place(ImgArr, right ? 270.0f : -270.0f);
        place(CurlevelHalo, right ? 270.0f : -270.0f);
        setNewPath(right ? PathType::Right : PathType::Left);
        if (n == LevelCount()) {
            engine::Log::Info("最终关卡: " + name);
            setNewPath(PathType::End);
        }
    } else {
        place(LevelBt, 0);
        place(ImgArr, 0);
        place(CurlevelHalo, 0);
        place(pathImg, 0);
        setNewPath(PathType::Mind);
    }
    Show(LockOBj, false);
    engine::Color colour = Unlock_Color;
    if (n > curLevel) {
        Show(CurlevelHalo, false);
        Show(LockOBj, true);
        colour = lock_Color;
    } else if (n == curLevel) {
        // The halo is left alone here; LogicUpdate turns it on through SetItemEffect, together
        // with the sorting that goes with it.
        colour = Cur_Color;
    } else {
        Show(CurlevelHalo, false);
    }
    if (text)
        if (auto* t = text->GetComponent<engine::ui::Text>()) t->color = colour;
    if (ImgArr) ImgArr->Transform().localScale = engine::Vector3::One();
}

// Works once per activation: EffectFlag true means the effect is not applied yet, and
// CloseItemEffect sets it again. The path is drawn at s, the halo above it at s + 1, and the
// picture and button on top at s + 2.
void ScrollSnakeIndexCallback::SetItemEffect(int s) {
    if (index != curLevel || !EffectFlag) return;
    Show(CurlevelHalo, true);
    SetSorting(pathImg, s);
    SetSorting(pathImgNew, s);
    SetSorting(ImgArr, s + 2);
    SetSorting(CurlevelHalo, s + 1);
    SetSorting(LevelBt, s + 2);
    EffectFlag = false;
}

void ScrollSnakeIndexCallback::CloseItemEffect(int s) {
    if (ImgArr) ImgArr->Transform().localScale = engine::Vector3::One();
    SetSorting(pathImg, s);
    SetSorting(pathImgNew, s);
    SetSorting(ImgArr, s);
    SetSorting(LevelBt, s + 2);
    Show(CurlevelHalo, false);
    EffectFlag = true;
}

// Starts the tapped level. The old mode's flags are cleared and the new serial is set before the
// play screen is shown again or loaded, so that it starts with the managers already switched.
void ScrollSnakeIndexCallback::GotoLevel() {
    if (curLevel < index) {
        engine::Log::Info(std::to_string(index) + "未解锁");
        return;
    }
    // One start per map: its leaving takes 0.3 s.
    if (!owner || owner->Leaving) return;
    // Stays set from here on, for the whole map, because the cells share one source.
    owner->Leaving = true;
    LevelManager* lm = LevelManager::GetInstance();
    // Called while CurLevelSerial and the mode flags still describe the level being left.
    lm->SendPlayerActs();
    // Leaving a festival or arena level for a normal one: their open flags go.
    CyclicalFestivalManager* cf = CyclicalFestivalManager::GetInstance();
    if (cf->IsOpenCyclicalLevel) {
        cf->IsOpenCyclicalLevel = false;
        cf->StorageCurCF();
        CyclicalUIDataManager::GetInstance()->ClearData();
    }
    ArenaManager* arena = ArenaManager::GetInstance();
    if (arena->IsOpenArenaLevel) {
        arena->IsOpenArenaLevel = false;
        if (arena->Player) {
            arena->Player->InArenaLayer = false;
            arena->SetPlayerInfoToStorage();
        }
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::FakeLoad);
        GameFrameWork::Messenger::Broadcast("MSG_BROLAYER_PLAYBGM");
    }
    MySdkTool* sdk = MySdkTool::GetInstance();
    sdk->MyTGAEvent("gga_map_start", {"level"}, {std::to_string(index)});
    engine::Log::Info("前往关卡" + std::to_string(index));
    sdk->SendEvent_TrytoPlay();
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = false;
    lm->SetIsOpenInfiniteLevel(false);
    lm->SetIsInfiniteLevelContinue(false);
    lm->CurLevelSerial = index;
    if (index <= 29) GameFrameWork::Messenger::Broadcast("MSG_BUBBLE_VIDEO_STOP");
    if (lm->IsNormalLevel()) {
        // A key not stored yet reads as true, so the first start of a level sets IsFirstEnter and
        // writes false for later ones. Each level has its own key, ending in its number.
        auto* store = GameFrameWork::UserFileData::Instance();
        const std::string key = "gga_user_abilities_isfirst" + std::to_string(index);
        lm->IsFirstEnter = store->GetBoolForKey(key, true);
        store->SetBoolForKey(key, false);
    }
    // An existing play screen is brought back and told to set itself up again; otherwise the
    // loading screen takes over.
    if (OpenViewManager::IsExist("GameLayer")) {
        OpenViewManager::ReDisplay("GameLayer");
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_GAMELAYER_INITGAMELAYER);
    } else {
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    }
    auto* stack = GameFrameWork::UIHelper::GameUIManager::GetInstance();
    for (const char* view : {"HomeGuideBarLayer", "SettlementBetaLayer", "ArenaHomeLayer"})
        if (auto type = OpenViewManager::ScreenType(view); type && OpenViewManager::IsExist(view)) {
            GameFrameWork::Messenger::Broadcast("RemoveCoinBarTest");
            stack->CloseView(*type);
        }
    engine::SceneObject* cell = Owner();
    // The cell moves to where it already is, so the tween serves purely as a 0.3 s delay before
    // the map and the pause and settings views are closed. The callback captures only the view
    // stack and so does not depend on the cell.
    tween::LocalMove(cell, cell->Transform().anchoredPosition, 0.3f)
        .SetTarget(cell)
        .OnComplete([stack] {
            for (const char* view : {"MapSnakeLayer", "PauseLayer", "SetReleaseLayer"})
                if (auto type = OpenViewManager::ScreenType(view);
                    type && OpenViewManager::IsExist(view))
                    stack->CloseView(*type);
        });
}

// ---------------------------------------------------------------- view

MapSnakeLayer::MapSnakeLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("MapSnakeLayer", std::move(p)) {
    curLevel = LevelManager::GetInstance()->MaxLevelSerial;
}

// Null until LoadSuccess has found the controller. A non-null result therefore also proves that
// _MapSnakeLayerCtrl is set, which RelocaLevels relies on.
InitOnStart* MapSnakeLayer::Source() const {
    engine::SceneObject* list =
        _MapSnakeLayerCtrl ? _MapSnakeLayerCtrl->_scrollRect.Get() : nullptr;
    return list ? list->GetComponent<InitOnStart>() : nullptr;
}

void MapSnakeLayer::LoadSuccess() {
    _MapSnakeLayerCtrl = CtrlAs<MapSnakeLayerCtrl>();
    if (!_MapSnakeLayerCtrl) {
        engine::Log::Error("MapSnakeLayer: the layout has no MapSnakeLayerCtrl");
        return;
    }
    MapSnakeLayerCtrl* c = _MapSnakeLayerCtrl;
    c->Bind();
    c->AddListener("ReLocaMap", MsgCallback<>([this] { RelocaLevels(curLevel); }));
    c->AddListener("MSG_SWITCH_BG_SKIN", MsgCallback<>([this] { RefreshBackground(); }));
    GameDef* def = GameDef::GetInstance();
    // The width is set on the template because TakeCell clones it. ResolutionWidth stands in while
    // the real size is not known.
    if (c->item)
        c->item->Transform().sizeDelta.x =
            def->realSize.x > 0 ? def->realSize.x : GameDef::ResolutionWidth;
    RefreshBackground();
    InAnime();
    // The click handler holds the view weakly, so a tap that arrives after the view is gone does
    // nothing. shared_from_this needs the view to be owned by a shared_ptr already, so this cannot
    // run from the constructor.
    std::weak_ptr<UIViewBase> weak = shared_from_this();
    auto click = [weak](engine::SceneObject* o) {
        if (auto self = std::static_pointer_cast<MapSnakeLayer>(weak.lock())) self->OnClick(o);
    };
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(c->RelocaBt.Get(), click, 1);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(c->CloseBt.Get(), click, 1);
}

void MapSnakeLayer::InAnime() {
    MapSnakeLayerCtrl* c = _MapSnakeLayerCtrl;
    engine::SceneObject* box = c ? c->AnimeBox.Get() : nullptr;
    if (!box) return;
    box->Transform().localScale = {0.8f, 0.8f, 0.8f};
    std::weak_ptr<UIViewBase> weak = shared_from_this();
    tween::ScaleTo(box, FullScale, 0)
        .SetEase(tween::Ease::OutBack)
        .SetTarget(box)
        .OnComplete([weak] {
            // The view may be gone by the time the tween completes, so it and its controller are
            // looked up again.
            auto self = std::static_pointer_cast<MapSnakeLayer>(weak.lock());
            MapSnakeLayerCtrl* ctrl = self ? self->_MapSnakeLayerCtrl : nullptr;
            if (!ctrl) return;
            // Above the current level's parts (up to the screen's order + 2).
            const int order = (ctrl->CtrlCanvas ? ctrl->CtrlCanvas->sortingOrder : 0) + 3;
            for (const auto* e : {&ctrl->CloseBt, &ctrl->RelocaBt, &ctrl->BannerArea})
                SetSorting(*e, order);
        });
}

void MapSnakeLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    // Both buttons share this handler and are told apart by object name, so these strings must
    // match the names Bind searches for. The conditional makes a temporary, which the reference
    // keeps alive.
    const std::string& name = clicked ? clicked->Name() : std::string();
    if (name == "CloseBt")
        Close();
    else if (name == "RelocaBt")
        RelocaLevels(curLevel);
    else
        engine::Log::Error("map layer 点击出现错误");
}

// The cells are cleared first, while the controller and its list are still there.
void MapSnakeLayer::Close() {
    if (_MapSnakeLayerCtrl && _MapSnakeLayerCtrl->List) _MapSnakeLayerCtrl->List->ClearCells();
    OpenViewManager::CloseMapSnakeLayer();
}

void MapSnakeLayer::RelocaLevels(int level) {
    InitOnStart* source = Source();
    if (!source || !_MapSnakeLayerCtrl->List) return;
    engine::ui::RecycleList& list = *_MapSnakeLayerCtrl->List;
    const int order =
        _MapSnakeLayerCtrl->CtrlCanvas ? _MapSnakeLayerCtrl->CtrlCanvas->sortingOrder : 0;
    // Resets every live cell, which also sets EffectFlag again, so the next LogicUpdate puts the
    // effect back on the current level's cell.
    for (const auto& cell : list.Cells())
        if (cell.object)
            if (auto* cb = cell.object->GetComponent<ScrollSnakeIndexCallback>())
                cb->CloseItemEffect(order);
    int shown = 0;
    if (!list.Cells().empty() && list.Cells().front().object)
        shown = std::atoi(list.Cells().front().object->Name().c_str());
    // Near targets scroll for half a second and far ones jump. From level 1500 to 20 the distance
    // is 1480, so the move is immediate. With no live cell, shown is 0.
    const float seconds = std::abs(shown - curLevel) <= 1000 ? 0.5f : 0.0f;
    source->ShowLevel(level, seconds);
}

void MapSnakeLayer::LogicUpdate() {
    if (!_MapSnakeLayerCtrl || !_MapSnakeLayerCtrl->List) return;
    const int order =
        _MapSnakeLayerCtrl->CtrlCanvas ? _MapSnakeLayerCtrl->CtrlCanvas->sortingOrder : 0;
    // The highest level is read afresh on every update. A cell that carried the effect and was
    // since bound to another level is caught by the EffectFlag test and put back.
    const int max = LevelManager::GetInstance()->MaxLevelSerial;
    for (const auto& cell : _MapSnakeLayerCtrl->List->Cells()) {
        if (!cell.object) continue;
        auto* cb = cell.object->GetComponent<ScrollSnakeIndexCallback>();
        if (!cb) continue;
        if (cb->index == max)
            cb->SetItemEffect(order);
        else if (!cb->EffectFlag)
            cb->CloseItemEffect(order);
    }
}

void MapSnakeLayer::RefreshBackground() {
    if (!_MapSnakeLayerCtrl) return;
    // The place of the first entry equal to "3" is the background's sprite name: found third, it
    // gives "2". With no such entry the name is "0".
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    auto it = std::find(states.begin(), states.end(), "3");
    const std::string name =
        it == states.end() ? "0" : std::to_string(std::distance(states.begin(), it));
    engine::SceneObject* bg = _MapSnakeLayerCtrl->BGArea.Get();
    auto* image = bg ? bg->GetComponent<engine::ui::Image>() : nullptr;
    auto sprite = [](const std::string& n) {
        auto art =
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
                "background", "background", "background", n, true);
        return art ? art->Name() : std::string();
    };
    if (name == "0") {
        Show(ChildAt(bg, 0), true);
        Show(ChildAt(bg, 1), true);
        if (image) image->sprite = sprite("0");
    } else if (name != BGImageName || (image && image->sprite.empty())) {
        // Reached when the name has changed or the image has no sprite yet. The first two children
        // are shown only with background "0".
        Show(ChildAt(bg, 0), false);
        Show(ChildAt(bg, 1), false);
        if (image) image->sprite = sprite(name);
        if (engine::SceneObject* strip = _MapSnakeLayerCtrl->BannerArea.Get())
            if (auto* s = strip->GetComponent<engine::ui::Image>()) s->sprite = sprite(name);
    }
    // Stored last, because the test above compares with the previous name.
    BGImageName = name;
}
