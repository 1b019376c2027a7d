#pragma once
// The remote tuning on a running game store: the remote-control manager after
// its shipped tables have loaded and its (service-less) group query has
// delivered, and a scripted native SDK whose interstitials are ready or not.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "engine/NativeBridge.h"
#include "framework/CSVTable.h"
#include "puzzle/LevelManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/RemoteGroupManager.h"
#include "remote/RemoteSettings.h"

namespace remotetest {

class RemoteTest : public gametest::GameStoreTest {
  protected:
    static constexpr const char* kSdk = "com.pwzt.sdk.base.VNSDK";

    RemoteTest() {
        remote::RemoteSettings::Override(remote::RemoteSettings::Values{});
        auto table = std::make_shared<engine::NativeMethodTable>();
        table->Add("isInterstitialReady",
                   [this](const engine::NativeArgs&) -> engine::NativeValue { return adReady; });
        table->Add("showInterstitial", [this](const engine::NativeArgs& a) -> engine::NativeValue {
            shown.push_back(engine::NativeArg<std::string>(a, 0));
            return {};
        });
        table->Add("getDeviceID",
                   [this](const engine::NativeArgs&) -> engine::NativeValue { return deviceId; });
        engine::NativeBridge::RegisterClass(kSdk, table);
        lm = LevelManager::Instance();
        cc = CloudCtrlManager::Instance();
        EXPECT_TRUE(rt->StepUntil(
            [&] { return cc->BaseDynamicCd == 60 && RemoteGroupManager::Instance()->ConfigLoaded; },
            1.0 / 60.0))
            << "the shipped tables or the group delivery did not arrive";
    }
    ~RemoteTest() override {
        engine::NativeBridge::UnregisterClass(kSdk);
        remote::RemoteSettings::Override(std::nullopt);
    }

    static std::shared_ptr<GameFrameWork::CSVTable> Table(const std::string& text) {
        return GameFrameWork::CSVTable::CreateTable("t", text);
    }
    void Levels(int current, int highest) {
        lm->CurLevelSerial = current;
        lm->MaxLevelSerial = highest;
    }

    LevelManager* lm = nullptr;
    CloudCtrlManager* cc = nullptr;
    bool adReady = true;
    std::string deviceId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::vector<std::string> shown;
};

}  // namespace remotetest
