/*
 * Forwards support chat calls to static methods of Java classes, named by string through the
 * native bridge. The show and init calls pass their arguments straight on. SetSessionCallBack goes
 * through SubscribeCallBackFunctions, which looks the class up first and catches exceptions
 * itself. CustomSDK does the same forwarding to a class of its own.
 */
#include "sdk/consent/HelpshiftWrapper.h"

#include <exception>

#include "engine/Log.h"
#include "engine/NativeBridge.h"

using engine::NativeBridge;

void HelpshiftWrapper::Init(const std::string& apiKey, const std::string& domainName,
                            const std::string& appID) {
    NativeBridge::Call(ClassName, "Init", apiKey, domainName, appID);
}

void HelpshiftWrapper::ShowFAQs(int enableContactUs) {
    NativeBridge::Call(ClassName, "ShowFAQs", enableContactUs);
}

void HelpshiftWrapper::ShowFAQsWithMetadata(int enableContactUs, const Strings& keys,
                                            const Strings& values, int kvCount, const Strings& tags,
                                            int tCount) {
    // Both counts go over as the caller gave them; nothing here compares them with the list sizes.
    NativeBridge::Call(ClassName, "ShowFAQsWithMetadata", enableContactUs, keys, values, kvCount,
                       tags, tCount);
}

void HelpshiftWrapper::ShowConversation() {
    NativeBridge::Call(ClassName, "ShowConversation");
}

void HelpshiftWrapper::ShowConversationMetadata(const Strings& keys, const Strings& values,
                                                int kvCount, const Strings& tags, int tCount) {
    // The method name on the other side has "With" in it, unlike the one here.
    NativeBridge::Call(ClassName, "ShowConversationWithMetadata", keys, values, kvCount, tags,
                       tCount);
}

void HelpshiftWrapper::SubscribeCallBackFunctions(int callbackindex, const std::string& objectName,
                                                  const std::string& metholdname) {
    try {
        auto native = NativeBridge::FindClass(ClassName);
        // A class that is not found ends the subscription quietly, without a log line.
        if (!native) return;
        native->Call("subscribeCallBackFunctions", {callbackindex, objectName, metholdname});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error when HelpshiftWrapper.SubscribeCallBackFunctions:") +
                           e.what());
    }
}

void HelpshiftWrapper::SetSessionCallBack(const std::string& objectName, const std::string& began,
                                          const std::string& ended,
                                          const std::string& notification) {
    // A standard exception is caught inside each call, so a failed subscription does not stop the
    // ones after it.
    SubscribeCallBackFunctions(CALLBACK_TYPE_SessionBegan, objectName, began);
    SubscribeCallBackFunctions(CALLBACK_TYPE_SessionEnded, objectName, ended);
    SubscribeCallBackFunctions(CALLBACK_TYPE_DidReceiveNotification, objectName, notification);
}

std::string CustomSDK::getUSERID() {
    // ClassName here is CustomSDK's own constant, not HelpshiftWrapper's.
    return NativeBridge::Call<std::string>(ClassName, "getUSERID");
}

void CustomSDK::callGDPRBack() {
    NativeBridge::Call(ClassName, "callGDPRBack");
}

void CustomSDK::setClouldDataVersion(long long dataVersion) {
    engine::Log::Info("setClouldDataVersion " + std::to_string(dataVersion));
    // The cast fixes the argument's type, because long long and std::int64_t can be distinct types
    // on some platforms.
    NativeBridge::Call(ClassName, "setClouldDataVersion", static_cast<std::int64_t>(dataVersion));
}
