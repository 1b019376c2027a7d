// The analytics half of the SDK facade: events handed to the native analytics
// services (on the desktop, the JSON-lines stand-in in src/native).

#include "engine/NativeBridge.h"
#include "framework/JsonModel.h"
#include "sdk/MySdkTool.h"

namespace {
// The native analytics class; answered on the desktop by native::DesktopAnalytics.
constexpr const char* kAnalyticsClass = "com.pwzt.sdk.base.VNAnalytics";
}  // namespace

void MySdkTool::SendAnalytics(const std::string& eventName, const std::string& services,
                              const std::string& properties) {
    engine::NativeBridge::Call(kAnalyticsClass, "track", eventName, services, properties);
}

std::string MySdkTool::TextPairs(const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
    Json::JsonObject object;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        object.Set(keys[i], Json::JsonValue(values[i]));
    return object.ToString();
}

void MySdkTool::MyFirebaseEvent(const std::string& eventName, const std::vector<std::string>& keys,
                                const std::vector<std::string>& values, bool /*batched*/) {
    // The game's own events ("gga_...") are not for this service.
    if (eventName.find("gga_") != std::string::npos) return;
    SendAnalytics(eventName, "firebase", TextPairs(keys, values));
}
