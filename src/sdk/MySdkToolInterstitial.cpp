// The interstitial half of the SDK facade: placements, their remote switches
// and timers, and the native SDK's readiness and show calls. (Least form: the
// advert callbacks that restart the cool-downs come with the advert bridge.)

#include "remote/CloudCtrlManager.h"
#include "sdk/MySdkTool.h"
#include "sdk/bridge/VNSDK.h"

namespace {
using Index = MySdkTool::INTERSTITIAL_INDEX;
// The end and restart kinds do not overlap. A placement in neither kind is refused by all three
// MyShouldShow checks below.
bool EndKind(Index i) {
    return i == Index::End || i == Index::DailyEnd || i == Index::EventEnd || i == Index::ModeEnd;
}
bool RestartKind(Index i) {
    return i == Index::Reset || i == Index::DailyReset || i == Index::EventReset ||
           i == Index::ModeReset;
}
}  // namespace

std::string MySdkTool::PlacementName(INTERSTITIAL_INDEX placement) {
    // The position in this table is the placement's number, so the order must follow the
    // enumeration. Numbers outside 0 to 9 come back as digits, for example "12".
    static const char* const names[] = {"null",       "reset",    "end",        "fail",
                                        "dailyreset", "dailyend", "eventreset", "eventend",
                                        "modeend",    "modereset"};
    const int i = static_cast<int>(placement);
    return i >= 0 && i < 10 ? names[i] : std::to_string(i);
}

bool MySdkTool::MyShouldShowInterstitialByFirebase(INTERSTITIAL_INDEX placement) const {
    return EndKind(placement) || RestartKind(placement);
}

bool MySdkTool::MyShouldShowInterstitialByCD(INTERSTITIAL_INDEX placement) const {
    // Each kind has its own timer, so a running restart cool-down does not hold back an end
    // placement. Zero or below means the wait is over.
    if (EndKind(placement)) return EndIntersTimer <= 0;
    if (RestartKind(placement)) return RestartIntersTimer <= 0;
    return false;
}

bool MySdkTool::MyShouldShowInterstitialByShouldCD(INTERSTITIAL_INDEX placement) const {
    // Same choice by kind, but on the separate pair of Should timers; the check changes neither.
    if (EndKind(placement)) return EndShouldTimer <= 0;
    if (RestartKind(placement)) return RestartShouldTimer <= 0;
    return false;
}

bool MySdkTool::MyIsCanShowInterstitialGroupByVNSDK(INTERSTITIAL_INDEX placement) const {
    // Only the answer 1 counts as ready.
    return VNSDK::isCanShowInterstitialGroup(PlacementName(placement)) == 1;
}

void MySdkTool::Test_reach_Placement_Interstitial(const std::string& name) {
    MyLog("Test_reach_Placement_Interstitial", name);
}

void MySdkTool::Test_trigger_Placement_Interstitial(const std::string& name) {
    MyLog("Test_trigger_Placement_Interstitial", name);
}

void MySdkTool::MyShowInterstitialGroup(const std::string& name) {
    auto* cc = CloudCtrlManager::Instance();
    // Both cool-down timers are stopped before the SDK is asked for the advert, so they do not run
    // on during the show call.
    cc->IsRunNormalCdTimer = false;
    cc->IsRunCdTimer = false;
    MyLog("MyShowInterstitialGroup", name);
    VNSDK::showInterstitialGroup(name);
}

void MySdkTool::MySetBannerRefreshSec(int seconds) {
    MyLog("MySetBannerRefreshSec", std::to_string(seconds));
}
