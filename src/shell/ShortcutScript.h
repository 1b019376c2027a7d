#pragma once
// Receives the messages of the launcher icon's shortcuts.

#include <functional>
#include <string>

#include "engine/Component.h"

class ShortcutScript : public engine::Component {
  public:
    static constexpr const char* SHORTCUT_HELP_IOS = "ShortcutHelpIOS";
    static constexpr const char* SHORTCUT_HELP_ANDROID = "ShortcutHelpAndroid";
    static constexpr const char* SHORTCUT_LAUNCHER_IOS = "ShortcutLaunchIOS";
    static constexpr const char* SHORTCUT_LAUNCHER_ANDROID = "ShortcutLaunchAndroid";

    // Optional extra receiver of every shortcut message.
    std::function<void(const std::string&)> messageHandler;

    void SetMessageHandler(std::function<void(const std::string&)> handler);
    // Logs the message, passes it on, and for help opens the support chat.
    void ReceiveShortcutMessage(const std::string& message);
};
