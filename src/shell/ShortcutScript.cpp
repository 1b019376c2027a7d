/*
 * Hands each shortcut message to an optional handler, then reports the help and launcher messages
 * as events; help also opens Helpshift.
 */
#include "shell/ShortcutScript.h"

#include "engine/Log.h"
#include "sdk/facade/MySdkTool.h"

void ShortcutScript::SetMessageHandler(std::function<void(const std::string&)> handler) {
    messageHandler = std::move(handler);
}

void ShortcutScript::ReceiveShortcutMessage(const std::string& message) {
    engine::Log::Info("receive shortcut message:" + message);
    // Runs before the matching below, so the handler also receives messages that match neither
    // pair.
    if (messageHandler) messageHandler(message);
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (message == SHORTCUT_HELP_IOS || message == SHORTCUT_HELP_ANDROID) {
        sdk->MyTGAEvent("gga_actionbt_feedback");
        sdk->OpenHelpshift2();
    } else if (message == SHORTCUT_LAUNCHER_IOS || message == SHORTCUT_LAUNCHER_ANDROID) {
        sdk->MyTGAEvent("gga_actionbt_launch");
    }
}
