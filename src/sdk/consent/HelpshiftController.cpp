/*
 * Connects the support chat's session callbacks to handlers on this component. Start registers a
 * receiver for each method name and then hands the same names, with the owner object's name, to
 * HelpshiftWrapper. The handlers write to the log and change no state.
 */
#include "sdk/consent/HelpshiftController.h"

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/SceneObject.h"
#include "sdk/consent/HelpshiftWrapper.h"

void HelpshiftController::Start() {
    engine::NativeBridge::AddReceiver(this, "onSessionBeganListener",
                                      [this](const std::string& m) { onSessionBeganListener(m); });
    engine::NativeBridge::AddReceiver(this, "onSessionEndedListener",
                                      [this](const std::string& m) { onSessionEndedListener(m); });
    engine::NativeBridge::AddReceiver(
        this, "onDidReceiveNotificationListener",
        [this](const std::string& count) { onDidReceiveNotificationListener(count); });
    // Subscribing comes after the receivers exist, so an early callback finds its handler. The
    // names must match the registered ones exactly, as they are plain strings.
    HelpshiftWrapper::SetSessionCallBack(Owner()->Name(), "onSessionBeganListener",
                                         "onSessionEndedListener",
                                         "onDidReceiveNotificationListener");
}

void HelpshiftController::onSessionBeganListener(const std::string&) {
    engine::Log::Info("onSessionBeganListener");
}

void HelpshiftController::onSessionEndedListener(const std::string&) {
    engine::Log::Info("onSessionEndedListener");
}

void HelpshiftController::onDidReceiveNotificationListener(const std::string& count) {
    engine::Log::Info("onDidReceiveNotificationListener " + count);
}
