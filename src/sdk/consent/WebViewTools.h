#pragma once
// The privacy page: a native web view that the game opens over its screens.
// The page's requests (erase the player's data, write to the privacy address,
// report its state) come back as calls of this component's methods by name,
// addressed to its object's full path, and run the actions registered under
// the request's name.
//
// A request to erase the player's data is honoured only while the page that
// the game opened is open, and only once the player has confirmed it in the
// game's own dialog: any page shown in the view can send the request.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace PrivacyWebViewTools {

// The platform's web view.
class ViewTools {
  public:
    virtual ~ViewTools() = default;
    virtual void OpenPrivacyWeb(const std::string& path, const std::string& isGdpr,
                                const std::string& language, const std::string& privacyUrl) = 0;
};

// The maker's web view class; its requests come back to the object at `objectPath`.
class AndroidViewTools : public ViewTools {
  public:
    static constexpr const char* ClassName = "com.velunor.privacywebtools.WebViewTools";
    explicit AndroidViewTools(const std::string& objectPath);
    void OpenPrivacyWeb(const std::string& path, const std::string& isGdpr,
                        const std::string& language, const std::string& privacyUrl) override;
};

class WebViewTools : public engine::Component {
  public:
    static constexpr const char* OPEN_WEB_STATE = "OpenWebSate";
    static constexpr const char* DELETE_PLAYER_DATA = "DeletePlayerData";
    static constexpr const char* OPEN_EMAIL = "OpenEmail";
    // The generic request: a name, "?" and an argument.
    static constexpr const char* ON_JS_CALL = "OnJsCall";

    // A request's argument; none when the request carried no "?".
    using Action = std::function<void(const std::optional<std::string>& msg)>;
    // Sets, or replaces, the action of a request name (shared by every page).
    static void RegistJsInterfaceAction(const std::string& interfaceName, Action action);

    // Opens the page; nothing before the component's first frame.
    void OpenPrivacyWeb(const std::string& path, const std::string& isGdpr,
                        const std::string& language, const std::string& privacyUrl);
    // The object names from the root down to this component's object, joined by "/".
    std::string getFullName() const;
    // The page the game opened is showing.
    bool PageOpen() const { return pageOpen_; }

    // ---- the page's requests, by method name.
    // "0" reports the page closed; any other state is only logged.
    void OpenWebSate(const std::string& msg);
    void DeletePlayerData(const std::string& msg);
    void OpenEmail(const std::string& msg);
    void OnJsCall(const std::string& msg);

  protected:
    // Makes the platform's web view for this object's path and listens for its requests.
    void Start() override;

  private:
    static std::map<std::string, Action>& JsActions();
    static void Invoke(const std::string& name, const std::optional<std::string>& arg);
    // The deletion, after the checks and the player's confirmation.
    void RequestDeletion(const std::optional<std::string>& arg);

    std::unique_ptr<ViewTools> viewTools;
    bool pageOpen_ = false;
};

}  // namespace PrivacyWebViewTools
