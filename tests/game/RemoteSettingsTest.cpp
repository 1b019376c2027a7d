// The download addresses of the remote settings: https, or plain http to this
// machine; anything else is dropped with an error naming the setting.

#include "remote/RemoteSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses small settings texts and checks which addresses survive and how many errors are reported.
// An empty setting is no error, and a rejected one reads back empty. The content host loses its
// trailing slash, while the table's address is kept whole.
TEST(RemoteSettings, DownloadAddressesAreHttpsOrLoopback) {
    struct Case {
        const char* text;
        const char* contentHost;
        const char* remoteConfigUrl;
        size_t errors;
    } cases[] = {
        {"contentHost=\nremoteConfigUrl=\n", "", "", 0},
        {"contentHost=https://cdn.example.test/\n", "https://cdn.example.test", "", 0},
        {"contentHost=http://127.0.0.1:8080\n", "http://127.0.0.1:8080", "", 0},
        {"contentHost=http://cdn.example.test\n", "", "", 1},
        {"remoteConfigUrl=https://s.example.test/b/dozazivor/Android/VNRemoteConfig.csv\n", "",
         "https://s.example.test/b/dozazivor/Android/VNRemoteConfig.csv", 0},
        {"remoteConfigUrl=ftp://s.example.test/x.csv\ncontentHost=file:///tmp\n", "", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh list for every case keeps the counts apart; the last case has two bad lines and
        // expects two errors.
        std::vector<std::string> errors;
        auto values = remote::RemoteSettings::Parse(c.text, errors);
        EXPECT_EQ(values.contentHost, c.contentHost);
        EXPECT_EQ(values.remoteConfigUrl, c.remoteConfigUrl);
        EXPECT_EQ(errors.size(), c.errors);
        // Every address carries "://", so its absence shows that the error does not quote the
        // rejected value.
        for (const auto& e : errors)
            EXPECT_EQ(e.find("://"), std::string::npos) << "no value logged";
    }
}

}  // namespace
