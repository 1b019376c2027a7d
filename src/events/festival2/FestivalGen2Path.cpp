#include "events/festival2/FestivalGen2Path.h"

#include <string>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/LocalizationManager.h"
#include "shell/AnimeManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;

namespace {
GameFestivalUnit* Focus() {
    auto* manager = GameFestivalManager::GetInstance();
    return manager->GameFestivalList.Get(manager->FocusFestivalID());
}
void SetSprite(engine::SceneObject* object, const char* sprite) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::ui::Image>()) image->sprite = sprite;
}
}  // namespace

namespace festival2 {

Relocation RelocationOf(int r, int n) {
    if (r < 2) return {Relocation::Mode::FromEnd, n - 1};
    if (r < n - 3) return {Relocation::Mode::JumpTo, n - r - 3};
    return {Relocation::Mode::JumpTo, 0};
}

Columns ColumnsOf(int curIndex, int count, int current) {
    const int self = curIndex - 1;
    const bool isCurrent = self == current;
    if (curIndex == 1) return {{false, 0}, {true, isCurrent ? 0.f : 1.f}};
    if (curIndex == count) return {{true, isCurrent ? 1.f : 0.f}, {false, 0}};
    if (isCurrent) return {{true, 1}, {true, 0}};
    if (self < current) return {{true, 1}, {true, 1}};
    return {{true, 0}, {true, 0}};
}

void ShowRewardIcon(engine::ui::Image* image, int kind, int amount) {
    if (!image || kind == 9) return;
    if (auto picture = AnimeManager::Instance()->GetRewardIcon_festivalGen2(kind, amount))
        image->sprite = picture->Name();
}

}  // namespace festival2

// ---------------------------------------------------------------- cell

void ScrollSnakeIndexCallback_Festival::OnCreate() {
    engine::Handle<ScrollSnakeIndexCallback_Festival> self(this);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(Find("CheckRewardBtn"),
                                                             [self](engine::SceneObject*) {
                                                                 if (auto* me = self.Get())
                                                                     me->RefreshRewardDetail();
                                                             });
}

engine::SceneObject* ScrollSnakeIndexCallback_Festival::Find(const char* name) const {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
}

void ScrollSnakeIndexCallback_Festival::ScrollCellIndex(int i) {
    CurIndex = i + 1;
    if (auto* text =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                Owner(), "IndexText"))
        text->text = std::to_string(CurIndex);
    Owner()->SetName(std::to_string(CurIndex));
    AbsoluteIndex = i;
    RefreshReward();
}

void ScrollSnakeIndexCallback_Festival::RefreshReward() {
    GameFestivalUnit* festival = Focus();
    if (!festival || AbsoluteIndex < 0 ||
        AbsoluteIndex >= static_cast<int>(festival->FestivalInfoList.size()))
        return;
    const int current = festival->curGetRewardIndex();
    const int count = static_cast<int>(festival->FestivalInfoList.size());
    const auto columns = festival2::ColumnsOf(CurIndex, count, current);
    const std::pair<const char*, festival2::Column> parts[] = {{"StateColumnDown", columns.below},
                                                               {"StateColumnUp", columns.above}};
    for (auto [name, column] : parts) {
        engine::SceneObject* segment = Find(name);
        if (!segment) continue;
        segment->SetActive(column.shown);
        if (segment->ChildCount() > 0)
            if (auto* fill = segment->Child(0)->GetComponent<engine::ui::Image>())
                fill->fillAmount = column.fill;
    }
    const auto& info = festival->FestivalInfoList[static_cast<size_t>(AbsoluteIndex)];
    engine::SceneObject* icon = Find("StateRewardIconImg");
    engine::SceneObject* chest = Find("StateRewardChest");
    const bool single = info.RewardCount() == 1;
    if (icon) icon->SetActive(single);
    if (chest) chest->SetActive(!single);
    if (single && icon) {
        for (size_t kind = 0; kind < info.RewardCountList.size(); ++kind) {
            const int amount = info.RewardCountList[kind];
            if (amount == 0) continue;
            auto* count =
                GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                    icon, "CountText");
            if (count)
                count->text = kind == 8 ? "x 1" : kind == 9 ? "" : "x " + std::to_string(amount);
            festival2::ShowRewardIcon(icon->GetComponent<engine::ui::Image>(),
                                      static_cast<int>(kind), amount);
        }
    }
    const bool isCurrent = AbsoluteIndex == current;
    engine::SceneObject* lock = Find("StateLockIcon");
    engine::SceneObject* halo = Find("Halo");
    engine::SceneObject* collected = Find("StateRewardCollected");
    if (info.IsGet) {
        if (lock) lock->SetActive(false);
        SetSprite(Find("StateIndexIcon"), "complete");
        SetSprite(Find("StateRewardBg"), "jiangping");
        if (halo) halo->SetActive(false);
        if (chest) chest->SetActive(false);
        if (icon) icon->SetActive(false);
        if (collected) collected->SetActive(true);
        return;
    }
    if (lock) lock->SetActive(!isCurrent);
    SetSprite(Find("StateIndexIcon"), isCurrent ? "current" : "weiwancheng");
    SetSprite(Find("StateRewardBg"), isCurrent ? "jiangping1" : "jiangping2");
    if (halo) halo->SetActive(isCurrent);
    if (collected) collected->SetActive(false);
}

void ScrollSnakeIndexCallback_Festival::RefreshRewardDetail() {
    GameFestivalUnit* festival = Focus();
    engine::SceneObject* up = Find("RewardDetailUp");
    engine::SceneObject* down = Find("RewardDetailDown");
    if (!festival || !up || !down) return;
    const bool open = up->ActiveSelf() || down->ActiveSelf();
    if (festival->isGetAllReward() || open || AbsoluteIndex < festival->curGetRewardIndex()) {
        CloseRewardDetail();
        return;
    }
    Messenger::Broadcast(GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL);
    const engine::SceneObject* bench = Benchmark.Get();
    const bool upwards =
        !bench || engine::ui::WorldPosition(*bench).y >= engine::ui::WorldPosition(*Owner()).y;
    engine::SceneObject* shown = upwards ? up : down;
    shown->SetActive(true);
    if (auto* text =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                shown, "Slot_Text"))
        text->text = LocalizationManager::Instance()->SetText_FestivalGen2(6, {});
}

void ScrollSnakeIndexCallback_Festival::CloseRewardDetail() {
    for (const char* name : {"RewardDetailUp", "RewardDetailDown"})
        if (engine::SceneObject* p = Find(name)) p->SetActive(false);
}

// ---------------------------------------------------------------- list

engine::SceneObject* InitOnStart_Festival::GetObject() {
    while (!pool.empty()) {
        engine::SceneObject* cell = pool.top().Get();
        pool.pop();
        if (!cell) continue;
        cell->SetActive(true);
        return cell;
    }
    engine::SceneObject* tpl = item.Get();
    if (!tpl) return nullptr;
    engine::SceneObject* cell = engine::ui::Instantiate(*tpl, Owner(), nullptr);
    cell->SetActive(true);
    if (!cell->GetComponent<ScrollSnakeIndexCallback_Festival>())
        cell->AddComponent<ScrollSnakeIndexCallback_Festival>();
    return cell;
}

void InitOnStart_Festival::ReturnObject(engine::SceneObject* cell) {
    if (!cell) return;
    cell->SetActive(false);
    cell->SetParent(Owner());
    pool.push(cell);
}

void InitOnStart_Festival::ProvideData(engine::SceneObject* cell, int listIndex) {
    if (auto* view = cell ? cell->GetComponent<ScrollSnakeIndexCallback_Festival>() : nullptr)
        view->ScrollCellIndex(totalRewardCount - 1 - listIndex);
}

void InitOnStart_Festival::Relocation(engine::SceneObject* scrollRect, engine::SceneObject* content,
                                      engine::SceneObject* benchmark) {
    GameFestivalUnit* festival = Focus();
    if (!festival || !content) return;
    totalRewardCount = static_cast<int>(festival->FestivalInfoList.size());
    curRewardIndex = std::min(festival->curGetRewardIndex() + 1, totalRewardCount);
    // Cells back to the pool, then one per list position, the last target on top.
    while (content->ChildCount() > 0) ReturnObject(content->Child(0));
    for (int i = 0; i < totalRewardCount; ++i) {
        engine::SceneObject* cell = GetObject();
        if (!cell) return;
        cell->SetParent(content);
        cell->Transform().anchorMin = cell->Transform().anchorMax = {0.5f, 1};
        cell->Transform().anchoredPosition = {0, -CellHeight * (static_cast<float>(i) + 0.5f)};
        cell->GetComponent<ScrollSnakeIndexCallback_Festival>()->Benchmark = benchmark;
        ProvideData(cell, i);
    }
    content->Transform().sizeDelta.y = CellHeight * static_cast<float>(totalRewardCount);
    const int r = festival->curGetRewardIndex();
    const auto place = festival2::RelocationOf(r, totalRewardCount);
    engine::Log::Info(
        (place.mode == festival2::Relocation::Mode::FromEnd ? "path from end " : "path jumps to ") +
        std::to_string(place.position) + " " + std::to_string(r) + " " +
        std::to_string(totalRewardCount));
    auto* view = scrollRect ? scrollRect->GetComponent<engine::ui::ScrollView>() : nullptr;
    if (!view) return;
    if (place.mode == festival2::Relocation::Mode::FromEnd) {
        view->SetVerticalNormalizedPosition(0);
    } else {
        // Position p at the top of the viewport.
        content->Transform().anchoredPosition.y = CellHeight * static_cast<float>(place.position);
        view->StopMovement();
    }
}
