/*
 * Pays out a redeem result: Grant walks the award map, credits each entry to the manager that
 * keeps it, then saves the claim records, sends one event and logs the awards through AwardText.
 */
#include "sdk/deeplink/RedeemGrant.h"

#include <climits>

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/screens/RedeemResultLayerParam.h"

using puzzle::PropType;

namespace {

// What may still be added to `have` without passing the largest int.
int Room(int have, int add) {
    // With 5 left below the largest int, an addition of 10 becomes 5. The test for a positive
    // holding comes first because subtracting a negative one from INT_MAX would overflow.
    return have > 0 && add > INT_MAX - have ? INT_MAX - have : add;
}

}  // namespace

std::string RedeemResultLayerParam::AwardText() const {
    std::string text = "{";
    for (const auto& [type, count] : awardDict) {
        // A length above 1 means an entry follows the brace, so a comma is due. Types 3 and 4 with
        // counts 10 and 2 give "{3:10,4:2}"; no awards give "{}".
        if (text.size() > 1) text += ",";
        text += std::to_string(static_cast<int>(type)) + ":" + std::to_string(count);
    }
    return text + "}";
}

void RedeemGrant::Grant(const RedeemResultLayerParam& param) {
    int coin = 0, undo = 0, faucet = 0, skin = 0;
    for (const auto& [type, value] : param.awardDict) {
        switch (type) {
            case PropType::None:
                break;
            case PropType::Tube_Skin:
                // For a skin the value is an index, not a count, so 0 is a valid award here.
                if (value < 0 || value > 8) break;
                PlayerSavedSetManager::GetInstance()->UnlockTubeSkin(value);
                skin = value;
                break;
            case PropType::ShopCoin: {
                if (value < 1) break;
                CoinManager* coins = CoinManager::GetInstance();
                const int add = Room(coins->CoinCount(), value);
                coins->ChangeCoinData(add, static_cast<int>(CoinLocation::deeplink));
                // The event reports what was credited after Room, not what was asked for.
                coin = add;
                break;
            }
            default: {
                if (value < 1) break;
                PropManager* props = PropManager::GetInstance();
                const int add = Room(props->GetCount(type), value);
                props->ChangeCount(type, add, true);
                if (type == PropType::Undo) undo = add;
                if (type == PropType::Faucet) faucet = add;
                break;
            }
        }
    }
    auto* store = GameFrameWork::UserFileData::GetInstance();
    // Storing replaces the old text, so the parameter must carry the full list, earlier entries
    // included. An empty list is skipped, which keeps a result without one from wiping the record.
    if (!param.deeplinkIdStr.empty())
        store->SetStringForKey(DeepLinkAlreadyReceived, param.deeplinkIdStr);
    if (!param.redeemCodeStr.empty())
        store->SetStringForKey(RedeemCodeAlreadyReceived, param.redeemCodeStr);
    MySdkTool::GetInstance()->TGAEventGroup(
        "gga_deeplink_reward", {"coin", "undo", "faucet", "skin"}, {coin, undo, faucet, skin});
    engine::Log::Info("deeplink granted " + param.AwardText());
}
