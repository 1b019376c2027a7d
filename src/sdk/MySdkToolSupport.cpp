// The support and store pages the settings, pause and rating screens open.

#include "engine/Log.h"
#include "sdk/MySdkTool.h"
#include "sdk/bridge/VNSDK.h"

using VELUNOR::Tools::Wrapper::VNSDK;

void MySdkTool::OpenEmail() {
    VNSDK::emailTo(GetEmailBody());
}

void MySdkTool::RateApp() {
    VNSDK::rateAppSystem("flaskwise", "com.velunor.flaskwise");
}

void MySdkTool::StartFacebook() {
    VNSDK::startFacebook(FacebookPage);
}

void MySdkTool::OpenHelpshift() {
    OpenHelpshift2();
}

void MySdkTool::OpenPrivacyWeb() {
    engine::Log::Info("MySdkTool: privacy settings page");
    VNSDK::openUrl(VelunorPrivacyPolicy);
}
