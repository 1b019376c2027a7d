/*
 * Starts test-group queries through VNRemoteGroupHelper and spreads each answer through the game.
 * Both query paths hand the helper the same Deliver function, which leads back into
 * GetRemoteGroupCallback on the singleton. There the listeners run first, then the analytics event
 * goes out, and last a delayed main-thread task raises ConfigLoaded.
 */
#include "remote/RemoteGroupManager.h"

#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "sdk/facade/MySdkTool.h"

using VNGameFramework::RemoteGroup::VNRemoteGroupHelper;

namespace {
// A free function that holds no object: it looks the manager up when the answer arrives, so
// nothing has to be captured for the length of the query.
void Deliver(RemoteGroupManager::GroupHelperCode code,
             std::shared_ptr<RemoteGroupManager::GroupInfo> info,
             std::shared_ptr<RemoteGroupManager::ExtraInfo> extra) {
    RemoteGroupManager::Instance()->GetRemoteGroupCallback(code, std::move(info), std::move(extra));
}
}  // namespace

void RemoteGroupManager::GetRemoteGroup(int appId, int version, const std::string& platform,
                                        const std::string& deviceID,
                                        const std::string& TGADistinctID, const std::string& bid,
                                        const std::map<std::string, int>& pl, float /*timeOut*/) {
    // Lowered before the query starts, so code polling the flag cannot take the previous query's
    // true for this one's.
    ConfigLoaded = false;
    VNRemoteGroupHelper::Instance()->GetRemoteGroup(appId, version, platform, deviceID,
                                                    TGADistinctID, bid, pl, Deliver, 10);
}

void RemoteGroupManager::TestMethod(int bucketID, int appId, int version,
                                    const std::string& platform, const std::string& deviceID,
                                    const std::string& TGADistinctID, const std::string& bid,
                                    const std::map<std::string, int>& pl) {
    GameFrameWork::Mydebug::Log(Owner()->Name() + " bucketID = " + std::to_string(bucketID));
    // The second query is started from the reset's reply, since it should see the new bucket. The
    // lambda copies its arguments because the reference parameters may be gone by the time it
    // runs.
    VNRemoteGroupHelper::Instance()->ResetRemoteGroup(
        appId, platform, deviceID, bucketID,
        [=](int status, std::shared_ptr<VNGameFramework::RemoteGroup::BaseRemoteGroupResponse> r) {
            // Status 200 alone is not enough: the body must exist and carry the Success code.
            // Otherwise no query follows and no listener is called.
            if (status != 200 || !r || r->RepCode != static_cast<int>(GroupHelperCode::Success))
                return;
            VNRemoteGroupHelper::Instance()->GetRemoteGroup(appId, version, platform, deviceID,
                                                            TGADistinctID, bid, pl, Deliver, 10);
        });
}

void RemoteGroupManager::GetRemoteGroupCallback(GroupHelperCode code,
                                                std::shared_ptr<GroupInfo> info,
                                                std::shared_ptr<ExtraInfo> extra) {
    // A listener may add listeners; call the ones there were.
    auto listeners = delGetRemoteGroup;
    // The group may be null here, so a listener must test it before use.
    for (auto& listener : listeners)
        if (listener) listener(info, extra);
    const std::string codeText = std::to_string(static_cast<int>(code));
    if (info) {
        MySdkTool::Instance()->MyTGAEvent(
            "gga_group_test",
            {"range_id", "group_key", "experiment_id", "group_test_value", "group_helper_code"},
            {std::to_string(info->bk), info->xb, std::to_string(info->xbe), info->xbv, codeText},
            true, false);
        GameFrameWork::Mydebug::Log(
            "remote range_id = " + std::to_string(info->bk) + ",\ngroup_key = " + info->xb +
            ",\nexperiment_id = " + std::to_string(info->xbe) +
            ",\ngroup_test_value = " + info->xbv + ",\ngroup_helper_code = " + codeText);
    } else {
        GameFrameWork::Mydebug::Log("remote null");
        MySdkTool::Instance()->MyTGAEvent("gga_group_status", {"status"}, {"remote null"}, true,
                                          false);
    }
    // Queued for a null group too, so a failed query still releases whoever waits on the flag.
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [] { RemoteGroupManager::Instance()->ConfigLoaded = true; }, 0.2f);
}
