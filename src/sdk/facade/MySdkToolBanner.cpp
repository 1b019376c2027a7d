// The bottom banner: whether it shows for the screens now open, and its callbacks.

#include "engine/Log.h"
#include "framework/GameDef.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"
#include "shell/openview/OpenViewManager.h"

// The first rule that matches decides: the views that show the banner, then the views that hide
// it, then the home layer. Anything left over shows it.
void MySdkTool::MyShowBanner() {
    using GameFrameWork::GameDef;
    // No consent answer yet, or the consent screen is due.
    if (CheckGDPRindex == -2 || CheckGDPRindex == 1) return;
    const std::string home = GameDef::IS_ON_NEW_HOMELAYER() ? "True" : "False";
    bool over = false;
    // These views win over all the checks below: with SpinLayer open above the home layer the
    // banner still shows.
    for (const char* view :
         {"MapSnakeLayer", "CyclicalFestivalPlayLayer", "SpinLayer", "SetReleaseLayer"}) {
        if (OpenViewManager::IsExist(view)) {
            MyLog(std::string("dc MyShowBanner 显示banner ") + view);
            over = true;
            break;
        }
    }
    if (!over) {
        // Reached only when none of the views above is open. Hiding here also takes down a banner
        // that an earlier call put up.
        for (const char* view : {"ArenaRankLayer", "GameShopLayer"}) {
            if (OpenViewManager::IsExist(view)) {
                MyLog(std::string("dc MyShowBanner 不显示banner ") + view);
                MyHideBanner();
                return;
            }
        }
        if (GameDef::IS_ON_NEW_HOMELAYER()) {
            MyLog("dc MyShowBanner 不显示banner 是否在主页" + home);
            MyHideBanner();
            return;
        }
        MyLog("dc MyShowBanner 显示banner 是否在主页" + home);
    }
    // A repeated call while the banner is up ends here, so the placement event and the native show
    // run once until MyHideBanner clears the flag.
    if (IsBannerDisplay) return;
    IsBannerDisplay = true;
    Test_reach_Placement_Banner("banner");
    VNSDK::showBanner();
}

void MySdkTool::MyHideBanner() {
    engine::Log::Info("Hide Banner");
    // Cleared without asking whether a banner was up, so that the next MyShowBanner gets through
    // to the native call.
    IsBannerDisplay = false;
    VNSDK::hideBanner();
}

void MySdkTool::MyRemoveBanner() {
    VNSDK::removeBanner();
}

void MySdkTool::Test_reach_Placement_Banner(const std::string& name) const {
    engine::Log::Info("== ad test == Test_reach_Placement_Banner " + name);
    VNSDK::reachPlacementBanner(name);
}

void MySdkTool::MySetBannerRefreshSec(int sec) {
    VNSDK::setBannerRefreshSec(sec);
}

float MySdkTool::GetBannerHeight() const {
    return static_cast<float>(VNSDK::getBannerHeightPx());
}

void MySdkTool::BannerShowCallBack() {
    // A shown banner reports both names, a failed one only "gga_banner_should", so that name
    // counts both outcomes.
    for (const char* name : {"gga_banner_should", "gga_banner"}) {
        MyAmzonEvent(name);
        MyFirebaseEvent(name, true);
    }
    // Adds one to the stored banner count and may send the exposure milestones that depend on it.
    m_iin_bin_63(MaiLingType::banner);
    MySessionEventManager::GetInstance()->OnAdsSuccessShowed();
}

void MySdkTool::BannerFailedCallBack() {
    MyAmzonEvent("gga_banner_should");
    MyFirebaseEvent("gga_banner_should", true);
}

void MySdkTool::BannerClickCallBack() {
    MyAmzonEvent("gga_banner_click");
    MyFirebaseEvent("gga_banner_click", true);
}
