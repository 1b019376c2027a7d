#pragma once
// The remote tuning on a running game store: the remote-control manager after
// its shipped tables have loaded and its (service-less) group query has
// delivered, and the desktop SDK stand-in scripted to have interstitials ready or not.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "engine/NativeBridge.h"
#include "framework/CSVTable.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "remote/CloudCtrlManager.h"
#include "remote/RemoteGroupManager.h"
#include "remote/RemoteSettings.h"

namespace remotetest {

class RemoteTest : public gametest::GameStoreTest {
  protected:
    static constexpr const char* kSdk = "com.pwzt.sdk.base.VNSDK";

    RemoteTest() {
        remote::RemoteSettings::Override(remote::RemoteSettings::Values{});
        sdk = native::DesktopSdk::Current();
        SetAdReady(true);
        sdk->Answer("gDID", deviceId);
        lm = LevelManager::Instance();
        cc = CloudCtrlManager::Instance();
        EXPECT_TRUE(rt->StepUntil(
            [&] { return cc->BaseDynamicCd == 60 && RemoteGroupManager::Instance()->ConfigLoaded; },
            1.0 / 60.0))
            << "the shipped tables or the group delivery did not arrive";
    }
    ~RemoteTest() override { remote::RemoteSettings::Override(std::nullopt); }

    // The stand-in's answer to "is an interstitial of this placement ready".
    void SetAdReady(bool ready) { sdk->Answer("iCSIG", ready ? 1 : 0); }
    // The placements of the interstitials shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> placements;
        for (const auto& call : sdk->CallsOf("shIG"))
            placements.push_back(engine::NativeArg<std::string>(call.args, 0));
        return placements;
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
    std::shared_ptr<native::DesktopSdk> sdk;
    std::string deviceId = "0f8fad5b-d9cb-469f-a165-70867728950e";
};

}  // namespace remotetest
