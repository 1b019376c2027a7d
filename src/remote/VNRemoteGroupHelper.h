#pragma once
// The test-group service's client: asks for the device's group, races the
// answer against a time-out, keeps the last answered group in the stored
// preferences ("VNRemoteGroup_Local") and falls back to it; also the bid
// update and the group reset. Everything runs on the main thread: requests
// resume from the frame loop, the time-out and the resends are Loom actions.
//
// Contents: codes and records, the client.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/MonoSingleton.h"
#include "remote/HttpReqInfo.h"
#include "remote/JsonConvertible.h"

namespace VNGameFramework::RemoteGroup {

// ---------------------------------------------------------------- codes and records

enum class GroupHelperCode : int {
    Success = 10000,
    GetRemoteGroupErr = 10001,
    BucketUpdateApp = 10002,
    GroupUpdateApp = 10003,
    DefGroup = 10004,
    DefGroupValue = 10005,
    GroupRandomSuc = 10006,
    AlreadyCompleted = 10007,
    NoGroup = 10008,
};

enum class GroupExecuteType : int { GetRemoteGroup = 0, UpdateBid = 1, ResetRemoteGroup = 2 };
// "GetRemoteGroup", "UpdateBid", "ResetRemoteGroup", else the number.
std::string GroupExecuteTypeName(int type);

// A fresh random UUID as 32 hex digits without hyphens.
std::string NewExecuteId();

struct BaseRequest {
    std::string Primarykey;  // the device id
    int ExecuteType = 0;
    std::string ExecuteId = NewExecuteId();  // kept by every resend of the record
    int MsgType = 0;
    template <class V>
    void BaseFields(V& v) {
        v("Primarykey", Primarykey);
        v("ExecuteType", ExecuteType);
        v("ExecuteId", ExecuteId);
        v("MsgType", MsgType);
    }
};

struct GetRemoteGroupRequest : BaseRequest, JsonConvertible<GetRemoteGroupRequest> {
    int VNappid = 0;
    int AppVersion = 0;
    std::string Platform;
    std::string TGAdid;
    std::string Bid;  // empty: written as null
    std::map<std::string, int> PL;
    template <class V>
    void VisitFields(V& v) {
        BaseFields(v);
        v("VNappid", VNappid);
        v("AppVersion", AppVersion);
        v("Platform", Platform);
        v("TGAdid", TGAdid);
        v("Bid", Bid);
        v("PL", PL);
    }
};

struct UpdateBidRequest : BaseRequest, JsonConvertible<UpdateBidRequest> {
    int VNappid = 0;
    std::string Platform;
    std::string Bid;
    template <class V>
    void VisitFields(V& v) {
        BaseFields(v);
        v("VNappid", VNappid);
        v("Platform", Platform);
        v("Bid", Bid);
    }
};

struct ResetRemoteGroupRequest : BaseRequest, JsonConvertible<ResetRemoteGroupRequest> {
    int VNappid = 0;
    std::string Platform;
    int BucketID = 0;
    template <class V>
    void VisitFields(V& v) {
        BaseFields(v);
        v("VNappid", VNappid);
        v("Platform", Platform);
        v("BucketID", BucketID);
    }
};

struct GroupInfo : JsonConvertible<GroupInfo> {
    std::int64_t bk = 0;  // range id
    std::int64_t bkr = 0;
    std::string xb;  // group key
    std::int64_t xv = 0;
    std::int64_t xbe = 0;  // experiment id
    std::string xbv;       // group test value
    std::string m;
    template <class V>
    void VisitFields(V& v) {
        v("bk", bk);
        v("bkr", bkr);
        v("xb", xb);
        v("xv", xv);
        v("xbe", xbe);
        v("xbv", xbv);
        v("m", m);
    }
};

struct ExtraInfo : JsonConvertible<ExtraInfo> {
    bool bid = false;  // the service wants the analytics device id
    std::string country;
    template <class V>
    void VisitFields(V& v) {
        v("bid", bid);
        v("country", country);
    }
};

struct BaseRemoteGroupResponse : JsonConvertible<BaseRemoteGroupResponse> {
    int RepCode = 0;
    std::string Error;
    template <class V>
    void VisitFields(V& v) {
        v("RepCode", RepCode);
        v("Error", Error);
    }
};

struct GetRemoteGroupResponse : JsonConvertible<GetRemoteGroupResponse> {
    int RepCode = 0;
    std::string Error;
    std::shared_ptr<GroupInfo> C;
    std::shared_ptr<ExtraInfo> E;
    template <class V>
    void VisitFields(V& v) {
        v("RepCode", RepCode);
        v("Error", Error);
        v("C", C);
        v("E", E);
    }
};

using GetRemoteGroupCallback =
    std::function<void(int status, std::shared_ptr<GetRemoteGroupResponse> response)>;
using UpdateBidCallback =
    std::function<void(int status, std::shared_ptr<BaseRemoteGroupResponse> response)>;
using ResetRemoteGroupResponseCallback = UpdateBidCallback;
// The group query's completion: the code, the group (or none), the extra record (or none).
using GroupCompletion =
    std::function<void(GroupHelperCode, std::shared_ptr<GroupInfo>, std::shared_ptr<ExtraInfo>)>;

// ---------------------------------------------------------------- the client

class VNRemoteGroupHelper : public GameFrameWork::MonoSingleton<VNRemoteGroupHelper> {
  public:
    // The service path under the configured address.
    static constexpr const char* VNRemoteGroupUrl = "/prod/rgp/sw";
    // The full endpoint; empty when no service address is configured.
    static std::string Endpoint();

    // Asks for the group; `completion` runs once on the main thread with the
    // answer, or after `timeOut` seconds (or a failed exchange) with the cached group.
    void GetRemoteGroup(int appId, int version, const std::string& platform, const std::string& key,
                        const std::string& tgadid, const std::string& bid,
                        const std::map<std::string, int>& pl, GroupCompletion completion,
                        float timeOut);
    void UpdateBid(int appId, const std::string& platform, const std::string& key,
                   const std::string& bid, UpdateBidCallback callback);
    void ResetRemoteGroup(int appId, const std::string& platform, const std::string& key,
                          int bucketID, ResetRemoteGroupResponseCallback callback);

    // The cached group, or none when missing or malformed.
    static std::shared_ptr<GroupInfo> GetLocalRemoteGroup();
    static void SaveRemoteGroup(const GroupInfo& info);

    // The one receiver of every request: resends failures, then dispatches by kind.
    static void ReceiveMsgAsync(
        const std::shared_ptr<ServerFramework::NetHelper::HttpReqInfo>& info);

    // The once-flag of the answer-or-time-out race (one per client).
    bool getRemoteGroupOnceTimeOut = false;

  private:
    // Sends a record's first time; without a service address it fails at once.
    static void Send(const std::shared_ptr<ServerFramework::NetHelper::HttpReqInfo>& info);
};

}  // namespace VNGameFramework::RemoteGroup
