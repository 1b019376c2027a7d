#pragma once
// What the redeem result screen shows: the result of a reward link or a
// redeem code. The deep-link and redeem-code managers build a fresh one for
// every result and grant its rewards when they accept it; the screen only shows.

#include <map>
#include <string>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "puzzle/GameMode.h"

class RedeemResultLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {
  public:
    std::string deeplinkIdStr;  // "^"-joined deep-link ids to record
    std::string redeemCodeStr;  // "^"-joined redeem codes to record
    bool success = true;
    int code = 0;  // 0 on success, else the failure code
    // Reward counts by prop; for Tube_Skin the value is a skin index.
    std::map<puzzle::PropType, int> awardDict;

    // "{ShopCoin:100,Undo:2}", for the log.
    std::string AwardText() const;
};
