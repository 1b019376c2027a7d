#pragma once
// Desktop stand-ins for the maker's small Android classes beside the SDK:
//
//  - the privacy web view ("com.velunor.privacywebtools.WebViewTools"): a plain
//    in-game panel with the policy (the stand-in's own page), "Delete my data",
//    "Write to us" and a close button, in the player's language; Esc closes it
//    as its close button does. Its buttons come back to the registered
//    object as the page's requests by method name ("DeletePlayerData",
//    "OpenEmail"), and it reports its state with "OpenWebSate" ("1" shown, "0"
//    closed);
//  - the support chat ("com.velunor.helpshift.HelpshiftHelper"), whose help
//    pages and chat open the stand-in's help page (DesktopSdk::HandOver), and
//    the custom bridge ("com.velunor.helpshift.MyPlugin"); both record their calls;
//  - the tool class ("com.velunor.gameframework.AndroidToolExtra"): the data
//    folder and the SDK stand-in's country code.
//
// Calls may come from any thread; the panel is made on the main thread.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NativeBridge.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
}

namespace native {

class DesktopSupport : public std::enable_shared_from_this<DesktopSupport> {
  public:
    static constexpr const char* WebViewClass = "com.velunor.privacywebtools.WebViewTools";
    static constexpr const char* HelpshiftClass = "com.velunor.helpshift.HelpshiftHelper";
    static constexpr const char* CustomClass = "com.velunor.helpshift.MyPlugin";
    static constexpr const char* ToolExtraClass = "com.velunor.gameframework.AndroidToolExtra";
    // Names of the privacy panel's objects.
    static constexpr const char* PageName = "DesktopPrivacyPage";
    static constexpr const char* PolicyName = "PolicyLink";
    static constexpr const char* DeleteName = "DeleteMyData";
    static constexpr const char* WriteName = "WriteToUs";
    static constexpr const char* CloseName = "ClosePage";

    struct CallRecord {
        std::string className;
        std::string method;
        engine::NativeArgs args;
    };

    // The registered stand-in, or null.
    static std::shared_ptr<DesktopSupport> Current();

    // The calls so far to `className` (of the latest 10000), in order.
    std::vector<CallRecord> CallsOf(std::string_view className) const;
    // The object the page's requests go to ("" until the web view registered).
    std::string Receiver() const;
    bool PageOpen() const;
    // As the panel's buttons.
    void PressDelete();
    void PressWrite();
    void ClosePage();

    // Registers the four classes (replacing earlier ones).
    static std::shared_ptr<DesktopSupport> Register();

  private:
    void Record(const char* className, std::string_view method, const engine::NativeArgs& args);
    void OpenPage(const std::string& policyUrl);
    void Send(const char* method, const std::string& text) const;

    mutable std::mutex lock_;
    static constexpr size_t kRecordLimit = 10000;  // a long session stays small
    std::deque<CallRecord> calls_;
    std::string receiver_;
    engine::Handle<engine::SceneObject> page_;
};

}  // namespace native
