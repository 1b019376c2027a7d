/*
 * Opens a native privacy page and routes what it sends back to actions registered by name. Start
 * names this object as the receiver and binds four message handlers; OpenPrivacyWeb then marks the
 * page open. State and e-mail messages run their action through Invoke, while OnJsCall first
 * splits a combined text into name and argument. Both ways of asking for deletion meet in
 * RequestDeletion, which tests the open flag before the dialog and again after it.
 */
#include "sdk/consent/WebViewTools.h"

#include <exception>
#include <vector>

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/SceneObject.h"
#include "sdk/consent/PrivacyDeleteDialog.h"

namespace PrivacyWebViewTools {

AndroidViewTools::AndroidViewTools(const std::string& objectPath) {
    engine::NativeBridge::Call(ClassName, "setReceiverObject", objectPath);
}

void AndroidViewTools::OpenPrivacyWeb(const std::string& path, const std::string& isGdpr,
                                      const std::string& language, const std::string& privacyUrl) {
    engine::NativeBridge::Call(ClassName, "openPrivacyWeb", path, isGdpr, language, privacyUrl);
}

std::map<std::string, WebViewTools::Action>& WebViewTools::JsActions() {
    // A function-local static is built on first use, so actions can be registered before any
    // component exists.
    static std::map<std::string, Action> actions;
    return actions;
}

void WebViewTools::RegistJsInterfaceAction(const std::string& interfaceName, Action action) {
    JsActions()[interfaceName] = std::move(action);
}

void WebViewTools::Invoke(const std::string& name, const std::optional<std::string>& arg) {
    auto it = JsActions().find(name);
    // An empty function registered under a name counts as no action; calling it would throw
    // std::bad_function_call.
    if (it == JsActions().end() || !it->second) {
        engine::Log::Info("WebViewTools: no action for " + name);
        return;
    }
    it->second(arg);
}

void WebViewTools::Start() {
    const std::string path = getFullName();
    viewTools = std::make_unique<AndroidViewTools>(path);
    const auto receive = [this](const char* method,
                                void (WebViewTools::*handler)(const std::string&)) {
        engine::NativeBridge::AddReceiver(
            this, method, [this, handler](const std::string& msg) { (this->*handler)(msg); });
    };
    receive(OPEN_WEB_STATE, &WebViewTools::OpenWebSate);
    receive(DELETE_PLAYER_DATA, &WebViewTools::DeletePlayerData);
    receive(OPEN_EMAIL, &WebViewTools::OpenEmail);
    receive(ON_JS_CALL, &WebViewTools::OnJsCall);
}

std::string WebViewTools::getFullName() const {
    std::vector<std::string> names;
    // The walk goes from the leaf up to the root, so the names are joined in reverse: Web under
    // Canvas gives "Canvas/Web", with no leading slash.
    for (const engine::SceneObject* o = Owner(); o; o = o->Parent()) names.push_back(o->Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

void WebViewTools::OpenPrivacyWeb(const std::string& path, const std::string& isGdpr,
                                  const std::string& language, const std::string& privacyUrl) {
    if (!viewTools) return;
    pageOpen_ = true;
    viewTools->OpenPrivacyWeb(path, isGdpr, language, privacyUrl);
}

void WebViewTools::OpenWebSate(const std::string& msg) {
    // The flag is cleared before the action runs, so an action that asks PageOpen already sees the
    // page as closed.
    if (msg == "0") pageOpen_ = false;
    Invoke(OPEN_WEB_STATE, msg);
    engine::Log::Info("WebViewTools:open web state:" + msg);
}

void WebViewTools::DeletePlayerData(const std::string& msg) {
    RequestDeletion(msg);
    engine::Log::Info("WebViewTools:Delete Player Data:" + msg);
}

void WebViewTools::OpenEmail(const std::string& msg) {
    Invoke(OPEN_EMAIL, msg);
    engine::Log::Info("WebViewTools:openEmail:" + msg);
}

void WebViewTools::OnJsCall(const std::string& msg) {
    engine::Log::Info("WebViewTools:OnJsCall:" + msg);
    try {
        // "OpenEmail?a?b" splits at the first mark into "OpenEmail" and "a?b"; "OpenEmail?" gives
        // an empty argument, and "OpenEmail" alone gives none.
        const size_t mark = msg.find('?');
        const std::string name = msg.substr(0, mark);
        std::optional<std::string> arg;
        if (mark != std::string::npos) arg = msg.substr(mark + 1);
        // Deletion must branch off here: Invoke would run the erase action without the open check
        // or the dialog.
        if (name == DELETE_PLAYER_DATA)
            RequestDeletion(arg);
        else
            Invoke(name, arg);
    } catch (const std::exception&) {
        engine::Log::Info("WebViewTools：Wrong JS Msg [" + msg + "]");
    }
}

void WebViewTools::RequestDeletion(const std::optional<std::string>& arg) {
    if (!pageOpen_) {
        engine::Log::Warning(
            "WebViewTools: a deletion request while the privacy page is not open; ignored");
        return;
    }
    // The handle lets the callback notice that the component is gone, and the argument is captured
    // by value because the caller's string does not outlive the call.
    engine::Handle<WebViewTools> self(this);
    PrivacyDeleteDialog::Open([self, arg] {
        // The page may have closed while the player was deciding.
        if (!self || !self->pageOpen_) {
            engine::Log::Warning(
                "WebViewTools: the privacy page closed before the deletion was confirmed");
            return;
        }
        Invoke(DELETE_PLAYER_DATA, arg);
    });
}

}  // namespace PrivacyWebViewTools
