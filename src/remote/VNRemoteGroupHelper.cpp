/*
 * Builds the POST records for the three kinds of request and sends each through Send, while every
 * outcome comes back through ReceiveMsgAsync. That receiver resends a failed record until its
 * retries are used up, then casts the stored callback to the type that the record's kind number
 * implies. A group query also queues a time-out: whichever of time-out and answer comes first sets
 * the shared once-flag and runs the completion, and the other finds the flag set and stops. An
 * answered group is saved as one line of text, which the fallback path reads back.
 */
#include "remote/VNRemoteGroupHelper.h"

#include <random>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "framework/Extensions.h"
#include "framework/Loom.h"
#include "remote/RemoteSettings.h"
#include "remote/WebRequestHelper.h"

namespace VNGameFramework::RemoteGroup {

using ServerFramework::NetHelper::HttpMethodType;
using ServerFramework::NetHelper::HttpReqInfo;
using ServerFramework::NetHelper::WebRequestHelper;

namespace {
constexpr const char* kCacheKey = "VNRemoteGroup_Local";
}

// The case numbers are the values of GroupExecuteType; in this code the result only goes into log
// lines.
std::string GroupExecuteTypeName(int type) {
    switch (type) {
        case 0:
            return "GetRemoteGroup";
        case 1:
            return "UpdateBid";
        case 2:
            return "ResetRemoteGroup";
        default:
            return std::to_string(type);
    }
}

std::string NewExecuteId() {
    // One generator per thread, seeded on that thread's first call, so concurrent callers share no
    // state and need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::uint64_t hi = rng(), lo = rng();
    // Bits 12 to 15 of the high half become 4, which shows up as the 13th digit of the id.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // The top two bits of the low half become binary 10, so the 17th digit is 8, 9, a or b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    static const char* digits = "0123456789abcdef";
    std::string id(32, '0');
    // Digits are filled from the right, lowest four bits first: a high half ending in 0x4abc puts
    // "4abc" at positions 12 to 15.
    for (int i = 0; i < 16; ++i) {
        id[static_cast<size_t>(15 - i)] = digits[(hi >> (4 * i)) & 0xF];
        id[static_cast<size_t>(31 - i)] = digits[(lo >> (4 * i)) & 0xF];
    }
    return id;
}

std::string VNRemoteGroupHelper::Endpoint() {
    const std::string base = remote::RemoteSettings::Current().groupServiceUrl;
    // An empty address has to stay empty instead of becoming the bare path, because Send
    // recognises the unconfigured case by the empty Url.
    return base.empty() ? std::string() : base + VNRemoteGroupUrl;
}

void VNRemoteGroupHelper::Send(const std::shared_ptr<HttpReqInfo>& info) {
    if (info->Url.empty()) {
        // No service on this build: fail at once, without resends.
        engine::Log::Info("VNRemoteGroupHelper no service address: " +
                          GroupExecuteTypeName(info->MsgTypeIndex) + " fails");
        // With the count already at its limit, ReceiveMsgAsync skips its resend branch and goes
        // straight to the callback.
        info->CurRetryCount = info->RetryCount;
        GameFrameWork::Loom::Instance()->QueueOnMainThread([info] { ReceiveMsgAsync(info); });
        return;
    }
    WebRequestHelper::Instance()->Request(info, &VNRemoteGroupHelper::ReceiveMsgAsync);
}

namespace {
// The body is serialised once here, so a resend repeats it unchanged. The caller must still set
// Callback before Send, with the exact function type ReceiveMsgAsync casts to for this kind.
std::shared_ptr<HttpReqInfo> PostRecord(std::string body, GroupExecuteType kind) {
    auto info = std::make_shared<HttpReqInfo>();
    info->Url = VNRemoteGroupHelper::Endpoint();
    info->Method = HttpMethodType::POST;
    info->JsonContent = std::move(body);
    info->MsgTypeIndex = static_cast<int>(kind);
    return info;
}
}  // namespace

void VNRemoteGroupHelper::GetRemoteGroup(int appId, int version, const std::string& platform,
                                         const std::string& key, const std::string& tgadid,
                                         const std::string& bid,
                                         const std::map<std::string, int>& pl,
                                         GroupCompletion completion, float timeOut) {
    // Cleared before the time-out is queued and the request sent, since both sides give up when
    // they find it set.
    getRemoteGroupOnceTimeOut = false;
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [completion] {
            auto* self = VNRemoteGroupHelper::Instance();
            if (self->getRemoteGroupOnceTimeOut) return;
            self->getRemoteGroupOnceTimeOut = true;
            // The code is GetRemoteGroupErr even when a cached group is found, and the group may
            // be null, so the completion has to test both.
            if (completion)
                completion(GroupHelperCode::GetRemoteGroupErr, GetLocalRemoteGroup(), nullptr);
        },
        timeOut);

    GetRemoteGroupRequest request;
    request.Platform = platform;
    request.VNappid = appId;
    request.AppVersion = version;
    request.Primarykey = key;
    request.ExecuteType = static_cast<int>(GroupExecuteType::GetRemoteGroup);
    if (!bid.empty()) request.Bid = bid;
    // Keeps the part before the first underscore: "abc_12" becomes "abc". Without an underscore
    // find returns npos and the whole text is kept.
    request.TGAdid = tgadid.substr(0, tgadid.find('_'));
    request.PL = pl;

    auto info = PostRecord(request.JsonConvert(), GroupExecuteType::GetRemoteGroup);
    // Declared as GetRemoteGroupCallback, not auto: the any_cast in ReceiveMsgAsync matches only
    // the exact stored type, and a bare lambda would make it throw.
    GetRemoteGroupCallback answer = [completion, appId, platform, key, bid](
                                        int status, std::shared_ptr<GetRemoteGroupResponse> r) {
        auto* self = VNRemoteGroupHelper::Instance();
        if (self->getRemoteGroupOnceTimeOut) return;  // the race is over: dropped, not cached
        self->getRemoteGroupOnceTimeOut = true;
        // A 200 answer without a group record counts as a failed exchange and takes the cached
        // group below.
        if (status == 200 && r && r->C) {
            // Saved before the completion runs, so a completion that reads the cache already finds
            // the new group.
            SaveRemoteGroup(*r->C);
            // RepCode is cast unchecked; a number without an enumerator reaches the completion as
            // it came.
            if (completion) completion(static_cast<GroupHelperCode>(r->RepCode), r->C, r->E);
            // The follow-up needs both a bid from the caller and the service's request for it. Its
            // outcome is only logged, as the completion has already run.
            if (!bid.empty() && r->E && r->E->bid)
                self->UpdateBid(appId, platform, key, bid,
                                [](int, std::shared_ptr<BaseRemoteGroupResponse> rep) {
                                    engine::Log::Info("VNRemoteGroupHelper UpdateBid " +
                                                      std::to_string(rep ? rep->RepCode : 0));
                                });
        } else if (completion) {
            completion(GroupHelperCode::GetRemoteGroupErr, GetLocalRemoteGroup(), nullptr);
        }
    };
    info->Callback = answer;
    Send(info);
}

void VNRemoteGroupHelper::UpdateBid(int appId, const std::string& platform, const std::string& key,
                                    const std::string& bid, UpdateBidCallback callback) {
    UpdateBidRequest request;
    request.Primarykey = key;
    request.ExecuteType = static_cast<int>(GroupExecuteType::UpdateBid);
    request.VNappid = appId;
    request.Platform = platform;
    request.Bid = bid;
    auto info = PostRecord(request.JsonConvert(), GroupExecuteType::UpdateBid);
    info->Callback = std::move(callback);
    Send(info);
}

void VNRemoteGroupHelper::ResetRemoteGroup(int appId, const std::string& platform,
                                           const std::string& key, int bucketID,
                                           ResetRemoteGroupResponseCallback callback) {
    ResetRemoteGroupRequest request;
    request.Primarykey = key;
    request.ExecuteType = static_cast<int>(GroupExecuteType::ResetRemoteGroup);
    request.VNappid = appId;
    request.Platform = platform;
    request.BucketID = bucketID;
    auto info = PostRecord(request.JsonConvert(), GroupExecuteType::ResetRemoteGroup);
    info->Callback = std::move(callback);
    Send(info);
}

std::shared_ptr<GroupInfo> VNRemoteGroupHelper::GetLocalRemoteGroup() {
    const std::string text = engine::Preferences::GetString(kCacheKey, "");
    if (text.empty()) return nullptr;
    auto pieces = GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(text, {"+"});
    if (pieces.size() != 7) return nullptr;
    auto info = std::make_shared<GroupInfo>();
    using GameFrameWork::Extensions;
    // Pieces 0, 1, 3 and 4 are numbers, the others text: "7+2+g1+3+40+b+x" gives bk 7, bkr 2, xb
    // "g1", xv 3, xbe 40, xbv "b" and m "x". One unreadable number rejects the whole record.
    if (!Extensions::LongTryParse(pieces[0], info->bk) ||
        !Extensions::LongTryParse(pieces[1], info->bkr) ||
        !Extensions::LongTryParse(pieces[3], info->xv) ||
        !Extensions::LongTryParse(pieces[4], info->xbe))
        return nullptr;
    info->xb = pieces[2];
    info->xbv = pieces[5];
    info->m = pieces[6];
    return info;
}

void VNRemoteGroupHelper::SaveRemoteGroup(const GroupInfo& info) {
    // The order of the fields must stay in step with the piece indexes in GetLocalRemoteGroup.
    engine::Preferences::SetString(
        kCacheKey, std::to_string(info.bk) + "+" + std::to_string(info.bkr) + "+" + info.xb + "+" +
                       std::to_string(info.xv) + "+" + std::to_string(info.xbe) + "+" + info.xbv +
                       "+" + info.m);
}

void VNRemoteGroupHelper::ReceiveMsgAsync(const std::shared_ptr<HttpReqInfo>& info) {
    const std::string kind = GroupExecuteTypeName(info->MsgTypeIndex);
    // An empty body fails even with status 200, so a callback can receive 200 together with a null
    // response and must test the pointer too.
    const bool failed = info->StatusCode != 200 || info->Response.empty();
    // With RetryCount 3 and a count starting at 0, a record is sent up to four times before its
    // callback hears of the failure.
    if (failed && info->CurRetryCount < info->RetryCount) {
        ++info->CurRetryCount;
        engine::Log::Info("VNRemoteGroupHelper ReceiveMsgAsync RequestCurNetErrorMsg:  " + kind +
                          " " + std::to_string(info->CurRetryCount));
        GameFrameWork::Loom::Instance()->QueueOnMainThread(
            [info] {
                // Resends the same record one second later, with its count kept; the captured
                // pointer keeps it alive meanwhile.
                WebRequestHelper::Instance()->Request(info, &VNRemoteGroupHelper::ReceiveMsgAsync);
            },
            1.0f);
        return;
    }
    if (!info->Callback.has_value()) {
        engine::Log::Info("VNRemoteGroupHelper ReceiveMsgAsync: " + kind + "  reqInfo.Callback");
        return;
    }
    // Covers the cast, the parsing and the callback's own code, so an exception from any of them
    // is logged here and does not reach the request routine.
    try {
        switch (info->MsgTypeIndex) {
            case 0: {
                auto cb = std::any_cast<GetRemoteGroupCallback>(info->Callback);
                cb(info->StatusCode,
                   failed ? nullptr : GetRemoteGroupResponse::DeserializeObject(info->Response));
                break;
            }
            case 1:
            // Both kinds share one cast because ResetRemoteGroupResponseCallback is an alias of
            // UpdateBidCallback.
            case 2: {
                auto cb = std::any_cast<UpdateBidCallback>(info->Callback);
                cb(info->StatusCode,
                   failed ? nullptr : BaseRemoteGroupResponse::DeserializeObject(info->Response));
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception ") + e.what());
        // A group query is answered once more as failed, so an unparsable answer still leads to
        // the cached group. If the first call had already set the once-flag, this one returns
        // without effect.
        if (info->MsgTypeIndex == 0) {
            if (auto* cb = std::any_cast<GetRemoteGroupCallback>(&info->Callback))
                (*cb)(500, nullptr);
        }
    }
}

}  // namespace VNGameFramework::RemoteGroup
