/*
 * Keeps the coin balance as a cached number backed by the store and shows it on the registered
 * coin bars. ChangeCoin and ChangeCoinData both report to SendEvent, then pass the new balance to
 * SetCoinCount, which books the difference and writes the store. The bars are a separate step:
 * ChangeCoin rolls them itself, while after ChangeCoinData a form of ChangeCoinView or
 * RefreshCoinBar has to follow before the new number appears. Bars show ShownCoins, the balance
 * less CoinsOffest and less the coins OffsetCoinsView finds held back.
 */
#include "economy/CoinManager.h"

#include <algorithm>
#include <cstdlib>

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "puzzle/GameMode.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

namespace {

using engine::ui::Text;
using GameFrameWork::SceneObjectHelper;

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

Text* TextOf(engine::SceneObject* bar, const char* name) {
    return SceneObjectHelper::GetTheChildNodeComponetScripts<Text>(bar, name);
}

// One second for every 1000 coins, up to the cap; the sign is dropped so that a spend rolls too.
// With a cap of 3, a change of -500 takes 0.5 s and one of 8000 takes 3 s.
float RollSeconds(int coins, float cap) {
    return std::min(static_cast<float>(std::abs(coins)) / 1000.0f, cap);
}

void Roll(Text* text, int start, int end, float seconds, std::function<void()> action) {
    GameFrameWork::Tool::TextNumberRoll(text, static_cast<float>(start), static_cast<float>(end),
                                        seconds, std::move(action), "");
}

}  // namespace

std::string CoinLocationName(int location) {
    // The entries stand in the order of the CoinLocation values, so a new location needs its name
    // at the same index and the bound 15 raised with it. 6 gives "gameshop", 16 gives "16".
    static const char* const names[] = {
        "none",     "timegift",      "stagegift",    "pickgift",     "dailygift",   "spin",
        "gameshop", "homeshop",      "eventreward",  "seasonreward", "arenareward", "focusfacebook",
        "deeplink", "hardlvlreward", "restartclick", "NULL"};
    return location >= 0 && location <= 15 ? names[location] : std::to_string(location);
}

void CoinManager::Init() {
    const int old = Store()->GetIntForKey(OldPlayCoinCount, 0);
    if (old == 0) return;
    // Goes through SetCoinCount, so the moved coins also count as a gain in the lifetime total.
    // Setting the old key to 0 afterwards keeps the next Init from adding the same coins again.
    SetCoinCount(old + CoinCount());
    Store()->SetIntForKey(OldPlayCoinCount, 0, true);
}

int CoinManager::CoinCount() {
    // -1 means the balance has not been read yet. Later calls answer from the cache, so a balance
    // written to the store by other code stays unseen until RefreshCoinMemory.
    if (CoinMemory == -1) CoinMemory = Store()->GetIntForKey(PlayCoinCount, 0);
    return CoinMemory;
}

void CoinManager::SetCoinCount(int value) {
    // The difference is taken against the cached balance, so CoinMemory may only be overwritten
    // after the bookkeeping below. Going from 500 to 200 gives -300 and LvUseCoinCount grows by
    // 300; an equal value changes no counter.
    const int diff = value - CoinCount();
    if (diff < 1) {
        LvUseCoinCount -= diff;
    } else {
        // A lifetime total of 0 counts as not started, so it begins with the balance before this
        // gain. With balance 500, new value 700 and no total, it becomes 500 and then 700.
        if (CoinHistoryGetCount() == 0) SetCoinHistoryGetCount(CoinCount());
        SetCoinHistoryGetCount(CoinHistoryGetCount() + diff);
        LvGetCoinCount += diff;
    }
    CoinMemory = value;
    Store()->CheckOutData("SetCoin" + std::to_string(value));
    Store()->SetIntForKey(PlayCoinCount, value, true);
    MySdkTool::Instance()->MySetTGAUserProperties({"goldcoinnow"}, {std::to_string(value)});
}

int CoinManager::CoinHistoryGetCount() {
    return Store()->GetIntForKey(PlayCoinHistoryGetCount, 0);
}

void CoinManager::SetCoinHistoryGetCount(int value) {
    MySdkTool::Instance()->MySetTGAUserProperties({"goldcoinhistory"}, {std::to_string(value)});
    Store()->SetIntForKey(PlayCoinHistoryGetCount, value, true);
}

void CoinManager::SendEvent(int add, int location) {
    if (add < 2) return;
    auto* lm = LevelManager::Instance();
    std::string level = "null";
    const auto loc = static_cast<CoinLocation>(location);
    // The reported level depends on the source. These two gifts name the level before
    // MaxLevelSerial; the shop and the time gift name MaxLevelSerial itself, or -1, -2 or -3 while
    // a daily, recurring festival or arena level is open, tested in that order. Other sources send
    // "null".
    if (loc == CoinLocation::stagegift || loc == CoinLocation::pickgift) {
        level = std::to_string(lm->MaxLevelSerial - 1);
    } else if (loc == CoinLocation::gameshop || loc == CoinLocation::timegift) {
        if (DailyChallengeManager::HasInstance() &&
            DailyChallengeManager::Instance()->IsOpenDaliyLevel)
            level = "-1";
        else if (CyclicalFestivalManager::HasInstance() &&
                 CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel)
            level = "-2";
        else if (ArenaManager::HasInstance() && ArenaManager::Instance()->IsOpenArenaLevel)
            level = "-3";
        else
            level = std::to_string(lm->MaxLevelSerial);
    }
    std::vector<std::string> keys = {"level", "value", "abtest", "location", "seed"};
    std::vector<std::string> values = {
        level, std::to_string(add), std::to_string(MySdkTool::Instance()->GetFirebaseKey()),
        CoinLocationName(location), lm->CurLevel ? lm->CurLevel->Seed : "NULL"};
    // Keys and values are matched by position, so both must grow together. INT32_MIN marks a level
    // without a point value, which is then left out of the event.
    if (lm->CurLevel && lm->CurLevel->Point != INT32_MIN) {
        keys.push_back("point");
        values.push_back(std::to_string(lm->CurLevel->Point));
    }
    MySdkTool::Instance()->MyTGAEvent("gga_coin", keys, values, true, false);
}

void CoinManager::ChangeCoin(int add, int location) {
    SendEvent(add, location);
    const int start = CoinCount() - CoinsOffest;
    // The balance is still the old one here, so `add` is put on top by hand; the SetCoinCount at
    // the end brings the balance to the number the bars roll to.
    const int end = CoinCount() + add + OffsetCoinsView() - CoinsOffest;
    const float seconds = RollSeconds(add, 3);
    MyLog("ChangeCoin", std::to_string(CoinCount()) + " " + std::to_string(add) + " " +
                            std::to_string(OffsetCoinsView()));
    RemoveEmptyBar();
    for (auto& bar : CoinBars) {
        Text* count = TextOf(bar.Get(), "Text_Count");
        Text* need = TextOf(bar.Get(), "Text_CountNeed");
        if (!count || !need) continue;
        if (end > 999999) {
            count->text = need->text = "999999+";
            continue;
        }
        if (end < 100)
            count->text = "100";
        else
            Roll(count, start, end, seconds, nullptr);
        Roll(need, start, end, seconds, nullptr);
    }
    SetCoinCount(CoinCount() + add);
}

void CoinManager::ChangeCoinData(int add, int location) {
    SendEvent(add, location);
    SetCoinCount(CoinCount() + add);
}

int CoinManager::GetLocation() {
    // The first open screen in this order wins, so with two of them open the order of the tests
    // decides the reported source.
    auto open = [](const char* view) { return OpenViewManager::IsExist(view); };
    if (open("FestivalGen2Layer")) return static_cast<int>(CoinLocation::seasonreward);
    if (open("GameSleltcedGiftLayer")) return static_cast<int>(CoinLocation::pickgift);
    if (open("SettlementBetaLayer")) return static_cast<int>(CoinLocation::homeshop);
    if (open("GameShopLayer")) return static_cast<int>(CoinLocation::gameshop);
    if (open("GameHomeShopLayer")) return static_cast<int>(CoinLocation::homeshop);
    return static_cast<int>(CoinLocation::NULL_);
}

void CoinManager::ChangeCoinView(int add, std::function<void()> func) {
    const int end = ShownCoins();
    // Expects `add` to be in the balance already and subtracts it to find the starting number:
    // balance 700 and add 200 roll from 500 to 700.
    const int start = CoinCount() - CoinsOffest - add;
    const float seconds = RollSeconds(add, 3);
    RemoveEmptyBar();
    for (auto& bar : CoinBars) {
        if (func) func();
        Text* count = TextOf(bar.Get(), "Text_Count");
        Text* need = TextOf(bar.Get(), "Text_CountNeed");
        if (end > 999999) {
            if (count) count->text = "999999+";
            if (need) need->text = "999999+";
        } else if (end < 100) {
            if (count) count->text = "100";
            if (need) Roll(need, start, end, seconds, nullptr);
        } else {
            if (count) Roll(count, start, end, seconds, func);
            if (need) Roll(need, start, end, seconds, func);
        }
    }
}

void CoinManager::RollFromShown(float maxSeconds) {
    const int end = ShownCoins();
    RemoveEmptyBar();
    for (auto& bar : CoinBars) {
        Text* count = TextOf(bar.Get(), "Text_Count");
        Text* need = TextOf(bar.Get(), "Text_CountNeed");
        if (!count || !need) continue;
        // A bar that shows no plain number ("999999+") rolls from the target itself.
        int start = end;
        // Text_CountNeed is the one read, because below 100 coins Text_Count holds "100" or "100+"
        // instead of the amount.
        if (!GameFrameWork::Extensions::IntTryParse(need->text, start)) start = end;
        const float seconds = RollSeconds(end - start, maxSeconds);
        if (end > 999999) {
            count->text = need->text = "999999+";
            continue;
        }
        if (end < 100)
            count->text = "100";
        else
            Roll(count, start, end, seconds, nullptr);
        Roll(need, start, end, seconds, nullptr);
    }
}

void CoinManager::ChangeCoinView() {
    RollFromShown(3);
}

void CoinManager::ChangeCoinView_Fast() {
    RollFromShown(1.5f);
}

void CoinManager::RefreshCoinBar() {
    if (CoinBars.empty()) {
        MyLog("RefreshCoinBar", "no coin bar");
        return;
    }
    RemoveEmptyBar();
    const int balance = CoinCount();
    const int shown = ShownCoins();
    for (auto& bar : CoinBars) {
        if (Text* count = TextOf(bar.Get(), "Text_Count"))
            count->text = balance >= 1000000 ? "999999+"
                          : balance <= 99    ? "100+"
                                             : std::to_string(shown);
        if (Text* need = TextOf(bar.Get(), "Text_CountNeed"))
            need->text = shown >= 1000000 ? "999999+" : std::to_string(shown);
    }
}

void CoinManager::SetCoinBar(engine::SceneObject* obj, bool isShowCoin) {
    if (!obj) return;
    for (auto& bar : CoinBars)
        if (bar.Get() == obj) return;
    CoinBars.emplace_back(obj);
    engine::SceneObject* add = SceneObjectHelper::FindTheChildNode(obj, "Button_AddCoin");
    if (auto* button = add ? add->GetComponent<engine::ui::Button>() : nullptr) {
        // Clears earlier listeners, so a bar that was removed and registered again still opens the
        // shop once per click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            AudioManager::Instance()->PlayClip(ClipType::Button_1);
            OpenViewManager::OpenGameShopLayer();
        });
    }
    if (!isShowCoin) {
        if (add) add->SetActive(false);
        if (engine::SceneObject* bg = SceneObjectHelper::FindTheChildNode(obj, "Image_Bg")) {
            // Right edge to 30 with the left edge kept.
            engine::RectTransform& t = bg->Transform();
            // With x 0, width 200 and pivot 0.5 the left edge is -100; the width becomes 130 and x
            // becomes -35, which puts the right edge at -35 + 65 = 30.
            const float left = t.anchoredPosition.x - t.sizeDelta.x * t.pivot.x;
            t.sizeDelta.x = 30 - left;
            t.anchoredPosition.x = left + t.sizeDelta.x * t.pivot.x;
        }
    }
    Switch = !MonetizeManager::Instance()->IsRemoveMonetiza;
    obj->SetActive(Switch);
    RefreshCoinBar();
}

void CoinManager::LiftCoinBar(engine::SceneObject* bar, bool lift) {
    auto* canvas = bar ? bar->GetComponent<engine::ui::Canvas>() : nullptr;
    if (!canvas) return;
    canvas->overrideSorting = lift;
    if (lift)
        AnimeManager::GetInstance()->SetCanvesLayer(
            canvas, GameFrameWork::UIHelper::LayerPriority::PriorityCommonMessageBoxTips_50, 2);
}

void CoinManager::RemoveCoinBar(engine::SceneObject* obj) {
    auto it = std::find_if(CoinBars.begin(), CoinBars.end(),
                           [obj](const auto& bar) { return bar.Get() == obj; });
    if (it != CoinBars.end()) CoinBars.erase(it);
}

void CoinManager::RemoveEmptyBar() {
    // Called ahead of the loops over CoinBars, so that they do not run on handles whose bar was
    // destroyed.
    std::erase_if(CoinBars, [](const auto& bar) { return !bar.Get(); });
}

void CoinManager::InitLevelCoinInfo() {
    LvGetCoinCount = 0;
    LvUseCoinCount = 0;
    LvStartCoinCount = CoinCount() - CoinsOffest;
}

void CoinManager::SaveCoinMemory() {
    Store()->SetIntForKey(PlayCoinCount, CoinCount(), true);
}

void CoinManager::RefreshCoinMemory() {
    SetCoinCount(Store()->GetIntForKey(PlayCoinCount, 0));
    // Passing the whole balance as `add` makes the bars count up from zero, less CoinsOffest.
    ChangeCoinView(CoinCount(), nullptr);
    MyLog("RefreshCoinMemory", std::to_string(CoinCount()));
}

int CoinManager::OffsetCoinsView() {
    if (!CyclicalFestivalManager::HasInstance()) return 0;
    const auto backups = CyclicalFestivalManager::Instance()->GetRewardsBackups();
    if (!backups) return 0;
    int held = 0;
    // Held coins add up over the entries of this kind: 100 and 50 give -150, and a balance of 700
    // then shows as 550 with CoinsOffest at 0.
    for (const auto& [kind, count] : *backups)
        if (kind == puzzle::PropType::ShopCoin) held += count;
    if (held == 0) return 0;
    MyLog("offsetCoinCount:" + std::to_string(-held));
    return -held;
}
