/*
 * Turns the text of the settings file into checked Values and keeps them in one process-wide
 * cache. Current loads through that cache, calling Parse on the file's text, while Override puts
 * values into the same cache. Parse only collects problems; Current logs them with the file's
 * path.
 */
#include "remote/RemoteSettings.h"

#include <cctype>

#include "engine/BundleSettingsCache.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"

namespace remote {

namespace {

// Built on first use, so it is ready however early a caller asks for settings.
engine::BundleSettingsCache<RemoteSettings::Values>& TheCache() {
    static engine::BundleSettingsCache<RemoteSettings::Values> cache;
    return cache;
}

// The cast to unsigned char matters: isalnum is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
bool ValidToken(std::string_view token) {
    if (token.size() != 21) return false;
    for (char c : token)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// The prefix tests are case-sensitive, so an upper-case scheme is refused. The host ends at the
// first ':', '/', '?' or '#': "localhost:8080/x" gives "localhost", which plain http accepts,
// while "localhost.example" stays whole and is refused.
bool RemoteSettings::IsAcceptedServiceUrl(std::string_view url) {
    auto hostOf = [](std::string_view rest) {
        auto end = rest.find_first_of(":/?#");
        return rest.substr(0, end);
    };
    if (url.rfind("https://", 0) == 0) return !hostOf(url.substr(8)).empty();
    if (url.rfind("http://", 0) == 0) {
        auto host = hostOf(url.substr(7));
        return host == "127.0.0.1" || host == "localhost";
    }
    return false;
}

// Each setting is judged on its own, so one bad entry leaves the others in force. Text that cannot
// be read as settings gives one error and all-empty values; a missing or empty setting gives no
// error.
RemoteSettings::Values RemoteSettings::Parse(std::string_view text,
                                             std::vector<std::string>& errors) {
    Values values;
    std::string error;
    auto settings = engine::SettingsText::Parse(text, error);
    if (!settings) {
        errors.push_back("remote settings: " + error);
        return values;
    }
    if (auto it = settings->find("groupServiceUrl"); it != settings->end() && !it->second.empty()) {
        std::string url = it->second;
        while (!url.empty() && url.back() == '/') url.pop_back();
        if (IsAcceptedServiceUrl(url))
            values.groupServiceUrl = url;
        else
            errors.push_back(
                "remote settings: groupServiceUrl must be https (or http to this machine)");
    }
    if (auto it = settings->find("groupServiceToken");
        it != settings->end() && !it->second.empty()) {
        if (ValidToken(it->second))
            values.groupServiceToken = it->second;
        else
            errors.push_back("remote settings: groupServiceToken must be 21 letters and digits");
    }
    // The three addresses share one check, each paired with a pointer to the field it fills. A
    // refused address leaves its field empty.
    for (auto [name, field] :
         {std::pair{"contentHost", &values.contentHost},
          std::pair{"remoteConfigUrl", &values.remoteConfigUrl},
          std::pair{"remoteConfigProductionPrefix", &values.remoteConfigProductionPrefix}}) {
        auto it = settings->find(name);
        if (it == settings->end() || it->second.empty()) continue;
        std::string url = it->second;
        // ResDownloadManager appends paths that begin with '/' to this host, so a trailing slash
        // would double it. The other two addresses are kept as written.
        if (std::string_view(name) == "contentHost")
            while (!url.empty() && url.back() == '/') url.pop_back();
        if (IsAcceptedServiceUrl(url))
            *field = url;
        else
            errors.push_back(std::string("remote settings: ") + name +
                             " must be https (or http to this machine)");
    }
    if (auto it = settings->find("debugDeviceAllowList"); it != settings->end()) {
        std::string_view list = it->second;
        // Splits at commas and drops blank items: "a1, b2,," gives "a1" and "b2".
        while (!list.empty()) {
            auto comma = list.find(',');
            auto id = engine::SettingsText::Trim(list.substr(0, comma));
            if (!id.empty()) values.debugDeviceAllowList.emplace_back(id);
            // The last item has no comma. Without this break, npos + 1 would wrap to 0, nothing
            // would be removed and the loop would never end.
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    }
    return values;
}

RemoteSettings::Values RemoteSettings::Current() {
    return TheCache().Get([](const std::string& folder) {
        std::string path = engine::Files::Combine(folder, kFileName);
        std::optional<std::string> text = engine::Files::ReadText(path);
        if (!text) {
            // An unreadable file is no failure for callers: they get empty values, which switch
            // the dependent features off.
            engine::Log::Warning("remote settings: cannot read " + path +
                                 "; no test-group service");
            return Values{};
        }
        std::vector<std::string> errors;
        Values values = Parse(*text, errors);
        for (const auto& e : errors) engine::Log::Error(e + " (" + path + ")");
        return values;
    });
}

void RemoteSettings::Override(std::optional<Values> values) {
    TheCache().Override(std::move(values));
}

}  // namespace remote
