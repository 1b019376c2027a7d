/*
 * Turns a reward bundle into stored progress: each part goes to the manager that keeps it, while
 * medals are written here as text. A chosen gift takes the same path, since GetAllSleltcedGift
 * settles on one bundle, hands it to GetPackage and then resets the stored choice. The choice
 * comes from the saved settings, or from a random draw out of the progress reward text when
 * nothing usable is saved. Medals also need a focused festival, because its end date is the key
 * they are filed under.
 */
#include "economy/ShopManager.h"

#include <vector>

#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/Extensions.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "shell/openview/OpenViewManager.h"

namespace {

using GameFrameWork::Extensions;

// The focused festival's current issue end, as year/month/day; empty without one.
std::string FocusFestivalDate() {
    if (!GameFestivalManager::HasInstance()) return {};
    auto* festivals = GameFestivalManager::Instance();
    GameFestivalUnit* unit = festivals->GameFestivalList.Get(festivals->FocusFestivalID());
    if (!unit) return {};
    engine::DateTime end = unit->CurIssueEndTimeDate();
    // Month and day are not zero-padded. RecordMedals compares this text exactly with stored
    // records, so a new format would no longer match entries already saved.
    return std::to_string(end.Year()) + "/" + std::to_string(end.Month()) + "/" +
           std::to_string(end.Day());
}

// The record is a list of "medals#date" entries joined by "^", one per issue end date. A count for
// a date already listed replaces the old one and is not added to it: with "3#A^5#B" stored, 9
// medals for B give "3#A^9#B", and 9 for C give "3#A^5#B^9#C".
void RecordMedals(int medals) {
    const std::string date = FocusFestivalDate();
    if (date.empty()) {
        // Medals need a festival issue to be dated by; none is in focus.
        engine::Log::Error("ShopManager: " + std::to_string(medals) +
                           " medals without a focused festival are not recorded");
        return;
    }
    auto* store = GameFrameWork::UserFileData::Instance();
    const std::string entry = std::to_string(medals) + "#" + date;
    const std::string old = store->GetStringForKey("FestivalRewardTotal", "");
    std::string record;
    // Without this case the first record would begin with a stray "^".
    if (old.empty()) {
        record = entry;
    } else {
        std::vector<std::string> entries = Extensions::StringSplit(old, {"^"});
        bool replaced = false;
        for (auto& e : entries) {
            auto fields = Extensions::StringSplit(e, {"#"});
            // An entry without a "#" has no second field, so the size is tested before the date is
            // read.
            if (fields.size() > 1 && fields[1] == date) {
                e = entry;
                replaced = true;
                break;
            }
        }
        if (replaced) {
            for (size_t i = 0; i < entries.size(); ++i) record += (i ? "^" : "") + entries[i];
        } else {
            record = old + "^" + entry;
        }
    }
    store->SetStringForKey("FestivalRewardTotal", record, true);
}

}  // namespace

void ShopManager::Init() {
    VideoCoin_1 = Product();
    VideoCoin_1.Set(eItemType::ShopCoin, 50);
}

void ShopManager::GetPackage(const Product& pack, int location) {
    auto* coins = CoinManager::Instance();
    // Resolved before the coins change, so that the change is booked under a real location.
    if (location == static_cast<int>(CoinLocation::none)) location = coins->GetLocation();
    coins->ChangeCoinData(pack.ShopCoin(), location);
    auto* props = PropManager::Instance();
    props->ChangeCount(puzzle::PropType::Faucet, pack.Faucet(), true);
    props->ChangeCount(puzzle::PropType::Undo, pack.Undo(), true);
    // A skin number of 0 means the bundle holds no skin. The broadcast follows the unlock, so a
    // listener that reads the saved skins finds the new one.
    if (pack.Tube_Skin() != 0) {
        PlayerSavedSetManager::Instance()->UnlockTubeSkin_FestivalGen2(pack.Tube_Skin());
        GameFrameWork::Messenger::Broadcast("RefeshiBtRemindImg");
    }
    if (pack.Metal() != 0) RecordMedals(pack.Metal());
}

void ShopManager::GetAllSleltcedGift() {
    auto* saved = PlayerSavedSetManager::Instance();
    std::string error;
    std::optional<Product> picked =
        Product::TryParse(saved->GetLastSelectedGiftPackageText(), error);
    if (!picked) {
        // A damaged stored gift counts as none picked; the stored text is cleared below.
        engine::Log::Error("ShopManager: LastSelectedGiftPackage unreadable (" + error +
                           "); treated as empty");
        picked = Product();
    }
    Product gift = *picked;
    // Reached with nothing picked or with an unreadable pick. The reward text is split at "#":
    // field 0 is skipped and fields 1 to 4 each hold "name^count", so
    // "x#coins^50#undo^1#faucet^2#coins^80" offers four bundles, the first with 50 coins.
    if (gift.IsEmpty()) {
        const auto fields = Extensions::StringSplit(
            ProgressRewardBetaManager::Instance()->GetRewardDate().value_or(""), {"#"});
        if (fields.size() < 5) {
            engine::Log::Error("ShopManager: the progress reward text has too few fields; no gift");
        } else {
            std::vector<Product> options(4);
            for (size_t i = 1; i <= 4; ++i) {
                auto nv = Extensions::StringSplit(fields[i], {"^"});
                int n = 0;
                // An option that can't be read stays an empty bundle but keeps its place in the
                // draw, so the result may grant nothing.
                if (nv.size() < 2 || !Extensions::IntTryParse(nv[1], n)) continue;
                if (nv[0] == "coins") options[i - 1].Set(eItemType::ShopCoin, n);
                if (nv[0] == "undo") options[i - 1].Set(eItemType::Undo, n);
                if (nv[0] == "faucet") options[i - 1].Set(eItemType::Faucet, n);
            }
            // The index must stay within 0 to 3, the size of options.
            gift = options[static_cast<size_t>(engine::Random::Shared().Range(0, 4))];
        }
    }
    GetPackage(gift, static_cast<int>(CoinLocation::pickgift));
    Product cleared = *picked;
    cleared - cleared;
    saved->SetLastSelectedGiftPackageText(cleared.ToString());
    ProgressRewardBetaManager::Instance()->ClearForgetRewardData();
}

void ShopManager::RecommendCloudSync() {
    using MyCloudSync::CloudSyncManager;
    if (CloudSyncManager::GetCurLoginType() != MyCloudSync::CSLoginType::None) {
        CloudSyncManager::UploadData();
        return;
    }
    // The check keeps a second reward from opening another copy of a screen that is already up.
    if (!OpenViewManager::IsExist("SyncRecommendLoginLayer"))
        OpenViewManager::OpenSyncRecommendLoginLayer();
}
