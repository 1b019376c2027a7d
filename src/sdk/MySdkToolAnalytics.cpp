// The analytics half of the SDK facade: events handed to the analytics
// services through the native SDK (on the desktop, its stand-in in src/native).

#include "engine/Log.h"
#include "framework/JsonModel.h"
#include "sdk/MySdkTool.h"
#include "sdk/bridge/VNSDK.h"

std::string MySdkTool::TextPairs(const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
    Json::JsonObject object;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        object.Set(keys[i], Json::JsonValue(values[i]));
    return object.ToString();
}

void MySdkTool::LogEvent(const std::string& eventName, const std::string& properties) {
    engine::Log::Info("----- eventStr: " + eventName +
                      " + ----------- eventProperties: " + properties);
}

void MySdkTool::SendFirebase(const std::string& eventName, const std::string& properties,
                             bool batched) {
    // The game's own events ("gga_...") are not for this service.
    if (eventName.find("gga_") != std::string::npos) return;
    if (batched) {
        if (properties.empty())
            VNSDK::firebaseEventBatch(eventName);
        else
            VNSDK::firebaseEventBatch(eventName, properties);
    } else if (properties.empty()) {
        VNSDK::firebaseEvent(eventName);
    } else {
        VNSDK::firebaseEvent(eventName, properties);
    }
}

void MySdkTool::MyFirebaseEvent(const std::string& eventName, const std::vector<std::string>& keys,
                                const std::vector<std::string>& values, bool batched) {
    SendFirebase(eventName, TextPairs(keys, values), batched);
}
