#pragma once
// Run settings of the remote tuning, kept in the text file "remote.settings"
// of the bundle folder (lines of name=value, '#' starting a comment line):
//   groupServiceUrl      scheme and host of the test-group service
//   groupServiceToken    its access token (never logged)
//   debugDeviceAllowList device ids that may use the test-group debug box
//   contentHost          scheme and host of the content host (manifests, packs)
//   remoteConfigUrl      full address of the remote configuration table
//   remoteConfigProductionPrefix  the start of remoteConfigUrl in production;
//                        another address shows a notice on screen
// A bad value is logged by name (never by value) and read as absent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace remote {

class RemoteSettings {
  public:
    static constexpr std::string_view kFileName = "remote.settings";

    struct Values {
        std::string groupServiceUrl;  // empty: no service
        std::string groupServiceToken;
        std::vector<std::string> debugDeviceAllowList;
        std::string contentHost{};      // empty: no resource downloads
        std::string remoteConfigUrl{};  // empty: no remote configuration table
        std::string remoteConfigProductionPrefix{};
    };

    // The values of `text`; bad entries are dropped with a line in `errors`.
    static Values Parse(std::string_view text, std::vector<std::string>& errors);
    // An address the token may be sent to: https, or plain http to this machine.
    static bool IsAcceptedServiceUrl(std::string_view url);

    // The values of the running engine's bundle folder, read once per folder.
    static Values Current();
    // Tests: use these values for the rest of the run (nullopt: read the file again).
    static void Override(std::optional<Values> values);
};

}  // namespace remote
