#pragma once
// The game's side of the test group: starts the query, tells the listeners,
// reports the outcome to analytics, and holds the flag the loading screen
// waits for.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "remote/VNRemoteGroupHelper.h"

class RemoteGroupManager : public GameFrameWork::MonoSingleton<RemoteGroupManager> {
  public:
    using GroupInfo = VNGameFramework::RemoteGroup::GroupInfo;
    using ExtraInfo = VNGameFramework::RemoteGroup::ExtraInfo;
    using GroupHelperCode = VNGameFramework::RemoteGroup::GroupHelperCode;
    using delGetRemoteGroupCallback =
        std::function<void(std::shared_ptr<GroupInfo>, std::shared_ptr<ExtraInfo>)>;

    // Clears ConfigLoaded and asks the client for the group, with a 10-second
    // time-out whatever `timeOut` says.
    void GetRemoteGroup(int appId, int version, const std::string& platform,
                        const std::string& deviceID, const std::string& TGADistinctID,
                        const std::string& bid, const std::map<std::string, int>& pl,
                        float timeOut);
    // Debug: puts the device into bucket `bucketID`, then asks for the group again.
    void TestMethod(int bucketID, int appId, int version, const std::string& platform,
                    const std::string& deviceID, const std::string& TGADistinctID,
                    const std::string& bid, const std::map<std::string, int>& pl);
    // Delivery: every listener, the analytics event, and ConfigLoaded 0.2 s later.
    void GetRemoteGroupCallback(GroupHelperCode code, std::shared_ptr<GroupInfo> info,
                                std::shared_ptr<ExtraInfo> extra);

    // False while a group query is open (until 0.2 s after its delivery).
    bool ConfigLoaded = true;
    // The listeners, called in order with the group and the extra record (or none).
    std::vector<delGetRemoteGroupCallback> delGetRemoteGroup;
};
